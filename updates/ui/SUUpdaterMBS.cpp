/*
 * Drives one update at a time through its states, from Idle through Checking, Offering,
 * Downloading and Installing. LoadFramework reads the settings into a process-wide slot that the
 * constructor requires. startCheck fetches the feed, and onFeed checks its signature and date and
 * picks the best item. offer shows the alert, startDownload and onDownloaded fetch and verify the
 * file, and install either replaces the folder in place or offers the file to open. Every path
 * ends in finish or fail, which return to Idle and drop the windows, the downloader and the
 * install. Callbacks carry a check id and a shared alive flag, so late results of an abandoned
 * check or a destroyed updater are ignored.
 */
#include "updates/ui/SUUpdaterMBS.h"

#include "platform/MessageBox.h"
#include "platform/TestHook.h"
#include "updates/core/AppcastParser.h"
#include "updates/core/ArchiveInstaller.h"
#include "updates/core/FeedSignature.h"
#include "updates/core/FolderSwap.h"
#include "updates/core/LeftoverRecord.h"
#include "updates/core/NSExceptionMBS.h"
#include "updates/core/PortableInstall.h"
#include "updates/core/SafeFetch.h"
#include "updates/core/SafeRemove.h"
#include "updates/core/ShownText.h"
#include "updates/core/SignatureVerifier.h"
#include "updates/core/SkippedVersion.h"
#include "updates/ui/UpdateAlert.h"
#include "updates/ui/UpdateChecking.h"
#include "updates/core/UpdateDownloader.h"
#include "updates/core/UpdateLog.h"
#include "updates/ui/UpdateProgress.h"
#include "updates/ui/UpdateTexts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace {

// Process-wide: set by LoadFramework, copied by each new updater's constructor and cleared by
// unloadFramework.
std::optional<updates::UpdateSettings>& loadedSettings()
{
    static std::optional<updates::UpdateSettings> settings;
    return settings;
}

// Why LoadFramework refused settings that another user could change.
std::optional<updates::UnsafeSetting>& loadRefusal()
{
    static std::optional<updates::UnsafeSetting> refusal;
    return refusal;
}

// Far above any release; a feed announcing more is not believed.
constexpr qint64 kMaxDownload = 1024LL * 1024 * 1024;
// Updater boxes carry what servers and archives sent: never markup.
constexpr int kCautionIcon = platform::CautionIcon + platform::PlainTextOnly;
constexpr int kNoteBox = platform::NoteIcon + platform::PlainTextOnly;
// A download is written under this suffix until it has been verified.
const QString kPartSuffix = QStringLiteral(".part");

bool startDetached(const QString& executable)
{
    // The new program starts with no arguments, in its own folder, and detached from this process.
    return QProcess::startDetached(executable, {}, QFileInfo(executable).absolutePath());
}

void quitApplication()
{
    QCoreApplication::quit();
}

bool openWithDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString seconds(std::chrono::milliseconds duration)
{
    // Formats the time as seconds in the updater's locale; for example, 1500 ms reads as 1.5, or
    // 1,5 where the language writes a decimal comma.
    return QLocale(updates::updaterTexts().numbers).toString(duration.count() / 1000.0);
}

