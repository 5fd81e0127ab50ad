/*
 * Keeps the version the user chose to skip in an INI file under the user's generic config folder.
 * Each read or write opens its own QSettings on that path, and an unset key reads as an empty
 * string.
 */
#include "updates/SkippedVersion.h"

#include <QSettings>
#include <QStandardPaths>

namespace updates {
namespace {

    const QString kKey = QStringLiteral("Updates/SkippedVersion");

} // namespace

QString updaterSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orlentis/ZumbloUpdates.ini");
}

QString skippedVersion()
{
    return QSettings(updaterSettingsPath(), QSettings::IniFormat).value(kKey).toString();
}

void setSkippedVersion(const QString& version)
{
    QSettings settings(updaterSettingsPath(), QSettings::IniFormat);
    settings.setValue(kKey, version);
    settings.sync();
}

} // namespace updates
