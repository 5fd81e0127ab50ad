/*
 * Installs a downloaded release into a portable folder in two asynchronous steps. start stages the
 * release beside the running folder and launches m_probe on the staged executable. onVersion puts
 * the release in place only when the reported version equals the expected one, and the outcome
 * arrives through finished. discard, also run by the destructor, stops the probe and removes the
 * staging folder; after that, neither a late probe answer nor a queued report emits.
 */
#include "updates/PortableInstall.h"

#include "updates/VersionCompare.h"

namespace updates {

PortableInstall::PortableInstall(const QString& archivePath, const QString& runningFolder, const QString& executableName,
    const QString& expectedVersion, QObject* parent)
    : QObject(parent)
    , m_archivePath(archivePath)
    , m_runningFolder(runningFolder)
    , m_executableName(executableName)
    , m_expectedVersion(expectedVersion)
{
    connect(&m_probe, &VersionProbe::finished, this, &PortableInstall::onVersion);
}

PortableInstall::~PortableInstall()
{
    discard();
}

void PortableInstall::start(std::chrono::milliseconds versionLimit)
{
    m_staged = stageRelease(m_archivePath, m_runningFolder, m_executableName);
    if (m_staged.error != InstallError::None)
        return report({ m_staged.error, m_staged.detail, {}, {} });
    // A properly signed old release must not pass for the announced one.
    m_probe.start(m_staged.executable, versionLimit);
}

void PortableInstall::discard()
{
    m_discarded = true;
    m_probe.stop();
    m_staged.staging.reset();
}

void PortableInstall::onVersion(const QString& reported)
{
    if (!m_staged.staging)
        return;
    InstallResult result;
    // Any difference fails, newer or older: compareVersions must return exactly 0.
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
    // Queued so that a staging failure reaches finished only after start has returned, and is
    // dropped if discard ran in between.
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            if (!m_discarded)
                Q_EMIT finished(result);
        },
        Qt::QueuedConnection);
}

} // namespace updates