// The file name the feed gives, kept to harmless characters.
QString downloadName(const QUrl& url)
{
    QString name = QFileInfo(url.path()).fileName();
    for (QChar& c : name) {
        // Every character other than a letter, a digit, '.', '-' and '_' becomes '_', so no '/' or
        // space survives. For example, "my app v2.tar.gz" becomes "my_app_v2.tar.gz".
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    // An empty or hidden name gets the fixed prefix, so ".tar" becomes the prefix followed by
    // ".tar" and never a hidden file.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("zumblo-update"));
    return name;
}

QString installErrorText(const updates::InstallResult& result, const QString& folder)
{
    using updates::InstallError;
    using updates::shownText;
    const updates::UpdateTexts& t = updates::updaterTexts();
    // Gives the texts for errors the user is told about. WrongVersion gets its own message in
    // onInstalled, and the remaining cases yield an empty text.
    switch (result.error) {
    case InstallError::CannotWrite:
        return t.cannotWrite.arg(QDir::toNativeSeparators(folder));
    case InstallError::DiskFull:
        return t.diskFull;
    case InstallError::NotAnArchive:
        return t.notAnArchive;
    case InstallError::UnsafeEntry:
        return t.unsafeEntry.arg(shownText(result.detail));
    case InstallError::Damaged:
        return t.damagedArchive.arg(shownText(result.detail));
    case InstallError::TooLarge:
        return t.tooLarge;
    case InstallError::NotOneFolder:
        return t.notOneFolder;
    case InstallError::NoExecutable:
        return t.noExecutable;
    case InstallError::SwapFailed:
        return t.swapFailed.arg(result.detail);
    case InstallError::SharedParent:
        return t.sharedParent.arg(QDir::toNativeSeparators(result.detail));
    case InstallError::WrongVersion:
    case InstallError::NotOwned:
    case InstallError::Cancelled:
    case InstallError::None:
        break;
    }
    return {};
}

// A feed's date as the user's language writes a day.
QString feedDay(const QDateTime& date)
{
    // The date is converted to UTC before formatting, so the day shown matches the ISO date
    // written to the log.
    return QLocale(updates::updaterTexts().numbers).toString(date.toUTC().date(), QLocale::LongFormat);
}

QString minutes(std::chrono::milliseconds duration)
{
    // For example, a deadline of 90 000 ms is shown as 1.5 minutes.
    return QLocale(updates::updaterTexts().numbers).toString(duration.count() / 60000.0);
}

// The reason a fetch failed, as the user reads it.
QString fetchErrorText(const updates::FetchResult& result, std::chrono::milliseconds stallLimit, const QString& otherwise)
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    // Only the two errors with their own wording replace `otherwise`; every other error keeps it.
    switch (result.error) {
    case updates::FetchError::UnsafeRedirect:
        return t.unsafeRedirect.arg(updates::shownText(result.detail));
    case updates::FetchError::Stalled:
        return t.stalled.arg(seconds(stallLimit));
    default:
        return otherwise;
    }
}

} // namespace

std::chrono::milliseconds SUUpdaterMBS::downloadDeadline(const TimeLimits& limits, qint64 length)
{
    // For example, a 12 345 678-byte file gives 123 hundreds of kB, since the division truncates.
    // The deadline is then the base plus 123 times the per-100 kB time, and never less than the
    // minimum. A negative length counts as 0.
    const qint64 hundredsOfKB = std::max<qint64>(0, length) / 100'000;
    const std::chrono::milliseconds scaled = limits.downloadBase + limits.downloadPer100kB * hundredsOfKB;
    return std::max(limits.downloadMinimum, scaled);
}

bool SUUpdaterMBS::LoadFramework(const QString& folder)
{
    const updates::SettingsResult result = updates::readUpdateSettings(folder);
    // The refusal is replaced on every load, so a later load that is not refused for ownership
    // clears it.
    loadRefusal() = result.unsafe;
    if (!result.settings) {
        qCWarning(lcUpdates).noquote() << "cannot load the updater:" << result.error;
        // A failed load also forgets earlier settings, so no new updater can be constructed until
        // a load succeeds.
        loadedSettings().reset();
        return false;
    }
    loadedSettings() = result.settings;
    return true;
}

