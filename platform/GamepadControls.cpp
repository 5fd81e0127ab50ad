#include "platform/GamepadControls.h"

namespace platform {
namespace {

    // Half the stick's travel presses; it lets go below two fifths.
    constexpr int kStickPress = 16384;
    constexpr int kStickRelease = 13107;

    bool repeats(std::size_t control)
    {
        return control == indexOf(GamepadControl::Up) || control == indexOf(GamepadControl::Down);
    }

} // namespace

StickAim stickAim(std::int16_t y, StickAim previous)
{
    // SDL's y grows downwards.
    const int down = y;
    const int up = -down;
    if (previous == StickAim::Down && down >= kStickRelease)
        return StickAim::Down;
    if (previous == StickAim::Up && up >= kStickRelease)
        return StickAim::Up;
    if (down >= kStickPress)
        return StickAim::Down;
    if (up >= kStickPress)
        return StickAim::Up;
    return StickAim::Level;
}

GamepadRepeat::GamepadRepeat(std::chrono::milliseconds delay, std::chrono::milliseconds interval)
    : m_delay(delay)
    , m_interval(interval)
{
}

std::vector<GamepadEvent> GamepadRepeat::update(GamepadControls held, std::chrono::milliseconds now)
{
    std::vector<GamepadEvent> events;
    for (std::size_t i = 0; i < kGamepadControlCount; ++i) {
        const auto control = static_cast<GamepadControl>(i);
        if (held[i] && !m_held[i]) {
            events.push_back({ control, GamepadEvent::Kind::Press });
            m_nextRepeat[i] = now + m_delay;
        } else if (!held[i] && m_held[i]) {
            events.push_back({ control, GamepadEvent::Kind::Release });
        } else if (held[i] && repeats(i) && now >= m_nextRepeat[i]) {
            events.push_back({ control, GamepadEvent::Kind::Repeat });
            // The pace holds while polls come on time; after a late one the
            // next repeat counts from now.
            m_nextRepeat[i] += m_interval;
            if (m_nextRepeat[i] <= now)
                m_nextRepeat[i] = now + m_interval;
        }
    }
    m_held = held;
    return events;
}

} // namespace platform
