/*
 * Decides before Qt starts whether a window can open. When no platform is named, by
 * QT_QPA_PLATFORM or a -platform argument, and platform::displayAnswers returns false, a one-line
 * message is printed in the system's language and the exit code is 1.
 */
#include "shell/NoDisplay.h"

#include "platform/DisplayReach.h"

#include <QLocale>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace NoDisplay {
namespace {

    bool platformAsked(int argc, char** argv)
    {
        const char* variable = std::getenv("QT_QPA_PLATFORM");
        // An empty variable counts as unset.
        if (variable && *variable)
            return true;
        // argv[0] is skipped; only the exact words "-platform" and "--platform" count.
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
                return true;
        return false;
    }

    QString message()
    {
        // French and German have their own text; every other language gets English.
        switch (QLocale::system().language()) {
        case QLocale::French:
            return QStringLiteral("Zumblo a besoin d’une session de bureau graphique.");
        case QLocale::German:
            return QStringLiteral("Zumblo benötigt eine grafische Desktop-Sitzung.");
        default:
            return QStringLiteral("Zumblo needs a graphical desktop session.");
        }
    }

} // namespace

std::optional<int> check(int argc, char** argv)
{
    if (platformAsked(argc, argv) || platform::displayAnswers())
        return std::nullopt;
    std::fprintf(stderr, "zumblo: %s\n", message().toLocal8Bit().constData());
    return 1;
}

} // namespace NoDisplay
