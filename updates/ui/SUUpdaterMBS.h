#pragma once

#include "updates/core/SUAppcastMBS.h"
#include "updates/core/UpdateSettings.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

namespace updates {
class UpdateAlert;
class UpdateChecking;
class UpdateDownloader;
class PortableInstall;
struct InstallResult;
class UpdateProgress;
enum class Verdict;
struct FetchResult;
}

// The updater: reads the feed, offers a newer version, downloads it, checks
// its length and signature and installs it. Subclasses hear its events.
class SUUpdaterMBS : public QObject {
    Q_OBJECT
public:
    // Reads the folder's Settings.ini; true when it holds a usable feed
    // address and release key. Every updater made afterwards uses them.
    static bool LoadFramework(const QString& folder);
    static bool frameworkLoaded();
    // Forgets what LoadFramework read.
    static void unloadFramework();
    // When LoadFramework refused settings that another user could change:
    // shows which file and why, and returns true; else false.
    static bool showLoadRefusal();

    // An updater for this program. Throws NSExceptionMBS when no framework is loaded.
    SUUpdaterMBS();
    ~SUUpdaterMBS() override;

    // The user's check: the checking window, then the update window, "up to
    // date" or the error. Asked again while one runs, it brings its window forward.
    void checkForUpdates();
    // A check without windows: only the events.
    void checkForUpdateInformation();

    // Events, in the order they come.
    virtual void didFinishLoadingAppcast(const SUAppcastMBS& appcast);
    virtual void didFindValidUpdate(const SUAppcastItemMBS& item);
    virtual void updaterDidNotFindUpdate();
    virtual void willInstallUpdate(const SUAppcastItemMBS& item);

    // Where this program lives and what it runs as; the install replaces that
    // folder. Defaults to the real executable (links resolved).
    void setInstallLocation(const QString& folder, const QString& executableName);
    QString installFolder() const { return m_installFolder; }
    // The version compared with the feed's; defaults to the application's.
    void setRunningVersion(const QString& version) { m_runningVersion = version; }
    QString runningVersion() const { return m_runningVersion; }

    // How the new program is started and this one ends (an install done);
    // the defaults start a detached process and quit the application. An
    // empty function restores the default, here and below.
    void setStartProgram(std::function<bool(const QString& executable)> start);
    void setQuit(std::function<void()> quit);
    // How a verified file is handed to the desktop (system installs).
    void setOpenFile(std::function<bool(const QString& path)> open);

    // How long a check may take in all, how long a transfer may receive
    // nothing, how long the new program may take to tell its version, and
    // how long a download may take: the longer of downloadMinimum and
    // downloadBase plus downloadPer100kB for each 100 kB the feed announces.
    struct TimeLimits {
        std::chrono::milliseconds checkDeadline { 60'000 };
        std::chrono::milliseconds stallLimit { 30'000 };
        std::chrono::milliseconds versionCheck { 10'000 };
        std::chrono::milliseconds downloadMinimum { 10 * 60'000 };
        std::chrono::milliseconds downloadBase { 5 * 60'000 };
        std::chrono::milliseconds downloadPer100kB { 1'000 };
    };
    void setTimeLimits(const TimeLimits& limits) { m_limits = limits; }
    // The deadline of a download of `length` bytes.
    static std::chrono::milliseconds downloadDeadline(const TimeLimits& limits, qint64 length);

    // Removes what an interrupted update left: the staging folders (with the
    // new or previous copy) it recorded, and half downloads.
    void removeInterruptedUpdate();

    bool isBusy() const { return m_state != State::Idle; }
    // The windows on show, for whoever drives them.
    updates::UpdateAlert* alertWindow() const { return m_alert.get(); }
    updates::UpdateProgress* progressWindow() const { return m_progress.get(); }
    updates::UpdateChecking* checkingWindow() const { return m_checking.get(); }

private:
    enum class State { Idle, Checking, Offering, Downloading, Installing };

    // What Install will do, decided before the download.
    struct InstallPlan {
        bool replaceFolder = false;
        bool systemInstall = false;
        // Why the folder stays as it is.
        QString why;
    };

    void startCheck(bool userAsked);
    void showChecking();
    void cancelCheck();
    void checkTimedOut();
    InstallPlan planInstall() const;
    QString downloadFolder() const;
    void onFeed(const updates::FetchResult& result);
    void offer(const SUAppcastItemMBS& item);
    void startDownload();
    void onDownloaded(const updates::FetchResult& result);
    void install(const QString& file, const std::shared_ptr<QFile>& verified);
    void installPortable(const QString& file, const std::shared_ptr<QFile>& verified);
    void onInstalled(const QString& file, const updates::InstallResult& result);
    // The progress window's Cancel: the download, or the install until the
    // new program has told its version.
    void cancelUpdate();
    void offerToOpen(const QString& file, const InstallPlan& plan);
    // Ends a check or an update; tells the user when they asked.
    void fail(const QString& message, const QString& logLine);
    void finish();
    bool isSystemInstall() const;

    updates::UpdateSettings m_settings;
    QString m_installFolder;
    QString m_executableName;
    QString m_runningVersion;
    std::function<bool(const QString&)> m_startProgram;
    std::function<void()> m_quit;
    std::function<bool(const QString&)> m_openFile;

    State m_state = State::Idle;
    bool m_userAsked = false;
    TimeLimits m_limits;
    // Tells a late answer of a cancelled or timed-out check from the current one.
    quint64 m_checkId = 0;
    QPointer<QNetworkReply> m_feedReply;
    QTimer m_deadline;
    SUAppcastItemMBS m_item;
    InstallPlan m_plan;
    std::unique_ptr<QNetworkAccessManager> m_network;
    // Windows go with deleteLater: they may be inside their own signal. Hidden
    // at once, so that a quit that follows does not ask them to close.
    struct DeleteLater {
        void operator()(QObject* object) const
        {
            if (object->isWidgetType())
                static_cast<QWidget*>(object)->hide();
            object->deleteLater();
        }
    };
    std::unique_ptr<updates::UpdateAlert, DeleteLater> m_alert;
    std::unique_ptr<updates::UpdateProgress, DeleteLater> m_progress;
    std::unique_ptr<updates::UpdateChecking, DeleteLater> m_checking;
    std::unique_ptr<updates::UpdateDownloader, DeleteLater> m_downloader;
    std::unique_ptr<updates::PortableInstall, DeleteLater> m_install;
    // The verified file being installed.
    QString m_installFile;
    // Tells a late network answer that this updater has gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
