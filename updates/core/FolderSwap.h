#pragma once

#include <QString>

namespace updates {

// The first entry (by name) at the folder's top level that is not the
// layout's own (the executable, resources/, Sparkle.framework/) nor an
// updater's leftover; empty when there is none.
QString firstForeignEntry(const QString& folder, const QString& executableName);

// Swaps two folders' places: one renameat2(RENAME_EXCHANGE) where the file
// system allows it, else two renames through `spare` (a free path on the
// same file system). Empty on success, else the system's reason.
QString exchangeFolders(const QString& a, const QString& b, const QString& spare);
// Tests: act as a file system that refuses the exchange.
void setExchangeRefusedForTests(bool refused);

// The name of a staging folder beside `folderName`, as QTemporaryDir takes it.
QString stagingTemplate(const QString& folderName);
// Removes what an interrupted update left: the staging folders (holding the
// new or the previous copy) that this updater recorded when it made them, and
// only those that are still this user's own folders, outside a shared folder,
// beside `runningFolder` and named as it names them. Any other record is
// dropped, and logged.
void removeUpdateLeftovers(const QString& runningFolder);

} // namespace updates
