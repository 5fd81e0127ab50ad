/*
 * Rewrites release-notes HTML in one left-to-right scan. allowedHtml splits the input into text,
 * comments, declarations and tags, maps each tag name through elementFor to a role and the tag it
 * is written as, and hands it to a Writer. The Writer keeps the stack of open elements, counts
 * lines and elements, and flattens anything nested too deep. Text passes through a Breaker that
 * inserts zero-width spaces into long runs and keeps its count across pieces until markup resets
 * it. boundedPlainText uses the same Breaker on plain text and caps its newlines.
 */
#include "updates/core/NotesAllowList.h"

#include <QList>

namespace updates {
namespace {

    // Block is a paragraph or heading, Inline is bold, italic, underline or link, List and Item
    // are ul/ol and li, Break is br, Skipped loses its content as well, and Dropped loses only its
    // tags.
    enum class Role { Block, Inline, List, Item, Break, Skipped, Dropped };

    struct Element {
        Role role;
        // The tag it is written as.
        QLatin1StringView tag;
    };

    // Tag names are ASCII: a letter first, then letters or digits, so "<1" or "< p" is text.
    bool startsTagName(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); }
    bool isNameChar(QChar c) { return startsTagName(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')); }

    // Names arrive lowercased. Every paragraph-like or cell-like block is written as p, strong and
    // em become b and i, and the empty tag of Skipped and Dropped makes their closing tags
    // ignored.
    Element elementFor(const QString& name)
    {
        static const QLatin1StringView headings[] = { QLatin1StringView("h1"), QLatin1StringView("h2"), QLatin1StringView("h3"),
            QLatin1StringView("h4"), QLatin1StringView("h5"), QLatin1StringView("h6") };
        for (const QLatin1StringView heading : headings) {
            if (name == heading)
                return { Role::Block, heading };
        }
        if (name == QLatin1String("p") || name == QLatin1String("div") || name == QLatin1String("td") || name == QLatin1String("th")
            || name == QLatin1String("caption") || name == QLatin1String("blockquote") || name == QLatin1String("pre"))
            return { Role::Block, QLatin1StringView("p") };
        if (name == QLatin1String("b") || name == QLatin1String("strong"))
            return { Role::Inline, QLatin1StringView("b") };
        if (name == QLatin1String("i") || name == QLatin1String("em"))
            return { Role::Inline, QLatin1StringView("i") };
        if (name == QLatin1String("u"))
            return { Role::Inline, QLatin1StringView("u") };
        if (name == QLatin1String("a"))
            return { Role::Inline, QLatin1StringView("a") };
        if (name == QLatin1String("ul"))
            return { Role::List, QLatin1StringView("ul") };
        if (name == QLatin1String("ol"))
            return { Role::List, QLatin1StringView("ol") };
        if (name == QLatin1String("li"))
            return { Role::Item, QLatin1StringView("li") };
        if (name == QLatin1String("br"))
            return { Role::Break, QLatin1StringView("br") };
        // Their text is code or a page's title, never notes.
        if (name == QLatin1String("script") || name == QLatin1String("style") || name == QLatin1String("title") || name == QLatin1String("textarea"))
            return { Role::Skipped, {} };
        return { Role::Dropped, {} };
    }

    constexpr QChar kBreakHere(0x200B);

    // Text that wraps: a zero-width space after each kMaxUnbrokenRun
    // characters without a space. `run` carries the count from one piece to
    // the next. In HTML an entity ("&amp;") is never cut.
    class Breaker {
    public:
        // With html true, an ampersand starts an entity that no break may split.
        explicit Breaker(bool html)
            : m_html(html)
        {
        }

        void append(QString& out, QStringView text)
        {
            for (const QChar c : text) {
                if (c.isSpace()) {
                    m_run = 0;
                    m_entity = 0;
                    out += c;
                    continue;
                }
                // Before c, unless inside an entity or a surrogate pair.
                if (++m_run > kMaxUnbrokenRun && m_entity == 0 && !c.isLowSurrogate()) {
                    // Example: with kMaxUnbrokenRun 64, the 65th non-space character gets a break
                    // before it and the run restarts at 1, counting that character as the first of
                    // the next run.
                    out += kBreakHere;
                    m_run = 1;
                }
                // The entity count grows while letters, digits or '#' follow the ampersand, up to
                // kLongestEntity, and any other character, the ';' included, ends it; while it is
                // nonzero no break is inserted.
                if (m_html && c == QLatin1Char('&'))
                    m_entity = 1;
                else if (m_entity > 0 && (c.isLetterOrNumber() || c == QLatin1Char('#')) && m_entity < kLongestEntity)
                    ++m_entity;
                else
                    m_entity = 0;
                out += c;
            }
        }

        // Called after each tag, so a run never spans markup; the entity count is left as it is.
        void reset() { m_run = 0; }

    private:
        // Far longer than any entity's name ("&CounterClockwiseContourIntegral;").
        static constexpr int kLongestEntity = 40;
        bool m_html;
        // Characters of the entity under way; 0 outside one.
        int m_entity = 0;
        int m_run = 0;
    };

    // The elements open in the rewritten notes, and the text written so far.
    class Writer {
    public:
        QString text;
        Breaker breaker { true };

        void open(const Element& element)
        {
            // br, blocks and list items each count as a line; lists themselves make none.
            const bool makesLine = element.role == Role::Break || element.role == Role::Block || element.role == Role::Item;
            // Once either limit is reached, no further element opens: markup that starts a line
            // becomes a space so words stay apart, and other markup vanishes.
            const bool spent = m_lines >= kMaxNotesLines || m_elements >= kMaxNotesElements;
            if (makesLine && spent) {
                // Past the last line, markup that starts a line is a space.
                text += QLatin1Char(' ');
                breaker.reset();
                return;
            }
            if (element.role == Role::Break) {
                ++m_lines;
                text += QLatin1String("<br>");
                breaker.reset();
                return;
            }
            if (element.role == Role::Skipped || element.role == Role::Dropped || spent)
                return;
            // While a flattened element is open, every nested element is only pushed onto m_flat,
            // so its closing tag can be matched, and nothing is written.
            if (!m_flat.isEmpty())
                return m_flat.append(element.tag);
            switch (element.role) {
            case Role::Block:
            case Role::List:
                // A block or list is not kept inside inline or block elements, so those are closed
                // first; an enclosing list or item stays open.
                closeWhile([](const Element& e) { return e.role == Role::Inline || e.role == Role::Block; });
                break;
            case Role::Item:
                // An item closes everything up to its list; with no list open at all, it is
                // written as a paragraph instead.
                closeWhile([](const Element& e) { return e.role != Role::List; });
                if (m_open.isEmpty())
                    return open({ Role::Block, QLatin1StringView("p") });
                break;
            case Role::Inline:
                // A link in a link ends the first.
                if (element.tag == QLatin1String("a"))
                    close(element.tag);
                break;
            default:
                break;
            }
            // Deeper, the element and all inside it is text without markup.
            if (m_open.size() >= kMaxNotesDepth)
                return m_flat.append(element.tag);
            // Only an element that is actually written counts toward the line and element limits.
            if (makesLine)
                ++m_lines;
            ++m_elements;
            m_open.append(element);
            text += QLatin1Char('<') + element.tag + QLatin1Char('>');
            breaker.reset();
        }

        // Closes the innermost open element written as `tag`, and what is
        // open inside it; nothing when none is open.
        void close(QLatin1StringView tag)
        {
            // Flattened elements are the innermost, so they are matched first; truncating m_flat
            // also drops any flattened elements opened inside the matched one.
            if (const qsizetype flat = m_flat.lastIndexOf(tag); flat >= 0)
                return m_flat.resize(flat);
            for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
                if (m_open[i].tag != tag)
                    continue;
                // A written element's close also ends any flattening, which can only be nested
                // inside it.
                m_flat.clear();
                // Example: with p, b and i open, close("b") writes "</i></b>" and leaves p open.
                while (m_open.size() > i)
                    closeLast();
                return;
            }
        }

        void closeAll()
        {
            // Run at the end, so every written tag is balanced whatever the input left open.
            m_flat.clear();
            while (!m_open.isEmpty())
                closeLast();
        }

    private:
        template <class Predicate>
        void closeWhile(Predicate predicate)
        {
            while (!m_open.isEmpty() && predicate(m_open.last()))
                closeLast();
        }

        void closeLast() { text += QLatin1String("</") + m_open.takeLast().tag + QLatin1Char('>'); }

        QList<Element> m_open;
        // The elements open past kMaxNotesDepth, written as nothing.
        QList<QLatin1StringView> m_flat;
        int m_lines = 0;
        int m_elements = 0;
    };

    // The end of the tag that starts at `start` (its '>'), quoted attribute
    // values skipped; -1 when it never ends.
    qsizetype tagEnd(const QString& html, qsizetype start)
    {
        // Null while outside a quoted attribute value, so a '>' inside quotes does not end the
        // tag.
        QChar quote;
        for (qsizetype i = start; i < html.size(); ++i) {
            const QChar c = html.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                return i;
            }
        }
        // allowedHtml then stops, dropping the unfinished tag and everything after it.
        return -1;
    }

