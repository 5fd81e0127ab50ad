/*
 * Chooses what to show as an update's release notes, and strips HTML descriptions with three
 * regular-expression passes: whole elements with their content, then tags that load or link
 * things, then event, style and address attributes. The order matters: removing the paired
 * elements first takes their content away before the tag pass would leave it behind as text.
 */
#include "updates/ReleaseNotes.h"

#include <QRegularExpression>

namespace updates {

QString sanitizeHtml(const QString& html)
{
    QString clean = html;
    // Elements whose content is never shown as text go with their content.
    static const QRegularExpression withContent(
        QStringLiteral("<\\s*(script|style|iframe|object|embed|form|head|title|template|svg|math)\\b.*?<\\s*/\\s*\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    clean.remove(withContent);
    // Tags that load, link or run something go, their text stays.
    static const QRegularExpression loaders(
        QStringLiteral("<\\s*/?\\s*(script|style|iframe|object|embed|form|input|button|img|image|link|meta|base|a|audio|video|source|frame|frameset|applet)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    // Opening and closing tags are removed alike: "<a href=x>notes</a>" becomes "notes".
    clean.remove(loaders);
    // Attributes that run code or point elsewhere.
    static const QRegularExpression attributes(
        QStringLiteral("\\s(on\\w+|style|href|src|background|srcset|action|xmlns\\S*)\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Needs whitespace before the attribute name, so <p onclick="x"> becomes <p>.
    clean.remove(attributes);
    return clean;
}

ReleaseNotes releaseNotesFor(const SUAppcastItemMBS& item, const QString& notesAtText)
{
    const QString description = item.itemDescription.trimmed();
    if (!description.isEmpty()) {
        static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*[a-zA-Z][^>]*>"));
        // A description holding anything shaped like a tag, such as "<b>", is treated as HTML.
        if (description.contains(tag))
            return { sanitizeHtml(description), true };
        return { description, false };
    }
    if (item.releaseNotesLink.isValid() && !item.releaseNotesLink.isEmpty())
        return { notesAtText.arg(item.releaseNotesLink.toString()), false };
    return {};
}

} // namespace updates
