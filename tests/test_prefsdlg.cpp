// The preferences dialog: what it shows, the live language, OK and Cancel.
#include "game/MW.h"
#include "game/MainMenuBar.h"
#include "game/TolunBug.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "platform/ModalShow.h"
#include "preferences/PrefsDlg.h"
#include "shell/App.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"
#include "updates/ui/SparkleModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <functional>

// Every test launches the app in init() and opens the dialog through the Preferences menu command.
// runPreferences() stands in for the modal loop and runs the test's actions on the open dialog.
class TestPrefsDlg : public QObject {
    Q_OBJECT
private:
    App& app() { return *App::instance(); }
    // Made and launched in init(), then dropped in cleanup().
    std::unique_ptr<testsupport::AppSession> m_session;

    // Runs the Preferences command; the user acts on the open dialog.
    void runPreferences(const std::function<void(PrefsDlg&)>& user)
    {
        // Counts how often the modal handler ran, so a command that opened no dialog, or two,
        // fails.
        int shown = 0;
        // The handler replaces the modal run. It shows the dialog, lets the user lambda act, hides
        // it, and hands back the result OK or Cancel set.
        platform::setModalHandler([&](QDialog& dialog) {
            ++shown;
            auto& prefs = static_cast<PrefsDlg&>(dialog);
            prefs.show();
            user(prefs);
            prefs.hide();
            return prefs.result();
        });
        // Triggering the menu action is the same path a player takes to open the dialog.
        MainMenuBar::existing()->AidePreferences->trigger();
        // The handler captures locals of this call, so it is cleared before they go out of scope.
        platform::setModalHandler(nullptr);
        QCOMPARE(shown, 1);
    }

    // Reads the whole file; after a QFile::remove it shows whether the command wrote it again.
    QByteArray preferencesFile() const { return testsupport::readFile(testsupport::preferencesFilePath()); }

private Q_SLOTS:
    void init()
    {
        m_session = std::make_unique<testsupport::AppSession>();
        testsupport::launchApp();
    }
    void cleanup()
    {
        m_session.reset();
    }

    void showsTheStoredValuesLaidOut()
    {
        // These values are set directly, then the dialog must show them.
        TolunBug::MaxVx = 17;
        SparkleModule::CheckAtStart = true;
        AutoLangModule::Automatic = false;
        TolunBasic::Langage = 1;
        // Language 1 is applied so the dialog's texts and layout come up in French.
        TolunBasic::SetLangage();
        runPreferences([](PrefsDlg& dialog) {
            QCOMPARE(dialog.Slider1().value(), 17);
            QCOMPARE(dialog.LabelVitesse().text(), QStringLiteral("17 m/s"));
            QVERIFY(dialog.CBUpdAtStart().isChecked());
            // Row = language + 1, because row 0 is automatic; language 1 gives row 2.
            QCOMPARE(dialog.PPLangage().currentIndex(), 2);
            QCOMPARE(dialog.PPLangage().currentText(), QStringLiteral("Français"));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Préférences"));
            QCOMPARE(dialog.LabelSpeed().text(), QStringLiteral("Vitesse du frelon"));
            QCOMPARE(dialog.LabelMin().text(), QStringLiteral("4 m/s"));
            QCOMPARE(dialog.LabelMax().text(), QStringLiteral("50 m/s"));
            // Positions and size are those of the French layout, with its longer texts.
            QCOMPARE(dialog.CBUpdAtStart().x(), 35);
            QCOMPARE(dialog.PBOk().y(), 171);
            QCOMPARE(dialog.PBCancel().y(), 171);
            QCOMPARE(dialog.size(), QSize(539, 211));
            QCOMPARE(dialog.PBOk().text(), QStringLiteral("Ok"));
            QCOMPARE(dialog.PBCancel().text(), QStringLiteral("Annuler"));
            // Filling the pop-up from code chose nothing.
            QCOMPARE(TolunBasic::Langage, 1);
            QVERIFY(!AutoLangModule::Automatic);
            QTest::mouseClick(&dialog.PBCancel(), Qt::LeftButton);
        });
    }

    // The hornet's velocity is scaled by new speed over old. From 5 to 10, (3, -4) becomes (6,
    // -8).
    void okRescalesTheFlyingHornetAndWrites()
    {
        Scene& scene = MW::instance().scene();
        scene.Vx = 3;
        scene.Vy = -4;
        // The file is removed so that only the OK path can bring it back.
        QVERIFY(QFile::remove(testsupport::preferencesFilePath()));
        runPreferences([](PrefsDlg& dialog) {
            dialog.Slider1().setValue(10);
            QCOMPARE(dialog.LabelVitesse().text(), QStringLiteral("10 m/s"));
            // The click turns CheckAtStart from its start-up false to true.
            QTest::mouseClick(&dialog.CBUpdAtStart(), Qt::LeftButton);
            QTest::mouseClick(&dialog.PBOk(), Qt::LeftButton);
        });
        QCOMPARE(TolunBug::MaxVx, 10);
        QCOMPARE(scene.Vx, 6);
        QCOMPARE(scene.Vy, -8);
        QVERIFY(SparkleModule::CheckAtStart);
        // The tail is CheckAtStart true, automatic 1 unchanged, and the new speed 10.
        QVERIFY(preferencesFile().endsWith("CheckAtStart\ntrue\n1\n10\n"));
    }

