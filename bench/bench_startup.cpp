// Start-up time: from the start of a process to the first paint of the game's
// main window, against the same for a minimal Qt window (bench_minimal_window,
// linked with Qt Widgets alone, as large as the game's window), both started
// in the same run, interleaved, several times; prints the medians, where the
// game's time goes, and the resident memory of both: at the first paint, and
// the game's after ten seconds of flight; the CPU time used up to the first
// paint, of the main thread and of all threads, which a loaded machine
// changes far less than the time; and the ratios of the time and of the main
// thread's CPU, each the median of the rounds' pairs.
// Run it where the game runs: bash tools/bench.sh build/bench/bench_startup
// (Xvfb with a window manager) or xvfb-run -a build/bench/bench_startup.
// The game's child is this program itself, which does what main() does.
#include "FirstPaint.h"
#include "game/MW.h"
#include "platform/ResourcesFolder.h"
#include "shell/App.h"
#include "shell/CommandLine.h"
#include "shell/StartupWork.h"
#include "updates/core/UpdateSettings.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 11;
constexpr int kTimeoutMs = 30000;
constexpr int kFlightMs = 10'000;
const char* const kChildFlag = "--bench-child";
const char* const kGame = "game";
const char* const kGameFlight = "game-flight";

// After the first paint: the window's place for the minimal window, then,
// when asked, ten seconds of flight and the memory after them.
void afterFirstPaint(bool fly)
{
    const QRect placed = MW::instance().geometry();
    std::printf("window-x %d\nwindow-y %d\nwindow-w %d\nwindow-h %d\n", placed.x(), placed.y(), placed.width(), placed.height());
    std::fflush(stdout);
    if (!fly)
        std::_Exit(0);
    QTimer::singleShot(0, [] { MW::instance().DoGo(); });
    QTimer::singleShot(kFlightMs, [] {
        bench::markMemory("flight");
        std::fflush(stdout);
        std::_Exit(0);
    });
}

// What main() does, with the media taken from the source tree; marks the
// phases on the way.
int runGame(int argc, char** argv, bool fly)
{
    if (const auto exitCode = CommandLine::handleEarly(argc, argv))
        return *exitCode;
    StartupWork::beforeApplication();
    bench::FirstPaint<App> app(
        argc, argv, []() -> const QObject* { return MW::exists() ? &MW::instance().Cnvs() : nullptr; },
        [fly] { afterFirstPaint(fly); });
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

using Marks = std::map<std::string, long long>;

// The child's lines: times in nanoseconds from starting it ("painted" among
// them), memory and the window's place as they are.
Marks runChild(const QString& kind, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long started = bench::monotonicNs();
    if (kind == QLatin1String("minimal"))
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_minimal_window"), arguments);
    else
        child.start(QCoreApplication::applicationFilePath(), QStringList { QString::fromLatin1(kChildFlag), kind } + arguments);
    if (!child.waitForFinished(kTimeoutMs + kFlightMs)) {
        std::fprintf(stderr, "the %s window did not paint within %d ms\n", qPrintable(kind), kTimeoutMs);
        std::exit(1);
    }
    Marks marks;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 2)
            continue;
        const std::string name = fields[0].toStdString();
        const bool isTime = name.find("-kb") == std::string::npos && name.find("-cpu-") == std::string::npos
            && name.rfind("window-", 0) != 0;
        marks[name] = fields[1].toLongLong() - (isTime ? started : 0);
    }
    if (!marks.count("painted")) {
        std::fprintf(stderr, "the %s window did not say when it painted\n", qPrintable(kind));
        std::exit(1);
    }
    return marks;
}

