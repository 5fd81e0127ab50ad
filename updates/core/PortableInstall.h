#pragma once

#include "updates/core/ArchiveInstaller.h"
#include "updates/core/ProgramVersion.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace updates {

// Replaces a portable folder by the one in the archive: refused when the
// folder holds anything foreign; else unpacked into a staging folder beside
// it, checked for the executable and for reporting `expectedVersion`, then
// exchanged with the running folder in one step. The archive is unpacked on a
// thread of its own and the version asked while the event loop runs on. On
// any failure, or when the install goes before it ends, the running folder is
// left as it was and nothing stays beside it.
class PortableInstall : public QObject {
    Q_OBJECT
public:
    // `archive` is the open, verified file, unpacked from its descriptor.
    PortableInstall(std::shared_ptr<QFile> archive, const QString& runningFolder, const QString& executableName,
        const QString& expectedVersion, QObject* parent = nullptr);
    // Opens the file at `archivePath` (not through a link).
    PortableInstall(const QString& archivePath, const QString& runningFolder, const QString& executableName,
        const QString& expectedVersion, QObject* parent = nullptr);
    ~PortableInstall() override;

    // Starts unpacking; `finished` follows once, always from the event loop.
    void start(std::chrono::milliseconds versionLimit = kVersionCheckLimit);
    // Stops at once, without a signal: the unpacking stopped within a block
    // of the archive, the new program killed, the staging removed.
    void discard();

Q_SIGNALS:
    void finished(const updates::InstallResult& result);

private:
    void onStaged();
    void onVersion(const QString& reported);
    void report(const InstallResult& result);

    std::shared_ptr<QFile> m_archive;
    QString m_runningFolder;
    QString m_executableName;
    QString m_expectedVersion;
    std::chrono::milliseconds m_versionLimit = kVersionCheckLimit;
    // Written by the unpacking thread until it posts onStaged, then read here.
    StagedRelease m_staged;
    std::atomic<bool> m_cancel = false;
    std::thread m_unpacking;
    VersionProbe m_probe;
    bool m_discarded = false;
};

} // namespace updates
