#include "shell/App.h"

#include "about/AboutDlg.h"
#include "about/AppTitle.h"
#include "about/Version.h"
#include "game/GamepadKeys.h"
#include "game/MW.h"
#include "game/MainMenuBar.h"
#include "game/Media.h"
#include "game/TolunBug.h"
#include "game/WHelp.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "platform/FileItem.h"
#include "platform/GuardedConnect.h"
#include "platform/MessageBox.h"
#include "platform/ModalShow.h"
#include "platform/PixelMemory.h"
#include "platform/ScreenImage.h"
#include "preferences/Preferences.h"
#include "preferences/PrefsRanges.h"
#include "recents/ModMenuRecents05112012.h"
#include "shell/DesktopIdentity.h"
#include "shell/SplashScreen.h"
#include "shell/StartupWork.h"
#include "shell/WindowPlacement.h"
#include "updates/ui/SparkleModule.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr double kScaleLength = 500.0;

} // namespace

App::App(int& argc, char** argv)
    : platform::Application(argc, argv)
{
    StartupWork::withApplication();
    setApplicationName(QStringLiteral("Zumblo"));
    setOrganizationName(QStringLiteral("Orlentis"));
    // What the updater compares with the feed's versions.
    setApplicationVersion(QString::fromLatin1(Version::kNumber));
    // The desktop groups the windows under the game's entry and shows its icon.
    setDesktopFileName(QString::fromLatin1(DesktopIdentity::kAppId));
    setUnhandledExceptionHandler([this](const std::exception& error) { Event_UnhandledException(error); });
    connectModules();
}

void App::connectModules()
{
    // The modules' texts first: they are set before any window refreshes its own.
    connect(&TolunBasic::languageSwitch(), &TolunBasic::LanguageSwitch::switched, this, [] {
        SparkleModule::SetLangageSparkle();
        ModMenuRecents05112012::SetLangageRecent();
        TolunBug::LangageBug();
    });
    ModMenuRecents05112012::ListChanged = [this] { WritePreferences(); };
    ModMenuRecents05112012::OpenRecent = [this](const platform::FileItem& file) { ReadThisFile(file); };
    SparkleModule::QuitForUpdate = [this] { DoClose(); };
    SparkleModule::RefreshNetwork = [this] { GetNetworkInterface(); };
    AboutDlg::LocalAddress = [this] { return IPAdress; };
}

void App::connectMainWindow()
{
    MW& mw = MW::instance();
    mainWindowTies().setMainWindow(&mw);
    connect(&mw, &MW::gameStarted, this, [this] { SomeThingHasChanged = true; });
    connect(&mw, &MW::closeAsked, this, [this] { DoClose(); });
}

App* App::instance()
{
    return dynamic_cast<App*>(QCoreApplication::instance());
}

void App::Launch()
{
    // The pictures decode on other threads while the windows are built.
    StartupWork::beforeWindows();
    // The main window is the default window: made (and opened) now, with its menu bar.
    platform::runGuarded([] { MW::instance(); });
    // Even when the window's open failed: its close and its menus, Quit
    // among them, still work.
    if (MW::exists())
        connectMainWindow();
    bindMenuCommands();
    // In place before any window shows.
    if (windowIcon().isNull())
        setWindowIcon(DesktopIdentity::windowIcon());
    if (MW::exists()) {
        // Placed before it shows, so that its first frame has the size it
        // keeps: shown first, it could paint at its initial size and grow a
        // moment later, when Event_Open places it (and now finds it in place).
        // Not where the place depends on the frame of the shown window.
        WindowBarHeight = kWindowBarHeight;
        if (!shell::placementNeedsShownWindow())
            platform::runGuarded([this] { placeMainWindow(); });
        MW::instance().show();
        // Its first paint fills the whole backing store: mapped now, at once.
        platform::prefaultBackingStore(MW::instance());
        StartupWork::afterFirstPaint(MW::instance().Cnvs());
    }
    QTimer::singleShot(0, this, [this] { platform::runGuarded([this] { Event_Open(); }); });
}

void App::bindMenuCommands()
{
    MainMenuBar* menus = MainMenuBar::existing();
    if (!menus)
        return;
    platform::bind(menus->AidePreferences, &QAction::triggered, [this] { _AidePreferences_Action(); });
    platform::bind(menus->AideHelp, &QAction::triggered, [this] { _AideHelp_Action(); });
    platform::bind(menus->AideApropos, &QAction::triggered, [this] { _AideApropos_Action(); });
    platform::bind(menus->FilePrtOptions, &QAction::triggered, [this] { _FilePrtOptions_Action(); });
    platform::bind(menus->MenuOpen, &QAction::triggered, [this] { _MenuOpen_Action(); });
    platform::bind(menus->MenuShowHideTools, &QAction::triggered, [this] { _MenuShowHideTools_Action(); });
    platform::bind(menus->MenuCheckUpdate, &QAction::triggered, [this] { _MenuCheckUpdate_Action(); });
    // The quit item starts the application's quit, which ends in DoClose.
    platform::bind(menus->FileQuit, &QAction::triggered, [this] { Event_CancelClose(); });
}

