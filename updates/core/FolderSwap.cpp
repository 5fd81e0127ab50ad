#include "updates/core/FolderSwap.h"

#include "updates/core/LeftoverRecord.h"
#include "updates/core/UpdateLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace updates {
namespace {

    bool& exchangeRefused()
    {
        static bool refused = false;
        return refused;
    }

    // Any folder's leftover, as found inside a portable folder.
    bool isAnyLeftover(const QString& name)
    {
        static const QRegularExpression pattern(QStringLiteral("^(\\..+-(update|previous)-[A-Za-z0-9]{6}|.+\\.failed-update)$"));
        return pattern.match(name).hasMatch();
    }

    QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

    // Whether `path` has the form of a staging folder of `runningFolder`:
    // beside it, named after stagingTemplate.
    bool isStagingFolderOf(const QString& path, const QString& runningFolder)
    {
        const QFileInfo folder(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        const QFileInfo running(QDir::cleanPath(QFileInfo(runningFolder).absoluteFilePath()));
        const QRegularExpression form(QStringLiteral("^\\.%1-update-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(running.fileName())));
        return folder.absolutePath() == running.absolutePath() && form.match(folder.fileName()).hasMatch();
    }

} // namespace

QString firstForeignEntry(const QString& folder, const QString& executableName)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const bool folderEntry = entry.isDir() && !entry.isSymLink();
        if (name == executableName && entry.isFile())
            continue;
        if ((name == QLatin1String("resources") || name == QLatin1String("Sparkle.framework")) && folderEntry)
            continue;
        if (isAnyLeftover(name) && folderEntry)
            continue;
        return name;
    }
    return {};
}

void setExchangeRefusedForTests(bool refused)
{
    exchangeRefused() = refused;
}

QString exchangeFolders(const QString& a, const QString& b, const QString& spare)
{
    const QByteArray pathA = QFile::encodeName(a);
    const QByteArray pathB = QFile::encodeName(b);
    // One step: at no moment is either path missing.
    int error = EINVAL;
    if (!exchangeRefused()) {
        if (::renameat2(AT_FDCWD, pathA.constData(), AT_FDCWD, pathB.constData(), RENAME_EXCHANGE) == 0)
            return {};
        error = errno;
    }
    // Only a file system that cannot exchange gets the two-rename way.
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
        return systemError(error);
    const QByteArray pathSpare = QFile::encodeName(spare);
    if (std::rename(pathB.constData(), pathSpare.constData()) != 0)
        return systemError(errno);
    if (std::rename(pathA.constData(), pathB.constData()) != 0) {
        const int failed = errno;
        std::rename(pathSpare.constData(), pathB.constData());
        return systemError(failed);
    }
    if (std::rename(pathSpare.constData(), pathA.constData()) != 0)
        return systemError(errno);
    return {};
}

QString stagingTemplate(const QString& folderName)
{
    return QStringLiteral(".%1-update-XXXXXX").arg(folderName);
}

void removeUpdateLeftovers(const QString& runningFolder)
{
    // A name is no proof: anyone who may write beside the game can choose it.
    // Nor is the record: a damaged file could name any folder of the user's.
    for (const QString& path : recordedLeftovers()) {
        if (isStagingFolderOf(path, runningFolder)) {
            removeRecordedLeftover(path);
            continue;
        }
        qCWarning(lcUpdates).noquote() << "not a staging folder beside" << runningFolder << "- dropped from the record, left as it is:" << oneLogLine(path);
        forgetLeftover(path);
    }
}

} // namespace updates
