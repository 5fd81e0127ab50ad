// The game's pacing and CPU in flight against its floor. Each pair runs the
// game (this program as a child: ten seconds of flight in a window placed as
// start-up places it, with the game's own sound back end) and then the floor
// (bench_floor_window: a plain Qt window of the same size and place moving a
// sprite over a sky every 16 ms), on the same display, one after the other.
// The game's child also measures itself stopped, once the sound device has
// had a while to settle after the flight's sounds. A bare precise Qt timer,
// measured here first, is the baseline for the intervals between ticks.
// Prints each pair, the medians, and last the median of the pairs' ratios:
// "flight CPU, game / floor: R".
// Run it on a display with a window manager, with SDL's dummy audio driver:
// bash tools/bench.sh build-release/bench/bench_pacing [--pairs N]
// (bash tools/bench.sh --wayland ... for weston).
#include "bench/CpuClock.h"
#include "bench/GameWindow.h"
#include "game/MW.h"
#include "platform/Application.h"
#include "platform/FrameClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFlightMs = 10'000;
constexpr int kBaselineMs = 5'000;
// A stopped game is measured from this long after the flight's last sound.
constexpr int kSettleMs = 3'000;
constexpr int kIdleMs = 5'000;
constexpr int kFramePeriodMs = 16; // the nearest a plain Qt timer gets to a frame
constexpr int kDefaultPairs = 8;
constexpr int kChildTimeoutMs = 120'000;
const char* const kChildFlag = "--bench-child";

// Records when each timer event reaches an object, and on which frame.
class TickRecorder : public QObject {
public:
    std::vector<qint64> times; // nanoseconds
    std::vector<std::int64_t> frames;
    QElapsedTimer clock;

    TickRecorder() { clock.start(); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            times.push_back(clock.nsecsElapsed());
            frames.push_back(platform::FrameClock::currentFrame());
        }
        return false;
    }
};

bench::CpuShare cpuShareWhileRunning(int milliseconds)
{
    const bench::CpuTimes start = bench::cpuTimesNow();
    bench::runEventLoopFor(milliseconds);
    return bench::cpuShareBetween(start, bench::cpuTimesNow());
}

double percentileIntervalMs(const std::vector<qint64>& times, double share)
{
    if (times.size() < 2)
        return 0;
    std::vector<qint64> intervals;
    for (size_t i = 1; i < times.size(); ++i)
        intervals.push_back(times[i] - times[i - 1]);
    std::sort(intervals.begin(), intervals.end());
    const size_t at = std::min(intervals.size() - 1, static_cast<size_t>(share * intervals.size()));
    return intervals[at] / 1e6;
}

std::int64_t skippedFrames(const std::vector<std::int64_t>& frames)
{
    std::int64_t skipped = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        skipped += std::max<std::int64_t>(0, frames[i] - frames[i - 1] - 1);
    return skipped;
}

// The game's child: one flight, then the stopped game; "name value" lines.
int runGame(int argc, char** argv)
{
    platform::Application app(argc, argv);
    MW& mw = bench::showGameWindow(bench::Sounds::Game);
    bench::runEventLoopFor(300);
    const QRect placed = mw.geometry();
    std::printf("window-x %d\nwindow-y %d\nwindow-w %d\nwindow-h %d\n", placed.x(), placed.y(), placed.width(), placed.height());

    // A hornet bouncing for ever, no shot; the bee is heard as in a game.
    TickRecorder game;
    mw.TimerFrelon().installEventFilter(&game);
    const auto paintsBefore = mw.Cnvs().paintCount();
    mw.DoGo();
    const bench::CpuShare flight = cpuShareWhileRunning(kFlightMs);
    mw.DoGo();
    const auto paints = mw.Cnvs().paintCount() - paintsBefore;
    const auto ticks = static_cast<long long>(game.times.size());

    const auto ticksAtStop = mw.TimerFrelon().ticksDelivered();
    const auto paintsAtStop = mw.Cnvs().paintCount();
    bench::runEventLoopFor(kSettleMs);
    const bench::CpuShare stopped = cpuShareWhileRunning(kIdleMs);
    const bool quiet = mw.TimerFrelon().ticksDelivered() == ticksAtStop && mw.Cnvs().paintCount() <= paintsAtStop + 1;

    std::printf("flight-cpu-percent %.4f\nflight-main-percent %.4f\nflight-seconds %.3f\n", flight.process, flight.mainThread,
        flight.wall);
    std::printf("ticks %lld\npaints %lld\nskipped %lld\n", ticks, static_cast<long long>(paints),
        static_cast<long long>(skippedFrames(game.frames)));
    std::printf("interval-median-ms %.4f\ninterval-p99-ms %.4f\n", percentileIntervalMs(game.times, 0.5),
        percentileIntervalMs(game.times, 0.99));
    std::printf("stopped-cpu-percent %.4f\nstopped-quiet %d\n", stopped.process, quiet ? 1 : 0);
    std::fflush(stdout);
    // The window and the sound device go with the process.
    std::_Exit(0);
}

using Figures = std::map<std::string, double>;

Figures runChild(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForFinished(kChildTimeoutMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s did not finish its flight\n", qPrintable(program));
        std::exit(1);
    }
    Figures figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            figures[fields[0].toStdString()] = fields[1].toDouble();
    }
    if (!figures.count("flight-cpu-percent")) {
        std::fprintf(stderr, "%s did not say what its flight took\n", qPrintable(program));
        std::exit(1);
    }
    return figures;
}

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return { values.front(), values[values.size() / 2], values.back() };
}

