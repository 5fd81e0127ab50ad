/*
 * Drives one update at a time through the states Idle, Checking, Offering, Downloading and
 * Installing. startCheck fetches the feed, and onFeed picks the best item and refuses one without
 * a signature. offer shows that item, and startDownload and onDownloaded fetch and verify the
 * file. install then either hands the file to the desktop for a system install, or replaces the
 * portable folder, starts the new program and quits. Each step that ends the update calls finish,
 * directly or through fail. Settings come from the process-wide copy that LoadFramework fills and
 * the constructor requires.
 */
#include "updates/SUUpdaterMBS.h"

#include "platform/MessageBox.h"
#include "updates/AppcastParser.h"
#include "updates/ArchiveInstaller.h"
#include "updates/NSExceptionMBS.h"
#include "updates/SafeFetch.h"
#include "updates/SignatureVerifier.h"
#include "updates/SkippedVersion.h"
#include "updates/UpdateAlert.h"
#include "updates/UpdateDownloader.h"
#include "updates/UpdateLog.h"
#include "updates/UpdateProgress.h"
#include "updates/UpdateTexts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace {

// Shared by all updaters; LoadFramework sets or clears it and the constructor copies it.
std::optional<updates::UpdateSettings>& loadedSettings()
{
    static std::optional<updates::UpdateSettings> settings;
    return settings;
}

constexpr int kNoteIcon = 64;
// Far above any release; a feed announcing more is not believed.
constexpr qint64 kMaxDownload = 1024LL * 1024 * 1024;
constexpr int kCautionIcon = platform::CautionIcon;

// The file name the feed gives, kept to harmless characters.
QString downloadName(const QUrl& url)
{
    // Only the last path segment is kept, and every other character becomes "_": a path "/dl/game
    // 1.3.tar.xz" gives "game_1.3.tar.xz".
    QString name = QFileInfo(url.path()).fileName();
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    // An empty name, or one starting with a dot such as ".." or ".hidden", gets a fixed prefix so
    // that it names an ordinary file in the cache folder.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("zumblo-update"));
    return name;
}

// Maps an install error to its user text; only CannotWrite uses the folder, and errors without a
// case here give an empty string.
QString installErrorText(const updates::InstallResult& result, const QString& folder)
{
    using updates::InstallError;
    const updates::UpdateTexts& t = updates::updaterTexts();
    switch (result.error) {
    case InstallError::CannotWrite:
        return t.cannotWrite.arg(QDir::toNativeSeparators(folder));
    case InstallError::NotAnArchive:
        return t.notAnArchive;
    case InstallError::UnsafeEntry:
        return t.unsafeEntry.arg(result.detail);
    case InstallError::NotOneFolder:
        return t.notOneFolder;
    case InstallError::NoExecutable:
        return t.noExecutable;
    case InstallError::SwapFailed:
        return t.swapFailed.arg(result.detail);
    case InstallError::None:
        break;
    }
    return {};
}

} // namespace

bool SUUpdaterMBS::LoadFramework(const QString& folder)
{
    const updates::SettingsResult result = updates::readUpdateSettings(folder);
    // A failed load also forgets earlier settings, so frameworkLoaded turns false and a new
    // updater throws.
    if (!result.settings) {
        qCWarning(lcUpdates).noquote() << "cannot load the updater:" << result.error;
        loadedSettings().reset();
        return false;
    }
    loadedSettings() = result.settings;
    return true;
}

bool SUUpdaterMBS::frameworkLoaded()
{
    return loadedSettings().has_value();
}

void SUUpdaterMBS::unloadFramework()
{
    loadedSettings().reset();
}

