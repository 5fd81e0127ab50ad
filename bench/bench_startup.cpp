// Start-up time: from the start of a process to the first paint of the game's
// main window, against the same for a minimal Qt window (bench_minimal_window,
// linked with Qt Widgets alone), both started in the same run, interleaved,
// several times; prints the medians, where the game's time goes, and the ratio.
// Run it where the game runs: xvfb-run -a build/bench/bench_startup
// The game's child is this program itself, which does what main() does.
#include "FirstPaint.h"
#include "game/MW.h"
#include "platform/ResourcesFolder.h"
#include "shell/App.h"
#include "shell/CommandLine.h"
#include "updates/UpdateSettings.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 11;
constexpr int kTimeoutMs = 30000;
const char* const kChildFlag = "--bench-child";

// What main() does, with the media taken from the source tree; marks the
// phases on the way.
int runGame(int argc, char** argv)
{
    if (const auto exitCode = CommandLine::HandleEarly(argc, argv))
        return *exitCode;
    bench::FirstPaint<App> app(argc, argv, []() -> const QObject* { return MW::exists() ? &MW::instance().Cnvs() : nullptr; });
    bench::mark("application");
    platform::setResourcesFolder(QStringLiteral(ZUMBLO_SOURCE_RESOURCES));
    // The game's own updater folder: without it start-up would time an error
    // message box, which the game in the build tree never shows.
    updates::setFrameworkFolder(QStringLiteral(ZUMBLO_BENCH_FRAMEWORK));
    app.Launch();
    bench::mark("main-window");
    // Queued after the open event that Launch queues.
    QTimer::singleShot(0, [] { bench::mark("opened"); });
    return app.exec();
}

// Nanoseconds from starting the child to each of its marks, "painted" last.
std::map<std::string, long long> timeChild(const QString& kind, const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long started = bench::monotonicNs();
    if (kind == QLatin1String("game"))
        child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(kChildFlag), kind });
    else
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimal_window"), {});
    if (!child.waitForFinished(kTimeoutMs)) {
        std::fprintf(stderr, "the %s window did not paint within %d ms\n", qPrintable(kind), kTimeoutMs);
        std::exit(1);
    }
    std::map<std::string, long long> marks;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            marks[fields[0].toStdString()] = fields[1].toLongLong() - started;
    }
    if (!marks.count("painted")) {
        std::fprintf(stderr, "the %s window did not say when it painted\n", qPrintable(kind));
        std::exit(1);
    }
    return marks;
}

double medianMs(std::vector<long long> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], kChildFlag) == 0) {
        int childArgc = 1;
        return runGame(childArgc, argv);
    }

    QCoreApplication app(argc, argv);
    // The game's preferences go to a folder of our own, not the user's.
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // A runtime folder of its own (QTemporaryDir makes it 0700): a Zumblo the
    // user runs meanwhile never answers for the timed ones.
    QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));

    // One of each first: the disk cache warms up and the preferences file is made.
    timeChild(QStringLiteral("minimal"), environment);
    timeChild(QStringLiteral("game"), environment);
    std::map<std::string, std::vector<long long>> minimal;
    std::map<std::string, std::vector<long long>> game;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& [phase, ns] : timeChild(QStringLiteral("minimal"), environment))
            minimal[phase].push_back(ns);
        for (const auto& [phase, ns] : timeChild(QStringLiteral("game"), environment))
            game[phase].push_back(ns);
    }
    const double minimalMs = medianMs(minimal.at("painted"));
    const double gameMs = medianMs(game.at("painted"));
    std::printf("platform: %s, %d rounds, medians\n", qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default"))), kRounds);
    std::printf("minimal Qt window, start to first paint:  %8.1f ms\n", minimalMs);
    std::printf("  of which, start to application           %8.1f ms\n", medianMs(minimal.at("application")));
    std::printf("Zumblo main window, start to first paint: %8.1f ms\n", gameMs);
    for (const char* phase : { "application", "main-window", "opened" })
        std::printf("  of which, start to %-12s           %8.1f ms\n", phase, medianMs(game.at(phase)));
    std::printf("ratio (goal <= 1.3):                      %8.2f\n", gameMs / minimalMs);
    return 0;
}