void printSpread(const char* name, const std::vector<double>& values, const char* unit)
{
    const Spread spread = spreadOf(values);
    std::printf("%-38s %8.3f %8.3f %8.3f%s\n", name, spread.min, spread.median, spread.max, unit);
}

// A bare repeating precise timer on an event loop of its own: the intervals
// any Qt program gets.
struct Bare {
    double p99Ms = 0;
    double medianMs = 0;
    double cpuPercent = 0;
};

Bare measureBareTimer()
{
    TickRecorder recorder;
    QTimer bare;
    bare.setTimerType(Qt::PreciseTimer);
    bare.setInterval(kFramePeriodMs);
    bare.installEventFilter(&recorder);
    bare.start();
    const bench::CpuShare cpu = cpuShareWhileRunning(kBaselineMs);
    bare.stop();
    return { percentileIntervalMs(recorder.times, 0.99), percentileIntervalMs(recorder.times, 0.5), cpu.process };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0) {
        int childArgc = 1;
        return runGame(childArgc, argv);
    }
    int pairs = kDefaultPairs;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--pairs") == 0)
            pairs = std::max(1, std::atoi(argv[i + 1]));
    }

    QCoreApplication app(argc, argv);
    const Bare bare = measureBareTimer();
    const QString self = QCoreApplication::applicationFilePath();
    const QString floorProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_floor_window");

    std::map<std::string, std::vector<double>> game;
    std::vector<double> floorCpu;
    std::vector<double> floorMain;
    std::vector<double> ratios;
    std::vector<double> mainRatios;
    Figures first;
    std::printf("platform: %s; %d pairs of %d s of flight, the game first\n",
        qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default"))), pairs, kFlightMs / 1000);
    for (int pair = 0; pair < pairs; ++pair) {
        const Figures played = runChild(self, { QString::fromLatin1(kChildFlag) });
        if (pair == 0)
            first = played;
        QStringList place { QStringLiteral("--rect") };
        for (const char* field : { "window-x", "window-y", "window-w", "window-h" })
            place << QString::number(first.count(field) ? int(first.at(field)) : 0);
        const Figures floor = runChild(floorProgram, place + QStringList { QStringLiteral("--fly"), QString::number(kFlightMs) });

        for (const auto& [name, value] : played)
            game[name].push_back(value);
        floorCpu.push_back(floor.at("flight-cpu-percent"));
        floorMain.push_back(floor.at("flight-main-percent"));
        const double ratio = floorCpu.back() > 0 ? played.at("flight-cpu-percent") / floorCpu.back() : 0;
        const double mainRatio = floorMain.back() > 0 ? played.at("flight-main-percent") / floorMain.back() : 0;
        ratios.push_back(ratio);
        mainRatios.push_back(mainRatio);
        std::printf("pair %2d: flight CPU game %6.3f %%, floor %6.3f %%, game / floor %5.2f (main threads %5.2f); stopped game %6.3f %%\n",
            pair + 1, played.at("flight-cpu-percent"), floorCpu.back(), ratio, mainRatio, played.at("stopped-cpu-percent"));
        std::fflush(stdout);
    }

    std::vector<double> ticksPerSecond;
    std::vector<double> paintsPerTick;
    for (size_t i = 0; i < game.at("ticks").size(); ++i) {
        const double ticks = game.at("ticks")[i];
        ticksPerSecond.push_back(ticks / game.at("flight-seconds")[i]);
        paintsPerTick.push_back(ticks > 0 ? game.at("paints")[i] / ticks : 0);
    }
    double quiet = 1;
    for (const double stillQuiet : game.at("stopped-quiet"))
        quiet = std::min(quiet, stillQuiet);

    std::printf("window %d x %d; figures over the pairs:     min   median      max\n", int(first["window-w"]), int(first["window-h"]));
    printSpread("ticks a second (of 60):", ticksPerSecond, "");
    printSpread("paints per tick:", paintsPerTick, "");
    printSpread("skipped frames:", game.at("skipped"), "");
    printSpread("tick interval, median:", game.at("interval-median-ms"), " ms");
    printSpread("tick interval, 99th pct:", game.at("interval-p99-ms"), " ms");
    std::printf("bare %d ms Qt timer: 99th pct %.2f ms, median %.2f ms, CPU %.3f %% of a core\n", kFramePeriodMs, bare.p99Ms,
        bare.medianMs, bare.cpuPercent);
    std::printf("99th pct, game (median) / bare:        %8.2f\n",
        bare.p99Ms > 0 ? spreadOf(game.at("interval-p99-ms")).median / bare.p99Ms : 0.0);
    printSpread("CPU, flight, game:", game.at("flight-cpu-percent"), " % of a core");
    printSpread("CPU, flight, game's main thread:", game.at("flight-main-percent"), " % of a core");
    printSpread("CPU, flight, floor:", floorCpu, " % of a core");
    printSpread("CPU, flight, floor's main thread:", floorMain, " % of a core");
    printSpread("CPU, stopped game, after a sound:", game.at("stopped-cpu-percent"), " % of a core");
    std::printf("the stopped game: %s\n", quiet > 0 ? "no tick, no paint" : "it still ticks or paints");
    printSpread("main thread's CPU, game / floor:", mainRatios, "");
    printSpread("flight CPU, game / floor, each pair:", ratios, "");
    std::printf("flight CPU, game / floor: %.2f\n", spreadOf(ratios).median);
    return 0;
}
