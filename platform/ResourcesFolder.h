#pragma once

#include <QString>

namespace platform {

// The folder of the game's pictures, sounds and language table, found from
// the executable's real location (symbolic links resolved), never from a
// compiled-in path: `resources` beside the executable in a portable folder
// (the build tree, the portable archive); `share/zumblo` under the prefix of
// an install, whose executable is `lib/zumblo/zumblo`.
QString resourcesFolder();
QString resourcePath(const QString& fileName);

// The same choice for an executable in the given folder.
QString resourcesFolderFor(const QString& executableFolder);

// The folder of the running executable, symbolic links resolved.
QString executableFolder();

// Points the lookup at another folder (tests); an empty path restores it.
void setResourcesFolder(const QString& folder);

} // namespace platform
