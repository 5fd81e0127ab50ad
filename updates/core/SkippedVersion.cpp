/*
 * Keeps the updater's small persistent state, the skipped version and the newest feed date seen,
 * in one INI file that is read and written through QSettings. Every read and every write first
 * checks that the file is a plain file of at most kStateFileLimit bytes. Reading a damaged file
 * gives a null value, while a write deletes the file and starts it afresh. oldestAcceptedFeedDate
 * turns the stored date into the floor that a signed feed's date must pass, falling back to this
 * program's build date when the stored one cannot be used.
 */
#include "updates/core/SkippedVersion.h"

#include "updates/core/BuildDate.h"
#include "updates/core/UpdateLog.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace updates {
namespace {

    const QString kSkippedKey = QStringLiteral("Updates/SkippedVersion");
    // Seconds since 1970, UTC.
    const QString kFeedDateKey = QStringLiteral("Updates/NewestFeedDate");

    std::optional<qint64> storedSeconds(const QVariant& value)
    {
        bool ok = false;
        // Read through toString, so a value stored as a number and read back by QSettings as text
        // both parse.
        const qint64 seconds = value.toString().trimmed().toLongLong(&ok);
        // Far beyond any date QDateTime holds is no date either.
        if (!ok || seconds < 0 || seconds > 253402300799LL)
            return std::nullopt;
        return seconds;
    }

} // namespace

QString updaterSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orlentis/ZumbloUpdates.ini");
}

bool isStateFileDamaged()
{
    const QFileInfo file(updaterSettingsPath());
    // A FIFO would block the read, a device never end it.
    return file.exists() && (!file.isFile() || file.size() > kStateFileLimit);
}

QVariant stateValue(const QString& key)
{
    if (isStateFileDamaged())
        return {};
    return QSettings(updaterSettingsPath(), QSettings::IniFormat).value(key);
}

void setStateValue(const QString& key, const QVariant& value)
{
    if (isStateFileDamaged()) {
        qCWarning(lcUpdates).noquote() << updaterSettingsPath() << "is damaged (not a plain file of at most" << kStateFileLimit
                                       << "bytes): started afresh";
        QFile::remove(updaterSettingsPath());
    }
    QSettings settings(updaterSettingsPath(), QSettings::IniFormat);
    // A null value deletes the key, which is how setStateValue(key, {}) forgets an entry.
    if (value.isNull())
        settings.remove(key);
    else
        settings.setValue(key, value);
    settings.sync();
}

QString skippedVersion()
{
    return stateValue(kSkippedKey).toString();
}

void setSkippedVersion(const QString& version)
{
    setStateValue(kSkippedKey, version);
}

QDateTime newestFeedDate()
{
    const std::optional<qint64> seconds = storedSeconds(stateValue(kFeedDateKey));
    return seconds ? QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC) : QDateTime();
}

void setNewestFeedDate(const QDateTime& built)
{
    // Stored as whole seconds since 1970, so any sub-second part of the date is dropped.
    setStateValue(kFeedDateKey, built.toSecsSinceEpoch());
}

QDateTime oldestAcceptedFeedDate(const QDateTime& now)
{
    const QVariant stored = stateValue(kFeedDateKey);
    const std::optional<qint64> seconds = storedSeconds(stored);
    const QDateTime built = programBuildDate();
    // stateValue also gives null for a damaged file, so this check tells "never stored" (no floor,
    // an invalid date) from "unreadable" (the build date below).
    if (stored.isNull() && !isStateFileDamaged())
        return {};
    if (!seconds) {
        qCWarning(lcUpdates).noquote() << "the newest feed date in" << updaterSettingsPath()
                                       << "cannot be read: a signed feed must be newer than this program's build," << built.toString(Qt::ISODate);
        return built;
    }
    const QDateTime seen = QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC);
    // secsTo is negative when the stored date lies after now: a date one hour ahead gives -3600,
    // and that date is forgotten when 3600 exceeds the slack.
    if (seen.secsTo(now) < -kFeedDateSlackSeconds) {
        qCWarning(lcUpdates).noquote() << "forgot the newest feed date" << seen.toString(Qt::ISODate)
                                       << "as it lies in the future: a signed feed must be newer than this program's build," << built.toString(Qt::ISODate);
        setStateValue(kFeedDateKey, {});
        return built;
    }
    return seen;
}

} // namespace updates
