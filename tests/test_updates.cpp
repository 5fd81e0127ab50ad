// The updater: versions, feeds, checks against a loopback server, downloads
// checked by signature, installs into a portable folder, and its texts.
#include "about/Version.h"
#include "game/MainMenuBar.h"
#include "localization/TolunBasic.h"
#include "platform/MessageBox.h"
#include "platform/NetworkProbe.h"
#include "preferences/PrefsDlg.h"
#include "shell/App.h"
#include "tests/support/AppSession.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UpdateFixtures.h"
#include "tests/support/UpdateSigning.h"
#include "updates/core/AppcastParser.h"
#include "updates/core/ArchiveInstaller.h"
#include "updates/core/FeedSignature.h"
#include "updates/core/FolderSwap.h"
#include "updates/core/LeftoverRecord.h"
#include "updates/core/NotesAllowList.h"
#include "updates/core/NSExceptionMBS.h"
#include "updates/core/PortableInstall.h"
#include "updates/core/ProgramVersion.h"
#include "updates/core/ReleaseNotes.h"
#include "updates/core/SafeFetch.h"
#include "updates/core/SignatureVerifier.h"
#include "updates/core/SkippedVersion.h"
#include "updates/core/ShownText.h"
#include "updates/core/BuildDate.h"
#include "updates/core/UpdateSettings.h"
#include "updates/core/VersionCompare.h"
#include "updates/ui/SparkleModule.h"
#include "updates/ui/UpdateAlert.h"
#include "updates/ui/UpdateChecking.h"
#include "updates/ui/UpdateProgress.h"
#include "updates/ui/UpdateTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTextList>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::feedXml;
using testsupport::folderListing;
using testsupport::itemXml;
using testsupport::kBuilt;
using testsupport::LoopbackHttpServer;
using testsupport::nestedFeed;
using testsupport::portableEntries;
using testsupport::releaseProgram;
using testsupport::TarEntry;
using testsupport::UpdateLogCatcher;
using testsupport::withFeedSignature;

namespace {

// The test's https server, its certificate trusted by this process; null
// where no certificate can be made.
std::unique_ptr<LoopbackHttpServer> makeTrustedHttpsServer()
{
    // Without a TLS backend in this Qt build no https server can run, so callers get null and skip
    // their https rows.
    if (!QSslSocket::supportsSsl())
        return nullptr;
    // Made once per process. The loopback certificate is added to Qt's default SSL configuration,
    // so later connections that use the default trust this server with no setup per request. A
    // certificate that could not be made is kept too, so each later call returns null at once.
    static const testsupport::LoopbackTls tls = [] {
        testsupport::LoopbackTls made = testsupport::makeLoopbackTls();
        if (!made.isNull()) {
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.addCaCertificate(made.certificate);
            QSslConfiguration::setDefaultConfiguration(configuration);
        }
        return made;
    }();
    if (tls.isNull())
        return nullptr;
    // Each call starts a new server over the one shared certificate. The caller owns it: userCheck
    // keeps it in m_secure, and cleanup resets that.
    return std::make_unique<LoopbackHttpServer>(tls);
}

// An updater that lets a test act between the signature check and the install.
class HookedUpdater : public SUUpdaterMBS {
public:
    // Set by a case that must act on the verified download. Left empty, the override below does
    // nothing.
    std::function<void()> beforeInstall;
    // Called after the download passed its signature check and before anything is unpacked.
    // downloadOwnsItsFile uses this gap to replace the file under the verified name.
    void willInstallUpdate(const SUAppcastItemMBS&) override
    {
        if (beforeInstall)
            beforeInstall();
    }
};


} // namespace

// TestUpdates drives the updater from feed to install against loopback servers. Each case gets a
// fresh session, fresh install and cache folders, and a framework folder aimed at the shared
// server's /appcast.xml; the server and the signing key live for the whole run. Cases judge the
// outcome by the recorded message boxes, the logged delegate events, the start and quit callbacks
// the updater was given, and what is left on disk.
class TestUpdates : public QObject {
    Q_OBJECT
private:
    // Recreated in init and dropped in cleanup. Its message-box recorder is what boxes() returns,
    // so each case sees only its own boxes.
    std::unique_ptr<testsupport::AppSession> m_session;
    // The plain-http loopback server for feeds and archives. It is made once and only reset
    // between cases, so its address stays the same for the whole run.
    std::unique_ptr<LoopbackHttpServer> m_server;
    // An https loopback server, made only by the https redirect rows. It is null otherwise and
    // reset in cleanup.
    std::unique_ptr<LoopbackHttpServer> m_secure;
    // Made on first use and kept for the run. Its public half goes into every Settings.ini the
    // cases write, and signBase64 signs the archives the feeds announce.
    std::unique_ptr<testsupport::SigningKey> m_key;
    // Holds Sparkle.framework and the game's copy zumblo-1.0.0. The folder checks list this
    // directory, so anything the updater leaves beside the game shows up here.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Becomes XDG_CACHE_HOME in init, so the updater's download folder is created inside it.
    std::unique_ptr<QTemporaryDir> m_cache;
    // The network probe in force before init replaced it; cleanup puts it back.
    platform::NetworkProbe m_previousProbe;
    // Read by the probe that init installs, so a case can make the machine look offline by setting
    // it false before a check.
    bool m_online = true;
    // Programs the updater asked to start, recorded instead of run. Empty means no restart was
    // attempted.
    QStringList m_started;
    // Quit requests from the updater, counted instead of obeyed. An install that went through ends
    // with exactly one.
    int m_quits = 0;

    // The version each started updater runs as. Offers of 1.1.0 are newer than it, 1.0.0 and 1.0b2
    // are not, and the up-to-date message names it.
    QString runningVersion() const { return QStringLiteral("1.0.0"); }
    // The folder keeps this name after an install as well: installsVerifiedUpdate still finds
    // zumblo-1.0.0 beside the framework, holding the new program.
    QString installFolder() const { return m_dir->filePath(QStringLiteral("zumblo-1.0.0")); }
    QString cacheFolder() const { return m_cache->path(); }
    testsupport::MessageBoxRecorder& boxes() { return m_session->boxes(); }
    // The texts of the language in force, so comparisons follow whatever TolunBasic::SetLangage
    // last chose. init chooses language 0, which sparkleTexts shows to be English.
    const updates::UpdateTexts& texts() const { return updates::updaterTexts(); }

    // A refused update leaves the running game as it was: its folder as listed
    // before, its own program, no quit and no restart.
    void verifyGameUntouched(const QStringList& before)
    {
        // The listing must match the one the case took before the attempt. The program must still
        // be the old one that makeRunningFolder wrote.
        QCOMPARE(folderListing(installFolder()), before);
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo old"));
        QCOMPARE(m_quits, 0);
        QVERIFY(m_started.isEmpty());
    }
    // ... and keeps neither the download nor the staging.
    void verifyNothingLeftBehind()
    {
        // Any .tar file left in the cache, partial or whole, fails this. A refused download must
        // be deleted.
        QVERIFY(folderListing(cacheFolder()).filter(".tar").isEmpty());
        // Hidden entries are listed so that a dot-named staging or previous folder beside the game
        // would show. Only the framework and the game's own folder may remain.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), (QStringList { "Sparkle.framework", "zumblo-1.0.0" }));
        // An empty record means nothing is waiting for removeInterruptedUpdate at the next start.
        QCOMPARE(updates::recordedLeftovers(), QStringList {});
    }

    // The updater's folder, pointed at the loopback feed with the test's key.
    void writeFramework(const QString& feed, const QString& key, const QString& beside = {})
    {
        // With beside empty, the framework goes into m_dir next to the game.
        // sharedParentKeepsTheFolder passes another folder so the settings stay out of the folder
        // it makes shared.
        const QString folder = QDir(beside.isEmpty() ? m_dir->path() : beside).filePath(QStringLiteral("Sparkle.framework"));
        // Only the two required keys are written. RequireSignedFeed is left out, so it takes its
        // default, which the settings rows show to be false.
        testsupport::writeFile(folder + QStringLiteral("/Settings.ini"),
            QStringLiteral("[Updates]\nFeedURL=%1\nPublicEDKey=%2\n").arg(feed, key).toUtf8());
        // Points the module at this folder. InitSparkle and frameworkFolderPath read it later, so
        // this must happen before startUpdater.
        updates::setFrameworkFolder(folder);
    }

    // Starts the module as start-up does, with the updater aimed at the copy.
    TSUUpdater& startUpdater()
    {
        // InitSparkle loads the framework folder that init wrote and makes SparkleModule::Sparkle.
        // If the settings are refused there is no updater, and qFatal stops the run because every
        // caller dereferences the result.
        SparkleModule::InitSparkle();
        TSUUpdater* updater = SparkleModule::Sparkle.get();
        if (!updater)
            qFatal("no updater");
        // Both are set before any check. Otherwise they would come from the test program itself:
        // updaterNeedsTheFramework shows the default install folder is the running binary's own.
        updater->setRunningVersion(runningVersion());
        updater->setInstallLocation(installFolder(), QStringLiteral("zumblo"));
        // Starting the new program is only recorded and reported as a success, so an install
        // completes without running anything.
        updater->setStartProgram([this](const QString& exe) {
            m_started.append(exe);
            return true;
        });
        // Quitting only counts, so the test process survives an install.
        updater->setQuit([this] { ++m_quits; });
        return *updater;
    }

    // Serves a feed offering `version` with the archive, signed or not.
    void serveRelease(const QString& version, const QByteArray& archive, const QString& signature, qint64 length = -1)
    {
        // The enclosure announces the archive's real size unless a length of zero or more is
        // passed. The wrong-length rows need a size that differs from the body.
        m_server->serve(QStringLiteral("/zumblo.tar.gz"), { 200, archive });
        // The feed offers a single item at the given version, pointing at the archive on the same
        // server and carrying the given signature.
        m_server->serve(QStringLiteral("/appcast.xml"),
            { 200, feedXml(itemXml(version, m_server->url(QStringLiteral("/zumblo.tar.gz")), length < 0 ? archive.size() : length, signature)),
                "application/rss+xml" });
    }

    void waitIdle()
    {
        // Idle means not busy, or busy with an offer on screen that waits for the user. The wait
        // gives up after 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!SparkleModule::Sparkle->isBusy() || SparkleModule::Sparkle->alertWindow(), 10000);
    }

    // The release on offer to an updater that records the files it would open
    // instead of opening them; waits for the offer.
    TSUUpdater& offerRelease(const QByteArray& archive, QStringList& opened)
    {
        // The archive is signed with the test key, so the download passes its check. Any refusal
        // in the callers then comes from the folder, not from the download.
        serveRelease("1.1.0", archive, m_key->signBase64(archive));
        TSUUpdater& updater = startUpdater();
        // Files the updater would open are appended to the caller's list and reported as opened,
        // so nothing is launched.
        updater.setOpenFile([&opened](const QString& file) {
            opened.append(file);
            return true;
        });
        updater.checkForUpdates();
        // On a timeout only a warning is logged. Callers verify alertWindow themselves, so the
        // failure is reported inside the case.
        if (!QTest::qWaitFor([&updater] { return updater.alertWindow() != nullptr; }, 10000))
            qWarning("the updater offered nothing");
        return updater;
    }

    // Writes the game's copy holding the old program. init calls it, and the disk-full case calls
    // it again after mounting over m_dir.
    void makeRunningFolder() { testsupport::makeRunningFolder(installFolder()); }

    // Runs the installer directly on an archive file, with no feed, download or signature check,
    // to show that the installer refuses on its own.
    updates::InstallResult installNow(const QString& archive) { return testsupport::installNow(archive, installFolder()); }

private Q_SLOTS:
    void init()
    {
        // Every case starts from a new session and new temporary folders. The server and the key
        // below are the only things kept from earlier cases.
        m_session = std::make_unique<testsupport::AppSession>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<QTemporaryDir>();
        // Pointing XDG_CACHE_HOME at this case's cache keeps downloads, and the folders whose
        // modes are checked, inside the temporary tree.
        qputenv("XDG_CACHE_HOME", cacheFolder().toUtf8());
        // One server and one key serve every case: a new key costs more than most cases.
        if (!m_server)
            m_server = std::make_unique<LoopbackHttpServer>();
        // Drops the previous case's responses and request counts; some cases compare hits with
        // exact numbers.
        m_server->reset();
        if (!m_key)
            m_key = std::make_unique<testsupport::SigningKey>();
        m_online = true;
        // The new probe lists no network entries and answers online from m_online. setNetworkProbe
        // returns the probe it replaced, kept for cleanup.
        m_previousProbe = platform::setNetworkProbe({ [] { return std::vector<platform::NetworkEntry> {}; }, [this] { return m_online; } });
        m_started.clear();
        m_quits = 0;
        // Language 0 with SetLangage makes every comparison use the English texts unless a case
        // changes the language.
        TolunBasic::Langage = 0;
        TolunBasic::SetLangage();
        // Each case starts with a framework aimed at /appcast.xml on the shared server. Cases
        // either serve that path or rewrite the settings.
        writeFramework(m_server->url(QStringLiteral("/appcast.xml")).toString(), m_key->publicKeyBase64());
        // Written last, so each case begins with the old program in zumblo-1.0.0.
        makeRunningFolder();
    }
    void cleanup()
    {
        // The updater goes first, while its servers, folders and probe still exist. Destroying it
        // also deletes any download in progress, as quitDuringDownloadDeletesIt checks.
        SparkleModule::Sparkle.reset();
        platform::setNetworkProbe(m_previousProbe);
        // Sets the exchange-refusal test switch back to false, so it cannot carry into the next
        // case.
        updates::setExchangeRefusedForTests(false);
        m_secure.reset();
        // Reset rather than destroyed, so the next case reuses the same server and address.
        m_server->reset();
        // The session goes before the temporary folders. The folders then delete themselves and
        // everything the case wrote into them.
        m_session.reset();
        m_dir.reset();
        m_cache.reset();
    }

