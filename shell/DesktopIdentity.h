#pragma once

#include <QIcon>

// How the desktop knows the game: the application id names the desktop
// entry, the AppStream metainfo and the icons.
namespace DesktopIdentity {

inline constexpr char kAppId[] = "example.orlentis.Zumblo";

// The game's icon, built into the program at the sizes windows use.
QIcon windowIcon();

} // namespace DesktopIdentity
