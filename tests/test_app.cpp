// The application object: start-up, shutdown and the handler of errors that
// nothing else caught.
#include "about/AboutDlg.h"
#include "about/AppTitle.h"
#include "game/MW.h"
#include "game/MainMenuBar.h"
#include "game/Media.h"
#include "game/TolunBug.h"
#include "game/WBilan.h"
#include "game/WHelp.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "platform/MessageBox.h"
#include "platform/ModalShow.h"
#include "platform/Waits.h"
#include "preferences/PrefsDlg.h"
#include "shell/App.h"
#include "shell/SplashScreen.h"
#include "shell/WindowPlacement.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QScreen>
#include <QtTest>

using namespace std::chrono_literals;

class TestApp : public QObject {
    Q_OBJECT
private:
    App& app() { return *App::instance(); }
    QStringList m_modals;
    std::unique_ptr<testsupport::AppSession> m_session;

    void startUp()
    {
        app().Launch();
        QTRY_VERIFY(SplashScreen::exists() && SplashScreen::instance().isVisible());
    }

private Q_SLOTS:
    void init()
    {
        m_session = std::make_unique<testsupport::AppSession>();
        m_modals.clear();
        platform::setModalHandler([this](QDialog& dialog) {
            m_modals.append(dialog.metaObject()->className());
            return 0;
        });
        app().SomeThingHasChanged = false;
    }
    void cleanup()
    {
        platform::setModalHandler(nullptr);
        m_session.reset();
    }

