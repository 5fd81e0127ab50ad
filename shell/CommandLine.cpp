#include "shell/CommandLine.h"

#include "about/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace CommandLine {
namespace {

    constexpr int kUsageError = 2;

    const char* const kDescription = "Zumblo, a small arcade game: shoot down the hornet that flies over the sky.\n"
                                     "\n"
                                     "Keys: G starts, pauses and restarts a game; the up and down arrows turn\n"
                                     "the gun; F fires; H aborts the game; S shows the score; F1 the help.\n"
                                     "Settings: ~/.config/Orlentis/MacPrefsZumblo.txt. See zumblo(6).";

    // The options Qt 6 takes for itself (QGuiApplication, QApplication and the
    // X11 platform), known before the application object exists: an unknown
    // option is refused even where no display could be opened.
    const char* const kQtOptionsWithValue[] = { "platform", "platformpluginpath", "platformtheme", "plugin",
        "qwindowgeometry", "geometry", "qwindowicon", "icon", "qwindowtitle", "title", "session", "style",
        "stylesheet", "display", "name", "visual", "qmljsdebugger" };
    const char* const kQtFlags[] = { "reverse", "testability", "widgetcount", "dograb", "nograb" };

    struct Parser {
        QCommandLineParser parser;
        QCommandLineOption help;
        QCommandLineOption version;

        explicit Parser(bool withQtOptions = false)
            : help(parser.addHelpOption())
            , version(parser.addVersionOption())
        {
            parser.setApplicationDescription(QString::fromUtf8(kDescription));
            parser.addPositionalArgument(QStringLiteral("files"),
                QStringLiteral("Documents (.bef, .ref) to open; a running Zumblo opens them."),
                QStringLiteral("[FILE...]"));
            // "-reverse" and the like are Qt's options, not -r -e -v ...
            parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
            if (!withQtOptions)
                return;
            for (const char* name : kQtOptionsWithValue)
                addHidden(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
            for (const char* name : kQtFlags)
                addHidden(QCommandLineOption(QString::fromLatin1(name)));
        }

        void addHidden(QCommandLineOption option)
        {
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    };

    int refuse(const QString& problem)
    {
        std::fprintf(stderr, "zumblo: %s\nTry 'zumblo --help' for more information.\n", qPrintable(problem));
        return kUsageError;
    }

    QStringList toList(int argc, char** argv)
    {
        QStringList list;
        for (int i = 0; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }

} // namespace

std::optional<int> handleEarly(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Zumblo"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Version::kNumber));
    Parser p(true);
    const bool parsed = p.parser.parse(toList(argc, argv));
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
        std::printf("Zumblo %s\n", Version::kLongText);
        return 0;
    }
    if (!parsed)
        return refuse(p.parser.errorText());
    return std::nullopt;
}

std::optional<int> checkRemaining(const QStringList& arguments)
{
    Parser p;
    if (!p.parser.parse(arguments))
        return refuse(p.parser.errorText());
    return std::nullopt;
}

QStringList files(const QStringList& arguments)
{
    Parser p;
    p.parser.parse(arguments);
    QStringList files;
    // Absolute: a running copy has a working folder of its own.
    for (const QString& file : p.parser.positionalArguments())
        files.append(QFileInfo(file).absoluteFilePath());
    return files;
}

} // namespace CommandLine