// The start, quit and open actions are held as callables. By default the new program starts
// detached in its own folder, the application quits, and a file opens with the desktop's handler.
SUUpdaterMBS::SUUpdaterMBS()
    : m_runningVersion(QCoreApplication::applicationVersion())
    , m_startProgram([](const QString& executable) {
        return QProcess::startDetached(executable, {}, QFileInfo(executable).absolutePath());
    })
    , m_quit([] { QCoreApplication::quit(); })
    , m_openFile([](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    if (!loadedSettings())
        throw NSExceptionMBS(QStringLiteral("The update framework is not loaded."));
    m_settings = *loadedSettings();
    // The canonical path resolves links, so the install folder is the real folder of the
    // executable, not the folder of a link to it.
    const QFileInfo executable(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    setInstallLocation(executable.absolutePath(), executable.fileName());
}

// Clearing the shared flag makes a feed answer that arrives after destruction do nothing, instead
// of calling into a destroyed object.
SUUpdaterMBS::~SUUpdaterMBS()
{
    *m_alive = false;
}

void SUUpdaterMBS::setInstallLocation(const QString& folder, const QString& executableName)
{
    m_installFolder = folder;
    m_executableName = executableName;
}

// A user-asked check reports its outcome in dialogs and may offer the update;
// checkForUpdateInformation runs silently and only reaches the hooks.
void SUUpdaterMBS::checkForUpdates()
{
    startCheck(true);
}

void SUUpdaterMBS::checkForUpdateInformation()
{
    startCheck(false);
}

// Hooks called by onFeed and onDownloaded at each step; here they do nothing.
void SUUpdaterMBS::didFinishLoadingAppcast(const SUAppcastMBS&)
{
}

void SUUpdaterMBS::didFindValidUpdate(const SUAppcastItemMBS&)
{
}

void SUUpdaterMBS::updaterDidNotFindUpdate()
{
}

void SUUpdaterMBS::willInstallUpdate(const SUAppcastItemMBS&)
{
}

void SUUpdaterMBS::startCheck(bool userAsked)
{
    if (m_state != State::Idle) {
        // One update at a time: bring forward what is on show.
        if (userAsked) {
            // The alert comes first; the progress window is considered only when no alert exists.
            QWidget* shown = m_alert ? static_cast<QWidget*>(m_alert.get()) : m_progress.get();
            if (shown && shown->isVisible()) {
                shown->raise();
                shown->activateWindow();
            }
        }
        return;
    }
    m_state = State::Checking;
    m_userAsked = userAsked;
    qCInfo(lcUpdates).noquote() << "reading the feed" << m_settings.feedUrl.toString();
    // The callback holds its own copy of m_alive, so it can test the flag even when this updater
    // is gone.
    updates::fetchLimited(*m_network, m_settings.feedUrl, updates::kFeedLimit,
        [this, alive = m_alive](const updates::FetchResult& result) {
            if (*alive)
                onFeed(result);
        });
}

void SUUpdaterMBS::onFeed(const updates::FetchResult& result)
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    if (result.error == updates::FetchError::TooLarge)
        return fail(t.feedTooLarge, QStringLiteral("feed over the size limit"));
    if (result.error == updates::FetchError::UnsafeRedirect)
        return fail(t.unreachable, QStringLiteral("feed redirected to a less safe address"));
    if (result.error != updates::FetchError::None)
        return fail(t.unreachable, QStringLiteral("feed unreachable: ") + result.detail);
    const updates::AppcastResult parsed = updates::parseAppcast(result.data, m_settings.feedUrl);
    if (!parsed.appcast)
        return fail(t.notAFeed, QStringLiteral("not an appcast: ") + parsed.error);

    didFinishLoadingAppcast(*parsed.appcast);
    const std::optional<SUAppcastItemMBS> best = updates::bestUpdate(*parsed.appcast, m_runningVersion, updates::skippedVersion());
    if (!best) {
        updaterDidNotFindUpdate();
        if (m_userAsked)
            platform::MsgBox(t.upToDate.arg(m_runningVersion), kNoteIcon, t.windowTitle);
        finish();
        return;
    }
    // Never offer what could not be verified.
    if (best->edSignature.isEmpty())
        return fail(t.noSignature, QStringLiteral("version %1 has no Ed25519 signature").arg(best->version));
    didFindValidUpdate(*best);
    // A silent check stops after the hooks; nothing is offered or downloaded.
    if (!m_userAsked) {
        finish();
        return;
    }
    offer(*best);
}

void SUUpdaterMBS::offer(const SUAppcastItemMBS& item)
{
    m_item = item;
    m_state = State::Offering;
    m_alert.reset(new updates::UpdateAlert(item, m_runningVersion));
    connect(m_alert.get(), &updates::UpdateAlert::chosen, this, [this](updates::UpdateAlert::Choice choice) {
        m_alert.reset();
        switch (choice) {
        case updates::UpdateAlert::Choice::Install:
            // Install hands the state on to the download instead of finishing.
            startDownload();
            return;
        case updates::UpdateAlert::Choice::Skip:
            // Stored so that later checks pass it to bestUpdate as the skipped version.
            updates::setSkippedVersion(m_item.version);
            qCInfo(lcUpdates).noquote() << "skipping version" << m_item.version;
            break;
        case updates::UpdateAlert::Choice::Later:
            break;
        }
        finish();
    });
    m_alert->show();
    m_alert->raise();
    m_alert->activateWindow();
}

void SUUpdaterMBS::startDownload()
{
    m_state = State::Downloading;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates");
    const QString path = QDir(cache).filePath(downloadName(m_item.fileURL));
    const updates::UpdateTexts& t = updates::updaterTexts();
    // Checked before any window opens: the address must pass isSafeFeedUrl, and the announced
    // length must be above 0 and at most 1 GiB.
    if (!updates::isSafeFeedUrl(m_item.fileURL) || m_item.contentLength <= 0 || m_item.contentLength > kMaxDownload)
        return fail(t.downloadFailed.arg(m_item.fileURL.toString()), QStringLiteral("unsafe address or no length for the file"));

    m_progress.reset(new updates::UpdateProgress);
    m_progress->showDownloading();
    m_downloader.reset(new updates::UpdateDownloader(*m_network));
    connect(m_downloader.get(), &updates::UpdateDownloader::progress, m_progress.get(), &updates::UpdateProgress::setReceived);
    connect(m_downloader.get(), &updates::UpdateDownloader::finished, this, &SUUpdaterMBS::onDownloaded);
    // Cancelling in the progress window cancels the download, whose finished signal then arrives
    // as Cancelled and ends in finish.
    connect(m_progress.get(), &updates::UpdateProgress::cancelled, m_downloader.get(), &updates::UpdateDownloader::cancel);
    if (!m_downloader->start(m_item.fileURL, path, m_item.contentLength))
        return fail(t.downloadFailed.arg(QDir::toNativeSeparators(path)), QStringLiteral("cannot write ") + path);
    qCInfo(lcUpdates).noquote() << "downloading" << m_item.fileURL.toString() << "to" << path;
    m_progress->show();
}

void SUUpdaterMBS::onDownloaded(const updates::FetchResult& result)
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    const QString file = m_downloader->path();
    if (result.error == updates::FetchError::Cancelled) {
        qCInfo(lcUpdates) << "download cancelled";
        finish();
        return;
    }
    if (result.error == updates::FetchError::TooLarge)
        return fail(t.wrongLength, QStringLiteral("download longer than the feed says"));
    if (result.error != updates::FetchError::None)
        return fail(t.downloadFailed.arg(result.detail), QStringLiteral("download failed: ") + result.detail);

    m_progress->showVerifying();
    const updates::Verdict verdict = updates::verifyUpdateFile(file, m_item.contentLength, m_item.edSignature, m_settings.publicKey);
    if (verdict != updates::Verdict::Good) {
        // Nothing unverified stays on disk.
        QFile::remove(file);
        // Unreadable files get the wrong-length text. BadSignature leaves the switch for the
        // bad-signature message below, and Good cannot reach this switch.
        switch (verdict) {
        case updates::Verdict::NoSignature:
            return fail(t.noSignature, QStringLiteral("refused: no signature"));
        case updates::Verdict::WrongLength:
            return fail(t.wrongLength, QStringLiteral("refused: wrong length"));
        case updates::Verdict::Unreadable:
            return fail(t.wrongLength, QStringLiteral("refused: file unreadable"));
        case updates::Verdict::BadSignature:
        case updates::Verdict::Good:
            break;
        }
        return fail(t.badSignature, QStringLiteral("refused: bad signature"));
    }
    qCInfo(lcUpdates).noquote() << "verified" << file;
    willInstallUpdate(m_item);
    install(file);
}

