#pragma once

#include <QDateTime>

namespace updates {

// When this program was configured for its build (SOURCE_DATE_EPOCH where it
// is set): no signed feed of its own releases is older.
QDateTime programBuildDate();

} // namespace updates
