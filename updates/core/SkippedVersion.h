#pragma once

#include <QDateTime>
#include <QString>

namespace updates {

// The updater's own settings, in the maker's folder of the user's
// configuration (never in the game's preferences file, whose layout is fixed).
QString updaterSettingsPath();

// The version the user chose to skip; empty when none.
QString skippedVersion();
void setSkippedVersion(const QString& version);

// The newest lastBuildDate of a signed feed the updater accepted; invalid
// when none. A signed feed built before it is a replay.
QDateTime newestFeedDate();
void setNewestFeedDate(const QDateTime& built);

} // namespace updates
