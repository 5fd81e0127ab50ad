#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace updates {

enum class InstallError {
    None,
    CannotWrite,   // the folder, or the one holding it, cannot be written
    NotAnArchive,  // not a .tar.xz / .tar.gz libarchive can read
    UnsafeEntry,   // absolute path, "..", a link leaving the folder, a device
    NotOneFolder,  // the content is not one top folder
    NoExecutable,  // the new folder lacks the executable
    SwapFailed,    // renaming the folders failed
    WrongVersion,  // the new program reports another version than the feed announced
    NotOwned,      // the running folder holds something that is not the game's
    // libarchive, opened at the first install, or a function of it is missing
    LibraryMissing,
};

struct UnpackResult {
    InstallError error = InstallError::None;
    // The entry or system message that explains the error.
    QString detail;
    // The unpacked top folder.
    QString topFolder;
};

// Unpacks an archive holding one top folder into stagingFolder (which must
// exist), refusing absolute paths, "..", links that leave the top folder
// (resolved through the links unpacked before them), entries written through
// a link, devices and other special files. Stops at the first refusal; what
// was written stays in stagingFolder for the caller to remove.
UnpackResult unpackArchive(const QString& archivePath, const QString& stagingFolder);

struct InstallResult {
    InstallError error = InstallError::None;
    QString detail;
    // Where the replaced folder now is; hand it to rollBackInstall when the
    // new program does not start.
    QString previousFolder;
    // The staging folder beside the running one that holds it: remove it
    // once done, either way.
    QString leftovers;
};

// A release unpacked beside the running folder, not yet in its place. Its
// staging folder goes with it unless the release was put in place.
struct StagedRelease {
    InstallError error = InstallError::None;
    QString detail;
    std::unique_ptr<QTemporaryDir> staging;
    QString topFolder;
    // The new program, to be asked its version before it is put in place.
    QString executable;
};

// Unpacks a release for a portable folder into a staging folder beside it and
// checks it holds the executable; refused when the folder holds anything
// foreign. On any failure nothing stays beside the folder.
StagedRelease stageRelease(const QString& archivePath, const QString& runningFolder, const QString& executableName);

// Exchanges the staged release with the running folder in one step, unless
// the folder has come to hold something foreign meanwhile.
InstallResult putInPlace(StagedRelease& staged, const QString& runningFolder, const QString& executableName);

// Puts the previous folder back in place of the new one (the new program did
// not start). True when the running folder is the previous one again.
bool rollBackInstall(const QString& runningFolder, const QString& previousFolder);

} // namespace updates
