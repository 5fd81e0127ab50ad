#pragma once

#include <QString>

#include <cstdint>

// The game's module: its speed setting, its counters and its texts.
namespace TolunBug {

inline constexpr std::int32_t kDefaultMaxVx = 5;

// Upper end of the hornet's launch speed, pixels per flight tick, within
// PrefsRanges::kMinSpeed to kMaxSpeed.
inline std::int32_t MaxVx = kDefaultMaxVx;

// Counted since start-up, never reset by the game.
inline std::int32_t NombreDeParties {};
inline std::int32_t NombreDeFrelonsAbbatus {};
inline std::int32_t NombreDeTirs {};

// The game's texts, set by LangageBug for the language in force.
inline QString StrHelp;
inline QString StrNbrParties;
inline QString StrNbrAbattus;
inline QString StrNbrTirs;
inline QString StrScore;
inline QString StrPaused;

// Puts every global above back to its start value, as a new process has them.
void reset();

// Sets the game's texts (help window, score window, the rest's overlay) for
// TolunBasic::Langage; any other code changes none of them.
void LangageBug();

// The score: the share of games won times the share of shots that hit, in per cent.
std::int32_t score(std::int32_t parties, std::int32_t abattus, std::int32_t tirs);

// Fills the score summary and shows it modally.
void ShowResult();

} // namespace TolunBug
