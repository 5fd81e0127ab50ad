#pragma once

#include "platform/FrameClock.h"

#include <chrono>

namespace testsupport {

// Puts a clock that moves only when told in place of the frame grid's
// monotonic clock, for its lifetime: a test steps to the next frame at once
// instead of waiting for it.
class SteppedFrameClock {
public:
    SteppedFrameClock();
    ~SteppedFrameClock();
    SteppedFrameClock(const SteppedFrameClock&) = delete;
    SteppedFrameClock& operator=(const SteppedFrameClock&) = delete;

    // To the start of the next frame.
    void nextFrame();

private:
    std::chrono::nanoseconds m_now;
    platform::FrameClock::Source m_previous;
};

} // namespace testsupport
