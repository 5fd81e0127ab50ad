#pragma once

#include <QString>
#include <QStringList>

namespace updates {

// The staging folders this updater made and has not removed yet, kept in its
// own settings (beside the skipped version): start-up removes these and
// nothing else, whatever a folder beside the game is called.
QStringList recordedLeftovers();
void recordLeftover(const QString& path);
void forgetLeftover(const QString& path);

// Removes a recorded folder (see removeOwnFolder) and forgets it once it is
// gone or is not this user's folder; a shared parent keeps both.
void removeRecordedLeftover(const QString& path);

} // namespace updates
