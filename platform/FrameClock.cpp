/*
 * Numbers 60 Hz frames from a time source, by default nanoseconds since the first reading; a test
 * may swap the source. The frame under way is the elapsed time floored by kFrame.
 */
#include "platform/FrameClock.h"

#include "platform/TestHook.h"

#include <QElapsedTimer>

namespace platform {
namespace {
    std::chrono::nanoseconds sinceOrigin()
    {
        static const QElapsedTimer origin = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return std::chrono::nanoseconds { origin.nsecsElapsed() };
    }

    FrameClock::Source& source()
    {
        static FrameClock::Source current = sinceOrigin;
        return current;
    }
} // namespace

std::int64_t FrameClock::currentFrame()
{
    return source()() / kFrame;
}

std::chrono::nanoseconds FrameClock::untilNextFrame()
{
    const auto elapsed = source()();
    // At 40 ms, frame 2 ends near 50 ms, leaving about 10 ms; exactly on a grid point gives a
    // whole frame.
    return (elapsed / kFrame + 1) * kFrame - elapsed;
}

FrameClock::Source FrameClock::replaceSource(Source replacement)
{
    return replaceHook(source(), std::move(replacement), Source(sinceOrigin));
}

} // namespace platform