bool SUUpdaterMBS::isSystemInstall() const
{
    // Only the prefix decides: "/usr/lib/game" counts as a system install, while "/opt/game" or a
    // home folder counts as portable.
    return m_installFolder.startsWith(QLatin1String("/usr/"));
}

void SUUpdaterMBS::install(const QString& file)
{
    m_state = State::Installing;
    if (isSystemInstall())
        offerToOpen(file);
    else
        installPortable(file);
}

void SUUpdaterMBS::offerToOpen(const QString& file)
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    m_progress.reset();
    // A system install is not replaced here: the user may open the file with the desktop's
    // handler, and the file stays in the cache.
    const int answer = platform::MsgBox(t.systemInstall.arg(QDir::toNativeSeparators(file)), platform::YesNoButtons + kNoteIcon, t.windowTitle);
    if (answer == platform::YesPressed && !m_openFile(file))
        qCWarning(lcUpdates).noquote() << "no handler opened" << file;
    finish();
}

void SUUpdaterMBS::installPortable(const QString& file)
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    m_progress->showInstalling();
    const updates::InstallResult result = updates::installPortableFolder(file, m_installFolder, m_executableName);
    // The archive is removed whether or not the install worked.
    QFile::remove(file);
    if (result.error != updates::InstallError::None)
        return fail(t.installFailed.arg(installErrorText(result, m_installFolder)), QStringLiteral("install failed: ") + result.detail);

    const QString executable = QDir(m_installFolder).filePath(m_executableName);
    // When the new program cannot start, the previous folder is put back before the failure is
    // reported.
    if (!m_startProgram(executable)) {
        updates::rollBackInstall(m_installFolder, result.previousFolder);
        return fail(t.startFailed, QStringLiteral("cannot start ") + executable);
    }
    qCInfo(lcUpdates).noquote() << "installed version" << m_item.version << "and started" << executable;
    // The previous folder is removed only once the new program has started, so a failed start can
    // still roll back to it.
    QDir(result.previousFolder).removeRecursively();
    finish();
    // Quits only after finish has released the windows and the downloader.
    m_quit();
}

void SUUpdaterMBS::fail(const QString& message, const QString& logLine)
{
    qCWarning(lcUpdates).noquote() << logLine;
    // The failure is always logged but shown only to a user who asked; the state is reset before
    // the message box, so the progress window is already closed while the box shows.
    const bool tell = m_userAsked;
    finish();
    if (tell)
        platform::MsgBox(message, kCautionIcon, updates::updaterTexts().windowTitle);
}

void SUUpdaterMBS::finish()
{
    // Resetting destroys the alert and progress windows and the downloader; the install folder and
    // settings stay.
    m_state = State::Idle;
    m_alert.reset();
    m_progress.reset();
    m_downloader.reset();
}
