#pragma once

#include "updates/core/SUAppcastItemMBS.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A loaded appcast: its items for this system, in feed order.
struct SUAppcastMBS {
    QString title;
    // The channel's lastBuildDate (RFC 822); invalid when absent or unreadable.
    QDateTime lastBuildDate;
    QList<SUAppcastItemMBS> items;
};
