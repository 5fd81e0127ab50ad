/*
 * Turns the build time macro, seconds since the epoch, into a UTC QDateTime.
 */
#include "updates/core/BuildDate.h"

namespace updates {

QDateTime programBuildDate()
{
    return QDateTime::fromSecsSinceEpoch(ZUMBLO_BUILD_TIME, Qt::UTC);
}

} // namespace updates
