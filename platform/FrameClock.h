#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// The application's 60 Hz frame grid on the monotonic clock. Paced timers tick
// on its grid points, so their rate does not drift and a late tick skips the
// points it missed instead of bursting to catch up; the canvas paints at most
// once per frame of the same grid.
class FrameClock {
public:
    static constexpr std::chrono::nanoseconds kFrame { 16'666'667 };

    // The number of the frame under way.
    static std::int64_t currentFrame();

    // Time from now to the next grid point.
    static std::chrono::nanoseconds untilNextFrame();

    // Time since the grid's origin: the monotonic clock, or what a test puts
    // in its place (an empty function puts the clock back). Returns the source
    // it replaces.
    using Source = std::function<std::chrono::nanoseconds()>;
    static Source replaceSource(Source source);
};

} // namespace platform
