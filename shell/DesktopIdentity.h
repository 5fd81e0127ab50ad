#pragma once

#include <QIcon>

// How the desktop knows the game: the application id names the desktop
// entry, the AppStream metainfo and the icons.
namespace DesktopIdentity {

inline constexpr char kAppId[] = "example.orlentis.Zumblo";

// The game's icon, built into the program at the sizes windows use.
QIcon WindowIcon();
// Starts reading the icon's pictures on a thread of its own (they need no
// application object); the next WindowIcon() waits for them and uses them.
void PrefetchWindowIcon();

} // namespace DesktopIdentity