bool SUUpdaterMBS::showLoadRefusal()
{
    // False when the last load had no ownership refusal, including a load that failed for another
    // reason.
    if (!loadRefusal())
        return false;
    const updates::UpdateTexts& t = updates::updaterTexts();
    const updates::OwnerRule rule = loadRefusal()->rule;
    // Any rule other than the first two reads as group-writable. Kept cannot reach here, since
    // readUpdateSettings sets unsafe only for a rule that failed.
    const QString why = rule == updates::OwnerRule::OwnedByOther ? t.ownedByOther
        : rule == updates::OwnerRule::WritableByAll             ? t.writableByAll
                                                                : t.writableByGroup;
    platform::msgBox(t.settingsUnsafe.arg(QDir::toNativeSeparators(loadRefusal()->path), why),
        kCautionIcon, t.windowTitle);
    return true;
}

bool SUUpdaterMBS::frameworkLoaded()
{
    return loadedSettings().has_value();
}

void SUUpdaterMBS::setStartProgram(std::function<bool(const QString& executable)> start)
{
    platform::replaceHook(m_startProgram, std::move(start), std::function<bool(const QString&)>(startDetached));
}

void SUUpdaterMBS::setQuit(std::function<void()> quit)
{
    platform::replaceHook(m_quit, std::move(quit), std::function<void()>(quitApplication));
}

void SUUpdaterMBS::setOpenFile(std::function<bool(const QString& path)> open)
{
    platform::replaceHook(m_openFile, std::move(open), std::function<bool(const QString&)>(openWithDesktop));
}

void SUUpdaterMBS::unloadFramework()
{
    // Existing updaters are not affected; each keeps its own copy in m_settings.
    loadedSettings().reset();
    loadRefusal().reset();
}

SUUpdaterMBS::SUUpdaterMBS()
    : m_runningVersion(QCoreApplication::applicationVersion())
    , m_startProgram(startDetached)
    , m_quit(quitApplication)
    , m_openFile(openWithDesktop)
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    // Throws rather than running without a feed address or key.
    if (!loadedSettings())
        throw NSExceptionMBS(QStringLiteral("The update framework is not loaded."));
    // The settings are copied, so a later load or unload leaves this updater unchanged.
    m_settings = *loadedSettings();
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &SUUpdaterMBS::checkTimedOut);
    // The resolved executable decides the folder an install replaces and the program name started
    // afterwards.
    const QFileInfo executable(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    setInstallLocation(executable.absolutePath(), executable.fileName());
}

SUUpdaterMBS::~SUUpdaterMBS()
{
    *m_alive = false;
    // At once, not later: a quit may leave no event loop to delete it.
    if (m_downloader)
        m_downloader->discard();
    // Quitting while the new program is asked its version: it is killed, the
    // folder stays as it was, and the file goes with the install.
    if (m_install) {
        m_install->discard();
        QFile::remove(m_installFile);
        delete m_install.release();
    }
}

QString SUUpdaterMBS::downloadFolder() const
{
    // The per-user cache location with an "updates" subfolder; the downloader creates any missing
    // folders of it with mode 0700.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates");
}

void SUUpdaterMBS::removeInterruptedUpdate()
{
    // Runs only while idle, so the file of a running download or install is never removed.
    if (m_state != State::Idle)
        return;
    // A system install is the packages' business; nothing of ours stands beside it.
    if (!isSystemInstall())
        updates::removeUpdateLeftovers(m_installFolder);
    // Verified files stay (the user was shown them); half downloads go.
    const QFileInfoList parts = QDir(downloadFolder()).entryInfoList({ QStringLiteral("*") + kPartSuffix }, QDir::Files | QDir::Hidden);
    // Only *.part files are removed, hidden ones included; the verified files without the suffix
    // stay.
    for (const QFileInfo& part : parts)
        QFile::remove(part.absoluteFilePath());
}

void SUUpdaterMBS::setInstallLocation(const QString& folder, const QString& executableName)
{
    m_installFolder = folder;
    m_executableName = executableName;
}

void SUUpdaterMBS::checkForUpdates()
{
    startCheck(true);
}

