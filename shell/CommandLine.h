#pragma once

#include <QStringList>

#include <optional>

// The game's command line: --help, --version and the files to open.
namespace CommandLine {

// Runs before the application object exists, so that --help and --version
// print and end the program before any window opens, with no display, and an
// unknown option is refused the same way. Returns the exit code when the
// program is to end now.
std::optional<int> handleEarly(int argc, char** argv);

// Checks the arguments Qt leaves once it has taken its own (-platform,
// -display, ...): an unknown option ends the program with a message on stderr.
std::optional<int> checkRemaining(const QStringList& arguments);

// The files named among those arguments, as absolute paths.
QStringList files(const QStringList& arguments);

} // namespace CommandLine
