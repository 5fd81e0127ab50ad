#pragma once

#include <QString>

namespace updates {

// How deep the kept elements of release notes may nest; deeper, their text
// stays and their markup goes.
inline constexpr int kMaxNotesDepth = 8;

// How many paragraphs, headings, list items and line breaks notes may make;
// past that their text flows on in the last one. A line costs layout time:
// thousands of them, or one list of thousands of items (numbered at each
// item), take Qt seconds.
inline constexpr int kMaxNotesLines = 500;
// How many elements in all notes may keep, for the same reason: thousands of
// bold and plain turns in one paragraph take Qt half a second.
inline constexpr int kMaxNotesElements = 1000;
// A word longer than this gets a zero-width space, a place to break the line:
// Qt takes a second to wrap a 64 KiB word.
inline constexpr int kMaxUnbrokenRun = 64;

// Release notes' HTML rewritten with what notes need and nothing a feed could
// turn against the game: paragraphs, line breaks, bold, italic, underline,
// headings, lists, and links with their text but no target, each without any
// attribute, at most kMaxNotesDepth deep, kMaxNotesElements elements and
// kMaxNotesLines lines, words
// broken past kMaxUnbrokenRun characters. A table's cells become paragraphs;
// images, styles, scripts and every other element go, their text kept (but
// for scripts, styles and titles). One pass, no recursion: Qt's parser and
// layout then meet a flat, small document whatever the notes held.
QString allowedHtml(const QString& html);

// Plain-text notes within the same bounds: kMaxNotesLines lines, words broken
// past kMaxUnbrokenRun characters.
QString boundedPlainText(const QString& text);

} // namespace updates