void SUUpdaterMBS::checkForUpdateInformation()
{
    startCheck(false);
}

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
            if (m_state == State::Checking && !m_userAsked) {
                // A silent check becomes the user's.
                m_userAsked = true;
                showChecking();
            }
            // The window brought forward is chosen in order: the alert, then the progress window,
            // then the checking window. A window that is not visible is not raised.
            QWidget* shown = m_alert ? static_cast<QWidget*>(m_alert.get())
                : m_progress         ? static_cast<QWidget*>(m_progress.get())
                                     : m_checking.get();
            if (shown && shown->isVisible()) {
                shown->raise();
                shown->activateWindow();
            }
        }
        // Every other request while busy is dropped without starting anything.
        return;
    }
    m_state = State::Checking;
    m_userAsked = userAsked;
    // Each check gets a new id, and the callback compares it. A reply to a check that was already
    // cancelled or timed out is therefore ignored even if the fetch still reports.
    const quint64 id = ++m_checkId;
    if (userAsked)
        showChecking();
    // The check deadline bounds the whole feed fetch, alongside the fetch's own stall limit
    // between data.
    m_deadline.start(m_limits.checkDeadline);
    qCInfo(lcUpdates).noquote() << "reading the feed" << updates::oneLogLine(m_settings.feedUrl.toString());
    m_feedReply = updates::fetchLimited(*m_network, m_settings.feedUrl, updates::kFeedLimit, m_limits.stallLimit,
        [this, alive = m_alive, id](const updates::FetchResult& result) {
            if (*alive && id == m_checkId)
                onFeed(result);
        });
}

void SUUpdaterMBS::showChecking()
{
    // A new checking window replaces any earlier one, and its cancel button ends the check through
    // cancelCheck.
    m_checking.reset(new updates::UpdateChecking);
    connect(m_checking.get(), &updates::UpdateChecking::cancelled, this, &SUUpdaterMBS::cancelCheck);
    m_checking->show();
    m_checking->raise();
    m_checking->activateWindow();
}

void SUUpdaterMBS::cancelCheck()
{
    if (m_state != State::Checking)
        return;
    qCInfo(lcUpdates) << "check cancelled";
    // Whatever still arrives belongs to no check; the next one starts afresh.
    ++m_checkId;
    if (m_feedReply)
        updates::cancelFetch(*m_feedReply);
    // finish returns to Idle without a message box, unlike the timeout path.
    finish();
}

void SUUpdaterMBS::checkTimedOut()
{
    if (m_state != State::Checking)
        return;
    ++m_checkId;
    if (m_feedReply)
        updates::cancelFetch(*m_feedReply);
    // Goes through fail, so the user sees the timeout only when they asked for the check.
    fail(updates::updaterTexts().checkTimedOut.arg(seconds(m_limits.checkDeadline)), QStringLiteral("check over its deadline"));
}

