#pragma once

#include <QString>

namespace updates {

// The update framework's standard version order: the texts are split into runs
// of ASCII digits, runs of letters and single separators; digit runs compare
// as numbers, letter runs as text. Letters where the other version goes on
// with a number or ends (separators aside), or a tilde, mark a pre-release
// ("1.0b1" < "1.0-rc1" < "1.0" < "1.0.1-beta" < "1.0.1" < "1.10").
// Negative when a is older than b, 0 when they are the same, positive when newer.
int compareVersions(const QString& a, const QString& b);

} // namespace updates
