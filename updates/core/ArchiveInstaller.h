#pragma once

#include <QString>

#include <atomic>
#include <memory>

namespace updates {

enum class InstallError {
    None,
    CannotWrite,   // the folder, or the one holding it, cannot be written
    DiskFull,      // no room left on the disk, or the user's quota is used up
    NotAnArchive,  // not a .tar.xz / .tar.gz libarchive can read
    UnsafeEntry,   // absolute path, "..", a link leaving the folder, a device
    Damaged,       // an entry that cannot be made (a hard link to a folder, a name too long...)
    TooLarge,      // more than 10,000 entries or 1 GiB once unpacked
    NotOneFolder,  // the content is not one top folder
    NoExecutable,  // the new folder lacks the executable
    SwapFailed,    // renaming the folders failed
    WrongVersion,  // the new program reports another version than the feed announced
    NotOwned,      // the running folder holds something that is not the game's
    SharedParent,  // the folder holding the running one may be changed by other users
    Cancelled,     // the user cancelled while it was unpacked
};

struct UnpackResult {
    InstallError error = InstallError::None;
    // The entry (UnsafeEntry, Damaged, NotOneFolder) or the message that
    // explains the error.
    QString detail;
    // The unpacked top folder.
    QString topFolder;
};

// Unpacks an archive holding one top folder into stagingFolder (which must
// exist), refusing absolute paths, "..", links whose target is absolute or
// holds "..", entries written through a link, devices and other special
// files, and more than 10,000 entries or 1 GiB; then refuses it when any
// link, resolved by the system, leaves the top folder. What it writes is
// writable by its owner alone (0755 at most). Stops at the first refusal, or
// soon after `cancel` turns true (it may be set from another thread); what
// was written stays in stagingFolder for the caller to remove.
UnpackResult unpackArchive(const QString& archivePath, const QString& stagingFolder, const std::atomic<bool>* cancel = nullptr);
// The same from an open file, read from its start: the descriptor whose bytes
// were verified, so that nothing swapped in under its name is unpacked.
UnpackResult unpackArchive(int archiveFile, const QString& stagingFolder, const std::atomic<bool>* cancel = nullptr);

// The first link under `folder` (its path inside it) that the system resolves
// to somewhere outside (openat2 with RESOLVE_BENEATH, or realpath on an older
// kernel); empty when every link stays inside or leads nowhere yet.
QString firstLinkLeaving(const QString& folder);

struct InstallResult {
    InstallError error = InstallError::None;
    QString detail;
    // Where the replaced folder now is; hand it to rollBackInstall when the
    // new program does not start.
    QString previousFolder;
    // The staging folder beside the running one that holds it: remove it
    // once done, either way, with removeRecordedLeftover.
    QString leftovers;
};

// A staging folder beside the running one, made by mkdtemp from a template
// ending in XXXXXX. It is recorded in the updater's state while it exists (an
// update cut short leaves it for the next start to remove) and removed
// through descriptors.
class StagingFolder {
public:
    explicit StagingFolder(const QString& templatePath);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    // Why it could not be made: the system's error number.
    int error() const { return m_error; }
    // Kept: the caller removes it (removeRecordedLeftover).
    void setAutoRemove(bool remove) { m_remove = remove; }

private:
    QString m_path;
    int m_error = 0;
    bool m_remove = true;
};

// A release unpacked beside the running folder, not yet in its place. Its
// staging folder goes with it unless the release was put in place.
struct StagedRelease {
    InstallError error = InstallError::None;
    QString detail;
    std::unique_ptr<StagingFolder> staging;
    QString topFolder;
    // The new program, to be asked its version before it is put in place.
    QString executable;
};

// Unpacks a release for a portable folder into a staging folder beside it and
// checks it holds the executable; refused when the folder holds anything
// foreign or stands in a shared folder (isSharedFolder). On any failure, a
// cancel included, nothing stays beside the folder. Safe on a thread of its own.
StagedRelease stageRelease(int archiveFile, const QString& runningFolder, const QString& executableName,
    const std::atomic<bool>* cancel = nullptr);

// Exchanges the staged release with the running folder in one step, unless
// the folder has come to hold something foreign meanwhile.
InstallResult putInPlace(StagedRelease& staged, const QString& runningFolder, const QString& executableName);

// Puts the previous folder back in place of the new one (the new program did
// not start). True when the running folder is the previous one again.
bool rollBackInstall(const QString& runningFolder, const QString& previousFolder);

} // namespace updates