    void okWithNothingChangedStillWrites()
    {
        Scene& scene = MW::instance().scene();
        scene.Vx = 3;
        scene.Vy = -4;
        QVERIFY(QFile::remove(testsupport::preferencesFilePath()));
        // Return works the default OK button.
        runPreferences([](PrefsDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
        // The speed is unchanged, the ratio is 1, so the velocity keeps its values.
        QCOMPARE(scene.Vx, 3);
        QCOMPARE(scene.Vy, -4);
        // OK writes the file even though no value changed.
        QVERIFY(preferencesFile().endsWith("CheckAtStart\nfalse\n1\n5\n"));
    }

    void pickingALanguageAppliesAtOnceAndCancelRestores()
    {
        // Starts from English set by hand, with automatic off.
        AutoLangModule::Automatic = false;
        TolunBasic::Langage = 0;
        TolunBasic::SetLangage();
        QVERIFY(QFile::remove(testsupport::preferencesFilePath()));
        MainMenuBar* menus = MainMenuBar::existing();
        runPreferences([menus](PrefsDlg& dialog) {
            // English is language 0 at row 1.
            QCOMPARE(dialog.PPLangage().currentIndex(), 1);
            // 30 is never confirmed, so MaxVx must still be 5 after Cancel.
            dialog.Slider1().setValue(30);
            // The user steps the pop-up from English down to French.
            QTest::keyClick(&dialog.PPLangage(), Qt::Key_Down);
            QCOMPARE(TolunBasic::Langage, 1);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Préférences"));
            QCOMPARE(dialog.STLangage().text(), TolunBasic::STLangageText);
            QCOMPARE(dialog.PPLangage().itemText(0), QStringLiteral("Automatique"));
            QCOMPARE(dialog.PPLangage().currentIndex(), 2);
            QCOMPARE(dialog.PBCancel().text(), QStringLiteral("Annuler"));
            // The main menus change language along with the dialog.
            QCOMPARE(menus->FichierMenu->title(), QStringLiteral("&Fichier"));
            // Escape rejects the dialog.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        // Cancel brings back the language and the menus as they were.
        QCOMPARE(TolunBasic::Langage, 0);
        QVERIFY(!AutoLangModule::Automatic);
        QCOMPARE(menus->FichierMenu->title(), QStringLiteral("File"));
        QCOMPARE(TolunBug::MaxVx, 5);
        // Cancel writes nothing, so the removed file stays absent.
        QVERIFY(!QFile::exists(testsupport::preferencesFilePath()));
    }

    // Init runs again each time the dialog becomes active: after a detour to
    // another program it keeps what the player set and has not confirmed.
    void reactivationKeepsTheUnconfirmedValues()
    {
        AutoLangModule::Automatic = false;
        TolunBasic::Langage = 0;
        TolunBasic::SetLangage();
        // Slider, checkbox and language are all changed before the dialog loses and regains focus.
        runPreferences([](PrefsDlg& dialog) {
            dialog.Slider1().setValue(15);
            QTest::mouseClick(&dialog.CBUpdAtStart(), Qt::LeftButton);
            QTest::keyClick(&dialog.PPLangage(), Qt::Key_Down);
            QEvent deactivate(QEvent::WindowDeactivate);
            // Events sent straight to the dialog, with no real window switch, reach its activation
            // handling.
            QCoreApplication::sendEvent(&dialog, &deactivate);
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&dialog, &activate);
            QCOMPARE(dialog.Slider1().value(), 15);
            QCOMPARE(dialog.LabelVitesse().text(), QStringLiteral("15 m/s"));
            // PrefsMaxVx holds the unconfirmed speed across the re-init.
            QCOMPARE(dialog.PrefsMaxVx, 15);
            QVERIFY(dialog.CBUpdAtStart().isChecked());
            QCOMPARE(dialog.PPLangage().currentIndex(), 2);
            // Laid out and titled again, in the language picked.
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Préférences"));
            QTest::mouseClick(&dialog.PBOk(), Qt::LeftButton);
        });
        // OK after the detour applies all three changes.
        QCOMPARE(TolunBug::MaxVx, 15);
        QVERIFY(SparkleModule::CheckAtStart);
        QCOMPARE(TolunBasic::Langage, 1);
    }

    void theAutomaticRowFollowsTheSystem()
    {
        AutoLangModule::Automatic = false;
        TolunBasic::Langage = 2;
        TolunBasic::SetLangage();
        runPreferences([](PrefsDlg& dialog) {
            // setCurrentIndex() does not emit activated(), which only follows a user's choice, so
            // the signal is emitted by hand.
            dialog.PPLangage().setCurrentIndex(0);
            Q_EMIT dialog.PPLangage().activated(0);
            QVERIFY(AutoLangModule::Automatic);
            // Choosing automatic switches the language to the system's at once.
            QCOMPARE(TolunBasic::Langage, AutoLangModule::systemLangage());
            QCOMPARE(dialog.PPLangage().currentIndex(), 0);
            QTest::mouseClick(&dialog.PBOk(), Qt::LeftButton);
        });
        // QList::value() gives an empty array for a missing line, so a short file fails the
        // comparison instead of crashing.
        const QList<QByteArray> lines = preferencesFile().split('\n');
        QCOMPARE(lines.value(7).toInt(), AutoLangModule::systemLangage());
        QCOMPARE(lines.value(18), QByteArray("1"));
    }
};

ZUMBLO_TEST_MAIN_WITH(TestPrefsDlg, App)
#include "test_prefsdlg.moc"
