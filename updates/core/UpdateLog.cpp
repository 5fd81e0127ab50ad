#include "updates/core/UpdateLog.h"

#include <QString>

// Info and above by default: the update events are wanted in every build.
Q_LOGGING_CATEGORY(lcUpdates, "zumblo.updates", QtInfoMsg)

namespace updates {

QString oneLogLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

} // namespace updates
