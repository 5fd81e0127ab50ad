/*
 * Reads the date of an RSS feed in the RFC 822 form into a QDateTime, which is invalid when the
 * text does not fit. Comments are blanked first, a regular expression picks out the fields, the
 * year and zone are brought to one form, and the pieces are rebuilt into the RFC 2822 string that
 * Qt's reader takes, leaving it to Qt to check that the day and time are real.
 */
#include "updates/core/FeedDate.h"

#include <QHash>
#include <QRegularExpression>

#include <cstdlib>
#include <optional>

namespace updates {
namespace {

    // The largest offset taken either way, fourteen hours; "+1500" is refused.
    constexpr int kMaxOffsetMinutes = 14 * 60;

    // RFC 822's zone names, in minutes east of UT.
    std::optional<int> namedZone(const QString& name)
    {
        static const QHash<QString, int> zones {
            { QStringLiteral("UT"), 0 }, { QStringLiteral("GMT"), 0 },
            { QStringLiteral("EST"), -5 * 60 }, { QStringLiteral("EDT"), -4 * 60 },
            { QStringLiteral("CST"), -6 * 60 }, { QStringLiteral("CDT"), -5 * 60 },
            { QStringLiteral("MST"), -7 * 60 }, { QStringLiteral("MDT"), -6 * 60 },
            { QStringLiteral("PST"), -8 * 60 }, { QStringLiteral("PDT"), -7 * 60 },
        };
        // Names match whatever their case: "est" and "Est" both find EST.
        const QString upper = name.toUpper();
        if (const auto it = zones.constFind(upper); it != zones.constEnd())
            return *it;
        // Military zones: RFC 822 gave them the wrong signs, so all are -0000 but Z.
        if (upper.size() == 1 && upper != QLatin1String("J"))
            return 0;
        return std::nullopt;
    }

    // Comments (nested ones included) count as white space.
    QString withoutComments(const QString& text)
    {
        QString out;
        int depth = 0;
        // Every character inside parentheses, both brackets included, becomes one space, so the
        // text keeps its length; an unmatched ")" at depth 0 is kept as it is and the pattern then
        // fails on it.
        for (const QChar c : text) {
            if (c == QLatin1Char('('))
                ++depth;
            if (depth == 0)
                out.append(c);
            else
                out.append(QLatin1Char(' '));
            if (c == QLatin1Char(')') && depth > 0)
                --depth;
        }
        return out;
    }

} // namespace

QDateTime readFeedDate(const QString& text)
{
    // Captures day (1), three-letter month (2), two to four digit year (3), hour (4), minute (5)
    // and optional second (6), then either a sign with two hour and two minute digits (7 to 9) or
    // a zone name of one to three letters (10); a leading weekday is allowed but not checked.
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(?:[A-Za-z]+\\s*,\\s*)?(\\d{1,2})\\s+([A-Za-z]{3})\\s+(\\d{2,4})\\s+(\\d{2})\\s*:\\s*(\\d{2})(?:\\s*:\\s*(\\d{2}))?"
        "\\s*(?:([+-])(\\d{2})(\\d{2})|([A-Za-z]{1,3}))\\s*$"));
    const QRegularExpressionMatch match = form.match(withoutComments(text));
    if (!match.hasMatch())
        return {};
    int year = match.captured(3).toInt();
    // Two-digit years turn at 50: 49 becomes 2049, 50 becomes 1950; a three-digit year is added to
    // 1900.
    if (match.capturedLength(3) == 2)
        year += year < 50 ? 2000 : 1900;
    else if (match.capturedLength(3) == 3)
        year += 1900;
    int offset = 0;
    if (match.hasCaptured(10)) {
        const std::optional<int> zone = namedZone(match.captured(10));
        if (!zone)
            return {};
        offset = *zone;
    } else {
        // Minutes of 60 or more are refused; "+0530" gives 5 * 60 + 30 = 330 and "-0800" gives
        // -480.
        const int minutes = match.captured(9).toInt();
        if (minutes >= 60)
            return {};
        offset = (match.captured(8).toInt() * 60 + minutes) * (match.captured(7) == QLatin1String("-") ? -1 : 1);
    }
    // Only a numeric offset can reach this, since every named zone lies within five to eight hours
    // of UT.
    if (std::abs(offset) > kMaxOffsetMinutes)
        return {};
    // What Qt's reader takes: checked there for a real day and time.
    const QString month = match.captured(2).left(1).toUpper() + match.captured(2).mid(1).toLower();
    // The year is padded to four digits, seconds default to "00", and the offset is written back
    // as a sign and hhmm: -330 becomes "-0530".
    const QString canonical = QStringLiteral("%1 %2 %3 %4:%5:%6 %7%8%9")
                                  .arg(match.captured(1), month)
                                  .arg(year, 4, 10, QLatin1Char('0'))
                                  .arg(match.captured(4), match.captured(5), match.hasCaptured(6) ? match.captured(6) : QStringLiteral("00"),
                                      offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                                  .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                                  .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    return QDateTime::fromString(canonical, Qt::RFC2822Date);
}

} // namespace updates
