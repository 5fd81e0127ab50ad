// The game's pacing over ten seconds of flight in a window placed as start-up
// places it: ticks a second, paints per tick, frames of the 60 Hz grid that
// got no tick, the 99th percentile of the interval between ticks, and the
// share of a core the flight takes (and the stopped game after it). A bare
// precise Qt timer on the same event loop, measured in the same run, is the
// baseline for the intervals and the CPU. Run it on a real display
// (bash tools/bench.sh build/bench/bench_pacing: Xvfb 1280x800 with a window
// manager) or offscreen (QT_QPA_PLATFORM=offscreen).
#include "bench/GameWindow.h"
#include "game/MW.h"
#include "platform/Application.h"
#include "platform/FrameClock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kFlightMs = 10'000;
constexpr int kBaselineMs = 10'000;
constexpr int kIdleMs = 3'000;
constexpr int kFramePeriodMs = 16; // the nearest a plain Qt timer gets to a frame

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The share of one core the loop takes while it runs for the time, in percent.
struct CpuShare {
    double percent = 0;
    double seconds = 0;
};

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

CpuShare cpuShareWhileRunning(int milliseconds)
{
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuSeconds();
    bench::runEventLoopFor(milliseconds);
    const double cpu = cpuSeconds() - cpuStart;
    const double seconds = wall.nsecsElapsed() / 1e9;
    return { 100.0 * cpu / seconds, seconds };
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

} // namespace

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    MW& mw = bench::showGameWindow();
    bench::runEventLoopFor(300);

    // Baseline: a bare repeating precise timer on the same loop.
    TickRecorder baseline;
    QTimer bare;
    bare.setTimerType(Qt::PreciseTimer);
    bare.setInterval(kFramePeriodMs);
    bare.installEventFilter(&baseline);
    bare.start();
    const CpuShare bareCpu = cpuShareWhileRunning(kBaselineMs);
    bare.stop();

    // The game: a hornet bouncing for ever, no shot.
    TickRecorder game;
    mw.TimerFrelon().installEventFilter(&game);
    const auto paintsBefore = mw.Cnvs().paintCount();
    mw.DoGo();
    const CpuShare flightCpu = cpuShareWhileRunning(kFlightMs);
    mw.DoGo();
    const double seconds = flightCpu.seconds;
    const auto paints = mw.Cnvs().paintCount() - paintsBefore;
    const auto ticks = static_cast<std::int64_t>(game.times.size());

    const auto ticksAtStop = mw.TimerFrelon().ticksDelivered();
    const auto paintsAtStop = mw.Cnvs().paintCount();
    bench::runEventLoopFor(100);
    const CpuShare idleCpu = cpuShareWhileRunning(kIdleMs);
    const bool idleQuiet = mw.TimerFrelon().ticksDelivered() == ticksAtStop && mw.Cnvs().paintCount() <= paintsAtStop + 1;

    const double gameP99 = percentileIntervalMs(game.times, 0.99);
    const double bareP99 = percentileIntervalMs(baseline.times, 0.99);
    std::printf("platform: %s, canvas %d x %d, %.1f s of flight\n", qPrintable(QGuiApplication::platformName()),
        mw.Cnvs().width(), mw.Cnvs().height(), seconds);
    std::printf("ticks a second:            %8.2f (of 60)\n", ticks / seconds);
    std::printf("paints per tick:           %8.3f\n", ticks ? double(paints) / ticks : 0.0);
    std::printf("skipped frames:            %8lld of %lld\n", static_cast<long long>(skippedFrames(game.frames)),
        static_cast<long long>(ticks + skippedFrames(game.frames)));
    std::printf("tick interval, median:     %8.2f ms\n", percentileIntervalMs(game.times, 0.5));
    std::printf("tick interval, 99th pct:   %8.2f ms\n", gameP99);
    std::printf("bare %d ms Qt timer, 99th pct: %.2f ms (median %.2f ms)\n", kFramePeriodMs, bareP99,
        percentileIntervalMs(baseline.times, 0.5));
    std::printf("99th pct, game / bare:     %8.2f\n", bareP99 > 0 ? gameP99 / bareP99 : 0.0);
    std::printf("CPU, bare %d ms Qt timer:   %8.2f %% of a core\n", kFramePeriodMs, bareCpu.percent);
    std::printf("CPU, stopped game:         %8.2f %% of a core (%s)\n", idleCpu.percent,
        idleQuiet ? "no tick, no paint" : "it still ticks or paints");
    std::printf("CPU, flight (goal < 3):    %8.2f %% of a core\n", flightCpu.percent);
    return 0;
}
