#pragma once

#include <QLoggingCategory>

// The updater's debug log: lines to stderr, so a desktop session's journal keeps them.
Q_DECLARE_LOGGING_CATEGORY(lcUpdates)

class QString;

namespace updates {
// The text with every control character (line breaks included) made a space,
// so that a text from a feed writes one log line and no more.
QString oneLogLine(const QString& text);
}