    void settings_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("unknown");
        // 32 bytes of key, base64-encoded. The short-key row shows that 31 bytes are refused.
        const QByteArray key = QByteArray(32, 'k').toBase64();
        const QByteArray good = "[Updates]\nFeedURL=https://e.org/a.xml\nPublicEDKey=" + key;
        QTest::newRow("https") << "[Updates]\nFeedURL=https://www.orlentis.example/zumblo/appcast.xml\nPublicEDKey=" + key << true << false << "";
        QTest::newRow("address with a comma") << "[Updates]\nFeedURL=https://e.org/a.xml?os=linux,x64\nPublicEDKey=" + key << true << false << "";
        // Plain http loads only towards 127.0.0.1. Plain http to a public name, and ftp, are
        // refused.
        QTest::newRow("http to loopback") << "[Updates]\nFeedURL=http://127.0.0.1:8000/a.xml\nPublicEDKey=" + key << true << false << "";
        QTest::newRow("plain http") << "[Updates]\nFeedURL=http://www.orlentis.example/a.xml\nPublicEDKey=" + key << false << false << "";
        QTest::newRow("ftp") << "[Updates]\nFeedURL=ftp://www.orlentis.example/a.xml\nPublicEDKey=" + key << false << false << "";
        QTest::newRow("short key") << "[Updates]\nFeedURL=https://e.org/a.xml\nPublicEDKey=" + QByteArray(31, 'k').toBase64() << false << false << "";
        QTest::newRow("not base64") << QByteArray("[Updates]\nFeedURL=https://e.org/a.xml\nPublicEDKey=%%%%") << false << false << "";
        QTest::newRow("no feed") << "[Updates]\nPublicEDKey=" + key << false << false << "";
        QTest::newRow("other group") << "[General]\nFeedURL=https://e.org/a.xml\nPublicEDKey=" + key << false << false << "";
        // RequireSignedFeed takes only the words true and false. Maybe, yes, an empty value and a
        // blank value all leave the updater off.
        QTest::newRow("signed feed required") << good + "\nRequireSignedFeed=true" << true << true << "";
        QTest::newRow("signed feed not required") << good + "\nRequireSignedFeed=false" << true << false << "";
        QTest::newRow("signed feed neither") << good + "\nRequireSignedFeed=maybe" << false << false << "";
        QTest::newRow("signed feed yes") << good + "\nRequireSignedFeed=yes" << false << false << "";
        // A damaged line fails closed: the updater is off, not unguarded.
        QTest::newRow("signed feed empty") << good + "\nRequireSignedFeed=" << false << false << "";
        QTest::newRow("signed feed blank") << good + "\nRequireSignedFeed=  " << false << false << "";
        // Key names are case-sensitive. The lower-case key is reported as unknown, the file still
        // loads, and RequireSignedFeed keeps its default false.
        QTest::newRow("misspelled key") << good + "\nrequiresignedfeed=true" << true << false << "requiresignedfeed";
        // Both unknown keys are reported together in one comma-separated list. The known key in
        // the same file still applies.
        QTest::newRow("two unknown keys") << good + "\nRequireSignedFeed=true\nFeedUrl=https://x.org/\nKey=x" << true << true << "FeedUrl, Key";
    }
    void settings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, loads);
        QFETCH(bool, required);
        QFETCH(QString, unknown);
        const QString folder = m_dir->filePath(QStringLiteral("fw"));
        testsupport::writeFile(folder + QStringLiteral("/Settings.ini"), ini);
        UpdateLogCatcher log;
        // A refused file gives no settings. The log catcher sees whatever the reading said about
        // unknown keys.
        const updates::SettingsResult result = updates::readUpdateSettings(folder);
        QCOMPARE(result.settings.has_value(), loads);
        if (loads)
            QCOMPARE(result.settings->requireSignedFeed, required);
        // Said once, with the keys that are known.
        const QStringList said = log.lines().filter("unknown key");
        // Exactly one "unknown key" line when any key is unknown, and none otherwise.
        QCOMPARE(said.size(), unknown.isEmpty() ? 0 : 1);
        if (!unknown.isEmpty()) {
            // The unknown names come right before " -", and the three known names follow them on
            // the same line.
            QVERIFY2(said.first().contains(unknown + " -"), qPrintable(said.first()));
            QVERIFY2(said.first().contains("FeedURL, PublicEDKey, RequireSignedFeed"), qPrintable(said.first()));
        }
        // LoadFramework must agree with readUpdateSettings on every row. A folder with no
        // Settings.ini never loads.
        QCOMPARE(SUUpdaterMBS::LoadFramework(folder), loads);
        QVERIFY(!SUUpdaterMBS::LoadFramework(m_dir->filePath(QStringLiteral("missing"))));
    }

    // A user's check against the loopback feed: what they see and what is logged.
    void userCheck_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("events");
        // The events are the delegate lines logged, in order. A feed that was fetched and parsed
        // logs didFinishLoadingAppcast, then whether an update was found.
        const QStringList found { "didFinishLoadingAppcast", "didFindValidUpdate" };
        const QStringList notFound { "didFinishLoadingAppcast", "updaterDidNotFindUpdate" };
        QTest::newRow("newer version") << "newer" << true << QString() << found;
        QTest::newRow("same version") << "same" << false << "upToDate" << notFound;
        // A remembered skipped version counts as up to date and gives the same events as the same
        // version.
        QTest::newRow("skipped version") << "skipped" << false << "upToDate" << notFound;
        QTest::newRow("malformed feed") << "malformed" << false << "notAFeed" << QStringList {};
        // A feed too large, not a feed, too deep, unreachable, refused by a redirect or stalled
        // never reaches didFinishLoadingAppcast, so those rows expect no events.
        QTest::newRow("feed over 1 MiB") << "huge" << false << "feedTooLarge" << QStringList {};
        QTest::newRow("html page") << "html" << false << "notAFeed" << QStringList {};
        QTest::newRow("elements nested 80,000 deep") << "deep" << false << "notAFeed" << QStringList {};
        QTest::newRow("server unreachable") << "unreachable" << false << "unreachable" << QStringList {};
        // Nothing is served at this path. The box uses the same unreachable text as a closed port.
        QTest::newRow("not found") << "missing" << false << "unreachable" << QStringList {};
        QTest::newRow("redirect to plain http elsewhere") << "unsafeRedirect" << false << "unsafeRedirect" << QStringList {};
        // A redirect that stays on loopback over plain http is followed, and the moved feed's
        // offer is shown.
        QTest::newRow("redirect on loopback") << "loopbackRedirect" << true << QString() << found;
        QTest::newRow("https redirects to https on loopback") << "httpsToHttps" << true << QString() << found;
        // The target is on loopback here too, yet it is refused: each hop is judged from the
        // scheme it leaves.
        QTest::newRow("https redirects to plain http on loopback") << "httpsToHttp" << false << "unsafeRedirect" << QStringList {};
        QTest::newRow("feed sends nothing") << "stalled" << false << "stalled" << QStringList {};
        // An enclosure with no signature is refused after the feed was parsed, hence the single
        // event.
        QTest::newRow("unsigned enclosure") << "unsigned" << false << "noSignature" << QStringList { "didFinishLoadingAppcast" };
    }
    void userCheck()
    {
        QFETCH(QString, feed);
        QFETCH(bool, offered);
        QFETCH(QString, message);
        QFETCH(QStringList, events);
        const QUrl file = m_server->url(QStringLiteral("/zumblo.tar.gz"));
        // Three items, with the newest in the middle: the updater must choose 1.1.0 over 1.0.1 and
        // ignore 0.9. Only 1.1.0 carries the DSA attribute that the logged lines are checked for.
        const QByteArray newer = feedXml(itemXml("1.0.1", file, 10, "c2ln") + itemXml("1.1.0", file, 10, "c2ln", {}, " sparkle:dsaSignature=\"MC0CFQDsa\"")
            + itemXml("0.9", file, 10, "c2ln"));
        QString refusedTarget;
        // Default limits, except in the stalled row, which cuts the stall limit to half a second.
        SUUpdaterMBS::TimeLimits limits;
        QString feedPath = QStringLiteral("/appcast.xml");
        if (feed == "newer") {
            m_server->serve(feedPath, { 200, newer });
        } else if (feed == "same") {
            m_server->serve(feedPath, { 200, feedXml(itemXml("1.0.0", file, 10, "c2ln") + itemXml("1.0b2", file, 10, "c2ln")) });
        } else if (feed == "skipped") {
            updates::setSkippedVersion(QStringLiteral("1.1.0"));
            m_server->serve(feedPath, { 200, feedXml(itemXml("1.1.0", file, 10, "c2ln")) });
        } else if (feed == "malformed") {
            m_server->serve(feedPath, { 200, newer.left(newer.size() / 2) });
        } else if (feed == "huge") {
            // kFeedLimit spaces fill the limit on their own, so the wrapped feed is larger than
            // it, whatever else feedXml adds.
            m_server->serve(feedPath, { 200, feedXml(QString(updates::kFeedLimit, QLatin1Char(' ')) + itemXml("1.1.0", file, 10, "c2ln")) });
        } else if (feed == "html") {
            m_server->serve(feedPath, { 200, "<!DOCTYPE html><html><head><title>Orlentis</title></head><body>Welcome</body></html>", "text/html" });
        } else if (feed == "deep") {
            // 80,000 nested elements must end in a refused feed and a box, not a parse that runs
            // out of stack.
            m_server->serve(feedPath, { 200, nestedFeed(80000, file) });
        } else if (feed == "unreachable") {
            // A port nobody listens on any more.
            LoopbackHttpServer gone;
            // gone is destroyed when this block ends, before the check starts, so nothing listens
            // on its port when the updater connects.
            feedPath = QStringLiteral("/gone.xml");
            writeFramework(gone.url(feedPath).toString(), m_key->publicKeyBase64());
        } else if (feed == "missing") {
            feedPath = QStringLiteral("/nothing.xml");
            writeFramework(m_server->url(feedPath).toString(), m_key->publicKeyBase64());
        } else if (feed == "unsafeRedirect") {
            refusedTarget = QStringLiteral("http://www.orlentis.example/appcast.xml");
            // A 302 whose Location is plain http on another host. refusedTarget is the address
            // that both the box and the log line must name.
            m_server->serve(feedPath, { 302, {}, "text/plain", refusedTarget.toLatin1() });
        } else if (feed == "httpsToHttps" || feed == "httpsToHttp") {
            // Each hop judged from where it comes: https may not lead to plain http, even on loopback.
            m_secure = makeTrustedHttpsServer();
            if (!m_secure)
                QSKIP("no TLS here (no openssl command or no TLS backend)");
            // httpsToHttps redirects to the https server and httpsToHttp to the plain one. Both
            // serve the same feed at /moved.xml, so only the redirect rule decides.
            const QUrl target = (feed == "httpsToHttps" ? m_secure->url("/moved.xml") : m_server->url("/moved.xml"));
            refusedTarget = target.toString();
            m_secure->serve(feedPath, { 302, {}, "text/plain", target.toString().toLatin1() });
            m_secure->serve("/moved.xml", { 200, newer });
            m_server->serve("/moved.xml", { 200, newer });
            writeFramework(m_secure->url(feedPath).toString(), m_key->publicKeyBase64());
        } else if (feed == "stalled") {
            // The server sends none of the body and keeps the connection open. With a 500 ms stall
            // limit, the box gives the limit as 0.5.
            m_server->serve(feedPath, { 200, newer, "application/rss+xml", {}, 0, true });
            limits.stallLimit = std::chrono::milliseconds(500);
        } else if (feed == "loopbackRedirect") {
            m_server->serve(feedPath, { 302, {}, "text/plain", m_server->url(QStringLiteral("/moved.xml")).toString().toLatin1() });
            m_server->serve(QStringLiteral("/moved.xml"), { 200, newer });
        } else if (feed == "unsigned") {
            m_server->serve(feedPath, { 200, feedXml(itemXml("1.1.0", file, 10, QString())) });
        }

        // The catcher is made before the updater starts, so no event line is missed.
        UpdateLogCatcher log;
        // The row's limits go onto the returned updater before the check begins.
        startUpdater().setTimeLimits(limits);
        // The menu's check: a visible check whose answer is either an offer window or a single
        // message box.
        SparkleModule::VerifieMiseAJour();
        // Waits up to 10 seconds for either kind of answer.
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->alertWindow() || !boxes().calls().isEmpty(), 10000);
        // The checking window went with the answer.
        QVERIFY(!SparkleModule::Sparkle->checkingWindow());

        QStringList seen;
        for (const QString& line : log.lines()) {
            // Only the four delegate event lines are kept. Every other log line is skipped, so the
            // comparison sees the order of events alone.
            if (line == "didFinishLoadingAppcast" || line == "didFindValidUpdate" || line == "updaterDidNotFindUpdate" || line == "willInstallUpdate")
                seen.append(line);
        }
        QCOMPARE(seen, events);
        updates::UpdateAlert* alert = SparkleModule::Sparkle->alertWindow();
        // Whether an offer window exists must match the offered column exactly.
        QCOMPARE(alert != nullptr, offered);
        if (offered) {
            QVERIFY(boxes().calls().isEmpty());
            QVERIFY(alert->isVisible());
            QVERIFY(alert->PBInstall().isDefault());
            // The newest of the newer items; the notes without what would load or run.
            QVERIFY(alert->findChild<QLabel*>() != nullptr);
            QVERIFY(alert->notesText().contains("New in 1.1.0"));
            QVERIFY(!alert->notesText().contains("alert(1)"));
            // From didFindValidUpdate on, the log describes the chosen item in four lines: the
            // event, its title, its version and the 1.1.0 item's DSA attribute.
            const int at = log.lines().indexOf("didFindValidUpdate");
            QCOMPARE(log.lines().mid(at, 4),
                (QStringList { "didFindValidUpdate", "Title: Zumblo 1.1.0", "Version: 1.1.0", "DSA Signature: MC0CFQDsa" }));
            return;
        }
        QCOMPARE(boxes().calls().size(), 1);
        // Maps the row's message key to the text the box must show. Unreachable and missing both
        // fall through to the unreachable text.
        const QString expected = message == "upToDate" ? texts().upToDate.arg(runningVersion())
            : message == "notAFeed"                    ? texts().notAFeed
            : message == "feedTooLarge"                ? texts().feedTooLarge
            : message == "noSignature"                 ? texts().noSignature
            : message == "unsafeRedirect"              ? texts().unsafeRedirect.arg(refusedTarget)
            : message == "stalled"                     ? texts().stalled.arg("0.5")
                                                       : texts().unreachable;
        QCOMPARE(boxes().calls().first().text, expected);
        QCOMPARE(boxes().calls().first().title, texts().windowTitle);
        // Whatever a server sent is shown as text.
        QVERIFY(boxes().calls().first().code & platform::PlainTextOnly);
        // The refused redirect target is written to the log as well as shown in the box.
        if (message == "unsafeRedirect")
            QVERIFY(log.lines().contains("feed redirected to a less safe address: " + refusedTarget));
        // Whatever the answer, the updater is idle again afterwards.
        QVERIFY(!SparkleModule::Sparkle->isBusy());
    }

    // Release notes come from the network: nothing they name is read, not a
    // local file, not a device, not a FIFO (which would block the game), however
    // the markup is nested; what is shown keeps no image, link target or
    // background picture; notes over 64 KiB are shown as plain text.
    void hostileNotes_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("plain");
        const QString text = QStringLiteral("<p>Faster hornets.</p>");
        // Each row's %1 becomes the file URL of the planted image and %2 that of the FIFO, filled
        // in by hostileNotes.
        QTest::newRow("image of a local file") << text + "<img src=\"%1\">" << false;
        QTest::newRow("image of a FIFO") << text + "<img src=\"%2\">" << false;
        QTest::newRow("image of /dev/zero") << text + "<img src=\"file:///dev/zero\"><img src=\"/dev/zero\">" << false;
        // Tags and attributes are split by inner pieces, so that removing an inner piece once
        // would join the outer parts into an img naming the planted file or the FIFO.
        QTest::newRow("image nested in an image") << text + "<im<img>g sr src=\"x\"c=\"%1\"><im<img>g sr src=\"x\"c=\"%2\">" << false;
        QTest::newRow("backgrounds") << "<body background=\"%1\"><table background=\"%2\"><tr><td background=\"%1\">Faster hornets.</td></tr></table>"
                "<p style=\"background-image: url(%2)\">x</p><span style=\"background: url(%1)\">y</span></body>"
                                     << false;
        QTest::newRow("style sheets") << "<head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"/></head><style>@import url(%2); p { background-image: url(%1) }</style>" + text << false;
        QTest::newRow("link") << "<a href=\"%1\">Faster hornets.</a> <a href=\"https://www.orlentis.example/\" name=\"n\">more</a>" << false;
        // 4,000 img tags, each holding a full file URL, go far past 64 KiB, so these notes are
        // shown as plain text.
        QTest::newRow("over 64 KiB") << text + QString("<img src=\"%1\">").repeated(4000) << true;
        // 110,000 copies of the 8-character script tag make 880,000 bytes, past the notes limit,
        // so these are plain text too.
        QTest::newRow("880 KB of script") << text + QString("<script>").repeated(110000) << true;
        // Tables and depth that Qt lays out in time doubling with each level, or by recursion.
        QTest::newRow("tables nested 22 deep") << QString("<table><tr><td>").repeated(22) + "Faster hornets." + QString("</td></tr></table>").repeated(22) << false;
        // 4,266 copies of the 15-character opening make 63,990 characters, plus 15 for the
        // sentence: 64,005, just under 64 KiB. This markup is still parsed as rich text and must
        // be flattened, not shown plain.
        QTest::newRow("4,266 levels") << QString("<table><tr><td>").repeated(4266) + "Faster hornets." << false;
        // A single cell padding of 30 million. Like the other table rows, it must leave no table
        // frame behind.
        QTest::newRow("cellpadding of 30,000,000") << "<table cellpadding=30000000><tr><td>Faster hornets.</td></tr></table>" << false;
        // 2,000 cells, each spanning 1,000 columns. It must also end with no table frame.
        QTest::newRow("2,000 cells of colspan 1000") << text + QString("<table><tr>") + QString("<td colspan=1000>x</td>").repeated(2000) + "</tr></table>" << false;
        // 40 nested lists, checked by the indent rule below against kMaxNotesDepth.
        QTest::newRow("lists 40 deep") << text + QString("<ul><li>").repeated(40) + "deep" << false;
    }
    void hostileNotes()
    {
        QFETCH(QString, notes);
        QFETCH(bool, plain);
        // A real image file beside the game that notes could try to load.
        const QString planted = m_dir->filePath("secret.png");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(planted));
        const QString fifo = m_dir->filePath("fifo");
        // A FIFO: opening it for reading would block until a writer came. mkfifo must succeed for
        // the case to run.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Whoever opens either is seen.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
        // IN_OPEN and IN_ACCESS on both paths: any open or read of either queues an event.
        for (const QString& path : { planted, fifo })
            QVERIFY(::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS) >= 0);

        SUAppcastItemMBS item;
        item.version = "1.1.0";
        // QUrl::fromLocalFile gives file URLs: %1 names the image and %2 the FIFO.
        item.itemDescription = notes.arg(QUrl::fromLocalFile(planted).toString(), QUrl::fromLocalFile(fifo).toString());
        // The alert is built straight from the item, with no network. Showing and grabbing it
        // makes layout and painting run, where images would be loaded.
        updates::UpdateAlert alert(item, runningVersion());
        alert.show();
        // Laid out and painted, as the player sees it.
        QVERIFY(!alert.grab().isNull());
        char events[4096];
        // No event is queued, so the read fails with EAGAIN. Neither path was opened while the
        // notes were parsed, laid out or painted.
        QCOMPARE(::read(watch, events, sizeof events), ssize_t(-1));
        QCOMPARE(errno, EAGAIN);

        const QTextDocument& document = alert.notesDocument();
        // Every row keeps the sentence, so cleaning the notes must not drop the text around what
        // it removes.
        QVERIFY2(alert.notesText().contains("Faster hornets."), qPrintable(alert.notesText().left(200)));
        if (plain) {
            // Zero-width spaces aside, which only let a long word wrap.
            const QByteArray shown = alert.notesText().remove(QChar(0x200B)).toUtf8();
            // The plain text begins with the markup exactly as typed, not rendered.
            QVERIFY(shown.startsWith("<p>Faster hornets.</p>"));
            // Counted in UTF-8 bytes: the shown text is cut to at most kNotesLimit and ends no
            // more than 8 bytes short of it.
            QVERIFY(shown.size() <= updates::kNotesLimit);
            QVERIFY(shown.size() > updates::kNotesLimit - 8);
            return;
        }
        // No table: one frame, the document's own.
        QVERIFY(document.rootFrame()->childFrames().isEmpty());
        // The document's root frame carries no background picture.
        QVERIFY(!document.rootFrame()->frameFormat().hasProperty(QTextFormat::BackgroundImageUrl));
        // Every block is checked for a background picture and for depth, and every fragment inside
        // it as well.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            QVERIFY(!block.blockFormat().hasProperty(QTextFormat::BackgroundImageUrl));
            // At most 8 levels: lists inside lists included.
            QVERIFY(block.blockFormat().indent() + (block.textList() ? block.textList()->format().indent() : 0) <= updates::kMaxNotesDepth);
            // Walks each fragment of the block. On failure, the name of an image fragment is
            // printed to show what got through.
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                QVERIFY2(!format.isImageFormat(), qPrintable(format.toImageFormat().name()));
                QVERIFY(format.anchorHref().isEmpty());
                QVERIFY(!format.hasProperty(QTextFormat::BackgroundImageUrl));
            }
        }
    }

    // A silent check: the events only, never a window.
    void silentCheck()
    {
        m_server->serve("/appcast.xml", { 200, feedXml(itemXml("1.1.0", m_server->url("/z"), 10, "c2ln")) });
        UpdateLogCatcher log;
        startUpdater();
        // false makes this a silent check: the answer is only logged, with no window and no box.
        SparkleModule::CheckUpdate(false);
        // The version line closes the logged description of the item, so the case waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(log.lines().contains("Version: 1.1.0"), 10000);
        // The item has no sparkle:dsaSignature: its Ed25519 one is not passed off as one.
        QVERIFY(log.lines().contains("DSA Signature: "));
        QVERIFY(!SparkleModule::Sparkle->alertWindow());
        QVERIFY(boxes().calls().isEmpty());
        QVERIFY(!SparkleModule::Sparkle->isBusy());
    }

    void skipThisVersionIsRemembered()
    {
        m_server->serve("/appcast.xml", { 200, feedXml(itemXml("1.1.0", m_server->url("/z"), 10, "c2ln")) });
        startUpdater().checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->alertWindow(), 10000);
        // Skipping stores the offered version in the updater's own settings file, which must then
        // exist.
        SparkleModule::Sparkle->alertWindow()->PBSkip().click();
        QCOMPARE(updates::skippedVersion(), QStringLiteral("1.1.0"));
        QVERIFY(QFile::exists(updates::updaterSettingsPath()));
        // The game's preferences file must not carry the skipped version.
        QVERIFY(!testsupport::readFile(testsupport::preferencesFilePath()).contains("1.1.0"));
        // The next check finds nothing to offer; a newer release is offered again.
        SparkleModule::Sparkle->checkForUpdates();
        // The skipped 1.1.0 is now answered as up to date.
        QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);
        QCOMPARE(boxes().calls().first().text, texts().upToDate.arg(runningVersion()));
        // A version newer than the skipped one is offered again.
        m_server->serve("/appcast.xml", { 200, feedXml(itemXml("1.2.0", m_server->url("/z"), 10, "c2ln")) });
        SparkleModule::Sparkle->checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->alertWindow(), 10000);
    }

    // Install Update: download, verify, install into the portable folder, start it, quit.
    void installsVerifiedUpdate()
    {
        // An archive of the portable folder zumblo-1.1.0 whose program holds "echo new".
        const QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new"), true);
        serveRelease("1.1.0", archive, m_key->signBase64(archive));
        UpdateLogCatcher log;
        startUpdater().checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->alertWindow(), 10000);
        SparkleModule::Sparkle->alertWindow()->PBInstall().click();
        // A successful install ends by starting the new program and asking to quit. The quit count
        // reaching one is the sign it finished.
        QTRY_COMPARE_WITH_TIMEOUT(m_quits, 1, 10000);

        // Success shows no box; it only restarts.
        QCOMPARE(boxes().calls().size(), 0);
        // The program started is the one inside the install folder, which is now the new version.
        QCOMPARE(m_started, QStringList { installFolder() + "/zumblo" });
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo new"));
        QCOMPARE(testsupport::readFile(installFolder() + "/resources/Ciel.jpg"), QByteArray("sky"));
        // The executable bit of the program survives the install.
        QVERIFY(QFileInfo(installFolder() + "/zumblo").isExecutable());
        // A link in the archive arrives as a link to the installed resources folder.
        QCOMPARE(QFileInfo(installFolder() + "/lib").symLinkTarget(), installFolder() + "/resources");
        QCOMPARE(testsupport::readFile(installFolder() + "/resources/Sky.jpg"), QByteArray("sky"));
        // Nothing left behind: no staging, no previous folder, no download.
        QStringList left = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.sort();
        // The folder keeps its 1.0.0 name, and no staging or previous folder stays beside it.
        QCOMPARE(left, (QStringList { "Sparkle.framework", "zumblo-1.0.0" }));
        QCOMPARE(updates::recordedLeftovers(), QStringList {});
        QVERIFY(folderListing(cacheFolder()).filter(".tar").isEmpty());
        // indexOf gives -1 for a missing line, so this also requires willInstallUpdate to be
        // logged, and logged after didFindValidUpdate.
        QVERIFY(log.lines().indexOf("willInstallUpdate") > log.lines().indexOf("didFindValidUpdate"));
    }

    // Every tampered download is refused and deleted; the running folder stays whole.
    void refusesTamperedDownload_data()
    {
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong signature") << "wrongSignature" << "badSignature";
        QTest::newRow("signed by another key") << "otherKey" << "badSignature";
        QTest::newRow("byte changed") << "changedByte" << "badSignature";
        // Half the archive is sent before the connection ends. Either a download failure or a
        // wrong length is accepted for this row.
        QTest::newRow("truncated download") << "truncated" << "downloadFailed";
        // Announcing 100 bytes more than are sent makes the body short. The next row announces 100
        // fewer, making it long.
        QTest::newRow("shorter than announced") << "shorter" << "wrongLength";
        QTest::newRow("longer than announced") << "longer" << "wrongLength";
        // An announced plain-http URL on another host is refused before any request is made.
        QTest::newRow("plain http on another host") << "plainHttpElsewhere" << "unsafeAddress";
        QTest::newRow("redirected to plain http elsewhere") << "redirectedElsewhere" << "unsafeRedirect";
        QTest::newRow("server stops sending") << "stalled" << "stalled";
        // Bytes keep arriving, so the stall limit never fires; only the overall download deadline
        // can stop it.
        QTest::newRow("server trickles past the deadline") << "trickle" << "deadline";
    }
    void refusesTamperedDownload()
    {
        QFETCH(QString, tampering);
        QFETCH(QString, message);
        QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new"));
        const QString signature = m_key->signBase64(archive);
        const QUrl file = m_server->url("/zumblo.tar.gz");
        QString sig = signature;
        // The length, the URL and the signature start as the true values, and each row changes one
        // thing.
        qint64 length = archive.size();
        QUrl announced = file;
        const QString elsewhere = QStringLiteral("http://www.orlentis.example/zumblo.tar.gz");
        SUUpdaterMBS::TimeLimits limits;
        // The download response starts as the whole archive with status 200; the tampering rows
        // change its fields.
        LoopbackHttpServer::Response download { 200, archive };
        if (tampering == "wrongSignature")
            sig = m_key->signBase64("something else");
        else if (tampering == "otherKey")
            sig = testsupport::SigningKey().signBase64(archive);
        else if (tampering == "changedByte")
            download.body[download.body.size() / 2] = char(download.body[download.body.size() / 2] ^ 1);
        else if (tampering == "truncated")
            download.sendOnly = archive.size() / 2;
        else if (tampering == "shorter")
            length = archive.size() + 100;
        else if (tampering == "longer")
            length = archive.size() - 100;
        else if (tampering == "plainHttpElsewhere")
            announced = QUrl(elsewhere);
        else if (tampering == "redirectedElsewhere")
            download = { 302, {}, "text/plain", elsewhere.toLatin1() };
        else if (tampering == "stalled") {
            // A third of the archive is sent and the connection held. After 700 ms the stall limit
            // ends it, and the box gives the limit as 0.7.
            download.sendOnly = archive.size() / 3;
            download.hold = true;
            limits.stallLimit = std::chrono::milliseconds(700);
        } else if (tampering == "trickle") {
            // Never stalled: a byte every 20 ms.
            download.trickle = std::chrono::milliseconds(20);
            // A small archive needs 600 ms plus a second per 100 kB, well under the 1.5 s minimum,
            // so the deadline is 1.5 s. The box gives it as 0.025: 1,500 ms over the 60,000 ms of
            // a minute.
            limits.downloadMinimum = std::chrono::milliseconds(1500);
            limits.downloadBase = std::chrono::milliseconds(600);
        }
        // Both responses are in place before the updater starts.
        m_server->serve("/zumblo.tar.gz", download);
        m_server->serve("/appcast.xml", { 200, feedXml(itemXml("1.1.0", announced, length, sig)) });

        // The listing taken now is what the game's folder must still match after the refusal.
        const QStringList before = folderListing(installFolder());
        UpdateLogCatcher log;
        startUpdater().setTimeLimits(limits);
        SparkleModule::Sparkle->checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->alertWindow(), 10000);
        SparkleModule::Sparkle->alertWindow()->PBInstall().click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);

        const QString text = boxes().calls().first().text;
        // The download-failed text ends in a detail that varies, so only its start, formatted with
        // an empty detail, is compared. A truncated body may also be caught as a wrong length.
        if (message == "downloadFailed")
            QVERIFY2(text.startsWith(texts().downloadFailed.arg(QString()).trimmed()) || text == texts().wrongLength, qPrintable(text));
        else if (message == "unsafeAddress")
            QCOMPARE(text, texts().unsafeAddress.arg(elsewhere));
        else if (message == "unsafeRedirect")
            QCOMPARE(text, texts().unsafeRedirect.arg(elsewhere));
        else if (message == "stalled")
            QCOMPARE(text, texts().stalled.arg("0.7"));
        else if (message == "deadline")
            QCOMPARE(text, texts().downloadDeadline.arg("0.025"));
        else
            QCOMPARE(text, message == "badSignature" ? texts().badSignature : texts().wrongLength);
        // hits counts requests for the path. Zero proves the refusal came before any connection.
        if (message == "unsafeAddress")
            QCOMPARE(m_server->hits("/zumblo.tar.gz"), 0);
        // No tampered download ever reached the install step.
        QVERIFY(!log.lines().contains("willInstallUpdate"));
        QCOMPARE(m_quits, 0);
        QVERIFY(m_started.isEmpty());
        QCOMPARE(folderListing(installFolder()), before);
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo old"));
        // The refused file is gone from the cache.
        QVERIFY(folderListing(cacheFolder()).filter(".tar").isEmpty());
        QVERIFY(!SparkleModule::Sparkle->isBusy());
    }

    // The download is made afresh in folders only this user may enter, never
    // through a link planted under its name, and what is unpacked is what was
    // verified, whatever comes to stand under the file's name in between.
    void downloadOwnsItsFile_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("fresh cache") << "";
        QTest::newRow("link planted as the half download") << "link";
        QTest::newRow("verified file replaced before the install") << "replaced";
    }
    void downloadOwnsItsFile()
    {
        QFETCH(QString, planted);
        const QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new"));
        serveRelease("1.1.0", archive, m_key->signBase64(archive));
        // The updater's download folder under the cache root. The planted link and the replaced
        // file both go here.
        const QString downloads = cacheFolder() + "/Orlentis/Zumblo/updates";
        const QString precious = m_cache->filePath("precious.txt");
        testsupport::writeFile(precious, "precious");
        // A symlink named as the partial download, pointing at a file outside. Writing through it
        // would overwrite precious.txt.
        if (planted == "link") {
            QVERIFY(QDir().mkpath(downloads));
            QVERIFY(QFile::link(precious, downloads + "/zumblo.tar.gz.part"));
        }
        // HookedUpdater is built directly rather than by InitSparkle, so the framework must be
        // loaded first; without it the constructor throws, as updaterNeedsTheFramework shows.
        QVERIFY(SUUpdaterMBS::LoadFramework(updates::frameworkFolderPath()));
        // Set up as startUpdater sets up the module's updater, plus the hook.
        HookedUpdater updater;
        updater.setRunningVersion(runningVersion());
        updater.setInstallLocation(installFolder(), "zumblo");
        updater.setStartProgram([this](const QString& exe) {
            m_started.append(exe);
            return true;
        });
        updater.setQuit([this] { ++m_quits; });
        if (planted == "replaced") {
            // Runs between verification and install: it deletes the verified file and writes
            // another archive under the same name, one whose program holds "evil".
            updater.beforeInstall = [&] {
                const QString file = downloads + "/zumblo.tar.gz";
                QVERIFY(QFile::remove(file));
                testsupport::writeFile(file, testsupport::makeTarball(portableEntries("zumblo-1.1.0", "evil")));
            };
        }
        updater.checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(updater.alertWindow(), 10000);
        updater.alertWindow()->PBInstall().click();
        QTRY_COMPARE_WITH_TIMEOUT(m_quits, 1, 10000);
        QVERIFY(boxes().calls().isEmpty());
        // In every row, the installed program comes from the verified bytes.
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo new"));
        // The planted link's target still holds what it held.
        QCOMPARE(testsupport::readFile(precious), QByteArray("precious"));
        // Modes are checked only for the fresh cache. In the link row the case made the folders
        // itself with mkpath.
        if (planted.isEmpty()) {
            for (const QString& folder : { cacheFolder() + "/Orlentis", cacheFolder() + "/Orlentis/Zumblo", downloads }) {
                struct stat info {};
                QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
                // lstat does not follow links. Only the permission bits, setuid, setgid and sticky
                // included, are compared with 0700.
                QCOMPARE(info.st_mode & 07777, mode_t(0700));
            }
        }
    }

    // A download's deadline: 10 minutes, or 5 minutes and a second per 100 kB announced when that is longer.
    void downloadDeadline_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("seconds");
        // With nothing announced, the 10-minute floor of 600 s applies.
        QTest::newRow("nothing announced") << qint64(0) << 600;
        // 5 minutes plus a second per 100 kB: 20 MB gives 300 + 200 = 500 s, under the floor, so
        // 600.
        QTest::newRow("a small release") << qint64(20'000'000) << 600;
        // 30 MB gives 300 + 300 = 600 s, exactly the floor.
        QTest::newRow("where both meet") << qint64(30'000'000) << 600;
        // 50 MB gives 300 + 500 = 800 s.
        QTest::newRow("50 MB") << qint64(50'000'000) << 800;
        // 1 GB gives 300 + 10,000 = 10,300 s.
        QTest::newRow("1 GB") << qint64(1'000'000'000) << 10'300;
    }
    void downloadDeadline()
    {
        QFETCH(qint64, length);
        QFETCH(int, seconds);
        // Default limits, the announced length, and the result compared in milliseconds.
        QCOMPARE(qint64(SUUpdaterMBS::downloadDeadline({}, length).count()), qint64(seconds) * 1000);
    }

    // Cancel in the progress window: the download stops and its file goes.
    void cancelDownload()
    {
        // 256 KiB of varied bytes make the archive large enough that a third of it reaches the
        // progress bar while the rest is held.
        QByteArray noise(256 * 1024, '\0');
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + i / 13) & 0xff);
        const QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new")
            + QList<TarEntry> { { "zumblo-1.1.0/resources/big", TarEntry::File, noise, 0644 } });
        LoopbackHttpServer::Response held { 200, archive };
        // A third is sent, then held, so the download stays in progress until Cancel.
        held.sendOnly = archive.size() / 3;
        held.hold = true;
        m_server->serve("/zumblo.tar.gz", held);
        m_server->serve("/appcast.xml", { 200, feedXml(itemXml("1.1.0", m_server->url("/zumblo.tar.gz"), archive.size(), m_key->signBase64(archive))) });
        startUpdater().checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->alertWindow(), 10000);
        SparkleModule::Sparkle->alertWindow()->PBInstall().click();
        // Waits until the progress bar shows bytes received, so Cancel meets a download that is
        // under way.
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->progressWindow() && SparkleModule::Sparkle->progressWindow()->Progress().value() > 0, 10000);
        QVERIFY(SparkleModule::Sparkle->progressWindow()->isVisible());
        // The partial file is in the cache before Cancel.
        QVERIFY(!folderListing(cacheFolder()).filter(".tar.gz").isEmpty());
        // Cancel from the progress window, with no box expected after it.
        SparkleModule::Sparkle->progressWindow()->PBCancel().click();
        // Cancel brings the updater back to idle.
        QTRY_VERIFY_WITH_TIMEOUT(!SparkleModule::Sparkle->isBusy(), 10000);
        QVERIFY(boxes().calls().isEmpty());
        // Its partial file is deleted.
        QVERIFY(folderListing(cacheFolder()).filter(".tar.gz").isEmpty());
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo old"));
    }

    // A failed install says why, through the real flow, and changes nothing.
    void installFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("archive with ../ entries") << "dotdot";
        QTest::newRow("install folder cannot be written") << "readOnly";
        QTest::newRow("not an archive") << "garbage";
        QTest::newRow("hard link to a folder") << "hardlinkToFolder";
        QTest::newRow("disk full") << "diskFull";
    }
    void installFailureSaysWhy()
    {
        QFETCH(QString, kind);
        // The garbage row uses this text unchanged, since it is not a tarball at all.
        QByteArray archive("this is not a tarball");
        if (kind == "hardlinkToFolder") {
            // A hard-link entry whose target is a folder. The installer refuses it as a damaged
            // archive, naming the entry.
            archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new") + QList<TarEntry> { { "zumblo-1.1.0/res", TarEntry::Hardlink, "zumblo-1.1.0/resources", 0644 } });
        } else if (kind == "diskFull") {
            // A 2 MiB file that cannot fit the 1 MiB file system mounted below.
            archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new")
                + QList<TarEntry> { { "zumblo-1.1.0/resources/big", TarEntry::File, QByteArray(2 * 1024 * 1024, 'z'), 0644 } });
        } else if (kind != "garbage") {
            // dotdot adds an entry that climbs out of the folder. readOnly adds a harmless extra
            // file, so its refusal comes from permissions alone.
            const QString extra = kind == "dotdot" ? "zumblo-1.1.0/../../evil" : "zumblo-1.1.0/more";
            archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new") + QList<TarEntry> { { extra, TarEntry::File, "x", 0644 } });
        }
        serveRelease("1.1.0", archive, m_key->signBase64(archive));
        const QString parent = m_dir->path();
        // A small file system of its own holds the game's copy (root only).
        const auto unmount = qScopeGuard([&parent, kind] {
            if (kind == "diskFull")
                ::umount2(QFile::encodeName(parent).constData(), MNT_DETACH);
        });
        if (kind == "diskFull") {
            // The tmpfs covers m_dir and hides what init wrote there. Only root can mount, so
            // other users skip.
            if (::mount("tmpfs", QFile::encodeName(parent).constData(), "tmpfs", 0, "size=1m,mode=0700") != 0)
                QSKIP("no file system can be mounted here (not root)");
            // The framework and the game's copy are written again on the new file system, so the
            // install itself runs on the 1 MiB tmpfs.
            writeFramework(m_server->url(QStringLiteral("/appcast.xml")).toString(), m_key->publicKeyBase64());
            makeRunningFolder();
        }
        // Runs for every row: it clears the immutable attribute and gives the owner read, write
        // and search again, so the temporary folder can be removed.
        const auto unlock = qScopeGuard([&] {
            QProcess::execute("chattr", { "-i", parent });
            QFile(parent).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // Taking away write permission on the parent blocks staging beside the game.
        if (kind == "readOnly") {
            QFile(parent).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
            // Root ignores permissions, not the immutable attribute.
            if (QFileInfo(parent).isWritable())
                QProcess::execute("chattr", { "+i", parent });
            // Still writable here means root on a file system where the attribute could not be
            // set, so the row cannot run.
            if (QFileInfo(parent).isWritable())
                QSKIP("this folder cannot be made unwritable here (root on a file system without chattr)");
        }
        const QStringList before = folderListing(installFolder());
        startUpdater().checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->alertWindow(), 10000);
        // A read-only folder outside /usr (/opt) is known before the download.
        updates::UpdateAlert* alert = SparkleModule::Sparkle->alertWindow();
        if (kind == "readOnly") {
            // The readOnly row is warned about in the offer, before any download, naming the
            // folder that cannot be written.
            QVERIFY(alert->STInstallNote());
            QCOMPARE(alert->STInstallNote()->text(), texts().installWillShow.arg(texts().cannotWrite.arg(installFolder())));
        } else {
            // In every other row the folder looks fine until the archive itself is opened.
            QVERIFY(!alert->STInstallNote());
        }
        // The next box is answered No, so the kept file is not opened.
        boxes().queueAnswer(platform::NoPressed);
        alert->PBInstall().click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);

        if (kind == "readOnly") {
            // The verified file is kept and shown; the folder stays as it is.
            const QStringList kept = folderListing(cacheFolder()).filter(QRegularExpression("\\.tar\\.gz$"));
            // Exactly one verified download stays in the cache, and the box names its full path
            // with the reason.
            QCOMPARE(kept.size(), 1);
            QCOMPARE(boxes().calls().first().text,
                texts().keptArchive.arg(cacheFolder() + "/" + kept.first(), texts().cannotWrite.arg(installFolder())));
        } else {
            // The reason inside the install-failed text. The garbage row falls through to
            // notAnArchive.
            const QString reason = kind == "dotdot"       ? texts().unsafeEntry.arg("zumblo-1.1.0/../../evil")
                : kind == "hardlinkToFolder"                   ? texts().damagedArchive.arg("zumblo-1.1.0/res")
                : kind == "diskFull"                           ? texts().diskFull
                                                               : texts().notAnArchive;
            QCOMPARE(boxes().calls().first().text, texts().installFailed.arg(reason));
        }
        QCOMPARE(folderListing(installFolder()), before);
        QCOMPARE(m_quits, 0);
        QVERIFY(m_started.isEmpty());
        // No dot-named staging folder of the updater is left in the parent.
        QCOMPARE(QDir(parent).entryList(QStringList { ".zumblo*" }, QDir::AllEntries | QDir::Hidden), QStringList {});
    }

    // A release whose own program reports another version is refused, whatever its signature.
    void releaseMustCarryItsVersion_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QString>("reported");
        QTest::newRow("older release") << releaseProgram("old", "0.9.0") << "0.9.0";
        QTest::newRow("newer release") << releaseProgram("new", "2.0.0") << "2.0.0";
        QTest::newRow("its release candidate") << releaseProgram("new", "1.1.0-rc1") << "1.1.0-rc1";
        // A program that prints no version reports the empty string, as does one that never
        // answers within the limit.
        QTest::newRow("no version") << QByteArray("#!/bin/sh\necho hello\n") << "";
        QTest::newRow("never answers") << QByteArray("#!/bin/sh\nexec sleep 60\n") << "";
    }
    void releaseMustCarryItsVersion()
    {
        QFETCH(QByteArray, program);
        QFETCH(QString, reported);
        QList<TarEntry> entries = portableEntries("zumblo-1.1.0", "new");
        // The case takes the second entry of the portable listing as the program and replaces its
        // content. The feed still claims 1.1.0.
        entries[1].content = program;
        const QByteArray archive = testsupport::makeTarball(entries);
        serveRelease("1.1.0", archive, m_key->signBase64(archive));
        const QStringList before = folderListing(installFolder());
        TSUUpdater& updater = startUpdater();
        // The third limit, 1.5 s, bounds the wait for the program's answer; the sleep 60 row
        // reaches it.
        updater.setTimeLimits({ std::chrono::seconds(60), std::chrono::seconds(30), std::chrono::milliseconds(1500) });
        updater.checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(updater.alertWindow(), 10000);
        updater.alertWindow()->PBInstall().click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);
        // wrongVersion names the version the feed promised and the one the program reported.
        QCOMPARE(boxes().calls().first().text, texts().installFailed.arg(texts().wrongVersion.arg("1.1.0", reported)));
        verifyGameUntouched(before);
        // After a failure the case stops here, so verifyNothingLeftBehind does not pile further
        // failures on the first.
        if (QTest::currentTestFailed())
            return;
        verifyNothingLeftBehind();
    }

    // While the new program is asked its version the game goes on: the progress
    // window stays up and timers fire. However the wait ends (the limit, Cancel,
    // quitting), the program and what it started are killed and nothing changes.
    void versionCheckKeepsTheGameRunning_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("the limit") << "limit";
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("quitting") << "quit";
    }
    void versionCheckKeepsTheGameRunning()
    {
        QFETCH(QString, ending);
        QTemporaryDir marks;
        const QString pids = marks.filePath("pids");
        // Never answers, and leaves a child of its own running.
        QList<TarEntry> entries = portableEntries("zumblo-1.1.0", "new");
        // The script starts sleep 60 in the background and writes its own pid and the child's to a
        // .tmp file. It then renames that file, so the case never reads it half-written, and waits
        // forever.
        entries[1].content = "#!/bin/sh\nsleep 60 &\necho $$ $! >" + pids.toUtf8() + ".tmp\nmv " + pids.toUtf8() + ".tmp " + pids.toUtf8() + "\nwait\n";
        const QByteArray archive = testsupport::makeTarball(entries);
        serveRelease("1.1.0", archive, m_key->signBase64(archive));
        const QStringList before = folderListing(installFolder());
        TSUUpdater& updater = startUpdater();
        // Only the limit row gets a short limit. Cancel and quit must end the wait long before 60
        // s.
        const std::chrono::milliseconds limit = ending == "limit" ? std::chrono::milliseconds(1500) : std::chrono::seconds(60);
        updater.setTimeLimits({ std::chrono::seconds(60), std::chrono::seconds(30), limit });
        updater.checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(updater.alertWindow(), 10000);
        // Counts the ticks that come while the install is under way, its window on show.
        int ticksWhileInstalling = 0;
        // A 20 ms timer counts ticks only while the progress window is up and shows the installing
        // status. This proves the event loop keeps running while the version is asked.
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            updates::UpdateProgress* progress = SparkleModule::Sparkle ? SparkleModule::Sparkle->progressWindow() : nullptr;
            if (progress && progress->isVisible() && progress->STStatus().text() == texts().installing)
                ++ticksWhileInstalling;
        });
        ticker.start(20);
        updater.alertWindow()->PBInstall().click();
        // Three such ticks, plus the pid file, mean the program is running and the game has not
        // frozen waiting for it.
        QTRY_VERIFY_WITH_TIMEOUT(ticksWhileInstalling >= 3 && QFile::exists(pids), 10000);
        QVERIFY(updater.isBusy());
        // Cancel stays enabled during the version check.
        QVERIFY(updater.progressWindow()->PBCancel().isEnabled());
        // The file holds "pid childpid", and both processes must be found dead later.
        const QList<QByteArray> started = testsupport::readFile(pids).trimmed().split(' ');
        QCOMPARE(started.size(), 2);

        // Cancel from the progress window, or quitting, which destroys the updater.
        if (ending == "cancel")
            updater.progressWindow()->PBCancel().click();
        else if (ending == "quit")
            SparkleModule::Sparkle.reset();
        if (ending == "limit") {
            QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);
            QCOMPARE(boxes().calls().first().text, texts().installFailed.arg(texts().wrongVersion.arg("1.1.0", "")));
        } else {
            // After quit the updater is null; after Cancel it is idle. Neither shows a box.
            QVERIFY(!SparkleModule::Sparkle || !SparkleModule::Sparkle->isBusy());
            QVERIFY(boxes().calls().isEmpty());
        }
        // Neither the program nor its child is left running (a zombie waits only for its reaper).
        for (const QByteArray& pid : started) {
            const QString proc = QStringLiteral("/proc/") + QString::fromLatin1(pid);
            // Dead means /proc/<pid> is gone, or its state is Z. The state is the first field
            // after the last ')' in stat, taken after the last one because the command name inside
            // the parentheses may itself hold one.
            QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(proc) || testsupport::readFile(proc + "/stat").split(')').last().trimmed().startsWith('Z'), 5000);
        }
        verifyGameUntouched(before);
        if (QTest::currentTestFailed())
            return;
        verifyNothingLeftBehind();
    }

    // The game itself answers --version with no display, as the updater asks a new release.
    void gameReportsItsVersion()
    {
        // The game's binary is expected beside the framework folder named by
        // ZUMBLO_TEST_FRAMEWORK. Without it the case skips.
        const QString game = QFileInfo(QStringLiteral(ZUMBLO_TEST_FRAMEWORK)).absolutePath() + "/zumblo";
        if (!QFileInfo(game).isExecutable())
            QSKIP("the game is not built beside the tests");
        // VersionProbe runs the program and emits finished with the version it read.
        updates::VersionProbe probe;
        QSignalSpy answered(&probe, &updates::VersionProbe::finished);
        probe.start(game);
        QVERIFY(answered.wait(15000));
        // The first argument of the first finished signal must be this build's own version number.
        QCOMPARE(answered.first().first().toString(), QString::fromLatin1(Version::kNumber));
        // The build tree holds the game too, and much else: it is never swapped.
        QVERIFY(!updates::firstForeignEntry(QFileInfo(game).absolutePath(), "zumblo").isEmpty());
    }

    // A folder that holds something else is never swapped: the verified file is kept and shown.
    void foreignEntryKeepsTheFolder_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("isFolder");
        QTest::newRow("a user's notes") << "notes.txt" << false;
        QTest::newRow("another program's folder") << "othergame" << true;
        QTest::newRow("a hidden file") << ".notes" << false;
        // A name holding markup checks that the note shows it as text; the plain-text format is
        // checked below.
        QTest::newRow("markup in the name") << "<b>x" << false;
    }
    void foreignEntryKeepsTheFolder()
    {
        QFETCH(QString, entry);
        QFETCH(bool, isFolder);
        // A file, or a file inside a new folder, that the release archive does not contain.
        const QString path = installFolder() + "/" + entry + (isFolder ? "/data" : "");
        testsupport::writeFile(path, "the user's own");
        const QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new"));
        const QStringList before = folderListing(installFolder());
        QStringList opened;
        // The release is offered while file opening is recorded; the refusal comes at install
        // time.
        TSUUpdater& updater = offerRelease(archive, opened);
        QVERIFY(updater.alertWindow());
        // Said before the download.
        const QString why = texts().folderNotOwned.arg(installFolder(), entry);
        QVERIFY(updater.alertWindow()->STInstallNote());
        QCOMPARE(updater.alertWindow()->STInstallNote()->text(), texts().installWillShow.arg(why));
        // The note is plain text, so the entry's name cannot turn into markup.
        QCOMPARE(updater.alertWindow()->STInstallNote()->textFormat(), Qt::PlainText);
        // Answering Yes to the box opens the kept file, and the recorder catches that.
        boxes().queueAnswer(platform::YesPressed);
        updater.alertWindow()->PBInstall().click();
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        QCOMPARE(boxes().calls().size(), 1);
        QCOMPARE(boxes().calls().first().text, texts().keptArchive.arg(opened.first(), why));
        QVERIFY(boxes().calls().first().code & platform::PlainTextOnly);
        // The opened file is the verified download, byte for byte.
        QCOMPARE(testsupport::readFile(opened.first()), archive);
        QCOMPARE(folderListing(installFolder()), before);
        QCOMPARE(testsupport::readFile(path), QByteArray("the user's own"));
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo old"));
        QCOMPARE(m_quits, 0);
        QVERIFY(m_started.isEmpty());
        // Asked directly, the installer refuses too.
        const QString file = m_dir->filePath("direct.tar.gz");
        testsupport::writeFile(file, archive);
        // Without the network flow, the installer reports NotOwned, with the foreign entry's name
        // as the detail.
        const updates::InstallResult result = installNow(file);
        QCOMPARE(int(result.error), int(updates::InstallError::NotOwned));
        QCOMPARE(result.detail, entry);
        QCOMPARE(folderListing(installFolder()), before);
    }

    // An update cut short leaves its staging folder, recorded when it was made;
    // the next start removes that and half downloads. Nothing else goes,
    // whatever its name: not another user's folder, not a link, not a folder
    // the updater never recorded, not what a link inside points at.
    void interruptedUpdateIsCleanedUp()
    {
        const QString downloads = cacheFolder() + "/Orlentis/Zumblo/updates";
        // A half download, which start-up removes. The whole file beside it was verified and shown
        // to the user, so it stays.
        testsupport::writeFile(downloads + "/zumblo-1.1.0.tar.xz.part", "half");
        testsupport::writeFile(downloads + "/zumblo-1.1.0.tar.xz", "verified, shown to the user");
        // Started before the folders below are recorded: its own start-up
        // knows the test program's folder, not the game's copy.
        TSUUpdater& updater = startUpdater();
        // Making the updater already removed the .part file.
        QVERIFY(!QFile::exists(downloads + "/zumblo-1.1.0.tar.xz.part"));
        QVERIFY(QFile::exists(downloads + "/zumblo-1.1.0.tar.xz"));
        QTemporaryDir home;
        testsupport::writeFile(home.filePath("keep"), "precious");
        // A staging folder whose process died before it could remove it.
        const QString archive = m_dir->filePath("update.tar.gz");
        testsupport::writeFile(archive, testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new")));
        QFile archiveFile(archive);
        QVERIFY(archiveFile.open(QIODevice::ReadOnly));
        // stageRelease unpacks the archive into a staging folder beside the game and records that
        // folder as a leftover, as recordedLeftovers shows below.
        updates::StagedRelease staged = updates::stageRelease(archiveFile.handle(), installFolder(), "zumblo");
        QCOMPARE(int(staged.error), int(updates::InstallError::None));
        const QString ours = staged.staging->path();
        // A link inside the staging tree to a folder outside. Removing the staging folder must
        // remove the link, not what it points at.
        QVERIFY(QFile::link(home.path(), staged.topFolder + "/home"));
        // Keeping the folder while dropping its handle leaves it on disk, as a process that died
        // during an install would.
        staged.staging->setAutoRemove(false);
        staged.staging.reset();
        // The only recorded leftover so far is the staging folder just made.
        QCOMPARE(updates::recordedLeftovers(), QStringList { ours });
        // Recorded, but another user's folder (planted with the same name after a crash).
        const QString planted = m_dir->filePath(".zumblo-1.0.0-update-Zz99Zz");
        testsupport::writeFile(planted + "/d/file", "theirs");
        // The planted folder, its inner folder and its file all get another uid and gid, 65534.
        for (const QString& path : { planted, planted + "/d", planted + "/d/file" })
            QCOMPARE(::lchown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        // Recorded, so cleanup looks at it; its ownership must keep it in place.
        updates::recordLeftover(planted);
        // Recorded, but a link to a folder.
        const QString linked = m_dir->filePath(".zumblo-1.0.0-previous-xY34zW");
        // A symlink named like a previous folder, then recorded. Cleanup must neither follow it
        // nor remove it.
        QVERIFY(QFile::link(home.path(), linked));
        updates::recordLeftover(linked);
        // Named as the updater names its folders, never recorded.
        for (const char* name : { ".zumblo-1.0.0-update-Ab12Cd", "zumblo-1.0.0.failed-update" })
            testsupport::writeFile(m_dir->filePath(QString::fromLatin1(name) + "/keep"), "not recorded");

        // Removes only recorded leftovers that are this user's own folders beside the game.
        // Everything else stays, and the record is emptied.
        updater.removeInterruptedUpdate();
        QStringList left = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        left.sort();
        // The staging folder is the only entry missing. The unrecorded folders, the planted folder
        // and the link all remain.
        QCOMPARE(left,
            (QStringList { ".zumblo-1.0.0-previous-xY34zW", ".zumblo-1.0.0-update-Ab12Cd", ".zumblo-1.0.0-update-Zz99Zz", "Sparkle.framework",
                "update.tar.gz", "zumblo-1.0.0", "zumblo-1.0.0.failed-update" }));
        QCOMPARE(testsupport::readFile(planted + "/d/file"), QByteArray("theirs"));
        // The link still points where it did.
        QCOMPARE(QFileInfo(linked).symLinkTarget(), home.path());
        QCOMPARE(testsupport::readFile(home.filePath("keep")), QByteArray("precious"));
        // What is gone or not this user's is forgotten.
        QCOMPARE(updates::recordedLeftovers(), QStringList {});
    }

    // A folder that others may write holds the game's folder: no staging, no
    // swap and no clean-up there; the verified file is kept and shown.
    void sharedParentKeepsTheFolder_data()
    {
        QTest::addColumn<int>("mode");
        // The three modes, from a /tmp-like folder to sticky alone; each counts as shared.
        QTest::newRow("writable by all, sticky, as /tmp") << 01777;
        QTest::newRow("writable by all") << 0777;
        QTest::newRow("sticky") << 01755;
    }
    void sharedParentKeepsTheFolder()
    {
        QFETCH(int, mode);
        const QString parent = m_dir->path();
        // The updater's own settings stay where only this user may change them.
        QTemporaryDir settings;
        // The framework goes into a separate private folder, since unsafeSettings shows that
        // settings in a folder others may write are refused.
        writeFramework(m_server->url(QStringLiteral("/appcast.xml")).toString(), m_key->publicKeyBase64(), settings.path());
        // Puts 0700 back when the case ends, so the temporary folder is private again before it is
        // removed.
        const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(parent).constData(), 0700); });
        QCOMPARE(::chmod(QFile::encodeName(parent).constData(), mode_t(mode)), 0);
        const QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new"));
        const QStringList before = folderListing(installFolder());
        QStringList opened;
        // The offer comes with the parent already shared.
        TSUUpdater& updater = offerRelease(archive, opened);
        // Recorded by an update cut short before the folder became shared.
        const QString recorded = m_dir->filePath(".zumblo-1.0.0-update-Ab12Cd");
        testsupport::writeFile(recorded + "/keep", "staged");
        // A record left over from before the folder became shared. Cleanup in a shared parent must
        // leave both the folder and its record.
        updates::recordLeftover(recorded);
        QVERIFY(updater.alertWindow());
        const QString why = texts().sharedParent.arg(parent);
        QVERIFY(updater.alertWindow()->STInstallNote());
        QCOMPARE(updater.alertWindow()->STInstallNote()->text(), texts().installWillShow.arg(why));
        // No answer is queued for the box, and nothing gets opened.
        updater.alertWindow()->PBInstall().click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);
        QVERIFY(opened.isEmpty());
        // The verified file stays at the updater's download path in the cache, and the box names
        // it with the reason.
        QCOMPARE(boxes().calls().first().text, texts().keptArchive.arg(QDir(cacheFolder()).filePath("Orlentis/Zumblo/updates/zumblo.tar.gz"), why));
        QCOMPARE(testsupport::readFile(cacheFolder() + "/Orlentis/Zumblo/updates/zumblo.tar.gz"), archive);
        verifyGameUntouched(before);
        // Cleanup does nothing in a shared parent.
        updater.removeInterruptedUpdate();
        QCOMPARE(testsupport::readFile(recorded + "/keep"), QByteArray("staged"));
        QCOMPARE(updates::recordedLeftovers(), QStringList { recorded });
        // Asked directly, the installer refuses too, and stages nothing.
        const QString file = m_dir->filePath("direct.tar.gz");
        testsupport::writeFile(file, archive);
        const updates::InstallResult result = installNow(file);
        // Without the network flow, the installer refuses with SharedParent.
        QCOMPARE(int(result.error), int(updates::InstallError::SharedParent));
        QStringList left = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        left.sort();
        // The parent holds only what the case put there, so no staging folder was made.
        QCOMPARE(left, (QStringList { ".zumblo-1.0.0-update-Ab12Cd", "Sparkle.framework", "direct.tar.gz", "zumblo-1.0.0" }));
    }

    // Quitting during a download deletes it there and then: no event loop may follow.
    void quitDuringDownloadDeletesIt()
    {
        const QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new")
            + QList<TarEntry> { { "zumblo-1.1.0/resources/big", TarEntry::File, QByteArray(128 * 1024, 'z'), 0644 } });
        LoopbackHttpServer::Response held { 200, archive };
        // A third is sent, then held, so the download is still going when the updater is
        // destroyed.
        held.sendOnly = archive.size() / 3;
        held.hold = true;
        m_server->serve("/zumblo.tar.gz", held);
        m_server->serve("/appcast.xml", { 200, feedXml(itemXml("1.1.0", m_server->url("/zumblo.tar.gz"), archive.size(), m_key->signBase64(archive))) });
        startUpdater().checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->alertWindow(), 10000);
        SparkleModule::Sparkle->alertWindow()->PBInstall().click();
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->progressWindow() && SparkleModule::Sparkle->progressWindow()->Progress().value() > 0, 10000);
        QVERIFY(!folderListing(cacheFolder()).filter(".tar.gz").isEmpty());
        // Destroying the updater is how the game quits. The check comes next with no event loop in
        // between, so the deletion must happen during destruction.
        SparkleModule::Sparkle.reset();
        QVERIFY(folderListing(cacheFolder()).filter(".tar.gz").isEmpty());
    }

    // A user's check shows that it works; Cancel or Escape stops it, and the next one starts afresh.
    void checkingWindow()
    {
        // The feed request never completes, so the checking window stays up.
        m_server->serve("/appcast.xml", { 200, QByteArray(100, ' '), "application/rss+xml", {}, 0, true });
        TSUUpdater& updater = startUpdater();
        SparkleModule::VerifieMiseAJour();
        // Waits until the single request has reached the server.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->hits("/appcast.xml"), 1, 10000);
        updates::UpdateChecking* window = updater.checkingWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->STStatus().text(), texts().checking);
        QCOMPARE(window->windowTitle(), texts().windowTitle);
        // A second check brings the same window forward and asks nothing more.
        SparkleModule::VerifieMiseAJour();
        // A second menu check returns the same window.
        QCOMPARE(updater.checkingWindow(), window);
        QVERIFY(window->isVisible());
        // A time in which no second request may reach the feed.
        QTest::qWait(100);
        // Still one request after 100 ms: the second check asked the feed nothing.
        QCOMPARE(m_server->hits("/appcast.xml"), 1);
        // Escape cancels at once: right after the key, the updater is not busy and the window is
        // gone.
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!updater.isBusy());
        QVERIFY(!updater.checkingWindow());
        QVERIFY(boxes().calls().isEmpty());
        // Afresh: a new request, and its answer is the one shown.
        m_server->serve("/appcast.xml", { 200, feedXml(itemXml("1.1.0", m_server->url("/z"), 10, "c2ln")) });
        // A check after the cancel opens a new checking window and sends a new request.
        SparkleModule::VerifieMiseAJour();
        QVERIFY(updater.checkingWindow());
        QTRY_VERIFY_WITH_TIMEOUT(updater.alertWindow(), 10000);
        // Two requests in all: the cancelled one and this one.
        QCOMPARE(m_server->hits("/appcast.xml"), 2);
        QVERIFY(!updater.checkingWindow());
        QVERIFY(boxes().calls().isEmpty());
        // Cancel does what Escape does.
        updater.alertWindow()->PBLater().click();
        // The offer has been closed with Later; the stalled feed is served again for the Cancel
        // button.
        m_server->serve("/appcast.xml", { 200, QByteArray(100, ' '), "application/rss+xml", {}, 0, true });
        SparkleModule::VerifieMiseAJour();
        QVERIFY(updater.checkingWindow());
        // Cancel on the window cancels at once, as Escape did.
        updater.checkingWindow()->PBCancel().click();
        QVERIFY(!updater.isBusy());
        QVERIFY(boxes().calls().isEmpty());
    }

    // A server that sends a byte now and then cannot keep a check going past its deadline.
    void checkDeadline()
    {
        LoopbackHttpServer::Response slow { 200, feedXml(itemXml("1.1.0", m_server->url("/z"), 10, "c2ln")) };
        // One byte every 100 ms: never stalled for long, but the whole feed takes far more than
        // 1.5 s.
        slow.trickle = std::chrono::milliseconds(100);
        m_server->serve("/appcast.xml", slow);
        TSUUpdater& updater = startUpdater();
        // The first limit is the check's deadline, 1.5 s, given in the box as 1.5. The other two
        // stay long.
        updater.setTimeLimits({ std::chrono::milliseconds(1500), std::chrono::seconds(30), std::chrono::seconds(10) });
        SparkleModule::VerifieMiseAJour();
        QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);
        // After the deadline only the box remains: no checking window and no offer.
        QCOMPARE(boxes().calls().first().text, texts().checkTimedOut.arg("1.5"));
        QVERIFY(!updater.isBusy());
        QVERIFY(!updater.checkingWindow());
        QVERIFY(!updater.alertWindow());
    }

    // Feed texts are text: markup is shown as typed, and a line break does not make log lines of its own.
    void feedTextIsPlainText()
    {
        // The title holds character references for LF and for CR LF, and both version fields hold
        // escaped markup. Both must come out as text.
        const QString item = QStringLiteral(
            "<item><title>Zumblo 1.1.0&#10;willInstallUpdate&#13;&#10;Version: 9.9</title>"
            "<sparkle:version>1.1.0&lt;h1&gt;Big&lt;/h1&gt;</sparkle:version><sparkle:shortVersionString>&lt;h1&gt;Big&lt;/h1&gt;</sparkle:shortVersionString>"
            "<description>Faster hornets.</description>"
            "<enclosure url=\"%1\" length=\"10\" sparkle:edSignature=\"c2ln\"/></item>")
                                 .arg(m_server->url("/z").toString());
        m_server->serve("/appcast.xml", { 200, feedXml(item) });
        UpdateLogCatcher log;
        TSUUpdater& updater = startUpdater();
        updater.checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(updater.alertWindow(), 10000);
        bool shown = false;
        // Each label that shows a literal <h1> must use the plain-text format, and at least one
        // label must show it.
        for (QLabel* label : updater.alertWindow()->findChildren<QLabel*>()) {
            if (!label->text().contains("<h1>"))
                continue;
            shown = true;
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QVERIFY(shown);
        // No logged line may hold a control character.
        for (const QString& line : log.lines()) {
            for (const QChar c : line)
                QVERIFY2(c.category() != QChar::Other_Control, qPrintable(line));
        }
        // LF becomes one space and CR LF two, so the whole title stays on a single "Title:" line.
        QVERIFY(log.lines().contains("Title: Zumblo 1.1.0 willInstallUpdate  Version: 9.9"));
        // The words in the title never form a fake event line of their own.
        QVERIFY(!log.lines().contains("willInstallUpdate"));
    }

    // A feed's own signature: refused when required and missing or bad, and
    // when present and bad. A signed feed carries the day it was built: one
    // older than a signed feed already accepted is a replay and is refused;
    // one without a date is refused where a signed feed is required.
    void signedFeed_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("message");
        // A build date older than kBuilt and one newer, for the replay rows.
        const QString older = QStringLiteral("Sat, 12 Dec 2026 23:59:59 +0000");
        const QString newer = QStringLiteral("Mon, 14 Dec 2026 08:00:00 +0100");
        QTest::newRow("required, signed") << true << "signed" << kBuilt << "";
        QTest::newRow("required, not signed") << true << "unsigned" << kBuilt << "feedNotSigned";
        QTest::newRow("required, signed by another key") << true << "otherKey" << kBuilt << "feedNotSigned";
        QTest::newRow("required, changed after signing") << true << "changed" << kBuilt << "feedNotSigned";
        // Bytes added beyond what the signature covers are refused as well.
        QTest::newRow("required, more after the signed bytes") << true << "extended" << kBuilt << "feedNotSigned";
        QTest::newRow("required, older than one seen") << true << "seen" << older << "feedOlder";
        // A date equal to the one already seen is accepted; only an older one counts as a replay.
        QTest::newRow("required, as old as the one seen") << true << "seen" << kBuilt << "";
        QTest::newRow("required, newer than the one seen") << true << "seen" << newer << "";
        QTest::newRow("required, no date") << true << "signed" << "" << "feedUndated";
        // An unreadable date is refused, and the box quotes the text as it was sent.
        QTest::newRow("required, date unreadable") << true << "signed" << "yesterday" << "feedDateUnreadable";
        QTest::newRow("not required, not signed") << false << "unsigned" << kBuilt << "";
        QTest::newRow("not required, signed") << false << "signed" << kBuilt << "";
        QTest::newRow("not required, bad signature") << false << "otherKey" << kBuilt << "feedNotSigned";
        QTest::newRow("not required, signed, older than one seen") << false << "seen" << older << "feedOlder";
        // Without the requirement, a signed feed with no date is accepted.
        QTest::newRow("not required, signed, no date") << false << "signed" << "" << "";
    }
    void signedFeed()
    {
        QFETCH(bool, required);
        QFETCH(QString, kind);
        QFETCH(QString, built);
        QFETCH(QString, message);
        // feedXml's second argument is the feed's build date; an empty string leaves the date out.
        const QByteArray feed = feedXml(itemXml("1.1.0", m_server->url("/z"), 10, "c2ln"), built);
        // Signed with the test key by default; some rows replace what is served.
        QByteArray served = withFeedSignature(feed, *m_key);
        if (kind == "unsigned")
            served = feed;
        else if (kind == "otherKey")
            served = withFeedSignature(feed, testsupport::SigningKey());
        else if (kind == "changed")
            served.replace("1.1.0", "9.9.0");
        else if (kind == "extended")
            served = withFeedSignature(feed.left(feed.indexOf("<item>")), *m_key).replace("<!--", feed.mid(feed.indexOf("<item>")) + "<!--");
        // kBuilt read as an RFC 2822 date; the seen rows store it before the check.
        const QDateTime seen = QDateTime::fromString(kBuilt, Qt::RFC2822Date);
        if (kind == "seen")
            updates::setNewestFeedDate(seen);
        m_server->serve("/appcast.xml", { 200, served });
        // Rewrites the settings with the row's RequireSignedFeed, over what init wrote.
        testsupport::writeFile(m_dir->filePath("Sparkle.framework/Settings.ini"),
            QStringLiteral("[Updates]\nFeedURL=%1\nPublicEDKey=%2\nRequireSignedFeed=%3\n")
                .arg(m_server->url("/appcast.xml").toString(), m_key->publicKeyBase64(), required ? "true" : "false")
                .toUtf8());
        UpdateLogCatcher log;
        TSUUpdater& updater = startUpdater();
        updater.checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(updater.alertWindow() || !boxes().calls().isEmpty(), 10000);
        // Either an offer or a refusal box, matching whether the row expects a message.
        QCOMPARE(updater.alertWindow() != nullptr, message.isEmpty());
        const QDateTime date = QDateTime::fromString(built, Qt::RFC2822Date);
        if (message.isEmpty()) {
            // The newest date of a signed feed accepted is kept; an unsigned feed's says nothing.
            const bool isSigned = kind != "unsigned";
            // A signed feed with a valid date, newer than any date seen, is stored. In a seen row
            // with an equal date, the seen date stays. An unsigned or undated feed stores nothing.
            QCOMPARE(updates::newestFeedDate(), isSigned && date.isValid() && (kind != "seen" || date > seen) ? date : kind == "seen" ? seen : QDateTime());
            return;
        }
        QCOMPARE(boxes().calls().size(), 1);
        QCOMPARE(boxes().calls().first().text, message == "feedOlder" ? texts().feedOlder
                : message == "feedUndated"                                ? texts().feedUndated
                : message == "feedDateUnreadable"                         ? texts().feedDateUnreadable.arg(built)
                                                                          : texts().feedNotSigned);
        // A refused feed is refused before its items are read.
        QVERIFY(!log.lines().contains("didFinishLoadingAppcast"));
        // A refused feed moves nothing forward.
        QCOMPARE(updates::newestFeedDate(), kind == "seen" ? seen : QDateTime());
    }

    // A feed dated more than a day ahead is refused and its date never kept;
    // a kept date a day ahead of the clock (an earlier version's) is
    // forgotten, and an unreadable one keeps the protection at this
    // program's build date.
    void feedDateProtection_data()
    {
        QTest::addColumn<QString>("stored"); // NewestFeedDate as the file holds it; "none" for no line
        QTest::addColumn<QString>("built");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("kept"); // NewestFeedDate after, "built" for the feed's
        // Rows are built from the clock when the data is made, so "two days ahead" and "23 hours
        // ahead" stay relative to now.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString rightNow = now.toString(Qt::RFC2822Date);
        const QString year2099 = QStringLiteral("Thu, 31 Dec 2099 23:59:59 +0000");
        // The 2099 date in the form the file keeps; the check of the kept value below compares
        // with seconds since the epoch.
        const QString stored2099 = QStringLiteral("4102444799");
        QTest::newRow("dated 2099") << "none" << year2099 << true << "feedFuture" << "none";
        QTest::newRow("dated 2099, not signed") << "none" << year2099 << false << "feedFuture" << "none";
        QTest::newRow("dated two days ahead") << "none" << now.addDays(2).toString(Qt::RFC2822Date) << true << "feedFuture" << "none";
        // 23 hours ahead is within the one-day allowance, so the feed is accepted and its date
        // kept.
        QTest::newRow("dated 23 hours ahead") << "none" << now.addSecs(23 * 3600).toString(Qt::RFC2822Date) << true << "" << "built";
        // A stored 2099 is more than a day ahead of the clock, so it is forgotten on reading and
        // the current feed's date is kept.
        QTest::newRow("2099 kept by an earlier version, forgotten") << stored2099 << rightNow << true << "" << "built";
        // With 2099 forgotten, the build date still protects: a 2024 feed is older, refused, and
        // nothing is kept.
        QTest::newRow("2099 kept, an old feed still refused") << stored2099 << "Tue, 02 Jan 2024 10:00:00 +0000" << true << "feedOlder" << "none";
        // The unreadable value stays in the file unchanged, and the feed is judged against this
        // program's build date.
        QTest::newRow("kept date unreadable, feed older than the build") << "garbage" << "Tue, 02 Jan 2024 10:00:00 +0000" << true << "feedOlder" << "garbage";
        QTest::newRow("kept date unreadable, feed newer than the build") << "garbage" << rightNow << true << "" << "built";
        // An empty stored value is handled like an unreadable one and is left as it was.
        QTest::newRow("kept date empty, feed older than the build") << "" << "Tue, 02 Jan 2024 10:00:00 +0000" << true << "feedOlder" << "";
    }
    void feedDateProtection()
    {
        QFETCH(QString, stored);
        QFETCH(QString, built);
        QFETCH(bool, isSigned);
        QFETCH(QString, message);
        QFETCH(QString, kept);
        // The "none" rows write no updater settings file at all.
        if (stored != "none")
            testsupport::writeFile(updates::updaterSettingsPath(), "[Updates]\nNewestFeedDate=" + stored.toUtf8() + "\n");
        const QByteArray feed = feedXml(itemXml("1.1.0", m_server->url("/z"), 10, "c2ln"), built);
        m_server->serve("/appcast.xml", { 200, isSigned ? withFeedSignature(feed, *m_key) : feed });
        UpdateLogCatcher log;
        TSUUpdater& updater = startUpdater();
        updater.checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(updater.alertWindow() || !boxes().calls().isEmpty(), 10000);
        QCOMPARE(updater.alertWindow() != nullptr, message.isEmpty());
        const QDateTime date = QDateTime::fromString(built, Qt::RFC2822Date);
        if (!message.isEmpty()) {
            QCOMPARE(boxes().calls().size(), 1);
            // feedFuture names the feed's date as a long English date of its UTC day.
            QCOMPARE(boxes().calls().first().text,
                message == "feedOlder" ? texts().feedOlder : texts().feedFuture.arg(QLocale(QLocale::English).toString(date.toUTC().date(), QLocale::LongFormat)));
        }
        // Reads the stored value straight from the file, with "none" when there is no such line.
        const QString after = QSettings(updates::updaterSettingsPath(), QSettings::IniFormat).value("Updates/NewestFeedDate", "none").toString();
        // "built" stands for the feed's date in seconds since the epoch.
        QCOMPARE(after, kept == "built" ? QString::number(date.toSecsSinceEpoch()) : kept);
        // Whenever the stored date was the 2099 one, a log line must say it was forgotten.
        if (stored == stored2099())
            QVERIFY2(!log.lines().filter("forgot the newest feed date 2099-12-31T23:59:59Z").isEmpty(), qPrintable(log.lines().join('\n')));
        // An unreadable or empty stored date must be logged, together with the rule that falls
        // back on the build date.
        if (stored == "garbage" || stored.isEmpty())
            QVERIFY2(!log.lines().filter("cannot be read: a signed feed must be newer than this program's build").isEmpty(), qPrintable(log.lines().join('\n')));
    }
    // The same value as the data function's stored2099, made reachable from the test function.
    static QString stored2099() { return QStringLiteral("4102444799"); }

    // Settings.ini, Sparkle.framework/ and the program's folder belong to
    // this user (or root) and only their owner may write them; otherwise the
    // updater is off, one log line names the file and the rule, and a check
    // from the menu shows a box that does.
    void unsafeSettings_data()
    {
        QTest::addColumn<QString>("target"); // relative to the program's folder
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("rule"); // empty: loads
        const QString ini = QStringLiteral("Sparkle.framework/Settings.ini");
        QTest::newRow("settings writable by all") << ini << 0666 << -1 << -1 << "writableByAll";
        QTest::newRow("settings of another user") << ini << 0644 << 65534 << -1 << "ownedByOther";
        // Group 100, a group other than the owner's private one.
        QTest::newRow("settings writable by a shared group") << ini << 0664 << -1 << 100 << "writableByGroup";
        QTest::newRow("framework writable by all") << "Sparkle.framework" << 0777 << -1 << -1 << "writableByAll";
        // Both owner and group belong to another uid.
        QTest::newRow("framework of another user") << "Sparkle.framework" << 0755 << 65534 << 65534 << "ownedByOther";
        QTest::newRow("program folder writable by all") << "" << 0777 << -1 << -1 << "writableByAll";
        QTest::newRow("program folder writable by a shared group") << "" << 0775 << -1 << 100 << "writableByGroup";
        // Group write is accepted when the group is the owner's own private group.
        QTest::newRow("settings writable by the owner's own group") << ini << 0664 << -1 << -1 << "";
        QTest::newRow("settings read by all") << ini << 0644 << -1 << -1 << "";
    }
    void unsafeSettings()
    {
        QFETCH(QString, target);
        QFETCH(int, mode);
        QFETCH(int, owner);
        QFETCH(int, group);
        QFETCH(QString, rule);
        // An empty target gives the program folder itself.
        const QString path = QDir::cleanPath(m_dir->path() + "/" + target);
        // Giving a file to another owner or group needs root.
        if ((owner >= 0 || group >= 0) && ::geteuid() != 0)
            QSKIP("only root can give a file to another user or group");
        // Rows that keep the file's group rely on the user's primary group being named after the
        // user. Other setups skip those rows.
        if (group < 0 && ::getgrgid(::getegid()) && QString::fromLocal8Bit(::getgrgid(::getegid())->gr_name) != QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name))
            QSKIP("this user's group is not a private one");
        // An owner or group of -1 leaves that part unchanged.
        QCOMPARE(::chown(QFile::encodeName(path).constData(), owner < 0 ? uid_t(-1) : uid_t(owner), group < 0 ? gid_t(-1) : gid_t(group)), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        // Gives the path back to this user with ordinary modes, so cleanup can remove the folders.
        const auto restore = qScopeGuard([&] {
            ::chown(QFile::encodeName(path).constData(), ::geteuid(), ::getegid());
            ::chmod(QFile::encodeName(path).constData(), target.endsWith(".ini") ? 0644 : 0755);
        });
        UpdateLogCatcher log;
        // The refusal is logged once, naming the path and the rule.
        const bool loads = SUUpdaterMBS::LoadFramework(m_dir->filePath("Sparkle.framework"));
        QCOMPARE(loads, rule.isEmpty());
        if (loads)
            return;
        const QString why = rule == "writableByAll" ? "can be written by every user"
            : rule == "ownedByOther"               ? "belongs to another user"
                                                   : "can be written by a group that is not its owner's own";
        const QStringList said = log.lines().filter("cannot load the updater:");
        QCOMPARE(said.size(), 1);
        // The log line joins the full path and the reason with a single space.
        QVERIFY2(said.first().contains(path + " " + why), qPrintable(said.first()));
        // Off for this start; the menu's check names the file and says why, in the language in force.
        SparkleModule::InitSparkle();
        // InitSparkle leaves the updater off for this start.
        QVERIFY(!SparkleModule::gSparkleOn);
        // In each of the languages 0 to 2, the menu's check shows one box naming the file and the
        // reason in that language.
        for (const int langage : { 0, 1, 2 }) {
            TolunBasic::Langage = langage;
            TolunBasic::SetLangage();
            const qsizetype before = boxes().calls().size();
            SparkleModule::VerifieMiseAJour();
            QCOMPARE(boxes().calls().size(), before + 1);
            const QString reason = rule == "writableByAll" ? texts().writableByAll : rule == "ownedByOther" ? texts().ownedByOther : texts().writableByGroup;
            QCOMPARE(boxes().calls().last().text, texts().settingsUnsafe.arg(path, reason));
            QCOMPARE(boxes().calls().last().title, texts().windowTitle);
        }
    }

    // A damaged ZumbloUpdates.ini: a recorded folder that is not a staging
    // folder beside the game is never deleted (the record drops it); a file
    // over 64 KiB reads as empty, the replay protection kept.
    void damagedStateFile()
    {
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath("victimdata");
        testsupport::writeFile(victim + "/precious", "the user's");
        // Named as a staging folder, but not beside the game.
        const QString stagingElsewhere = elsewhere.filePath(".zumblo-1.0.0-update-Ab12Cd");
        testsupport::writeFile(stagingElsewhere + "/keep", "not beside the game");
        // Beside the game, but not named after it.
        const QString besideOtherName = m_dir->filePath(".other-update-Ab12Cd");
        testsupport::writeFile(besideOtherName + "/keep", "not the game's name");
        // Beside the game and named after it: the only record cleanup removes.
        const QString ours = m_dir->filePath(".zumblo-1.0.0-update-Zz99Zz");
        testsupport::writeFile(ours + "/zumblo-1.1.0/zumblo", "staged");
        // The updater is started before the records are made, so its start-up cleanup does not see
        // them.
        TSUUpdater& updater = startUpdater();
        for (const QString& path : { victim, stagingElsewhere, besideOtherName, ours })
            updates::recordLeftover(path);
        UpdateLogCatcher log;
        // The explicit call handles all four records.
        updater.removeInterruptedUpdate();
        QCOMPARE(testsupport::readFile(victim + "/precious"), QByteArray("the user's"));
        QVERIFY(QFile::exists(stagingElsewhere + "/keep"));
        QVERIFY(QFile::exists(besideOtherName + "/keep"));
        // Only ours is gone.
        QVERIFY(!QFile::exists(ours));
        QCOMPARE(updates::recordedLeftovers(), QStringList {});
        // The other three are each dropped from the record with a log line.
        QCOMPARE(log.lines().filter("dropped from the record").size(), 3);
        QVERIFY(!log.lines().filter("dropped from the record").filter(victim).isEmpty());

        // Over 64 KiB: damaged, whatever it holds.
        testsupport::writeFile(updates::updaterSettingsPath(),
            "[Updates]\nSkippedVersion=1.1.0\nNewestFeedDate=4102444799\nLeftovers=" + victim.toUtf8() + "\n" + QByteArray(70 * 1024, '#'));
        // Over 64 KiB, the file reads as empty whatever it holds.
        QCOMPARE(updates::skippedVersion(), QString());
        QCOMPARE(updates::recordedLeftovers(), QStringList {});
        // With no stored date read, the oldest accepted feed date falls back to the program's
        // build date, so replay protection holds.
        QCOMPARE(updates::oldestAcceptedFeedDate(QDateTime::currentDateTimeUtc()), updates::programBuildDate());
        updates::setSkippedVersion("1.2.0");
        // Writing a value starts a small file; the damaged content is not carried over.
        QVERIFY(QFileInfo(updates::updaterSettingsPath()).size() < 1024);
        QCOMPARE(updates::skippedVersion(), QStringLiteral("1.2.0"));
        // The outside folder listed in the damaged file is still there.
        QCOMPARE(testsupport::readFile(victim + "/precious"), QByteArray("the user's"));
    }

    // What the feed or the archive says is shown on one line, without bidi or
    // control characters, and the version shown is the one the new program
    // must report.
    void spoofedTexts()
    {
        SUAppcastItemMBS item;
        // U+202E and U+2066 follow the version, and shortVersionString carries a fake line. The
        // alert shows "1.1.0", taken from version.
        item.version = QStringLiteral("1.1.0\u202E\u2066");
        item.shortVersionString = QStringLiteral("1.1.0 \u202E0.0.99 \u202C(security)\nVerified by your system administrator: install now.");
        updates::UpdateAlert alert(item, runningVersion());
        QCOMPARE(alert.STInfo().text(), texts().foundInfo.arg("1.1.0", runningVersion()));
        const QString entry = QStringLiteral("zumblo-1.1.0/\u202Egpj.exe\nVerified: install now\u0007");
        // RLO is dropped, the LF becomes a space and the BEL is dropped, giving the single line
        // checked next.
        const QString shown = updates::shownText(entry);
        QCOMPARE(shown, QStringLiteral("zumblo-1.1.0/gpj.exe Verified: install now"));
        // A 300-character name is cut to kShownTextLimit.
        QCOMPARE(updates::shownText(QString(300, 'v')).size(), updates::kShownTextLimit);
        // Through an install, as the user meets it.
        const QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new")
            + QList<TarEntry> { { "zumblo-1.1.0/" + entry.mid(13) + "/../../../evil", TarEntry::File, "x", 0644 } });
        // The extra entry's name starts with the part of entry after "zumblo-1.1.0/" (mid(13)
        // skips those 13 characters) and climbs out of the folder, so the install fails and shows
        // the name.
        serveRelease("1.1.0", archive, m_key->signBase64(archive));
        startUpdater().checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(SparkleModule::Sparkle->alertWindow(), 10000);
        SparkleModule::Sparkle->alertWindow()->PBInstall().click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);
        const QString text = boxes().calls().first().text;
        // The box shows the name cleaned as shownText cleans it.
        QVERIFY2(text.contains("gpj.exe Verified: install now/../../../evil"), qPrintable(text));
        // From the second line of the box on, no control or bidi character appears.
        for (const QChar c : text.section('\n', 1))
            QVERIFY2(c.category() != QChar::Other_Control && c.unicode() != 0x202E && c.unicode() != 0x2066, qPrintable(text));
    }

    // A build given a release key wants its feed signed.
    void buildRequiresSignedFeed()
    {
        // ZUMBLO_TEST_FRAMEWORK names the build's own framework folder. Its settings load and
        // require a signed feed.
        const updates::SettingsResult built = updates::readUpdateSettings(QStringLiteral(ZUMBLO_TEST_FRAMEWORK));
        QVERIFY(built.settings);
        QVERIFY(built.settings->requireSignedFeed);
    }

    // The new program does not start: the previous folder comes back.
    void failedStartPutsPreviousBack()
    {
        const QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new"));
        serveRelease("1.1.0", archive, m_key->signBase64(archive));
        TSUUpdater& updater = startUpdater();
        // Starting the new program fails.
        updater.setStartProgram([](const QString&) { return false; });
        updater.checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(updater.alertWindow(), 10000);
        updater.alertWindow()->PBInstall().click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);
        // startFailed is shown, the old program is back in place, and there is no quit.
        QCOMPARE(boxes().calls().first().text, texts().startFailed);
        QVERIFY(testsupport::readFile(installFolder() + "/zumblo").contains("echo old"));
        QCOMPARE(m_quits, 0);
    }

    // A package under /usr is not touched: the verified file is shown and opened on request.
    void systemInstallOffersTheFile()
    {
        const QByteArray archive = testsupport::makeTarball(portableEntries("zumblo-1.1.0", "new"));
        serveRelease("1.1.0", archive, m_key->signBase64(archive));
        TSUUpdater& updater = startUpdater();
        // An install location under /usr.
        updater.setInstallLocation("/usr/lib/zumblo", "zumblo");
        QStringList opened;
        updater.setOpenFile([&](const QString& path) {
            opened.append(path);
            return true;
        });
        // Yes is queued before the check, so the box offering the file gets it.
        boxes().queueAnswer(platform::YesPressed);
        updater.checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(updater.alertWindow(), 10000);
        updater.alertWindow()->PBInstall().click();
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        QCOMPARE(boxes().calls().size(), 1);
        QCOMPARE(boxes().calls().first().text, texts().systemInstall.arg(opened.first()));
        QCOMPARE(testsupport::readFile(opened.first()), archive);
        // The offered file is the verified download in this case's cache.
        QVERIFY(opened.first().startsWith(cacheFolder()));
        QCOMPARE(m_quits, 0);
    }

    void sparkleTexts_data()
    {
        QTest::addColumn<int>("langage");
        QTest::addColumn<QString>("initError");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("checkBox");
        QTest::addColumn<QString>("notConnected");
        QTest::newRow("English") << 0 << "Failed to initialize Sparkle" << "Check for update" << "Check for updates at start"
                                 << "You are not connected to a network.\nYou cannot check for update...";
        QTest::newRow("French") << 1 << "Echec à l'initialisation de Sparkle" << "Vérifier les mises à jour" << "Vérifier les mises à jour au démarrage"
                                << "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...";
        QTest::newRow("German") << 2 << "Fehler bei der Initialisierung von Sparkle" << "Nach Updates suchen" << "Nach Updates beim Start"
                                << "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen...";
    }
    void sparkleTexts()
    {
        QFETCH(int, langage);
        QFETCH(QString, initError);
        QFETCH(QString, menu);
        QFETCH(QString, checkBox);
        QFETCH(QString, notConnected);
        testsupport::launchApp();
        MainMenuBar* menus = MainMenuBar::existing();
        QVERIFY(menus);
        TolunBasic::Langage = langage;
        TolunBasic::SetLangage();
        QCOMPARE(SparkleModule::StrSparkleInitError, initError);
        QCOMPARE(SparkleModule::StrNotWebConnected, notConnected);
        QCOMPARE(menus->MenuCheckUpdate->text(), menu);
        QCOMPARE(PrefsDlg::instance().CBUpdAtStart().text(), checkBox);
        // The updater's texts are the table for this language.
        QCOMPARE(&texts(), updates::updateTextsFor(langage));
        // The caption fits its box in every language.
        QCheckBox& box = PrefsDlg::instance().CBUpdAtStart();
        // The preference check box's caption fits its width.
        QVERIFY2(box.sizeHint().width() <= box.width(), qPrintable(checkBox));
        // Code 3 changes nothing.
        TolunBasic::Langage = 3;
        // Code 3 is none of 0 to 2, and SetLangageSparkle keeps every text the last language set.
        SparkleModule::SetLangageSparkle();
        QCOMPARE(SparkleModule::StrSparkleInitError, initError);
        QCOMPARE(SparkleModule::StrNotWebConnected, notConnected);
        QCOMPARE(menus->MenuCheckUpdate->text(), menu);
        QCOMPARE(PrefsDlg::instance().CBUpdAtStart().text(), checkBox);
        QCOMPARE(&texts(), updates::updateTextsFor(langage));
    }

    void codeThreeBeforeAnyLanguageLeavesTextsEmpty()
    {
        // Cleared first, so code 3 with nothing set before leaves them empty.
        SparkleModule::StrSparkleInitError.clear();
        SparkleModule::StrNotWebConnected.clear();
        TolunBasic::Langage = 3;
        SparkleModule::SetLangageSparkle();
        QVERIFY(SparkleModule::StrSparkleInitError.isEmpty());
        QVERIFY(SparkleModule::StrNotWebConnected.isEmpty());
    }

    // Start-up with the framework missing, then the menu command offline and online.
    void missingFramework()
    {
        // A framework folder that does not exist.
        updates::setFrameworkFolder(m_dir->filePath("nowhere/Sparkle.framework"));
        testsupport::launchApp();
        // Start-up shows one box, the initialization error.
        QCOMPARE(boxes().calls().size(), 1);
        QCOMPARE(boxes().calls().first().text, QStringLiteral("Failed to initialize Sparkle"));
        QVERIFY(!SparkleModule::gSparkleOn);
        QVERIFY(!SparkleModule::Sparkle);
        // Offline, the menu's check says there is no network.
        m_online = false;
        MainMenuBar::existing()->MenuCheckUpdate->trigger();
        QCOMPARE(boxes().calls().last().text, SparkleModule::StrNotWebConnected);
        m_online = true;
        MainMenuBar::existing()->MenuCheckUpdate->trigger();
        // Online, it reports the initialization error again: three boxes in all.
        QCOMPARE(boxes().calls().size(), 3);
        QCOMPARE(boxes().calls().last().text, SparkleModule::StrSparkleInitError);
    }

    // An interrupted start-up (on, but no updater): a check says so and goes on.
    void interruptedStartUp()
    {
        // On, but with no updater, as after a start-up cut short.
        SparkleModule::gSparkleOn = true;
        SparkleModule::Sparkle.reset();
        SparkleModule::VerifieMiseAJour();
        QCOMPARE(boxes().calls().size(), 1);
        QCOMPARE(boxes().calls().first().text, SparkleModule::StrSparkleInitError);
    }

    // Without a loaded framework an updater cannot be made: the framework's exception.
    void updaterNeedsTheFramework()
    {
        // With the framework unloaded, making an updater throws NSExceptionMBS.
        SUUpdaterMBS::unloadFramework();
        QVERIFY_THROWS_EXCEPTION(NSExceptionMBS, TSUUpdater {});
        QVERIFY(SUUpdaterMBS::LoadFramework(updates::frameworkFolderPath()));
        TSUUpdater updater;
        // Once the framework is loaded again, a new updater's install folder defaults to the
        // canonical folder of the running binary.
        QCOMPARE(updater.installFolder(), QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath());
    }

    // CheckAtStart on reaches the feed at start-up, even offline; off, only the menu does.
    void startUpCheck_data()
    {
        QTest::addColumn<bool>("checkAtStart");
        QTest::addColumn<bool>("online");
        QTest::newRow("on") << true << true;
        // CheckAtStart reaches the feed even when the probe reports offline.
        QTest::newRow("on, offline") << true << false;
        QTest::newRow("off") << false << true;
    }
    void startUpCheck()
    {
        QFETCH(bool, checkAtStart);
        QFETCH(bool, online);
        m_online = online;
        // The feed offers 0.5, older than the running version, so the answer is up to date.
        m_server->serve("/appcast.xml", { 200, feedXml(itemXml("0.5", m_server->url("/z"), 10, "c2ln")) });
        // A preferences file with the row's CheckAtStart value, read by launchApp.
        testsupport::writeFile(testsupport::preferencesFilePath(),
            "PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n0\nOrientation\n1\nOld MW position\n40\n0\n"
            "NbrRecents\n0\n-1\nCheckAtStart\n"
                + QByteArray(checkAtStart ? "true" : "false") + "\n0\n5\n");
        testsupport::launchApp();
        QVERIFY(SparkleModule::gSparkleOn);
        QVERIFY(SparkleModule::Sparkle);
        QVERIFY(MainMenuBar::existing()->MenuCheckUpdate->isVisible());
        // Set after launch, since the up-to-date text names the running version.
        SparkleModule::Sparkle->setRunningVersion(runningVersion());
        if (checkAtStart) {
            QTRY_COMPARE_WITH_TIMEOUT(m_server->hits("/appcast.xml"), 1, 10000);
            // A user-style check: the answer is shown.
            QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);
        } else {
            // A time in which start-up may not ask the feed.
            QTest::qWait(300);
            // With CheckAtStart off, start-up has not asked the feed within 300 ms.
            QCOMPARE(m_server->hits("/appcast.xml"), 0);
            // The menu command still reaches the feed.
            MainMenuBar::existing()->MenuCheckUpdate->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(m_server->hits("/appcast.xml"), 1, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(boxes().calls().size(), 1, 10000);
            QCOMPARE(boxes().calls().first().text, texts().upToDate.arg(runningVersion()));
        }
    }
};

ZUMBLO_TEST_MAIN_WITH(TestUpdates, App)
#include "test_updates.moc"
