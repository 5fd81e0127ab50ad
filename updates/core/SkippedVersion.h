#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace updates {

// The updater's own settings, in the maker's folder of the user's
// configuration (never in the game's preferences file, whose layout is fixed).
QString updaterSettingsPath();

// The file is read only up to this size: a larger one, or one that is not a
// plain file, is damaged, reads as empty and is started afresh at the next write.
inline constexpr qint64 kStateFileLimit = 64 * 1024;
bool isStateFileDamaged();
// A value of the file ("Updates/Key"); null when absent or the file is damaged.
QVariant stateValue(const QString& key);
// Writes a value (a null one removes the key).
void setStateValue(const QString& key, const QVariant& value);

// The version the user chose to skip; empty when none.
QString skippedVersion();
void setSkippedVersion(const QString& version);

// The newest lastBuildDate of a signed feed the updater accepted; invalid
// when none. A signed feed built before it is a replay.
QDateTime newestFeedDate();
void setNewestFeedDate(const QDateTime& built);

// The date a signed feed may not be older than, as of `now`: the newest one
// accepted. Where that record is there but cannot be read, or lies more than a
// day after the clock (left by an earlier version; it is forgotten), the
// protection stays: the program's own build date. Invalid when no feed was
// accepted yet. Each fallback is logged.
QDateTime oldestAcceptedFeedDate(const QDateTime& now);

// How far ahead of the clock a feed may be dated: a publisher's clock a
// little fast, or another time zone written wrong.
inline constexpr qint64 kFeedDateSlackSeconds = 24 * 60 * 60;

} // namespace updates
