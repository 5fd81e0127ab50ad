#pragma once

#include <bitset>
#include <chrono>
#include <cstdint>
#include <vector>

namespace platform {

// What the game reads from a gamepad: the two directions of the d-pad or the
// left stick, and four buttons named by their place (south is A or cross).
enum class GamepadControl { Up, Down, South, East, North, Start };
inline constexpr std::size_t kGamepadControlCount = 6;
using GamepadControls = std::bitset<kGamepadControlCount>;

inline std::size_t indexOf(GamepadControl control)
{
    return static_cast<std::size_t>(control);
}

struct GamepadEvent {
    enum class Kind { Press, Repeat, Release };
    GamepadControl control;
    Kind kind;
    bool operator==(const GamepadEvent&) const = default;
};

// Where the left stick points, with a margin between pressing and letting
// go, so that a stick resting near the threshold does not flicker.
enum class StickAim { Level, Up, Down };
StickAim stickAim(std::int16_t y, StickAim previous);

// Presses, repeats and releases from the controls held at each poll. A held
// direction repeats after a delay at a steady pace, as a held key does: one
// repeat per poll at most, and a late poll gives no burst. Buttons never
// repeat.
class GamepadRepeat {
public:
    GamepadRepeat(std::chrono::milliseconds delay, std::chrono::milliseconds interval);

    std::vector<GamepadEvent> update(GamepadControls held, std::chrono::milliseconds now);

private:
    std::chrono::milliseconds m_delay;
    std::chrono::milliseconds m_interval;
    GamepadControls m_held;
    std::chrono::milliseconds m_nextRepeat[kGamepadControlCount] {};
};

} // namespace platform
