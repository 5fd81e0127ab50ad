#include "updates/core/SkippedVersion.h"

#include <QSettings>
#include <QStandardPaths>

namespace updates {
namespace {

    const QString kSkippedKey = QStringLiteral("Updates/SkippedVersion");
    // Seconds since 1970, UTC.
    const QString kFeedDateKey = QStringLiteral("Updates/NewestFeedDate");

} // namespace

QString updaterSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orlentis/ZumbloUpdates.ini");
}

QString skippedVersion()
{
    return QSettings(updaterSettingsPath(), QSettings::IniFormat).value(kSkippedKey).toString();
}

void setSkippedVersion(const QString& version)
{
    QSettings settings(updaterSettingsPath(), QSettings::IniFormat);
    settings.setValue(kSkippedKey, version);
    settings.sync();
}

QDateTime newestFeedDate()
{
    bool ok = false;
    const qint64 seconds = QSettings(updaterSettingsPath(), QSettings::IniFormat).value(kFeedDateKey).toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC) : QDateTime();
}

void setNewestFeedDate(const QDateTime& built)
{
    QSettings settings(updaterSettingsPath(), QSettings::IniFormat);
    settings.setValue(kFeedDateKey, built.toSecsSinceEpoch());
    settings.sync();
}

} // namespace updates
