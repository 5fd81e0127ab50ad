/*
 * Picks the resources folder from the executable's resolved path, unless a process-wide override
 * held in a function-local static is set.
 */
#include "platform/ResourcesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {
    QString& overrideFolder()
    {
        static QString folder;
        return folder;
    }
} // namespace

QString executableFolder()
{
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    const QString real = executable.canonicalFilePath();
    // canonicalFilePath is empty when the file cannot be resolved, so the absolute path is used
    // instead.
    return QFileInfo(real.isEmpty() ? executable.absoluteFilePath() : real).absolutePath();
}

QString resourcesFolderFor(const QString& executableFolder)
{
    const QDir folder(executableFolder);
    const QString portable = folder.filePath(QStringLiteral("resources"));
    if (QFileInfo(portable).isDir())
        return QDir::cleanPath(portable);
    // From lib/zumblo, two levels up reaches the install prefix; cleanPath collapses the dots.
    return QDir::cleanPath(folder.filePath(QStringLiteral("../../share/zumblo")));
}

QString resourcesFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return resourcesFolderFor(executableFolder());
}

QString resourcePath(const QString& fileName)
{
    return QDir(resourcesFolder()).filePath(fileName);
}

void setResourcesFolder(const QString& folder)
{
    overrideFolder() = folder;
}

} // namespace platform
