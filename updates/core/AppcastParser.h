#pragma once

#include "updates/core/SUAppcastMBS.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace updates {

struct AppcastResult {
    std::optional<SUAppcastMBS> appcast;
    // Why the text is not an appcast, for the debug log.
    QString error;
};

// Reads an RSS 2.0 appcast. Items meant for another system (sparkle:os) are
// left out; relative addresses are resolved against the feed's own address.
// Anything that is not well-formed RSS is an error, and so is an element
// nested more than 64 deep, a version over kMaxVersionLength characters or a
// title over kMaxTitleLength. A notes link over 2 KiB is left out.
AppcastResult parseAppcast(const QByteArray& xml, const QUrl& feedUrl = {});

// The item to offer: the newest one newer than the running version, unless
// the user chose to skip exactly that version. None when there is no such item.
std::optional<SUAppcastItemMBS> bestUpdate(const SUAppcastMBS& appcast, const QString& runningVersion, const QString& skippedVersion);

} // namespace updates
