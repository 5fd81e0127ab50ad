// The gamepad's cost while the game is idle, over ten seconds each: the bare
// event loop (the baseline), the gamepad with no controller attached, and
// with one of SDL's virtual controllers attached and left alone. Prints the
// process's CPU time and its voluntary context switches (wake-ups) in each.
// Run it offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_gamepad_idle
#include "platform/Gamepad.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <SDL.h>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kPhaseMs = 10'000;

struct Usage {
    double cpuMs = 0;
    long wakeUps = 0;
};

Usage usageNow()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return { ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_nvcsw };
}

Usage idleFor(int milliseconds)
{
    const Usage before = usageNow();
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    const Usage after = usageNow();
    return { after.cpuMs - before.cpuMs, after.wakeUps - before.wakeUps };
}

void report(const char* phase, const Usage& usage, const Usage& baseline)
{
    std::printf("%-34s cpu %7.1f ms (%5.2f %% of a core)  wake-ups %6ld  (baseline +%.1f ms, +%ld wake-ups)\n",
        phase, usage.cpuMs, usage.cpuMs / kPhaseMs * 100, usage.wakeUps, usage.cpuMs - baseline.cpuMs,
        usage.wakeUps - baseline.wakeUps);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const Usage baseline = idleFor(kPhaseMs);
    report("bare event loop (baseline)", baseline, baseline);

    int events = 0;
    platform::Gamepad gamepad([&](const platform::GamepadEvent&) { ++events; });
    if (!gamepad.available()) {
        std::fprintf(stderr, "no SDL game controllers\n");
        return 1;
    }
    const Usage none = idleFor(kPhaseMs);
    report("gamepad, no controller", none, baseline);

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
        SDL_CONTROLLER_BUTTON_MAX, 0);
    idleFor(100);
    if (index < 0 || gamepad.attachedCount() != 1) {
        std::fprintf(stderr, "the virtual controller did not attach: %s\n", SDL_GetError());
        return 1;
    }
    const Usage one = idleFor(kPhaseMs);
    report("gamepad, one controller attached", one, baseline);
    SDL_JoystickDetachVirtual(index);
    idleFor(100);
    std::printf("polling after the controller went: %s; control events while idle: %d\n",
        gamepad.isPolling() ? "yes" : "no", events);
    return 0;
}
