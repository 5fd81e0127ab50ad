#pragma once

#include <QDateTime>
#include <QString>

namespace updates {

// Reads an RFC 822 or RFC 2822 date-time, as feeds write lastBuildDate:
// the weekday optional and not checked against the date; two-digit years as
// RFC 2822 reads them (00-49 are 2000-2049, 50-99 are 1950-1999); seconds
// optional; comments in parentheses; a numeric zone up to +-14:00, or a
// zone name of RFC 822 (UT, GMT, EST...) or a military letter (Z is UT; the
// others count as -0000, as RFC 2822 asks). Invalid for anything else, a
// date without a zone included.
QDateTime readFeedDate(const QString& text);

} // namespace updates
