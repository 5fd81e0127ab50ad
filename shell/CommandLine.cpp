#include "shell/CommandLine.h"

#include "shell/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace CommandLine {
namespace {

    constexpr int kUsageError = 2;

    const char* const kDescription = "Zumblo, a small arcade game: shoot down the hornet that flies over the sky.\n"
                                     "\n"
                                     "Keys: G starts, pauses and restarts a game; the up and down arrows turn\n"
                                     "the gun; F fires; H aborts the game; S shows the score; F1 the help.\n"
                                     "Settings: ~/.config/Orlentis/MacPrefsZumblo.txt. See zumblo(6).";

    QString versionNumber()
    {
        return QStringLiteral("%1.%2.%3").arg(Version::kMajor).arg(Version::kMinor).arg(Version::kFix);
    }

    struct Parser {
        QCommandLineParser parser;
        QCommandLineOption help;
        QCommandLineOption version;

        Parser()
            : help(parser.addHelpOption())
            , version(parser.addVersionOption())
        {
            parser.setApplicationDescription(QString::fromUtf8(kDescription));
            // "-reverse" and the like are Qt's options, not -r -e -v ...
            parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        }
    };

    QStringList toList(int argc, char** argv)
    {
        QStringList list;
        for (int i = 0; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }

} // namespace

std::optional<int> HandleEarly(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Zumblo"));
    QCoreApplication::setApplicationVersion(versionNumber());
    Parser p;
    // Qt's own options are unknown here: only --help and --version matter now.
    p.parser.parse(toList(argc, argv));
    if (p.parser.isSet(p.help)) {
        // The usage line names the program as it was started: that needs an
        // application object, one without a display.
        QCoreApplication core(argc, argv);
        std::fputs(qPrintable(p.parser.helpText()), stdout);
        return 0;
    }
    if (p.parser.isSet(QStringLiteral("help-all"))) {
        // Only process() prints Qt's options too; it exits by itself.
        QCoreApplication core(argc, argv);
        p.parser.process(core.arguments());
        return 0;
    }
    if (p.parser.isSet(p.version)) {
        std::printf("Zumblo %s (Build %d)\n", qPrintable(versionNumber()), Version::kBuild);
        return 0;
    }
    return std::nullopt;
}

std::optional<int> CheckRemaining(const QStringList& arguments)
{
    Parser p;
    QString problem;
    if (!p.parser.parse(arguments))
        problem = p.parser.errorText();
    else if (!p.parser.positionalArguments().isEmpty())
        problem = QStringLiteral("Unexpected argument '%1'.").arg(p.parser.positionalArguments().constFirst());
    if (problem.isEmpty())
        return std::nullopt;
    std::fprintf(stderr, "zumblo: %s\nTry 'zumblo --help' for more information.\n", qPrintable(problem));
    return kUsageError;
}

} // namespace CommandLine
