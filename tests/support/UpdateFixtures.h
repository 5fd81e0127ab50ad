#pragma once

#include "tests/support/UpdateSigning.h"
#include "updates/core/ArchiveInstaller.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>

// What the updater's tests build their cases from: feeds, release archives,
// a running portable folder, and the updater's log lines.
namespace testsupport {

// The debug log's lines of the updater, caught while a case runs.
class UpdateLogCatcher {
public:
    UpdateLogCatcher();
    ~UpdateLogCatcher();
    UpdateLogCatcher(const UpdateLogCatcher&) = delete;
    UpdateLogCatcher& operator=(const UpdateLogCatcher&) = delete;
    const QStringList& lines() const { return m_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
    static inline QStringList* s_lines = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

QString itemXml(const QString& version, const QUrl& file, qint64 length, const QString& signature, const QString& extra = {},
    const QString& enclosureExtra = {});

// The day the test feeds were built, as RSS writes it.
inline const QString kBuilt = QStringLiteral("Sun, 13 Dec 2026 09:00:00 +0000");

QByteArray feedXml(const QString& items, const QString& built = kBuilt);

// A feed whose one item's description holds `depth` nested <b>: rss, channel,
// item and description are 4 levels more.
QByteArray nestedFeed(int depth, const QUrl& file);

// The feed followed by the comment that signs its bytes, as tools/appcast.sh writes it.
QByteArray withFeedSignature(const QByteArray& feed, const SigningKey& key);

// The executable of a test release: reports `version` to --version, else
// leaves a mark when it runs.
QByteArray releaseProgram(const QByteArray& mark, const QByteArray& version);

// A portable folder: the executable (a script that leaves a mark when it runs),
// resources/ and Sparkle.framework/.
QList<TarEntry> portableEntries(const QString& top, const QByteArray& mark, const QByteArray& version = "1.1.0");

// Every entry below the folder, relative to it, sorted.
QStringList folderListing(const QString& folder);

// The game's portable folder as it runs: its program prints "old".
void makeRunningFolder(const QString& folder);

// Installs the archive into the running folder as the updater does, and waits for the result.
updates::InstallResult installNow(const QString& archive, const QString& folder);

} // namespace testsupport
