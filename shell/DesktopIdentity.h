#pragma once

#include <QIcon>

// How the desktop knows the game: the application id names the desktop
// entry, the AppStream metainfo and the icons.
namespace DesktopIdentity {

inline constexpr char kAppId[] = "example.orlentis.Zumblo";

// Starts reading the icon's pictures on a thread of its own: the first
// picture read also looks through Qt's image plugins, which takes longer
// than the pictures. Needs the application object.
void startReadingWindowIcon();
// The game's icon, built into the program at the sizes windows use. Takes
// the pictures a read under way makes (waiting for it), or reads them.
QIcon windowIcon();
// Waits for a read nobody took (the application's end).
void dropWindowIconRead();

} // namespace DesktopIdentity
