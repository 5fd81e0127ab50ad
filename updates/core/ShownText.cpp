/*
 * Makes the one-line, length-bounded form of a text that windows show, dropping bidi and other
 * control characters as it copies.
 */
#include "updates/core/ShownText.h"

#include <algorithm>

namespace updates {
namespace {

    bool isBidiControl(char16_t c)
    {
        return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
    }

    bool isLineBreak(QChar c)
    {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar(0x0085) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    }

} // namespace

QString shownText(const QString& text, qsizetype limit)
{
    QString shown;
    shown.reserve(std::min(text.size(), limit + 1));
    for (const QChar c : text) {
        // Copying stops at limit + 1 characters, because one character past the limit is enough to
        // know that an ellipsis is needed.
        if (shown.size() > limit)
            break;
        if (isLineBreak(c))
            shown.append(QLatin1Char(' '));
        else if (!isBidiControl(c.unicode()) && c.category() != QChar::Other_Control)
            shown.append(c);
    }
    if (shown.size() <= limit)
        return shown;
    // limit - 1 characters plus the ellipsis make exactly limit: with limit 5, "abcdefg" collects
    // "abcdef", keeps "abcd" and shows "abcd…".
    qsizetype keep = limit - 1;
    // Never half a character: a surrogate pair stays whole or goes.
    if (keep > 0 && shown.at(keep - 1).isHighSurrogate())
        --keep;
    return shown.left(keep) + QChar(0x2026);
}

} // namespace updates
