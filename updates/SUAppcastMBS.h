#pragma once

#include "updates/SUAppcastItemMBS.h"

#include <QList>
#include <QString>

// A loaded appcast: its items for this system, in feed order.
struct SUAppcastMBS {
    QString title;
    QList<SUAppcastItemMBS> items;
};
