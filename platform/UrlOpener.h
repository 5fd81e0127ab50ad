#pragma once

#include <QString>

#include <functional>

namespace platform {

// Opens a web or "mailto:" address with the desktop's default program.
// Returns whether the desktop took it.
bool openUrl(const QString& address);

using UrlHandler = std::function<bool(const QString& address)>;
// Tests record the address instead of opening it. Returns the previous
// handler; an empty one restores the desktop's opener.
UrlHandler setUrlHandler(UrlHandler handler);

} // namespace platform
