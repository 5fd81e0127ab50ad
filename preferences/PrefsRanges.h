#pragma once

#include <cstdint>
#include <optional>

// The values the preferences dialog and the page set-up can produce. What the
// preferences file holds is brought into them when it is read, so that a
// damaged or hand-edited file can neither break the game nor be written back.
namespace PrefsRanges {

inline constexpr std::int32_t kMinSpeed = 4;
inline constexpr std::int32_t kMaxSpeed = 50;
inline constexpr std::int32_t kPortrait = 1;
inline constexpr std::int32_t kLandscape = 2;
// The reference length taken when none can be read.
inline constexpr double kDefaultLength = 135.0;

// The hornet speed, held between the slider's ends.
std::int32_t speed(std::int32_t stored);
// A language the pop-up can show as a choice of its own (English, French,
// German); anything else stands for no choice and falls back to automatic.
bool isLangage(std::int32_t code);
// Portrait or landscape; anything else is portrait.
std::int32_t orientation(std::int32_t stored);
// A reference length the scale can be computed from: positive and finite.
std::optional<double> length(double stored);

} // namespace PrefsRanges
