#include "updates/core/ReleaseNotes.h"

#include "updates/core/NotesAllowList.h"
#include "updates/core/ShownText.h"

#include <QTextOption>

#include <algorithm>

namespace updates {
namespace {

    // The notes link is at most 2 KiB (the feed's reader drops a longer one).
    constexpr qsizetype kNotesLinkShown = 2048;

    bool isAsciiLetter(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); }

    // Whether the text holds something like a tag: "<", maybe "/" and spaces,
    // a letter, and a ">" somewhere after. One pass, whatever the text.
    bool holdsTag(const QString& text)
    {
        bool opened = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (opened && c == QLatin1Char('>'))
                return true;
            if (opened || c != QLatin1Char('<'))
                continue;
            qsizetype j = i + 1;
            while (j < text.size() && (text.at(j).isSpace() || text.at(j) == QLatin1Char('/')))
                ++j;
            opened = j < text.size() && isAsciiLetter(text.at(j));
        }
        return false;
    }

    // The first `limit` bytes of the text's UTF-8, without a character cut in two.
    QString firstBytes(const QByteArray& utf8, qsizetype limit)
    {
        qsizetype end = std::min(limit, utf8.size());
        // Back to the start of a character: continuation bytes are 10xxxxxx.
        while (end > 0 && end < utf8.size() && (static_cast<unsigned char>(utf8.at(end)) & 0xC0) == 0x80)
            --end;
        return QString::fromUtf8(utf8.left(end));
    }

} // namespace

ReleaseNotes releaseNotesFor(const SUAppcastItemMBS& item, const QString& notesAtText)
{
    const QString description = item.itemDescription.trimmed();
    if (!description.isEmpty()) {
        const QByteArray utf8 = description.toUtf8();
        if (utf8.size() > kNotesLimit)
            return { firstBytes(utf8, kNotesLimit), false };
        return { description, holdsTag(description) };
    }
    if (item.releaseNotesLink.isValid() && !item.releaseNotesLink.isEmpty())
        return { notesAtText.arg(shownText(item.releaseNotesLink.toString(), kNotesLinkShown)), false };
    return {};
}

QVariant NotesDocument::loadResource(int, const QUrl&)
{
    // Empty but not null: the document asks no one else, and reads no file itself.
    return QVariant(QByteArray(""));
}

void NotesDocument::setNotes(const ReleaseNotes& notes)
{
    setUndoRedoEnabled(false);
    QTextOption option = defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setDefaultTextOption(option);
    if (!notes.isHtml) {
        setPlainText(boundedPlainText(notes.text));
        return;
    }
    // Only what the allow-list keeps reaches Qt's parser and layout.
    setHtml(allowedHtml(notes.text));
}

} // namespace updates
