#pragma once

#include <optional>

// Started with no display to reach and no platform asked for, the game says
// in one line that it needs a desktop session, instead of Qt's abort.
namespace NoDisplay {

// The exit code when the program is to end now.
std::optional<int> check(int argc, char** argv);

} // namespace NoDisplay
