// The shell around the game, without the application object: the title, the
// window's place, the splash screen, the menu bar and the languages.
#include "about/AppTitle.h"
#include "game/MW.h"
#include "game/MainMenuBar.h"
#include "game/TolunBug.h"
#include "game/WHelp.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/TextEditing.h"
#include "platform/TextNumber.h"
#include "platform/Utilites.h"
#include "platform/Waits.h"
#include "recents/ModMenuRecents05112012.h"
#include "shell/App.h"
#include "shell/SplashScreen.h"
#include "shell/WindowPlacement.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"
#include "updates/ui/SparkleModule.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <map>

using namespace std::chrono_literals;

// The cases share the single instances of MW, MainMenuBar, WHelp and SplashScreen, and each test
// reads or changes global texts and settings, so every case runs between two resets of the
// globals.
class TestShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Resetting both before and after a case means no case depends on which one ran first, and a
    // case that fails halfway still leaves nothing behind for the next.
    void init() { testsupport::resetGlobals(); }
    void cleanup() { testsupport::resetGlobals(); }

    void theTitleCarriesTheVersionAfterTwoBlanks()
    {
        // The version text keeps all four numbers: with 2, 0, 0, 12 the first three form 2.0.0 and
        // the fourth becomes the build, joined to the name by two blanks.
        QCOMPARE(about::applicationTitle(about::versionText(2, 0, 0, 12)), QStringLiteral("Zumblo  Version 2.0.0 (Build 12)"));
        // The current version is checked only by its prefix, so this line holds whatever version
        // the build carries.
        QVERIFY(about::applicationTitle(about::currentVersionText()).startsWith(QStringLiteral("Zumblo  Version ")));
    }

    // The window bar's height is taken off the top of the available area: y 22 becomes 42 and
    // height 818 becomes 798, with x and width kept.
    void theMainWindowFillsTheScreenBelowTheWindowBar()
    {
        // A 1440 x 900 screen whose menu bar and dock take 22 and 60 pixels.
        QCOMPARE(shell::mainWindowRect(QRect(0, 22, 1440, 818), 20), QRect(0, 42, 1440, 798));
        // On a screen placed to the right of the first one, x stays at 1920; only y and height
        // move, by the same 20.
        QCOMPARE(shell::mainWindowRect(QRect(1920, 0, 1280, 800), 20), QRect(1920, 20, 1280, 780));
    }

    // Each source is the largest centred part of the picture with the splash's 500 x 162 shape:
    // for 1000 x 500 the height is 1000 x 162 / 500 = 324 and the top is (500 - 324) / 2 = 88.
    void cropToFill_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("source");
        // Into the 500 x 162 splash screen.
        QTest::newRow("wide picture") << QSize(1000, 500) << QRect(0, 88, 1000, 324);
        // For 600 x 600 the height is 600 x 162 / 500 = 194.4, kept as 194, and the top is (600 -
        // 194) / 2 = 203.
        QTest::newRow("square picture") << QSize(600, 600) << QRect(0, 203, 600, 194);
        // This picture is too wide for the shape, so its width is cut instead: 100 x 500 / 162 =
        // 308.6 gives 308, and the left edge is (1000 - 308) / 2 = 346.
        QTest::newRow("wider than the window") << QSize(1000, 100) << QRect(346, 0, 308, 100);
        QTest::newRow("same proportions") << QSize(1000, 324) << QRect(0, 0, 1000, 324);
    }
    void cropToFill()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, source);
        // The rows assume that SplashScreen::kSize is 500 x 162, the same size the splash test
        // checks with size().
        QCOMPARE(shell::cropToFill(picture, SplashScreen::kSize), source);
    }

    void utilities()
    {
        QCOMPARE(Utilites::GetOSSeparator(), QStringLiteral(":"));

        // Each call seeds a generator of its own with the time in seconds and
        // draws red, green and blue from 0 to 255: within one second every
        // call gives the same opaque colour, the one that generator draws.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // In order: the arguments of one call are drawn in no set order.
            const auto draw = [](platform::Random random) {
                // Each channel is drawn in its own statement so the order is always red, green,
                // blue, which a single call with three arguments would not guarantee.
                const int red = random.inRange(0, 255);
                const int green = random.inRange(0, 255);
                const int blue = random.inRange(0, 255);
                return QColor(red, green, blue);
            };
            // This expected colour is drawn before the two calls, and the check below draws again
            // afterwards, so both calls fall inside one second only when the two draws agree.
            const QColor expected = draw(platform::Random::seededWithCurrentTime());
            const QColor first = Utilites::RandomColor();
            const QColor second = Utilites::RandomColor();
            // If the two draws differ, the clock's second changed during the calls and the
            // comparison would mean nothing, so the attempt is repeated.
            if (draw(platform::Random::seededWithCurrentTime()) != expected)
                continue; // a second went by
            QVERIFY(first.isValid());
            QCOMPARE(first.alpha(), 255);
            QCOMPARE(first, expected);
            // Both calls fell within the same second, so they used the same seed and must give the
            // same colour.
            QCOMPARE(second, first);
            return;
        }
        // Reached only when all three attempts crossed a change of second.
        QFAIL("the clock kept changing its second");
    }

    void theSplashScreenGoesAfterItsTimeOrAtAClick()
    {
        // The screen takes its time when it is made.
        const platform::ScopedWaits shortSplash({ .splashTime = 600ms });
        SplashScreen& splash = SplashScreen::instance();
        QCOMPARE(splash.TimerSplash().period(), 600ms);
        QCOMPARE(splash.size(), QSize(500, 162));
        QVERIFY(splash.isHidden());
        // The splash picture loaded, so the picture that is cropped to fill the screen exists.
        QVERIFY(!splash.ImageWell1().pixmap().isNull());
        splash.show();
        // The test shows the splash and starts its timer by hand, so the wait below counts from
        // this line.
        splash.TimerSplash().setOn(true);
        // Two thirds of its time: it is still there.
        QTest::qWait(400);
        QVERIFY(splash.isVisible());
        // 1500 ms leaves room past the 600 ms period for a slow event loop.
        QTRY_VERIFY_WITH_TIMEOUT(splash.isHidden(), 1500);
        // The splash going away is what shows the game window.
        QVERIFY(MW::instance().isVisible());

        // A click hides it at once and the timer does not fire later.
        MW::instance().hide();
        // The game window was hidden just before, so seeing it visible after the click shows that
        // the click, and not the earlier timeout, brought it up.
        splash.show();
        splash.TimerSplash().setOn(true);
        QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(250, 80));
        QVERIFY(splash.isHidden());
        QVERIFY(!splash.TimerSplash().isOn());
        QVERIFY(MW::instance().isVisible());
        // The count of delivered ticks is taken right after the click, so any tick that comes
        // later would change it.
        const auto ticks = splash.TimerSplash().ticksDelivered();
        // Past its time (600 ms): the timer does not fire.
        QTest::qWait(800);
        QCOMPARE(splash.TimerSplash().ticksDelivered(), ticks);
    }

    void theMenuBarAsDesigned()
    {
        // existing() builds nothing: after the reset in init it stays null until MW::instance()
        // makes the window together with its menu bar.
        MainMenuBar* menus = MainMenuBar::existing();
        QVERIFY(!menus);
        MW::instance();
        menus = MainMenuBar::existing();
        QVERIFY(menus);
        const QList<QAction*> top = menus->actions();
        QCOMPARE(top.size(), 4);
        QCOMPARE(menus->FichierMenu->title(), QStringLiteral("&Fichier"));
        // Before any language is set, the recent-files item shows this untitled text.
        QCOMPARE(menus->MenuRecent->text(), QStringLiteral("Sans_titre"));
        QCOMPARE(menus->FichierMenu->actions(),
            (QList<QAction*> { menus->MenuOpen, menus->MenuRecent, menus->FilePrtOptions, menus->FileQuit }));
        // Eight entries: the six items that editItems reads, plus the two separators checked on
        // the next line.
        QCOMPARE(menus->EditMenu->actions().size(), 8);
        QVERIFY(menus->UntitledMenu1->isSeparator() && menus->UntitledMenu0->isSeparator());
        QCOMPARE(menus->AideMenu->actions(),
            (QList<QAction*> { menus->AideHelp, menus->AidePreferences, menus->UntitledSeparator0, menus->AideApropos, menus->MenuCheckUpdate }));

        struct Shortcut {
            QAction* item;
            const char* keys;
        };
        // EditEffacer is paired with an empty text, so the check is that Clear has no shortcut at
        // all.
        for (const Shortcut s : { Shortcut { menus->MenuOpen, "Ctrl+O" }, Shortcut { menus->FileQuit, "Ctrl+Q" },
                 Shortcut { menus->EditUndo, "Ctrl+Z" }, Shortcut { menus->EditCut, "Ctrl+X" }, Shortcut { menus->EditCopy, "Ctrl+C" },
                 Shortcut { menus->EditPaste, "Ctrl+V" }, Shortcut { menus->EditSelectAll, "Ctrl+A" }, Shortcut { menus->AideHelp, "F1" },
                 Shortcut { menus->AidePreferences, "Ctrl+," }, Shortcut { menus->AideApropos, "Ctrl+:" },
                 Shortcut { menus->MenuCheckUpdate, "Ctrl+;" }, Shortcut { menus->EditEffacer, "" } })
            QCOMPARE(s.item->shortcut(), QKeySequence(QString::fromLatin1(s.keys)));
        // With these roles, Qt on macOS moves Quit, Preferences, About and the update item into
        // the application menu.
        QCOMPARE(menus->FileQuit->menuRole(), QAction::QuitRole);
        QCOMPARE(menus->AidePreferences->menuRole(), QAction::PreferencesRole);
        QCOMPARE(menus->AideApropos->menuRole(), QAction::AboutRole);
        QCOMPARE(menus->MenuCheckUpdate->menuRole(), QAction::ApplicationSpecificRole);
    }

    void clearDeletesTheSelectionAndLeavesTheClipboard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("left");
        // setSelection(3, 3) selects "net" in "Hornet", so Clear leaves "Hor"; in the read-only
        // rows nothing is removed and the full text stays.
        QTest::newRow("line edit") << "QLineEdit" << false << "Hor";
        QTest::newRow("text edit") << "QTextEdit" << false << "Hor";
        QTest::newRow("plain-text edit") << "QPlainTextEdit" << false << "Hor";
        QTest::newRow("read-only line edit") << "QLineEdit" << true << "Hornet";
        QTest::newRow("read-only text edit") << "QTextEdit" << true << "Hornet";
    }
    void clearDeletesTheSelectionAndLeavesTheClipboard()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readOnly);
        QFETCH(QString, left);
        // The comma operator builds the main window first and then fetches the menu bar that
        // building it created.
        MainMenuBar* menus = (MW::instance(), MainMenuBar::existing());
        QWidget window;
        QWidget* edit = nullptr;
        std::function<QString()> text;
        if (kind == QLatin1String("QLineEdit")) {
            auto* line = new QLineEdit(QStringLiteral("Hornet"), &window);
            line->setReadOnly(readOnly);
            line->setSelection(3, 3);
            text = [line] { return line->text(); };
            edit = line;
        } else if (kind == QLatin1String("QTextEdit")) {
            auto* area = new QTextEdit(&window);
            area->setPlainText(QStringLiteral("Hornet"));
            area->setReadOnly(readOnly);
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(3);
            // Positions 3 to 6 select the same "net" as the line edit does, so all rows expect the
            // same remaining text.
            cursor.setPosition(6, QTextCursor::KeepAnchor);
            area->setTextCursor(cursor);
            text = [area] { return area->toPlainText(); };
            edit = area;
        } else {
            auto* plain = new QPlainTextEdit(QStringLiteral("Hornet"), &window);
            QTextCursor cursor = plain->textCursor();
            cursor.setPosition(3);
            cursor.setPosition(6, QTextCursor::KeepAnchor);
            plain->setTextCursor(cursor);
            text = [plain] { return plain->toPlainText(); };
            edit = plain;
        }
        window.show();
        window.activateWindow();
        // The window must be active before focus is given, or the focus check on the next lines
        // could see another widget.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QCOMPARE(QApplication::focusWidget(), edit);
        // The clipboard holds a known text, so a Clear that copied or cut the selection before
        // removing it would show up as a changed clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));

        menus->EditEffacer->trigger();
        QCOMPARE(text(), left);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        // With nothing selected there is nothing to clear.
        menus->EditEffacer->trigger();
        QCOMPARE(text(), left);
    }

    // Undo, Cut, Copy, Paste, Clear, Select All, as enabled now.
    static QString editItems(const MainMenuBar& menus)
    {
        QString states;
        // The order matches the comment above, so "100101" reads as Undo, Paste and Select All
        // enabled, with Cut, Copy and Clear disabled.
        for (const QAction* item : { menus.EditUndo, menus.EditCut, menus.EditCopy, menus.EditPaste, menus.EditEffacer, menus.EditSelectAll })
            states += item->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    void theEditItemsFollowTheFocusedTextControl()
    {
        MW& mw = MW::instance();
        const MainMenuBar& menus = *MainMenuBar::existing();
        // The clipboard has text from here on, so a Paste shown as disabled while the game is in
        // front is not caused by an empty clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        mw.show();
        mw.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mw));
        // The game in front: nothing to act on, whatever the clipboard holds.
        QCOMPARE(editItems(menus), QStringLiteral("000000"));

        QWidget window;
        auto* line = new QLineEdit(&window);
        auto* area = new QTextEdit(&window);
        area->setPlainText(QStringLiteral("Hornet"));
        area->setReadOnly(true);
        auto* button = new QPushButton(QStringLiteral("Go"), &window);
        line->move(0, 0);
        area->setGeometry(0, 40, 200, 100);
        button->move(0, 150);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        line->setFocus();
        // The empty line edit offers only Paste, since the clipboard holds "clip" and there is
        // nothing to undo, select or cut.
        QCOMPARE(editItems(menus), QStringLiteral("000100"));
        QTest::keyClicks(line, QStringLiteral("Hornet"));
        // Typing makes Undo and Select All available; with no selection, Cut, Copy and Clear stay
        // off.
        QCOMPARE(editItems(menus), QStringLiteral("100101"));
        line->setSelection(0, 3);
        QCOMPARE(editItems(menus), QStringLiteral("111111"));
        QGuiApplication::clipboard()->clear();
        // Emptying the clipboard turns off only Paste, which shows that Paste depends on the
        // clipboard's content.
        QCOMPARE(editItems(menus), QStringLiteral("111011"));
        menus.EditCut->trigger();
        QCOMPARE(line->text(), QStringLiteral("net"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hor"));
        // After the cut the clipboard holds "Hor", so Paste is on again, and the selection is
        // gone.
        QCOMPARE(editItems(menus), QStringLiteral("100101"));
        menus.EditUndo->trigger();
        QCOMPARE(line->text(), QStringLiteral("Hornet"));

        // Read-only: copy and select, nothing else.
        area->setFocus();
        // A read-only area with no selection allows only Select All; once everything is selected,
        // Copy is added.
        QCOMPARE(editItems(menus), QStringLiteral("000001"));
        menus.EditSelectAll->trigger();
        QCOMPARE(editItems(menus), QStringLiteral("001001"));
        // A cursor made from the document sits at its start and selects nothing, which turns Copy
        // off again.
        area->setTextCursor(QTextCursor(area->document()));
        QCOMPARE(editItems(menus), QStringLiteral("000001"));

        button->setFocus();
        // A push button is not a text control, so every item is off even though its window is
        // active.
        QCOMPARE(editItems(menus), QStringLiteral("000000"));
        line->setFocus();
        QCOMPARE(editItems(menus), QStringLiteral("100101"));
        window.hide();
        mw.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mw));
        // With the game window active again, the items go back to the all-off state they had at
        // the start.
        QCOMPARE(editItems(menus), QStringLiteral("000000"));
    }

    // The menu bar is the game window's: reaching for it from the help makes
    // the game window active, and the items still act on the help's text
    // until the game itself gets a key or a click.
    void theClipboardIsAskedOnlyForAnEditableControl_data()
    {
        // Only a control that can take a paste needs the clipboard's answer; the button, the
        // read-only area and no focus at all settle it without asking.
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("asked");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("button") << QStringLiteral("button") << false;
        QTest::newRow("read-only text") << QStringLiteral("read-only") << false;
        QTest::newRow("line edit") << QStringLiteral("line") << true;
    }

    void theClipboardIsAskedOnlyForAnEditableControl()
    {
        // Asking goes to the program that owns the clipboard: the game at
        // start-up and while flying (no text control) must not wait on it.
        QFETCH(QString, control);
        QFETCH(bool, asked);
        QPushButton button;
        QTextEdit readOnly;
        readOnly.setReadOnly(true);
        QLineEdit line;
        const std::map<QString, QWidget*> controls { { QStringLiteral("button"), &button },
            { QStringLiteral("read-only"), &readOnly }, { QStringLiteral("line"), &line } };
        // Rows name one of the three controls in the map, or none, which passes a null widget.
        QWidget* widget = control.isEmpty() ? nullptr : controls.at(control);
        bool wasAsked = false;
        // The callback records that it ran and answers yes, so can.paste is true exactly when the
        // clipboard was consulted.
        const platform::EditAbilities can = platform::editAbilities(widget, [&] {
            wasAsked = true;
            return true;
        });
        QCOMPARE(wasAsked, asked);
        QCOMPARE(can.paste, asked);
    }

    void theEditItemsServeTheWindowTheUserCameFrom()
    {
        MW& mw = MW::instance();
        const MainMenuBar& menus = *MainMenuBar::existing();
        mw.show();
        WHelp& help = WHelp::instance();
        help.TAHelp().setPlainText(QStringLiteral("Press G to start."));
        help.show();
        help.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&help));
        help.TAHelp().setFocus();
        QTextCursor cursor(help.TAHelp().document());
        cursor.setPosition(6);
        // In "Press G to start." the characters from 0 to 5 are "Press ", so positions 6 to 7
        // select the single letter G.
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        help.TAHelp().setTextCursor(cursor);
        // This is the same pattern as the read-only area above: only Copy and Select All.
        QCOMPARE(editItems(menus), QStringLiteral("001001"));

        mw.activateWindow();
        // The help is the game window's transient: the game window counts
        // as active already, before the activation itself arrives.
        QTRY_COMPARE(QApplication::activeWindow(), &mw);
        // The game window is active now, yet the items still follow the help's selection.
        QCOMPARE(editItems(menus), QStringLiteral("001001"));
        menus.EditCopy->trigger();
        // Copy acts on the help's text, not on the game, and puts the selected "G" on the
        // clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("G"));

        // A key sent to the game window hands the items back to the game, which has nothing to act
        // on.
        QTest::keyClick(&mw, Qt::Key_Left);
        QCOMPARE(editItems(menus), QStringLiteral("000000"));
        // And the help, active again, is served once more.
        help.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &help);
        help.TAHelp().setFocus();
        QCOMPARE(editItems(menus), QStringLiteral("001001"));
        help.hide();
    }

    void languageTables_data()
    {
        // The code in the first column is the value written to TolunBasic::Langage: 0 for English,
        // 1 for French, 2 for German.
        QTest::addColumn<int>("langage");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("about");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<QString>("quit");
        QTest::newRow("English") << 0 << "File" << "About Zumblo..." << "Version " << "Cancel" << "Unknown error I/O " << "Quit";
        QTest::newRow("French") << 1 << "&Fichier" << "À propos de Zumblo..." << "Version " << "Annuler" << "Erreur inconnue E/S "
                                << "Quitter";
        // The German version and error texts have no trailing blank, unlike the other two
        // languages, so each is compared exactly.
        QTest::newRow("German") << 2 << "Ablage" << "Über Zumblo..." << "Version" << "Abbrechen" << "Unbekannter Fehler I / O"
                                << "Beenden";
    }
    void languageTables()
    {
        QFETCH(int, langage);
        QFETCH(QString, file);
        QFETCH(QString, about);
        QFETCH(QString, version);
        QFETCH(QString, cancel);
        QFETCH(QString, unknown);
        QFETCH(QString, quit);
        // The window has to exist first, because existing() returns null before it and the menu
        // checks below would have no menu bar to read.
        MW::instance();
        TolunBasic::Langage = langage;
        TolunBasic::SetLangage();
        MainMenuBar* menus = MainMenuBar::existing();
        QCOMPARE(menus->FichierMenu->title(), file);
        QCOMPARE(menus->AideApropos->text(), about);
        QCOMPARE(TolunBasic::STVersionText, version);
        QCOMPARE(TolunBasic::StrCancel, cancel);
        QCOMPARE(TolunBasic::UnKnownError, unknown);
        // These values are the same in all three languages.
        QCOMPARE(TolunBasic::StrOk, QStringLiteral("Ok"));
        QCOMPARE(TolunBasic::PBHeight, 20);
        QCOMPARE(TolunBasic::YesPressed, 6);
        // On Linux the quit item stays in the File menu and follows the language.
        QCOMPARE(menus->FileQuit->text(), quit);

        // About text: lines that start with spaces; only German has an empty line.
        const QStringList lines = TolunBasic::AboutStr.split(QLatin1Char('\n'));
        // German has five lines because of its one empty line; the other two languages have four.
        QCOMPARE(lines.size(), langage == 2 ? 5 : 4);
        QCOMPARE(lines.contains(QString()), langage == 2);
        QVERIFY(lines.first().startsWith(langage == 2 ? QStringLiteral("   Zumblo") : QStringLiteral("     Zumblo")));
        QVERIFY(!TolunBasic::AboutStr.endsWith(QLatin1Char('\n')));
        // The game's texts follow.
        QCOMPARE(WHelp::instance().windowTitle(), (QStringList { "Help", "Aide", "Hilfe" }).at(langage));
    }

    void aCodeOutsideTheThreeChangesNoTextButTheTailStillRuns()
    {
        MW::instance();
        TolunBasic::Langage = 1;
        TolunBasic::SetLangage();
        // PBHeight is set to 0 here, so finding it back at 20 shows that the tail of SetLangage
        // ran for the unknown code 3.
        TolunBasic::PBHeight = 0;
        TolunBasic::Langage = 3;
        TolunBasic::SetLangage();
        // The French texts set just before remain, because code 3 changes none of them.
        QCOMPARE(MainMenuBar::existing()->EditMenu->title(), QStringLiteral("Édition"));
        QCOMPARE(TolunBasic::Warning, QStringLiteral("Attention"));
        QCOMPARE(WHelp::instance().windowTitle(), QStringLiteral("Aide"));
        QCOMPARE(TolunBasic::PBHeight, 20);
        QVERIFY(!TolunBasic::VardoSiteURL.isEmpty());
    }

    // A case starts as a new process: no text of the last case's language is
    // left in any module, whichever text it is.
    void aCaseStartsWithNoTextOfTheLastOne()
    {
        MW::instance();
        TolunBasic::Langage = 1;
        TolunBasic::SetLangage();
        testsupport::resetGlobals();
        // One text from each of five modules is checked, so a module whose reset left its text
        // behind shows up by name in the failure message.
        const QString* texts[] = { &TolunBasic::Warning, &TolunBasic::StrNoProgramForLink, &TolunBug::StrHelp,
            &SparkleModule::StrNotWebConnected, &ModMenuRecents05112012::StrLoadFile };
        for (const QString* text : texts)
            QVERIFY2(text->isEmpty(), qPrintable(*text));
    }

    // A case that ends early with an arrow still down must not turn the gun
    // at every key of the cases after it.
    void aKeyHeldAtTheEndOfACaseIsLetGo()
    {
        MW& mw = MW::instance();
        mw.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mw));
        QTest::keyPress(&mw, Qt::Key_Down);
        // The application records the key as held while it is down, and the reset must clear that
        // record.
        QVERIFY(platform::Application::instance()->heldKeys().isHeld(Qt::Key_Down));
        testsupport::resetGlobals();
        QVERIFY(!platform::Application::instance()->heldKeys().isHeld(Qt::Key_Down));
    }

    // Qt's own dialogs speak the language too, and switch with it at once.
    void qtsOwnDialogsFollowTheLanguage()
    {
        MW::instance();
        // Each step: the code set, then what a file dialog and a page set-up
        // made now read ("Look in:", the Open button, the landscape choice).
        const struct {
            int langage;
            const char* lookIn;
            const char* open;
            const char* landscape;
        } steps[] = {
            { 1, "Voir dans :", "&Ouvrir", "Paysage" },
            { 2, "Suchen in:", "&Öffnen", "Querformat" },
            { 0, "Look in:", "&Open", "Landscape" },
            { 1, "Voir dans :", "&Ouvrir", "Paysage" },
            // A code outside the three changes no text.
            { 7, "Voir dans :", "&Ouvrir", "Paysage" },
        };
        // New dialogs are built at each step, so each step checks what a dialog made right after
        // the switch reads, with code 7 leaving French in place.
        for (const auto& step : steps) {
            TolunBasic::Langage = step.langage;
            TolunBasic::SetLangage();
            QFileDialog files;
            // The widget-based dialog is used, since only it has the child label and button box
            // searched for below.
            files.setOption(QFileDialog::DontUseNativeDialog);
            files.setAcceptMode(QFileDialog::AcceptOpen);
            auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
            QVERIFY(lookIn);
            QCOMPARE(lookIn->text(), QString::fromUtf8(step.lookIn));
            auto* buttons = files.findChild<QDialogButtonBox*>();
            QVERIFY(buttons && buttons->button(QDialogButtonBox::Open));
            QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QString::fromUtf8(step.open));

            QPrinter printer;
            QPageSetupDialog page(&printer);
            QStringList choices;
            for (const QRadioButton* choice : page.findChildren<QRadioButton*>())
                choices.append(choice->text());
            // On failure, the message lists every orientation choice found, so a wrong translation
            // shows what was read instead.
            QVERIFY2(choices.contains(QString::fromUtf8(step.landscape)), qPrintable(choices.join(QLatin1Char(','))));
        }
    }

    void theSystemLanguagePicksTheCode()
    {
        // Only the language part of the locale decides: fr_CH gives French as fr_FR does, and a
        // language without an entry, such as ja_JP, gives English.
        QCOMPARE(AutoLangModule::kAutoLangage(QStringLiteral("fr_FR")), QStringLiteral("1"));
        QCOMPARE(AutoLangModule::kAutoLangage(QStringLiteral("fr_CH")), QStringLiteral("1"));
        QCOMPARE(AutoLangModule::kAutoLangage(QStringLiteral("de_DE")), QStringLiteral("2"));
        QCOMPARE(AutoLangModule::kAutoLangage(QStringLiteral("en_US")), QStringLiteral("0"));
        QCOMPARE(AutoLangModule::kAutoLangage(QStringLiteral("ja_JP")), QStringLiteral("0"));

        // The system's own language comes from the environment (the end-to-end
        // test starts the game in French); here, only what the call records.
        const std::int32_t code = AutoLangModule::GetAutomaticLangage();
        // With no argument the table is read for the system's language, and the call returns the
        // leading integer of that text and sets Automatic.
        QCOMPARE(code, platform::leadingInteger(AutoLangModule::kAutoLangage()));
        QVERIFY(AutoLangModule::Automatic);

        // A table whose text for the language is not a number gives English.
        testsupport::ResourcesWithout resources({ QStringLiteral("AutoLangage.txt") });
        QFile table(QDir(resources.folder()).filePath(QStringLiteral("AutoLangage.txt")));
        QVERIFY(table.open(QIODevice::WriteOnly));
        // In this table "un" is not a number and "de" is empty, so both give 0 for English, while
        // "it" has no line and falls to the default, 2.
        table.write("fr=un\nde=\ndefault=2\n");
        table.close();
        QCOMPARE(platform::leadingInteger(AutoLangModule::kAutoLangage(QStringLiteral("fr"))), 0);
        QCOMPARE(platform::leadingInteger(AutoLangModule::kAutoLangage(QStringLiteral("de"))), 0);
        QCOMPARE(AutoLangModule::kAutoLangage(QStringLiteral("it")), QStringLiteral("2"));
    }

    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("digits") << "42" << 42.0;
        QTest::newRow("digits then text") << "5abc" << 5.0;
        QTest::newRow("sign and fraction") << "-12.75x" << -12.75;
        QTest::newRow("leading blanks") << "  7" << 7.0;
        QTest::newRow("exponent") << "1.5e3" << 1500.0;
        // A trailing e with no digits after it is not an exponent, so only the 3 counts; a lone
        // sign or a lone point has no digits and gives 0.
        QTest::newRow("dangling exponent") << "3e" << 3.0;
        QTest::newRow("fraction only") << ".5" << 0.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("text") << "abc" << 0.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(platform::leadingNumber(text), number);
    }
};

ZUMBLO_TEST_MAIN_WITH(TestShell, App)
#include "test_shell.moc"
