#pragma once

#include <QString>

// What the about box says of the system it runs on.
namespace SystemTexts {

// The system's version text, e.g. "Debian GNU/Linux 12 (bookworm)".
QString systemVersion();
// The kernel's name and version, e.g. "Linux 6.1.0-28-amd64".
QString systemName();

} // namespace SystemTexts