double median(std::vector<long long> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianMs(const std::vector<long long>& values)
{
    return median(values) / 1e6;
}

// Each round ran the minimal window and then the game: the ratio of a round's
// two, over the rounds, in a loaded machine's spells both windows share.
struct Ratios {
    double min;
    double median;
    double max;
};

Ratios pairRatios(const std::vector<long long>& game, const std::vector<long long>& minimal)
{
    std::vector<double> ratios;
    for (std::size_t round = 0; round < std::min(game.size(), minimal.size()); ++round)
        ratios.push_back(double(game[round]) / double(minimal[round]));
    std::sort(ratios.begin(), ratios.end());
    return { ratios.front(), ratios[ratios.size() / 2], ratios.back() };
}

void printRatios(const char* figure, const Ratios& ratios)
{
    std::printf("%-58s %5.2f (pairs %.2f to %.2f)\n", figure, ratios.median, ratios.min, ratios.max);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], kChildFlag) == 0) {
        int childArgc = 1;
        return runGame(childArgc, argv, qstrcmp(argv[2], kGameFlight) == 0);
    }

    QCoreApplication app(argc, argv);
    // The game's preferences go to a folder of our own, not the user's, and
    // its runtime folder (where one running copy finds another) too.
    QTemporaryDir config;
    QTemporaryDir runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    // Both windows in the same place as to the session bus: without one named,
    // the minimal window's libdbus would fork to start one (the game names
    // one that is not there instead), and time it.
    if (environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=%1/no-session-bus").arg(runtime.path()));

    // The game twice first: the disk cache warms up, the preferences file is
    // made, and the second's window gives the minimal window its place (a
    // window manager that has only just started may not place the first).
    runChild(QString::fromLatin1(kGame), {}, environment);
    const Marks first = runChild(QString::fromLatin1(kGame), {}, environment);
    QStringList place { QStringLiteral("--rect") };
    for (const char* field : { "window-x", "window-y", "window-w", "window-h" })
        place << QString::number(first.count(field) ? first.at(field) : 0);
    runChild(QStringLiteral("minimal"), place, environment);

    std::map<std::string, std::vector<long long>> minimal;
    std::map<std::string, std::vector<long long>> game;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& [phase, value] : runChild(QStringLiteral("minimal"), place, environment))
            minimal[phase].push_back(value);
        for (const auto& [phase, value] : runChild(QString::fromLatin1(kGame), {}, environment))
            game[phase].push_back(value);
    }
    const Marks flight = runChild(QString::fromLatin1(kGameFlight), {}, environment);

    const double minimalMs = medianMs(minimal.at("painted"));
    const double gameMs = medianMs(game.at("painted"));
    const double minimalRss = median(minimal.at("painted-rss-kb"));
    const double gameRss = median(game.at("painted-rss-kb"));
    const double flightRss = flight.count("flight-rss-kb") ? flight.at("flight-rss-kb") : 0;
    std::printf("platform: %s, %d rounds, medians; windows of %lld x %lld\n",
        qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default"))), kRounds,
        first.count("window-w") ? first.at("window-w") : 0, first.count("window-h") ? first.at("window-h") : 0);
    std::printf("minimal Qt window, start to first paint:  %8.1f ms\n", minimalMs);
    std::printf("  of which, start to application           %8.1f ms\n", medianMs(minimal.at("application")));
    std::printf("Zumblo main window, start to first paint: %8.1f ms\n", gameMs);
    for (const char* phase : { "application", "main-window", "opened" })
        std::printf("  of which, start to %-12s           %8.1f ms\n", phase, medianMs(game.at(phase)));
    std::printf("CPU to first paint, minimal: main thread %6.1f ms, all threads %6.1f ms\n",
        medianMs(minimal.at("painted-cpu-main-ns")), medianMs(minimal.at("painted-cpu-all-ns")));
    std::printf("CPU to first paint, Zumblo:  main thread %6.1f ms, all threads %6.1f ms\n",
        medianMs(game.at("painted-cpu-main-ns")), medianMs(game.at("painted-cpu-all-ns")));
    std::printf("resident memory at first paint, minimal:  %8.1f MB (anonymous %.1f MB)\n", minimalRss / 1024,
        median(minimal.at("painted-anon-kb")) / 1024);
    std::printf("resident memory at first paint, Zumblo:   %8.1f MB (anonymous %.1f MB)\n", gameRss / 1024,
        median(game.at("painted-anon-kb")) / 1024);
    std::printf("resident memory after %d s of flight:     %8.1f MB (anonymous %.1f MB)\n", kFlightMs / 1000, flightRss / 1024,
        (flight.count("flight-anon-kb") ? flight.at("flight-anon-kb") : 0) / 1024.0);
    std::printf("memory at first paint, game / minimal:                     %5.2f\n", gameRss / minimalRss);
    std::printf("memory after %d s of flight, game / minimal (goal <= 2.0):  %5.2f\n", kFlightMs / 1000, flightRss / minimalRss);
    std::printf("medians of the %d pairs:\n", kRounds);
    printRatios("main thread's CPU to first paint, game / minimal:",
        pairRatios(game.at("painted-cpu-main-ns"), minimal.at("painted-cpu-main-ns")));
    printRatios("start-up time, game / minimal (goal <= 2.0):", pairRatios(game.at("painted"), minimal.at("painted")));
    return 0;
}
