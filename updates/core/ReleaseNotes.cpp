#include "updates/core/ReleaseNotes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace updates {
namespace {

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

    void dropBackground(QTextFormat& format)
    {
        format.clearProperty(QTextFormat::BackgroundImageUrl);
        format.clearProperty(QTextFormat::BackgroundBrush);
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
        return { notesAtText.arg(item.releaseNotesLink.toString()), false };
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
    if (!notes.isHtml) {
        setPlainText(notes.text);
        return;
    }
    setHtml(notes.text);
    sanitize();
}

void NotesDocument::sanitize()
{
    // Frames (tables and their cells included) may carry a background picture.
    QList<QTextFrame*> frames { rootFrame() };
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeLast();
        QTextFrameFormat format = frame->frameFormat();
        dropBackground(format);
        frame->setFrameFormat(format);
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    QTextTableCell cell = table->cellAt(row, column);
                    QTextCharFormat cellFormat = cell.format();
                    dropBackground(cellFormat);
                    cell.setFormat(cellFormat);
                }
            }
        }
        frames.append(frame->childFrames());
    }
    // What to change is read first, then changed from the end: an edit moves
    // what follows it and renumbers the fragments.
    struct Range {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Range> ranges;
    QList<int> blocks;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat blockFormat = block.blockFormat();
        if (blockFormat.hasProperty(QTextFormat::BackgroundBrush) || blockFormat.hasProperty(QTextFormat::BackgroundImageUrl))
            blocks.append(block.position());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() || format.isAnchor() || !format.anchorHref().isEmpty() || format.hasProperty(QTextFormat::BackgroundBrush)
                || format.hasProperty(QTextFormat::BackgroundImageUrl))
                ranges.append({ fragment.position(), fragment.length(), format });
        }
    }
    QTextCursor cursor(this);
    for (const int position : blocks) {
        cursor.setPosition(position);
        QTextBlockFormat format = cursor.blockFormat();
        dropBackground(format);
        cursor.setBlockFormat(format);
    }
    for (auto it = ranges.crbegin(); it != ranges.crend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        if (it->format.isImageFormat()) {
            cursor.removeSelectedText();
            continue;
        }
        QTextCharFormat clean = it->format;
        clean.setAnchor(false);
        clean.clearProperty(QTextFormat::AnchorHref);
        clean.clearProperty(QTextFormat::AnchorName);
        dropBackground(clean);
        cursor.setCharFormat(clean);
    }
}

} // namespace updates
