#pragma once

#include "updates/core/SUAppcastItemMBS.h"

#include <QString>
#include <QTextDocument>

namespace updates {

// Notes longer than this (in UTF-8) are shown as plain text, cut to this
// length: the HTML parser's time and memory stay bounded whatever a feed holds.
inline constexpr qsizetype kNotesLimit = 64 * 1024;

struct ReleaseNotes {
    QString text;
    bool isHtml = false;
};

// What the update window shows of an item's notes: its description, as HTML
// when it holds a tag and fits kNotesLimit, else as plain text (cut to the
// limit); else the address of its notes page, as text.
ReleaseNotes releaseNotesFor(const SUAppcastItemMBS& item, const QString& notesAtText);

// A document for notes from the network: it loads nothing any URL names
// (every resource is empty), and it shows of HTML notes only what
// allowedHtml keeps: no image, no link target, no style, no table.
class NotesDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;
    void setNotes(const ReleaseNotes& notes);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace updates
