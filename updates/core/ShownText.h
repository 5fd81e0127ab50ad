#pragma once

#include <QString>

namespace updates {

// What a text from a feed or an archive may take of a window.
inline constexpr qsizetype kShownTextLimit = 256;
// Longer versions and titles are refused with their feed.
inline constexpr qsizetype kMaxVersionLength = 64;
inline constexpr qsizetype kMaxTitleLength = 256;

// A text from a feed or an archive as the user is shown it: without bidi
// controls (which would turn "1.1.0 (security)" around), every other control
// character gone, line breaks made spaces (one line), and at most `limit`
// characters, an ellipsis ending a longer one.
QString shownText(const QString& text, qsizetype limit = kShownTextLimit);

} // namespace updates