    void startUpSequence()
    {
        startUp();
        MW& mw = MW::instance();
        QCOMPARE(mw.windowTitle(), about::applicationTitle(about::currentVersionText()));
        QVERIFY(mw.windowTitle().startsWith(QStringLiteral("Zumblo  Version ")));
        QCOMPARE(app().PrefVersion, 5);
        QCOMPARE(app().WindowBarHeight, 20);
        QCOMPARE(app().Scale, 135.0 / 500);
        QCOMPARE(TolunBug::MaxVx, 5);

        const QRect expected = shell::mainWindowRect(QGuiApplication::primaryScreen()->availableGeometry(), 20);
        // The offscreen platform's pretend frame nudges the first move by its
        // border's width; size and top are exact.
        QCOMPARE(mw.windowRect().size(), expected.size());
        QCOMPARE(mw.windowRect().top(), expected.top());
        // The window's place is remembered as it was computed.
        QCOMPARE(QRect(TolunBasic::MWLeft, TolunBasic::MWTop, TolunBasic::MWWidth, TolunBasic::MWHeight), expected);

        MainMenuBar* menus = MainMenuBar::existing();
        QVERIFY(!menus->MenuTools->menuAction()->isVisible());
        QVERIFY(!menus->MenuShowHideTools->isVisible());
        QCOMPARE(TolunBasic::PBHeight, 20);

        SplashScreen& splash = SplashScreen::instance();
        QVERIFY(splash.STSplash().text().endsWith(mw.windowTitle() + QStringLiteral(" !")));
        QVERIFY(splash.TimerSplash().isOn());
        QVERIFY(!mw.TimerFrelon().isOn());
        QVERIFY(!mw.TimerBee().isOn());
        QVERIFY(mw.TimerHelp().isOn());
        QCOMPARE(TolunBug::NombreDeParties + TolunBug::NombreDeTirs + TolunBug::NombreDeFrelonsAbbatus, 0);
        QVERIFY(!app().SomeThingHasChanged);
        QVERIFY(m_session->boxes().calls().isEmpty());
        // F1 opens the help from the active game window.
        mw.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mw));
        QTest::keyClick(&mw, Qt::Key_F1);
        QVERIFY(WHelp::instance().isVisible());
    }

    void menuShortcutsServeEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("help window") << "WHelp";
        QTest::newRow("splash screen") << "SplashScreen";
    }
    void menuShortcutsServeEveryWindow()
    {
        QFETCH(QString, window);
        startUp();
        QWidget* front = &SplashScreen::instance();
        if (window == QLatin1String("WHelp")) {
            app().DoHelp();
            front = &WHelp::instance();
        }
        front->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(front));

        QTest::keyClick(front, Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(m_modals, QStringList { "PrefsDlg" });
        // The game keys stay the main window's.
        QTest::keyClick(front, Qt::Key_G);
        QVERIFY(!MW::instance().TimerFrelon().isOn());
        QTest::keyClick(front, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_session->quits(), 1);
    }

    void aMainWindowWhoseOpenFailedKeepsItsMenuCommands()
    {
        // The gun's picture is read when the window opens.
        testsupport::ResourcesWithout resources({ QStringLiteral("Gun.png") });
        startUp();
        QVERIFY(!m_session->boxes().calls().isEmpty());
        MW& mw = MW::instance();
        mw.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mw));
        QTest::keyClick(&mw, Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(m_modals, QStringList { "PrefsDlg" });
        QTest::keyClick(&mw, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_session->quits(), 1);
    }

    void aModalDialogKeepsTheMenuShortcutsButNotTheEditingKeys()
    {
        startUp();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QDialog modal;
        auto* field = new QLineEdit(QStringLiteral("hornet"), &modal);
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        modal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&modal));
        field->setFocus();
        QTest::keyClick(&modal, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(&modal, Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(m_session->quits(), 0);
        QVERIFY(m_modals.isEmpty());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hornet"));
        QVERIFY(field->text().isEmpty());
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("hornethornet"));
        modal.hide();

        // A modeless window's text control keeps its editing keys too.
        WHelp& help = WHelp::instance();
        help.show();
        help.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&help));
        // A focused button has nothing to copy, and is no error either.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("invokeMethod")));
        help.PBHide().setFocus();
        QTest::keyClick(&help.PBHide(), Qt::Key_C, Qt::ControlModifier);
        help.TAHelp().setFocus();
        QTest::keyClick(&help.TAHelp(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&help.TAHelp(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), help.TAHelp().toPlainText());
    }

    void theHelpOpensOnceThreeSecondsAfterTheEndOfStartUp()
    {
        // The preferences folder cannot be made: start-up waits on its message.
        testsupport::writeFile(testsupport::configHome() + QStringLiteral("/Orlentis"), "not a folder");
        int shows = 0;
        struct ShowCounter : QObject {
            int& count;
            explicit ShowCounter(int& c) : count(c) { }
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Show && qobject_cast<WHelp*>(watched))
                    ++count;
                return false;
            }
        } counter(shows);
        qApp->installEventFilter(&counter);
        int messages = 0;
        const platform::ScopedWaits shortHelp({ .helpDelay = 300ms });
        platform::setMessageBoxHandler([&](const QString&, int, const QString&) {
            ++messages;
            // The user reads it, in real time, for longer than the help's delay.
            QTest::qWait(400);
            return platform::OkPressed;
        });
        startUp();
        QCOMPARE(messages, 1);
        QCOMPARE(shows, 0);
        QVERIFY(MW::instance().TimerHelp().isOn());
        QTRY_COMPARE_WITH_TIMEOUT(shows, 1, 4000);
        WHelp::instance().hide();
        // Longer than the help's delay: it does not open a second time.
        QTest::qWait(500);
        QCOMPARE(shows, 1);
        QVERIFY(!MW::instance().TimerHelp().isOn());
        qApp->removeEventFilter(&counter);
    }

    void theSplashScreenKeepsNoPixelsOnceGone()
    {
        startUp();
        SplashScreen& splash = SplashScreen::instance();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QVERIFY(!splash.palette().brush(QPalette::Window).texture().isNull());
        QVERIFY(splash.STSplash().graphicsEffect() && splash.STInfos().graphicsEffect());

        // Start-up is over: its photograph, its text shadows and its window's
        // pixels are not kept for the whole game.
        splash.CacheSplashScreen();
        QVERIFY(splash.isHidden());
        QVERIFY(splash.palette().brush(QPalette::Window).texture().isNull());
        QVERIFY(!splash.STSplash().graphicsEffect() && !splash.STInfos().graphicsEffect());
        QVERIFY(!splash.testAttribute(Qt::WA_WState_Created));
        QVERIFY(MW::instance().isVisible());

        // Shown again with its picture, it looks as it did.
        app().SetBgkPicture(Media::require(Media::ADog(), "ADog"), splash);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QVERIFY(!splash.palette().brush(QPalette::Window).texture().isNull());
        QVERIFY(splash.STSplash().graphicsEffect() && splash.STInfos().graphicsEffect());
        splash.CacheSplashScreen();
    }

    void aStoredLanguageOtherThanTheSystemsRulesAfterStartUp_data()
    {
        QTest::addColumn<int>("langage");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("recents");
        QTest::addColumn<QString>("welcome");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("English") << 0 << "File" << "Recent files list" << "Wellcome in" << "Click in the window to start...";
        QTest::newRow("French") << 1 << "&Fichier" << "Liste des fichiers récents" << "Bienvenue dans"
                                << "Cliquez dans la fenêtre pour démarrer...";
        QTest::newRow("German") << 2 << "Ablage" << "Neueste Dateien Liste" << "Willkommen"
                                << "Klicken Sie im Fenster zu starten ...";
    }
    void aStoredLanguageOtherThanTheSystemsRulesAfterStartUp()
    {
        QFETCH(int, langage);
        QFETCH(QString, file);
        QFETCH(QString, recents);
        QFETCH(QString, welcome);
        QFETCH(QString, prompt);
        if (langage == AutoLangModule::systemLangage())
            QSKIP("the system speaks this language");
        QTemporaryDir documents;
        const QString recent = documents.filePath(QStringLiteral("a.bef"));
        testsupport::writeFile(recent, "a");
        testsupport::writeFile(testsupport::preferencesFilePath(),
            "PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n" + QByteArray::number(langage)
                + "\nOrientation\n1\nOld MW position\n100\n0\nNbrRecents\n1\n" + recent.toUtf8()
                + "\n0\nCheckAtStart\nfalse\n0\n5\n");
        startUp();
        QCOMPARE(TolunBasic::Langage, langage);
        MainMenuBar* menus = MainMenuBar::existing();
        QCOMPARE(menus->FichierMenu->title(), file);
        QCOMPARE(menus->FichierMenu->actions().at(1)->text(), recents);
        SplashScreen& splash = SplashScreen::instance();
        QVERIFY2(splash.STSplash().text().startsWith(welcome + QLatin1Char('\n')), qPrintable(splash.STSplash().text()));
        QCOMPARE(splash.STInfos().text(), prompt);
    }

    void quittingAfterAGameShowsTheScoreOnce()
    {
        startUp();
        MW& mw = MW::instance();
        QTest::keyClick(&mw, Qt::Key_G);
        QVERIFY(app().SomeThingHasChanged);
        QVERIFY(m_session->sounds().sounding().contains(QStringLiteral("bee.mp3")));
        // The game and its sounds have stopped before the summary shows.
        bool stoppedUnderSummary = false;
        platform::setModalHandler([&](QDialog& dialog) {
            m_modals.append(dialog.metaObject()->className());
            stoppedUnderSummary = !mw.TimerFrelon().isOn() && !mw.TimerBee().isOn() && m_session->sounds().sounding().isEmpty();
            return 0;
        });
        MainMenuBar::existing()->FileQuit->trigger();
        QVERIFY(stoppedUnderSummary);
        QCOMPARE(m_modals, QStringList { "WBilan" });
        QCOMPARE(m_session->quits(), 1);
        // The window closing on the way out does not show it again.
        mw.close();
        QCOMPARE(m_modals.size(), 1);
    }

    // Every dialog and box is transient for the main window, not for Qt's
    // hidden leader; closing one gives the focus back to the main window.
    void dialogsAndBoxesAreTiedToTheMainWindow()
    {
        startUp();
        MW& mw = MW::instance();
        mw.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mw));
        for (QDialog* dialog : std::initializer_list<QDialog*> { &WHelp::instance(), &PrefsDlg::instance(), &AboutDlg::instance() }) {
            dialog->show();
            QVERIFY(dialog->windowHandle());
            QCOMPARE(dialog->windowHandle()->transientParent(), mw.windowHandle());
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            dialog->hide();
            QTRY_COMPARE(QApplication::activeWindow(), &mw);
        }
        // A box without a parent (none is active when it opens) is tied to the
        // modal dialog it opens over, or to the main window.
        const auto boxTie = [] {
            QMessageBox box;
            box.show();
            QWindow* tie = box.windowHandle()->transientParent();
            box.hide();
            return tie;
        };
        QWindow* overPrefs = nullptr;
        QWindow* prefsWindow = nullptr;
        platform::setModalHandler([&](QDialog& dialog) {
            dialog.setModal(true);
            dialog.show();
            prefsWindow = dialog.windowHandle();
            overPrefs = boxTie();
            dialog.hide();
            return 0;
        });
        MainMenuBar::existing()->AidePreferences->trigger();
        QVERIFY(prefsWindow);
        QCOMPARE(overPrefs, prefsWindow);
        QCOMPARE(boxTie(), mw.windowHandle());
    }

    void quittingWithoutAGameQuitsAtOnce()
    {
        startUp();
        MW::instance().close();
        QVERIFY(m_modals.isEmpty());
        QCOMPARE(m_session->quits(), 1);
    }

    void errorsNothingCaughtShowTheLocalizedMessageOnce()
    {
        startUp();
        MW& mw = MW::instance();
        TolunBasic::Langage = 1;
        TolunBasic::SetLangage();
        const QString message = QStringLiteral("Vous êtes victime d'une erreur presque fatale...");
        testsupport::ResourcesWithout resources({ QStringLiteral("machine_gun_1.mp3"), QStringLiteral("Frelon_64x86.png") });
        testsupport::LogLines log;

        // A key handler: F needs the machine-gun sound.
        QTest::keyClick(&mw, Qt::Key_G);
        QTest::keyClick(&mw, Qt::Key_F);
        QCOMPARE(m_session->boxes().calls().size(), 1);
        QCOMPARE(m_session->boxes().calls().at(0).text, message);
        // Logged once, in the error's own words.
        const QStringList logged = log.containing(QStringLiteral("machine_gun_1"));
        QVERIFY2(logged.size() == 1, qPrintable(logged.join(QLatin1Char('\n'))));

        // A paint: the hornet's shape is gone.
        const QPixmap hornet = mw.scene().Px.picture;
        mw.scene().Px.picture = QPixmap();
        mw.Cnvs().repaint();
        QCOMPARE(m_session->boxes().calls().size(), 2);
        // It stopped the game rather than fail at every frame; start it again
        // with the shape back, so that only the tick fails from here on.
        QVERIFY(!mw.TimerFrelon().isOn());
        mw.scene().Px.picture = hornet;
        QTest::keyClick(&mw, Qt::Key_G);

        // A timer action: the flight tick needs the hornet's picture.
        Media::clear();
        QTRY_COMPARE(m_session->boxes().calls().size(), 3);
        for (const auto& call : m_session->boxes().calls())
            QCOMPARE(call.text, message);
        QCOMPARE(log.containing(QStringLiteral("unhandled")).size(), 3);
        // Six frames: the failed tick stopped the flight, no message follows.
        QTest::qWait(100);
        QCOMPARE(m_session->boxes().calls().size(), 3);

        // The loop goes on.
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        QTRY_VERIFY(ran);
    }
};

ZUMBLO_TEST_MAIN_WITH(TestApp, App)
#include "test_app.moc"
