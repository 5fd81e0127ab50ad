#include "tests/support/SteppedFrameClock.h"

namespace testsupport {

// Starts a little inside a frame, as a real clock would be.
SteppedFrameClock::SteppedFrameClock()
    : m_now(platform::FrameClock::kFrame * 1000 + std::chrono::milliseconds(1))
    , m_previous(platform::FrameClock::replaceSource([this] { return m_now; }))
{
}

SteppedFrameClock::~SteppedFrameClock()
{
    platform::FrameClock::replaceSource(std::move(m_previous));
}

void SteppedFrameClock::nextFrame()
{
    m_now = (m_now / platform::FrameClock::kFrame + 1) * platform::FrameClock::kFrame;
}

} // namespace testsupport