void SUUpdaterMBS::onFeed(const updates::FetchResult& result)
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    m_deadline.stop();
    // The deadline and the checking window end here whatever the outcome below.
    m_checking.reset();
    if (result.error == updates::FetchError::TooLarge)
        return fail(t.feedTooLarge, QStringLiteral("feed over the size limit"));
    if (result.error == updates::FetchError::UnsafeRedirect)
        return fail(fetchErrorText(result, m_limits.stallLimit, {}), QStringLiteral("feed redirected to a less safe address: ") + result.detail);
    if (result.error == updates::FetchError::Stalled)
        return fail(fetchErrorText(result, m_limits.stallLimit, {}), QStringLiteral("feed stalled"));
    if (result.error != updates::FetchError::None)
        return fail(t.unreachable, QStringLiteral("feed unreachable: ") + result.detail);
    const updates::FeedSignature signature = updates::checkFeedSignature(result.data, m_settings.publicKey);
    // A bad signature is always refused; an absent one is refused only when the settings require a
    // signed feed.
    if (signature == updates::FeedSignature::Bad || (signature == updates::FeedSignature::Absent && m_settings.requireSignedFeed))
        return fail(t.feedNotSigned, signature == updates::FeedSignature::Bad ? QStringLiteral("feed signature does not verify") : QStringLiteral("feed is not signed"));
    const updates::AppcastResult parsed = updates::parseAppcast(result.data, m_settings.feedUrl);
    if (!parsed.appcast)
        return fail(t.notAFeed, QStringLiteral("not an appcast: ") + parsed.error);
    // A publisher's clock or a typo far ahead would otherwise refuse every later feed.
    const QDateTime built = parsed.appcast->lastBuildDate;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // For example, with the clock at noon, a feed built 23 hours ahead passes and one built 25
    // hours ahead is refused as dated in the future.
    if (built.isValid() && now.secsTo(built) > updates::kFeedDateSlackSeconds)
        return fail(t.feedFuture.arg(feedDay(built)), QStringLiteral("feed dated %1, in the future: refused").arg(built.toUTC().toString(Qt::ISODate)));
    if (signature == updates::FeedSignature::Good) {
        // A signature has no date of its own: the feed's, inside the signed bytes, ties it to a time.
        if (!built.isValid() && m_settings.requireSignedFeed) {
            const QString written = parsed.appcast->lastBuildDateText;
            // An empty text means the feed had no lastBuildDate. Otherwise the date was present
            // but unreadable, and its text is passed through shownText with kMaxVersionLength.
            if (written.isEmpty())
                return fail(t.feedUndated, QStringLiteral("signed feed without a lastBuildDate"));
            return fail(t.feedDateUnreadable.arg(updates::shownText(written, updates::kMaxVersionLength)),
                QStringLiteral("signed feed with an unreadable lastBuildDate: ") + written);
        }
        const QDateTime oldest = updates::oldestAcceptedFeedDate(now);
        // A signed feed built before the oldest accepted date is refused as a replay, but only
        // when both dates are known.
        if (built.isValid() && oldest.isValid() && built < oldest)
            return fail(t.feedOlder, QStringLiteral("signed feed built %1, before %2 already seen")
                                         .arg(built.toUTC().toString(Qt::ISODate), oldest.toUTC().toString(Qt::ISODate)));
        const QDateTime seen = updates::newestFeedDate();
        // The record only moves forward: an equal or older date leaves it unchanged.
        if (built.isValid() && (!seen.isValid() || built > seen))
            updates::setNewestFeedDate(built);
    }

    // didFinishLoadingAppcast and the other notification methods do nothing in this class.
    didFinishLoadingAppcast(*parsed.appcast);
    // The skipped version is read afresh for each check, so a skip chosen earlier takes effect at
    // the next one.
    const std::optional<SUAppcastItemMBS> best = updates::bestUpdate(*parsed.appcast, m_runningVersion, updates::skippedVersion());
    if (!best) {
        updaterDidNotFindUpdate();
        const bool tell = m_userAsked;
        // finish runs before the box, so the updater is already Idle while the up-to-date message
        // is shown.
        finish();
        if (tell)
            platform::msgBox(t.upToDate.arg(m_runningVersion), kNoteBox, t.windowTitle);
        return;
    }
    // Never offer what could not be verified.
    if (best->edSignature.isEmpty())
        return fail(t.noSignature, QStringLiteral("version %1 has no Ed25519 signature").arg(best->version));
    didFindValidUpdate(*best);
    // A silent check only reports the item through didFindValidUpdate and then ends; nothing is
    // shown.
    if (!m_userAsked) {
        finish();
        return;
    }
    offer(*best);
}

