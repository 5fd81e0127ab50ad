#pragma once

#include <chrono>

namespace platform {

// The waits the program sits out by itself, in one place. The program never
// changes them; a test shortens them with ScopedWaits before it makes the
// window that waits.
struct Waits {
    // From the end of start-up to the help window.
    std::chrono::milliseconds helpDelay { 3000 };
    // The splash screen's time on screen.
    std::chrono::milliseconds splashTime { 3000 };
    // Long enough for udev to finish an input device it has just made.
    std::chrono::milliseconds gamepadSettle { 3000 };
};

const Waits& waits();

// Puts other waits in force for its lifetime.
class ScopedWaits {
public:
    explicit ScopedWaits(const Waits& replacement);
    ~ScopedWaits();
    ScopedWaits(const ScopedWaits&) = delete;
    ScopedWaits& operator=(const ScopedWaits&) = delete;

private:
    Waits m_previous;
};

} // namespace platform
