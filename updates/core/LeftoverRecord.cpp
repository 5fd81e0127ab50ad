#include "updates/core/LeftoverRecord.h"

#include "updates/core/SafeRemove.h"
#include "updates/core/SkippedVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace updates {
namespace {

    const QString kLeftoversKey = QStringLiteral("Updates/Leftovers");

    void store(QStringList paths)
    {
        paths.removeDuplicates();
        setStateValue(kLeftoversKey, paths.isEmpty() ? QVariant() : QVariant(paths));
    }

} // namespace

QStringList recordedLeftovers()
{
    return stateValue(kLeftoversKey).toStringList();
}

void recordLeftover(const QString& path)
{
    store(recordedLeftovers() << QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

void forgetLeftover(const QString& path)
{
    QStringList paths = recordedLeftovers();
    paths.removeAll(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    store(paths);
}

void removeRecordedLeftover(const QString& path)
{
    // Judged without following a link.
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            forgetLeftover(path);
        return;
    }
    // Where others may write, nothing is touched, and the record stays.
    if (isSharedFolder(QFileInfo(path).absolutePath()))
        return;
    // Not this user's real folder: not ours to remove, whatever it is called.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || removeOwnFolder(path))
        forgetLeftover(path);
}

} // namespace updates