SUUpdaterMBS::InstallPlan SUUpdaterMBS::planInstall() const
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    // A system install never replaces its folder; the plan then carries only the text for the
    // system's packages.
    if (isSystemInstall())
        return { false, true, t.systemPackages };
    const QFileInfo folder(m_installFolder);
    const QString shown = QDir::toNativeSeparators(m_installFolder);
    // /opt and the like: read-only without being the system's packages.
    if (!folder.isDir() || !folder.isWritable() || !QFileInfo(folder.absolutePath()).isWritable())
        return { false, false, t.cannotWrite.arg(shown) };
    // /tmp and the like: another user could swap what is staged there.
    if (updates::isSharedFolder(folder.absolutePath()))
        return { false, false, t.sharedParent.arg(QDir::toNativeSeparators(folder.absolutePath())) };
    // An entry in the folder that is not the user's means the file is offered to open instead,
    // with that entry's name shown.
    const QString foreign = updates::firstForeignEntry(m_installFolder, m_executableName);
    if (!foreign.isEmpty())
        return { false, false, t.folderNotOwned.arg(shown, updates::shownText(foreign)) };
    return { true, false, {} };
}

void SUUpdaterMBS::offer(const SUAppcastItemMBS& item)
{
    m_item = item;
    m_state = State::Offering;
    // The plan is made before the alert, so the user learns beforehand when the file will only be
    // kept and shown, not installed.
    m_plan = planInstall();
    const QString note = m_plan.replaceFolder ? QString() : updates::updaterTexts().installWillShow.arg(m_plan.why);
    m_alert.reset(new updates::UpdateAlert(item, m_runningVersion, note));
    connect(m_alert.get(), &updates::UpdateAlert::chosen, this, [this](updates::UpdateAlert::Choice choice) {
        // The alert goes first whatever the choice. Install keeps the update going, while Skip and
        // Later end it through finish.
        m_alert.reset();
        switch (choice) {
        case updates::UpdateAlert::Choice::Install:
            startDownload();
            return;
        case updates::UpdateAlert::Choice::Skip:
            updates::setSkippedVersion(m_item.version);
            qCInfo(lcUpdates).noquote() << "skipping version" << updates::oneLogLine(m_item.version);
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
    // The download goes to name.part in the cache folder and loses the suffix only after
    // verification.
    const QString path = QDir(downloadFolder()).filePath(downloadName(m_item.fileURL) + kPartSuffix);
    const updates::UpdateTexts& t = updates::updaterTexts();
    const QString address = updates::shownText(m_item.fileURL.toString());
    // The file's address must meet the same rule as the feed's: https, or http to this computer.
    if (!updates::isSafeFeedUrl(m_item.fileURL))
        return fail(t.unsafeAddress.arg(address), QStringLiteral("unsafe address for the file: ") + m_item.fileURL.toString());
    // The length bounds what the downloader accepts, so an unknown, zero or negative length, or
    // one over 1 GiB, refuses before anything is fetched.
    if (m_item.contentLength <= 0 || m_item.contentLength > kMaxDownload)
        return fail(t.downloadFailed.arg(address), QStringLiteral("no usable length for the file"));

    m_progress.reset(new updates::UpdateProgress);
    m_progress->showDownloading();
    m_downloader.reset(new updates::UpdateDownloader(*m_network));
    connect(m_downloader.get(), &updates::UpdateDownloader::progress, m_progress.get(), &updates::UpdateProgress::setReceived);
    connect(m_downloader.get(), &updates::UpdateDownloader::finished, this, &SUUpdaterMBS::onDownloaded);
    // If start then fails, fail reaches finish, which drops this progress window and downloader
    // again.
    connect(m_progress.get(), &updates::UpdateProgress::cancelled, this, &SUUpdaterMBS::cancelUpdate);
    // A server that trickles a byte now and then is no reason to wait forever.
    if (!m_downloader->start(m_item.fileURL, path, m_item.contentLength, m_limits.stallLimit, downloadDeadline(m_limits, m_item.contentLength)))
        return fail(t.downloadFailed.arg(QDir::toNativeSeparators(path)), QStringLiteral("cannot write ") + path);
    qCInfo(lcUpdates).noquote() << "downloading" << updates::oneLogLine(m_item.fileURL.toString()) << "to" << path;
    m_progress->show();
}

void SUUpdaterMBS::onDownloaded(const updates::FetchResult& result)
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    // Read first, while the downloader still exists; every failing branch reaches finish, which
    // destroys it.
    const QString part = m_downloader->path();
    // A cancel ends quietly; the downloader has already removed its file.
    if (result.error == updates::FetchError::Cancelled) {
        qCInfo(lcUpdates) << "download cancelled";
        finish();
        return;
    }
    if (result.error == updates::FetchError::TooLarge)
        return fail(t.wrongLength, QStringLiteral("download longer than the feed says"));
    if (result.error == updates::FetchError::Deadline) {
        const std::chrono::milliseconds deadline = downloadDeadline(m_limits, m_item.contentLength);
        // The deadline is computed again from the same limits and length, so the message matches
        // what the download ran with.
        return fail(t.downloadDeadline.arg(minutes(deadline)), QStringLiteral("download still running after %1 s").arg(deadline.count() / 1000.0));
    }
    if (result.error != updates::FetchError::None)
        return fail(fetchErrorText(result, m_limits.stallLimit, t.downloadFailed.arg(updates::shownText(result.detail))), QStringLiteral("download failed: ") + result.detail);

    m_progress->showVerifying();
    // Verified and later unpacked through the descriptor it was written by.
    const std::shared_ptr<QFile> verified = m_downloader->file();
    // The check reads the descriptor the bytes were written through, not the path, so the bytes
    // checked are the bytes written.
    const updates::Verdict verdict = updates::verifyUpdateFile(verified->handle(), m_item.contentLength, m_item.edSignature, m_settings.publicKey);
    if (verdict != updates::Verdict::Good) {
        // Nothing unverified stays on disk.
        QFile::remove(part);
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
    const QString file = part.chopped(kPartSuffix.size());
    // An earlier verified file of the same name is removed first, because QFile::rename does not
    // overwrite an existing file.
    QFile::remove(file);
    if (!QFile::rename(part, file)) {
        // If the rename fails, the verified .part file goes too.
        QFile::remove(part);
        return fail(t.downloadFailed.arg(QDir::toNativeSeparators(file)), QStringLiteral("cannot rename ") + part);
    }
    qCInfo(lcUpdates).noquote() << "verified" << file;
    willInstallUpdate(m_item);
    // The open QFile goes along, so the install unpacks the same verified bytes.
    install(file, verified);
}

bool SUUpdaterMBS::isSystemInstall() const
{
    // Any folder under /usr/ counts as the system packages'.
    return m_installFolder.startsWith(QLatin1String("/usr/"));
}

void SUUpdaterMBS::install(const QString& file, const std::shared_ptr<QFile>& verified)
{
    m_state = State::Installing;
    // The folder may have changed during the download: decided again.
    const InstallPlan plan = planInstall();
    // Either the folder is replaced in place, or the verified file is kept and offered to open.
    if (plan.replaceFolder)
        installPortable(file, verified);
    else
        offerToOpen(file, plan);
}

void SUUpdaterMBS::offerToOpen(const QString& file, const InstallPlan& plan)
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    m_progress.reset();
    const QString shown = QDir::toNativeSeparators(file);
    qCInfo(lcUpdates).noquote() << "kept the verified file" << file << "and left the folder:" << updates::oneLogLine(plan.why);
    const QString text = plan.systemInstall ? t.systemInstall.arg(shown) : t.keptArchive.arg(shown, plan.why);
    // Yes opens the file with the desktop's handler. A failure there is only logged, and No simply
    // ends the update.
    const int answer = platform::msgBox(text, platform::YesNoButtons + kNoteBox, t.windowTitle);
    if (answer == platform::YesPressed && !m_openFile(file))
        qCWarning(lcUpdates).noquote() << "no handler opened" << file;
    finish();
}

void SUUpdaterMBS::installPortable(const QString& file, const std::shared_ptr<QFile>& verified)
{
    m_progress->showInstalling();
    // Remembered so that a cancel or the destructor can remove the file while the install runs.
    m_installFile = file;
    m_install.reset(new updates::PortableInstall(verified, m_installFolder, m_executableName, m_item.version));
    connect(m_install.get(), &updates::PortableInstall::finished, this,
        [this, file](const updates::InstallResult& result) { onInstalled(file, result); });
    m_install->start(m_limits.versionCheck);
}

void SUUpdaterMBS::onInstalled(const QString& file, const updates::InstallResult& result)
{
    const updates::UpdateTexts& t = updates::updaterTexts();
    m_install.reset();
    m_installFile.clear();
    // For these three errors the plan is made again. If it now refuses a replacement, the verified
    // file is kept and offered rather than removed.
    if (result.error == updates::InstallError::NotOwned || result.error == updates::InstallError::CannotWrite
        || result.error == updates::InstallError::SharedParent) {
        // Something of the user's appeared meanwhile: the file is theirs to use.
        const InstallPlan plan = planInstall();
        if (!plan.replaceFolder)
            return offerToOpen(file, plan);
    }
    // Otherwise the file goes, including on success, where the folder already holds the new
    // version.
    QFile::remove(file);
    if (result.error == updates::InstallError::WrongVersion)
        return fail(t.installFailed.arg(t.wrongVersion.arg(updates::shownText(m_item.version), updates::shownText(result.detail))),
            QStringLiteral("refused: the release reports version ") + updates::oneLogLine(result.detail));
    if (result.error != updates::InstallError::None)
        return fail(t.installFailed.arg(installErrorText(result, m_installFolder)), QStringLiteral("install failed: ") + result.detail);

    const QString executable = QDir(m_installFolder).filePath(m_executableName);
    // If the new program cannot start, the previous folder is put back and the recorded leftovers
    // are removed before the failure is reported.
    if (!m_startProgram(executable)) {
        updates::rollBackInstall(m_installFolder, result.previousFolder);
        updates::removeRecordedLeftover(result.leftovers);
        return fail(t.startFailed, QStringLiteral("cannot start ") + executable);
    }
    qCInfo(lcUpdates).noquote() << "installed version" << updates::oneLogLine(m_item.version) << "and started" << executable;
    // finish runs before the quit, so no window, downloader or install is left when the
    // application quits.
    updates::removeRecordedLeftover(result.leftovers);
    finish();
    m_quit();
}

void SUUpdaterMBS::cancelUpdate()
{
    // During a download, cancel only aborts; onDownloaded then reaches finish through the
    // Cancelled result.
    if (m_state == State::Downloading && m_downloader) {
        m_downloader->cancel();
        return;
    }
    // In any other state, or with no install running, the progress window's cancel does nothing.
    if (m_state != State::Installing || !m_install)
        return;
    // The new program is killed; neither it nor the file stays.
    m_install->discard();
    QFile::remove(m_installFile);
    qCInfo(lcUpdates) << "install cancelled";
    finish();
}

void SUUpdaterMBS::fail(const QString& message, const QString& logLine)
{
    qCWarning(lcUpdates).noquote() << updates::oneLogLine(logLine);
    // Read before finish: only a check the user asked for shows a box, while a silent one is only
    // logged.
    const bool tell = m_userAsked;
    finish();
    if (tell)
        platform::msgBox(message, kCautionIcon, updates::updaterTexts().windowTitle);
}

void SUUpdaterMBS::finish()
{
    m_state = State::Idle;
    m_deadline.stop();
    // Only the pointer to the feed reply is dropped here; a late callback is filtered by its check
    // id.
    m_feedReply.clear();
    m_checking.reset();
    m_alert.reset();
    m_progress.reset();
    // Destroying the downloader discards a running download together with its file.
    m_downloader.reset();
    // Deleted later: its program must not outlive it meanwhile.
    if (m_install)
        m_install->discard();
    m_install.reset();
    m_installFile.clear();
}