void App::Event_Open()
{
    const QString title = about::applicationTitle(about::currentVersionText());
    PrefVersion = Preferences::kVersion;
    MainMenuBar* menus = MainMenuBar::existing();
    if (menus)
        menus->MenuTools->menuAction()->setVisible(false);
    SetBgkPicture(Media::require(Media::ADog(), "ADog"), SplashScreen::instance());
    ModMenuRecents05112012::InitRecents(ModMenuRecents05112012::MenuRecentIndex);

    WindowBarHeight = kWindowBarHeight;
    MW& mw = MW::instance();
    placeMainWindow();
    const QRect placed = mw.windowRect();
    TolunBasic::MWTop = placed.top();
    TolunBasic::MWLeft = placed.left();
    TolunBasic::MWWidth = placed.width();
    TolunBasic::MWHeight = placed.height();

    locatePreferences();

    SetLongueur(PrefsRanges::kDefaultLength);
    Unit = 0;
    Orientation = PrefsRanges::kPortrait;

    // Switched before the file is read, so that its errors speak the
    // system's language; switched again below for the file's own.
    TolunBasic::Langage = AutoLangModule::GetAutomaticLangage();
    TolunBasic::SetLangage();

    SparkleModule::CheckAtStart = false;
    TolunBug::MaxVx = TolunBug::kDefaultMaxVx;

    ReadPreferences();
    SetLongueur(Longueur);

    ModMenuRecents05112012::SetRecentsMenus();
    TolunBasic::SetLangage();

    mw.ResetExplosion();

    SplashScreen& splash = SplashScreen::instance();
    splash.STSplash().setText(TolunBasic::StrWelcome + QLatin1Char('\n') + title + QStringLiteral(" !"));
    splash.STInfos().setText(TolunBasic::StrToStart);
    splash.show();
    splash.raise();
    splash.TimerSplash().setOn(true);

    // Nothing shows the page before the page set-up or the preferences: the
    // print system loads then, not here.
    // Buys about 10 ms of start-up and 3 MB of memory.
    m_pendingPage.readLater([this] {
        DefaultPrinter();
        SetVirtualPaper();
    });
    GetNetworkInterface();

    mw.setWindowTitle(title);
    SomeThingHasChanged = false;
    if (menus)
        menus->MenuShowHideTools->setVisible(false);
    SparkleModule::InitSparkle();

    mw.TimerFrelon().setOn(false);
    mw.TimerBee().setOn(mw.TimerFrelon().isOn());
    mw.TimerHelp().setOn(true);

    TolunBug::NombreDeParties = 0;
    TolunBug::NombreDeFrelonsAbbatus = 0;
    TolunBug::NombreDeTirs = 0;

    GamepadKeys::startLater();
}

void App::placeMainWindow()
{
    MW& mw = MW::instance();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        mw.setWindowRect(shell::mainWindowRectFor(mw, screen->availableGeometry(), WindowBarHeight));
}

void App::locatePreferences()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QDir folder(config + QStringLiteral("/Orlentis"));
    // A folder that cannot be made shows up as the file's error when it is read.
    QDir().mkpath(folder.absolutePath());
    PrefFile = folder.filePath(QStringLiteral("MacPrefsZumblo.txt"));
}

void App::SetLongueur(double length)
{
    Longueur = length;
    Scale = Longueur / kScaleLength;
}

QRect App::mainWindowRect() const
{
    if (MW::exists())
        return MW::instance().windowRect();
    return QRect(TolunBasic::MWLeft, TolunBasic::MWTop, TolunBasic::MWWidth, TolunBasic::MWHeight);
}

bool App::Event_CancelClose()
{
    return DoClose();
}

bool App::Event_UnhandledException(const std::exception& error)
{
    // platform::Application has logged it already.
    // Before the first language switch the table is still empty.
    const QString text = TolunBasic::StrVeryBadError.isEmpty() ? QString::fromUtf8(error.what()) : TolunBasic::StrVeryBadError;
    platform::msgBox(text, 0, applicationName());
    return true;
}

bool App::_AidePreferences_Action()
{
    DoPrefs();
    return false;
}

bool App::_AideApropos_Action()
{
    platform::showModal(AboutDlg::instance());
    return true;
}

bool App::_AideHelp_Action()
{
    DoHelp();
    return true;
}

bool App::_MenuShowHideTools_Action()
{
    return false;
}

bool App::_MenuCheckUpdate_Action()
{
    SparkleModule::VerifieMiseAJour();
    return true;
}

void App::UpdateMenus()
{
}

void App::SetBgkPicture(const QPixmap& picture, QWidget& window)
{
    const QSize size = window.size();
    if (size.isEmpty() || picture.isNull())
        return;
    const QRect source = shell::cropToFill(picture.size(), size);
    QImage backdrop = platform::screenImage(size, window.devicePixelRatio(), QImage::Format_RGB32);
    QPainter painter(&backdrop);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source in the picture's own pixels, the target in the window's.
    painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(size)), picture, QRectF(source));
    painter.end();
    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(std::move(backdrop))));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

bool App::DoClose()
{
    // Nothing flies or buzzes under the summary, nor after it.
    if (MW::exists())
        MW::instance().StopForQuit();
    if (SomeThingHasChanged)
        TolunBug::ShowResult();
    UpdateMenus();
    SomeThingHasChanged = false;
    requestQuit();
    return false;
}

void App::DoHelp()
{
    WHelp& help = WHelp::instance();
    help.show();
    help.raise();
}
