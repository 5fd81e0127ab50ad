#pragma once

#include "updates/SUAppcastItemMBS.h"

#include <QString>

namespace updates {

struct ReleaseNotes {
    QString text;
    bool isHtml = false;
};

// What the update window shows of an item's notes: its description, as HTML
// cleaned of scripts, styles, frames, forms and anything that loads from
// outside, or as plain text; else the address of its notes page, as text.
ReleaseNotes releaseNotesFor(const SUAppcastItemMBS& item, const QString& notesAtText);

// The HTML with only harmless markup left.
QString sanitizeHtml(const QString& html);

} // namespace updates
