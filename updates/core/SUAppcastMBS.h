#pragma once

#include "updates/core/SUAppcastItemMBS.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A loaded appcast: its items for this system, in feed order.
struct SUAppcastMBS {
    QString title;
    // The channel's lastBuildDate (RFC 822) as written, and as read: invalid
    // when absent or unreadable.
    QString lastBuildDateText;
    QDateTime lastBuildDate;
    QList<SUAppcastItemMBS> items;
};
