/*
 * Runs a portable install in three stages. A worker thread calls stageRelease on the archive's
 * descriptor, onStaged then starts a VersionProbe on the staged executable from the event loop,
 * and onVersion compares the reported version and calls putInPlace. discard sets m_discarded and
 * m_cancel, joins the thread and drops the staging. report posts failures, so finished comes only
 * from the event loop and not after a discard.
 */
#include "updates/core/PortableInstall.h"

#include "updates/core/VersionCompare.h"

#include <fcntl.h>
#include <unistd.h>

namespace updates {

namespace {

    std::shared_ptr<QFile> openArchive(const QString& path)
    {
        auto file = std::make_shared<QFile>();
        // O_NOFOLLOW makes the open fail on a symbolic link; on any failure the returned QFile is
        // not open, which start reports as NotAnArchive.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // When QFile cannot take the descriptor, it is closed here; on success AutoCloseHandle
        // leaves closing it to the QFile.
        if (fd >= 0 && !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            ::close(fd);
        return file;
    }

} // namespace

PortableInstall::PortableInstall(const QString& archivePath, const QString& runningFolder, const QString& executableName,
    const QString& expectedVersion, QObject* parent)
    : PortableInstall(openArchive(archivePath), runningFolder, executableName, expectedVersion, parent)
{
}

PortableInstall::PortableInstall(std::shared_ptr<QFile> archive, const QString& runningFolder, const QString& executableName,
    const QString& expectedVersion, QObject* parent)
    : QObject(parent)
    , m_archive(std::move(archive))
    , m_runningFolder(runningFolder)
    , m_executableName(executableName)
    , m_expectedVersion(expectedVersion)
{
    connect(&m_probe, &VersionProbe::finished, this, &PortableInstall::onVersion);
}

PortableInstall::~PortableInstall()
{
    // Joins the thread before the members go, since the thread writes m_staged and reads m_cancel.
    discard();
}

void PortableInstall::start(std::chrono::milliseconds versionLimit)
{
    if (!m_archive || !m_archive->isOpen())
        return report({ InstallError::NotAnArchive, QStringLiteral("the archive is not open"), {}, {} });
    m_versionLimit = versionLimit;
    // Unpacking takes seconds for a large release: the window stays
    // responsive and its Cancel stops it within a block.
    m_unpacking = std::thread([this, file = m_archive->handle()] {
        m_staged = stageRelease(file, m_runningFolder, m_executableName, &m_cancel);
        // Queued, so onStaged runs on the object's thread once the worker has written m_staged.
        QMetaObject::invokeMethod(this, &PortableInstall::onStaged, Qt::QueuedConnection);
    });
}

void PortableInstall::onStaged()
{
    // Already joined when discarded meanwhile.
    if (m_unpacking.joinable())
        m_unpacking.join();
    // After a discard the staging is already reset, so nothing more is done.
    if (m_discarded)
        return;
    if (m_staged.error != InstallError::None)
        return report({ m_staged.error, m_staged.detail, {}, {} });
    // A properly signed old release must not pass for the announced one.
    m_probe.start(m_staged.executable, m_versionLimit);
}

void PortableInstall::discard()
{
    m_discarded = true;
    // Set before the join so stageRelease can see it and stop.
    m_cancel = true;
    // The thread stops within a block and removes what it unpacked.
    if (m_unpacking.joinable())
        m_unpacking.join();
    m_probe.stop();
    m_staged.staging.reset();
}

void PortableInstall::onVersion(const QString& reported)
{
    // Reset once a result is given or by discard, so a later answer from the probe is ignored.
    if (!m_staged.staging)
        return;
    InstallResult result;
    // compareVersions must give 0; an empty answer counts as the wrong version.
    if (reported.isEmpty() || compareVersions(reported, m_expectedVersion) != 0)
        result = { InstallError::WrongVersion, reported, {}, {} };
    else
        result = putInPlace(m_staged, m_runningFolder, m_executableName);
    // Whatever was not put in place goes now.
    m_staged.staging.reset();
    Q_EMIT finished(result);
}

void PortableInstall::report(const InstallResult& result)
{
    // Queued so finished is never emitted inside start, and checked again on delivery so a discard
    // in between suppresses it.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            if (!m_discarded)
                Q_EMIT finished(result);
        },
        Qt::QueuedConnection);
}

} // namespace updates
