#pragma once

#include <QString>

namespace updates {

// The update framework's standard version order: the texts are split into runs
// of ASCII digits, runs of letters and separators; digit runs compare as
// numbers, letter runs as text. Letters where the other version goes on with a
// number or ends (separators aside) mark a pre-release, and so does a tilde,
// wherever it stands ("1.0~1" < "1.0b1" < "1.0-rc1" < "1.0" < "1.0.1-beta" <
// "1.0.1" < "1.10"). A total order: what it calls equal ("1.0" and "1.0.",
// "1.0.1" and "1.0-1") is equal to the same versions.
// Negative when a is older than b, 0 when they are the same, positive when newer.
int compareVersions(const QString& a, const QString& b);

} // namespace updates