    // Past the element's closing tag ("</script ...>"), or the end.
    qsizetype pastClosing(const QString& html, qsizetype from, const QString& name)
    {
        // Matched without regard to case; "</scripts" does not count, because a name character
        // follows the name.
        const QString closing = QLatin1String("</") + name;
        for (qsizetype at = html.indexOf(closing, from, Qt::CaseInsensitive); at >= 0; at = html.indexOf(closing, at + 2, Qt::CaseInsensitive)) {
            const qsizetype after = at + closing.size();
            if (after < html.size() && isNameChar(html.at(after)))
                continue;
            const qsizetype end = html.indexOf(QLatin1Char('>'), after);
            // An unfinished closing tag runs to the end, and with no closing tag at all the rest
            // of the input is skipped.
            return end < 0 ? html.size() : end + 1;
        }
        return html.size();
    }

} // namespace

QString allowedHtml(const QString& html)
{
    Writer out;
    out.text.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html.at(i);
        // A stray '>' is escaped so it cannot complete a tag in the output.
        if (c == QLatin1Char('>')) {
            out.text += QLatin1String("&gt;");
            ++i;
            continue;
        }
        if (c != QLatin1Char('<')) {
            qsizetype end = i;
            while (end < html.size() && html.at(end) != QLatin1Char('<') && html.at(end) != QLatin1Char('>'))
                ++end;
            // Text is copied as written, entities included, except for the inserted breaks.
            out.breaker.append(out.text, QStringView(html).sliced(i, end - i));
            i = end;
            continue;
        }
        if (QStringView(html).sliced(i).startsWith(QLatin1String("<!--"))) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            // An unfinished comment swallows the rest of the input.
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        const bool closing = i + 1 < html.size() && html.at(i + 1) == QLatin1Char('/');
        const qsizetype nameStart = i + (closing ? 2 : 1);
        // Checked for closing tags too, so "</!" is skipped like "<!".
        if (nameStart < html.size() && (html.at(nameStart) == QLatin1Char('!') || html.at(nameStart) == QLatin1Char('?'))) {
            // A declaration or a processing instruction.
            const qsizetype end = html.indexOf(QLatin1Char('>'), nameStart);
            i = end < 0 ? html.size() : end + 1;
            continue;
        }
        // Escaping keeps "a < b" or "<3" as text.
        if (nameStart >= html.size() || !startsTagName(html.at(nameStart))) {
            // A "<" that opens no tag is text.
            out.text += QLatin1String("&lt;");
            ++i;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < html.size() && isNameChar(html.at(nameEnd)))
            ++nameEnd;
        // Attributes are never read: only the name and the position of the tag's end are used.
        const QString name = html.sliced(nameStart, nameEnd - nameStart).toLower();
        const qsizetype end = tagEnd(html, nameEnd);
        if (end < 0)
            break;
        i = end + 1;
        const Element element = elementFor(name);
        if (closing) {
            // "</br>" opens or closes nothing, and closing tags of Skipped and Dropped elements,
            // whose written tag is empty, are ignored.
            if (element.role != Role::Break && !element.tag.isEmpty())
                out.close(element.tag);
        } else if (element.role == Role::Skipped) {
            // Reading resumes past the matching closing tag, so a script's text never reaches the
            // output.
            i = pastClosing(html, i, name);
        } else {
            out.open(element);
        }
    }
    out.closeAll();
    return out.text;
}

QString boundedPlainText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // With html false, '&' is ordinary text and never holds back a break.
    Breaker breaker(false);
    int lines = 0;
    qsizetype start = 0;
    // "<=" makes the loop write a last, empty piece when the text ends with a newline, and run
    // once for empty text.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        breaker.append(out, QStringView(text).sliced(start, end - start));
        if (end < text.size())
            out += ++lines < kMaxNotesLines ? QLatin1Char('\n') : QLatin1Char(' ');
        breaker.reset();
        start = end + 1;
    }
    return out;
}

} // namespace updates
