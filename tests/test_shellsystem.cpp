// The shell's side of the system: the network address, the page set-up and
// its metrics, and full screen.
#include "about/AboutDlg.h"
#include "about/LinkLabel.h"
#include "game/MW.h"
#include "game/MainMenuBar.h"
#include "localization/TolunBasic.h"
#include "platform/FullScreenToggle.h"
#include "platform/LionFullScreen.h"
#include "platform/ModalShow.h"
#include "platform/NetworkProbe.h"
#include "preferences/PrefsDlg.h"
#include "shell/App.h"
#include "shell/PageMetrics.h"
#include "tests/support/AppSession.h"
#include "tests/support/ScriptedPageSetUp.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <stdexcept>

using testsupport::ScriptedPageSetUp;
using Entries = std::vector<platform::NetworkEntry>;

namespace {

// The text stored and shown in place of an address when none is found; every failing row of the
// network test expects it, both in App::IPAdress and in the About box label.
const QString kNoIP = QStringLiteral("???.???.???.???");

// A letter page at 72 dpi without margins: 612 x 792 dots.
QPageLayout letterPage(QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    // Point units with zero margins make the full rect and the paint rect the same 612 x 792 at 72
    // dpi, which is why the default-page tests expect the printable size to equal the page size.
    return QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// The network as the test says, for the length of a test.
class ScriptedNetwork {
public:
    // Installs the scripted probe and keeps the one setNetworkProbe returns; connected is captured
    // by value, so the lambda does not depend on the argument after the constructor returns.
    ScriptedNetwork(std::function<Entries()> entries, bool connected)
        : m_previous(platform::setNetworkProbe({ std::move(entries), [connected] { return connected; } }))
    {
    }
    // Puts the earlier probe back on scope exit, so a QCOMPARE that returns early still leaves the
    // next test with the probe it had before.
    ~ScriptedNetwork() { platform::setNetworkProbe(std::move(m_previous)); }

private:
    // The probe in force before construction, moved back in the destructor.
    platform::NetworkProbe m_previous;
};

// Counts the window's actions whose shortcut list holds plain F11; used to check that allowing
// full screen twice adds one shortcut and that an unsupported system adds none.
int f11Actions(const QWidget& window)
{
    int count = 0;
    // Only actions added to the window itself are seen here, not those of its child widgets or
    // menus.
    for (const QAction* action : window.actions())
        count += action->shortcuts().contains(QKeySequence(Qt::Key_F11)) ? 1 : 0;
    return count;
}

} // namespace

class TestShellSystem : public QObject {
    Q_OBJECT
private:
    App& app() { return *App::instance(); }
    // Owns the application state for one test: made in init, reset in cleanup, and reset then
    // remade inside the restart test to stand for a quit and a new start.
    std::unique_ptr<testsupport::AppSession> m_session;

    // Moves a scripted page set-up into App::PtrSp and returns a reference, so the test can set
    // its answer and flags afterwards; the reference is good only while App keeps that pointer.
    ScriptedPageSetUp& installPageSetUp(QPageLayout page, int dpi = 72)
    {
        auto setUp = std::make_unique<ScriptedPageSetUp>(std::move(page), dpi);
        // Taken before the move, since the unique_ptr is empty once moved from.
        ScriptedPageSetUp& result = *setUp;
        app().PtrSp = std::move(setUp);
        return result;
    }

    void activate(QWidget& window)
    {
        window.show();
        window.activateWindow();
        // Waits until the window is really active, because key clicks sent earlier could reach
        // another window; a failure here returns from this helper only, though it is still
        // recorded against the test.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private Q_SLOTS:
    void init()
    {
        // A new session per test, so that values written by one test cannot leak into the next.
        m_session = std::make_unique<testsupport::AppSession>();
        // Every modal window answers Cancel at once.
        platform::setModalHandler([](QDialog&) { return int(QDialog::Rejected); });
    }
    void cleanup()
    {
        // The hooks are undone before the session is dropped, so no later test inherits a modal
        // answer or a full-screen support query.
        platform::setModalHandler(nullptr);
        LionFullScreen::setSupportQuery(nullptr);
        m_session.reset();
    }

    // --- Network address ---

    void networkAddress_data()
    {
        // Each row gives what the probe lists, whether listing throws, whether the machine counts
        // as connected, the address App must store, and whether the About box links end up
        // visible.
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<bool>("throws");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("linksShown");

        const platform::NetworkEntry none { QStringLiteral("0.0.0.0") };
        const platform::NetworkEntry lan { QStringLiteral("192.168.1.20") };
        const platform::NetworkEntry wifi { QStringLiteral("10.0.0.7") };
        const QString placeholders = kNoIP;

        // Entries are taken in order: none is skipped, lan is the first with an address and wins,
        // so wifi is never used.
        QTest::newRow("first entry with an address") << Entries { none, lan, wifi } << false << true
                                                     << lan.ip << true;
        QTest::newRow("only 0.0.0.0, still connected") << Entries { none, none } << false << true << placeholders << true;
        QTest::newRow("no interface") << Entries {} << false << true << placeholders << true;
        // A throw during the walk gives the placeholder even though lan was listed, while the
        // links still show because the machine is connected.
        QTest::newRow("error during the walk") << Entries { lan } << true << true << placeholders << true;
        // When disconnected the address is the placeholder as well, but both links are hidden.
        QTest::newRow("not connected") << Entries { lan } << false << false << placeholders << false;
    }
    void networkAddress()
    {
        QFETCH(Entries, entries);
        QFETCH(bool, throws);
        QFETCH(bool, connected);
        QFETCH(QString, expected);
        QFETCH(bool, linksShown);

        // The values of an earlier call must not survive.
        app().IPAdress = QStringLiteral("1.2.3.4");
        // The lambda captures throws and entries by reference; both are declared before network,
        // so they outlive it.
        ScriptedNetwork network(
            [&]() -> Entries {
                if (throws)
                    throw std::runtime_error("interface gone while listing");
                return entries;
            },
            connected);
        // The expected label text below assumes the language set here.
        TolunBasic::SetLangage();
        AboutDlg& about = AboutDlg::instance();
        // The links start in the opposite of the expected state, so the checks show that
        // GetNetworkInterface set them rather than that they kept their value.
        about.STURL().setVisible(!linksShown);
        about.STUpdate().setVisible(!linksShown);
        // Shown first, so the later check shows that GetNetworkInterface hides the box.
        about.show();

        app().GetNetworkInterface();

        QCOMPARE(app().IPAdress, expected);
        QCOMPARE(about.STURL().isVisibleTo(&about), linksShown);
        QCOMPARE(about.STUpdate().isVisibleTo(&about), linksShown);
        QVERIFY(!about.isVisible());
        // Init runs after the walk, and the label must carry the address just stored, joined to
        // its prefix without a space.
        about.Init();
        QCOMPARE(about.STLocalIP().text(), QStringLiteral("Local IP adress:") + expected);
    }

    void theSystemWalkSkipsTheLoopback()
    {
        // Linux lists the loopback first; its address is no address on a network.
        const Entries entries = platform::systemNetworkProbe().entries();
        // Besides loopback, any entry containing a colon fails the check, so IPv6 addresses must
        // not be listed either.
        for (const platform::NetworkEntry& entry : entries) {
            QVERIFY2(!entry.ip.startsWith(QStringLiteral("127.")), qPrintable(entry.ip));
            QVERIFY2(!entry.ip.contains(QLatin1Char(':')), qPrintable(entry.ip));
        }
    }

    void startUpReadsTheNetworkAndLeavesTheAboutBoxHidden()
    {
        // An empty, disconnected network at launch: the placeholder address and hidden links are
        // expected.
        ScriptedNetwork network([] { return Entries {}; }, false);
        testsupport::launchApp();
        QCOMPARE(app().IPAdress, kNoIP);
        QVERIFY(AboutDlg::exists());
        QVERIFY(!AboutDlg::instance().isVisible());
        QVERIFY(!AboutDlg::instance().STURL().isVisibleTo(&AboutDlg::instance()));
        // The start-up's page set-up came before: the metrics are there.
        QVERIFY(app().HorizontalResolution > 0);
        // Both sizes of the virtual paper must be positive as soon as launch is over.
        QVERIFY(app().VirtualPaperWidthInit_InPixels > 0);
        QVERIFY(app().VirtualPaperHeightInit_InPixels > 0);
    }

    // --- Page set-up and metrics ---

    void startUpLeavesTheDefaultPageToItsFirstRead()
    {
        // Start-up loads no print system: the page is read when first needed.
        int made = 0;
        // The maker counts each page set-up it builds, so the test can tell when the page is
        // actually read.
        const QPageLayout letter = letterPage();
        platform::setPageSetUpMaker([&made, letter] {
            ++made;
            return std::make_unique<ScriptedPageSetUp>(letter);
        });
        // Restores the default maker even when a check fails and returns early.
        const auto restore = qScopeGuard([] { platform::setPageSetUpMaker(nullptr); });
        testsupport::launchApp();
        QCOMPARE(made, 0);

        // Read as start-up would have: in the orientation it left, with the
        // virtual paper at its scale, and once.
        QCOMPARE(QSize(app().PageWidth, app().PageHeight), QSize(612, 792));
        // Only the read of PageWidth and PageHeight happened between the two counts, so that read
        // built the one set-up.
        QCOMPARE(made, 1);
        QVERIFY(app().PrinterExist);
        QCOMPARE(app().HorizontalResolution, 72);
        // The 612-dot page width put through screenPixels at 72 dpi and the app's current Scale.
        QCOMPARE(app().VirtualPaperWidthInit_InPixels, PageMetrics::screenPixels(612, 72, app().Scale));
        // Later reads reuse the set-up already built: the count stays at one.
        QCOMPARE(made, 1);
    }

    void thePortraitFallbackOnScreen()
    {
        // Reading fails, so DefaultPrinter has to fall back.
        ScriptedPageSetUp& setUp = installPageSetUp(letterPage());
        setUp.failToRead = true;
        app().Orientation = PageMetrics::kPortrait;
        // The test pins the Scale of 0.27 that follows from this length once SetVirtualPaper has
        // run.
        app().SetLongueur(135.0);

        app().DefaultPrinter();
        // SetVirtualPaper comes after DefaultPrinter because the virtual paper is derived from the
        // printable size it has just set.
        app().SetVirtualPaper();

        QVERIFY(!app().PrinterExist);
        QCOMPARE(app().Orientation, PageMetrics::kPortrait);
        QCOMPARE(app().HorizontalResolution, 72);
        // Portrait fallback at 72 dpi: 559 x 783 dots; at scale 0.27 these give 730 x 1023 on
        // screen, the same 1023 as the first screenPixels row.
        QCOMPARE(app().PrintableWidthInPixels, 559);
        QCOMPARE(app().PrintableHeightInPixels, 783);
        QCOMPARE(app().Scale, 0.27);
        QCOMPARE(app().VirtualPaperWidthInit_InPixels, 730);
        QCOMPARE(app().VirtualPaperHeightInit_InPixels, 1023);
    }

    void theScreenSizeOfTheAreaFollowsTheResolution_data()
    {
        QTest::addColumn<int>("dots");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixels");
        // 783 dots at 72 dpi and 13050 dots at 1200 dpi are both 10.875 inches, so both rows
        // expect 1023 screen pixels at scale 0.27.
        QTest::newRow("72 dpi") << 783 << 72 << 0.27 << 1023;
        // The same 276 mm at a 1200 dpi printer are the same on screen.
        QTest::newRow("1200 dpi") << 13050 << 1200 << 0.27 << 1023;
        // A zero scale or a zero resolution gives 0 pixels rather than an error or a division by
        // zero.
        QTest::newRow("no scale") << 783 << 72 << 0.0 << 0;
        QTest::newRow("no resolution") << 783 << 0 << 0.27 << 0;
    }
    void theScreenSizeOfTheAreaFollowsTheResolution()
    {
        QFETCH(int, dots);
        QFETCH(int, dpi);
        QFETCH(double, scale);
        QFETCH(int, pixels);
        QCOMPARE(PageMetrics::screenPixels(dots, dpi, scale), pixels);
    }

    void printerOptions_data()
    {
        // Rows give the scripted answer, the layout the dialog confirms and its dpi, then the
        // expected printer flag, orientation, resolution, printable size and page size.
        QTest::addColumn<ScriptedPageSetUp::Answer>("answer");
        QTest::addColumn<QPageLayout>("confirmed");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QSize>("printable"); // width x height
        QTest::addColumn<QSize>("page");

        const QPageLayout a4Landscape(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        const QPageLayout letter = letterPage();
        // Before the command the page is 100 x 200: a cancel keeps it.
        const QSize earlier(100, 200);
        // A4 landscape with 10 mm margins: the expected sizes come from Qt's own paint and full
        // rects at 300 dpi, with orientation 2.
        QTest::newRow("confirmed landscape A4 at 300 dpi")
            << ScriptedPageSetUp::Answer::Confirm << a4Landscape << 300 << true << 2 << 300
            << a4Landscape.paintRectPixels(300).size() << a4Landscape.fullRectPixels(300).size();
        QTest::newRow("confirmed portrait letter")
            << ScriptedPageSetUp::Answer::Confirm << letter << 72 << true << 1 << 72 << QSize(612, 792) << QSize(612, 792);
        // A cancel keeps the 100 x 200 page, but clears the printer flag and leaves orientation 2
        // with the 783 x 559 printable area at 72 dpi, even though orientation was 1 before the
        // command.
        QTest::newRow("cancelled") << ScriptedPageSetUp::Answer::Cancel << letter << 72 << false << 2 << 72 << QSize(783, 559) << earlier;
        // A failing dialog ends like a cancel: its 600 dpi is not used, and the resolution is the
        // fallback's 72.
        QTest::newRow("dialog failed") << ScriptedPageSetUp::Answer::Fail << letter << 600 << false << 2 << 72 << QSize(783, 559) << earlier;
    }
    void printerOptions()
    {
        QFETCH(ScriptedPageSetUp::Answer, answer);
        QFETCH(QPageLayout, confirmed);
        QFETCH(int, dpi);
        QFETCH(bool, exists);
        QFETCH(int, orientation);
        QFETCH(int, resolution);
        QFETCH(QSize, printable);
        QFETCH(QSize, page);

        testsupport::launchApp();
        ScriptedPageSetUp& setUp = installPageSetUp(letterPage(), dpi);
        setUp.answer = answer;
        setUp.confirmed = confirmed;
        // Known starting values, so each row shows which of them the command changes.
        app().PrinterExist = true;
        app().Orientation = 1;
        app().PageWidth = 100;
        app().PageHeight = 200;

        // Runs the command through its menu action, as the user would.
        MainMenuBar::existing()->FilePrtOptions->trigger();

        QCOMPARE(setUp.dialogs, 1);
        QCOMPARE(app().PrinterExist, exists);
        QCOMPARE(app().Orientation, orientation);
        QCOMPARE(app().HorizontalResolution, resolution);
        QCOMPARE(app().VerticalResolution, resolution);
        QCOMPARE(QSize(app().PrintableWidthInPixels, app().PrintableHeightInPixels), printable);
        QCOMPARE(QSize(app().PageWidth, app().PageHeight), page);
        // Pixels per millimetre follow the resolution: 72 / 25.4 is about 2.83 and 300 / 25.4
        // about 11.81.
        QCOMPARE(app().HPixelsPerMM, resolution / 25.4);
        QCOMPARE(app().VPixelsPerMM, resolution / 25.4);
    }

    void theConfirmedPageTellsWhereThePaperBegins()
    {
        // Letter with 18 pt side and 36 pt top and bottom margins at 72 dpi: 612 - 36 = 576 wide
        // and 792 - 72 = 720 tall, with the margins reported as negative left and top.
        const QPageLayout margins(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 36, 18, 36), QPageLayout::Point);
        const platform::PageGeometry page = platform::pageGeometryOf(margins, 72);
        QCOMPARE(page.top, -36);
        QCOMPARE(page.left, -18);
        QCOMPARE(QSize(page.printableWidth, page.printableHeight), QSize(576, 720));
        // A dpi of zero, or a default-constructed layout, throws instead of giving a geometry.
        QVERIFY_THROWS_EXCEPTION(std::exception, platform::pageGeometryOf(margins, 0));
        QVERIFY_THROWS_EXCEPTION(std::exception, platform::pageGeometryOf(QPageLayout(), 72));
    }

    void theDefaultPageInLandscape_data()
    {
        // turns says whether the scripted set-up swaps the page sizes itself for landscape; either
        // way landscape must end at 792 x 612.
        QTest::addColumn<bool>("turns");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("page");
        QTest::newRow("reports the paper as it lies, landscape") << false << 2 << QSize(792, 612);
        QTest::newRow("turns the page itself, landscape") << true << 2 << QSize(792, 612);
        QTest::newRow("portrait") << true << 1 << QSize(612, 792);
    }
    void theDefaultPageInLandscape()
    {
        QFETCH(bool, turns);
        QFETCH(int, orientation);
        QFETCH(QSize, page);
        ScriptedPageSetUp& setUp = installPageSetUp(letterPage());
        setUp.turnsWithOrientation = turns;
        app().Orientation = orientation;

        app().DefaultPrinter();

        QVERIFY(app().PrinterExist);
        QCOMPARE(app().Orientation, orientation);
        QCOMPARE(QSize(app().PageWidth, app().PageHeight), page);
        // With zero margins the printable size equals the page size.
        QCOMPARE(QSize(app().PrintableWidthInPixels, app().PrintableHeightInPixels), page);
    }

    void theDefaultPageFailsToTheFallbackOfTheOrientation()
    {
        ScriptedPageSetUp& setUp = installPageSetUp(letterPage());
        setUp.failToRead = true;
        app().Orientation = 2;
        app().DefaultPrinter();
        QVERIFY(!app().PrinterExist);
        QCOMPARE(app().Orientation, 2);
        // Landscape fallback: the portrait 559 x 783 turned to 783 x 559, at 72 dpi.
        QCOMPARE(QSize(app().PrintableWidthInPixels, app().PrintableHeightInPixels), QSize(783, 559));
        QCOMPARE(app().HPixelsPerMM, 72 / 25.4);
    }

    void thePrinterPageSetUp()
    {
        // The real one, over QPrinter: a landscape page comes out wider than tall.
        platform::setPageSetUpMaker(nullptr);
        app().Orientation = 2;
        app().DefaultPrinter();
        // Skips rather than fails where no page set-up can be read.
        if (!app().PrinterExist)
            QSKIP("no page set-up on this machine");
        QVERIFY(app().HorizontalResolution > 0);
        QVERIFY(app().PageWidth > app().PageHeight);
        QVERIFY(app().PrintableWidthInPixels <= app().PageWidth);
        QVERIFY(app().PrintableWidthInPixels > app().PrintableHeightInPixels);
    }

    void preferencesOkAfterACancelledPageSetUpWritesLandscape()
    {
        testsupport::launchApp();
        ScriptedPageSetUp& setUp = installPageSetUp(letterPage());
        setUp.answer = ScriptedPageSetUp::Answer::Cancel;
        // A cancelled page set-up still leaves orientation 2 in App.
        app().PrinterSetUp();
        QCOMPARE(app().Orientation, 2);
        // The command itself writes nothing.
        QVERIFY(!testsupport::readFile(testsupport::preferencesFilePath()).contains("Orientation\n2\n"));

        // Presses OK on the preferences dialog and returns the result it then holds; any other
        // dialog returns its current result.
        platform::setModalHandler([](QDialog& dialog) {
            if (auto* prefs = qobject_cast<PrefsDlg*>(&dialog))
                prefs->PBOk_Action();
            return dialog.result();
        });
        app().DoPrefs();

        QVERIFY(testsupport::readFile(testsupport::preferencesFilePath()).contains("Orientation\n2\n"));
        // OK in the preferences writes the landscape orientation and leaves the landscape fallback
        // area of 783 x 559.
        QCOMPARE(QSize(app().PrintableWidthInPixels, app().PrintableHeightInPixels), QSize(783, 559));
    }

    // Printer options, Landscape, OK; the preferences' OK; quit; start
    // again: the page set-up opens in Landscape. With the real dialog over
    // the default printer.
    void aLandscapePageComesBackAfterARestart()
    {
        platform::setPageSetUpMaker(nullptr);
        testsupport::launchApp();
        if (!app().PrinterExist)
            QSKIP("no page set-up on this machine");
        // The page-setup dialog as the user leaves it: what it showed, then
        // Landscape picked and OK pressed, inside its own modal loop so that
        // it hands the page to the printer as after a real OK.
        QStringList shown;
        platform::setModalHandler([&shown](QDialog& dialog) {
            if (auto* prefs = qobject_cast<PrefsDlg*>(&dialog)) {
                prefs->PBOk_Action();
                return dialog.result();
            }
            auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
            // Anything other than a page-setup dialog with a child named landscape is rejected.
            if (!qobject_cast<QPageSetupDialog*>(&dialog) || !landscape)
                return int(QDialog::Rejected);
            // The orientation is recorded before the click, so across the two runs shown tells the
            // orientation each opening started in.
            QTimer::singleShot(0, &dialog, [&dialog, landscape, &shown] {
                shown.append(landscape->isChecked() ? QStringLiteral("landscape") : QStringLiteral("portrait"));
                landscape->click();
                dialog.accept();
            });
            return dialog.exec();
        });

        app().PrinterSetUp();
        QCOMPARE(app().Orientation, 2);
        app().DoPrefs();
        const QByteArray file = testsupport::readFile(testsupport::preferencesFilePath());
        QVERIFY(file.contains("Orientation\n2\n"));

        // Quit, and a new start over the same file.
        m_session.reset();
        // The maker is reset again and the saved preferences are written back under the new
        // session before launch, so the new start reads them.
        m_session = std::make_unique<testsupport::AppSession>();
        platform::setPageSetUpMaker(nullptr);
        testsupport::writeFile(testsupport::preferencesFilePath(), file);
        testsupport::launchApp();
        QCOMPARE(app().Orientation, 2);
        QVERIFY(app().PageWidth > app().PageHeight);
        app().PrinterSetUp();
        // The first opening showed portrait and the one after the restart showed landscape.
        QCOMPARE(shown, (QStringList { "portrait", "landscape" }));
    }

    void preferencesOkTurnsAnExistingPage()
    {
        testsupport::launchApp();
        // At 144 dpi the letter page is 1224 x 1584, twice 612 x 792.
        ScriptedPageSetUp& setUp = installPageSetUp(letterPage(), 144);
        // This set-up does not swap sizes itself, so the swap to 1584 x 1224 has to come from the
        // preferences OK.
        setUp.turnsWithOrientation = false;
        app().Orientation = 1;
        app().DefaultPrinter();
        QCOMPARE(QSize(app().PageWidth, app().PageHeight), QSize(1224, 1584));
        // A value set only by the test; finding it unchanged afterwards shows that OK keeps the
        // page's other fields while swapping width and height.
        app().PageTop = -7;

        app().Orientation = 2;
        // App and the dialog's own copy both hold landscape, so OK applies 2.
        PrefsDlg::instance().Orientation = 2;
        platform::setModalHandler([](QDialog& dialog) {
            if (auto* prefs = qobject_cast<PrefsDlg*>(&dialog))
                prefs->PBOk_Action();
            return dialog.result();
        });
        app().DoPrefs();

        QVERIFY(app().PrinterExist);
        QCOMPARE(QSize(app().PageWidth, app().PageHeight), QSize(1584, 1224));
        QCOMPARE(app().PageTop, -7);
        QCOMPARE(app().HPixelsPerMM, 144 / 25.4);
    }

    // --- Full screen ---

    void f11FillsTheScreenAndLeaves_data()
    {
        QTest::addColumn<int>("leaveKey");
        QTest::newRow("F11 again") << int(Qt::Key_F11);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void f11FillsTheScreenAndLeaves()
    {
        QFETCH(int, leaveKey);
        testsupport::launchApp();
        MW& mw = MW::instance();
        activate(mw);
        const QRect before = mw.geometry();
        const QRect screen = mw.screen()->geometry();
        // The window must start smaller than the screen, or the geometry checks could not tell
        // full screen from normal.
        QVERIFY(before != screen);

        QTest::keyClick(&mw, Qt::Key_F11);
        // QTRY_ waits, because the window manager applies the new state asynchronously.
        QTRY_VERIFY(LionFullScreen::IsFullScreen(mw));
        QTRY_COMPARE(mw.geometry(), screen);
        // The scene is laid out for the screen: the canvas keeps its margins,
        // the hornet sits at its centre.
        QCOMPARE(mw.Cnvs().width(), screen.width() - 40);
        // The canvas is 40 narrower than the screen and 34 shorter than the content area, with the
        // hornet at its centre.
        QCOMPARE(mw.Cnvs().height(), mw.contentSize().height() - 34);
        QCOMPARE(mw.scene().FrelonX, mw.Cnvs().width() / 2);
        QCOMPARE(mw.scene().FrelonY, mw.Cnvs().height() / 2);

        QTest::keyClick(&mw, Qt::Key(leaveKey));
        QTRY_VERIFY(!LionFullScreen::IsFullScreen(mw));
        // Leaving restores the exact geometry from before full screen.
        QTRY_COMPARE(mw.geometry(), before);
        // Not resizable by dragging again.
        QCOMPARE(mw.minimumSize(), mw.maximumSize());
        // The canvas width follows the restored window, again 40 less.
        QCOMPARE(mw.Cnvs().width(), before.width() - 40);
    }

    // The window manager's own full screen (its key, its menu, a
    // _NET_WM_STATE request) reaches the window as a state change of its
    // platform window, not through F11: the same result.
    void fullScreenAskedByTheWindowManagerIsF11s()
    {
        testsupport::launchApp();
        MW& mw = MW::instance();
        activate(mw);
        const QRect before = mw.geometry();
        const QRect screen = mw.screen()->geometry();
        QVERIFY(before != screen);

        // Setting the platform window's state directly bypasses the F11 action, just as a window
        // manager request would.
        mw.windowHandle()->setWindowState(Qt::WindowFullScreen);
        QTRY_VERIFY(LionFullScreen::IsFullScreen(mw));
        QTRY_COMPARE(mw.geometry(), screen);
        QTRY_COMPARE(mw.Cnvs().width(), screen.width() - 40);
        // The content height is the screen height less the menu bar.
        QTRY_COMPARE(mw.contentSize().height(), screen.height() - mw.menuWidget()->height());
        QCOMPARE(mw.Cnvs().height(), mw.contentSize().height() - 34);

        // Esc leaves it, as after F11.
        QTest::keyClick(&mw, Qt::Key_Escape);
        QTRY_VERIFY(!LionFullScreen::IsFullScreen(mw));
        QTRY_COMPARE(mw.geometry(), before);
        QCOMPARE(mw.minimumSize(), mw.maximumSize());
        QCOMPARE(mw.Cnvs().width(), before.width() - 40);

        // And the window manager brings it back as well.
        mw.windowHandle()->setWindowState(Qt::WindowFullScreen);
        // The canvas follows the screen again after a second request.
        QTRY_COMPARE(mw.Cnvs().width(), screen.width() - 40);
        // A plain state from the window manager leaves full screen as well and restores the fixed
        // size.
        mw.windowHandle()->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!LionFullScreen::IsFullScreen(mw));
        QTRY_COMPARE(mw.geometry(), before);
        QCOMPARE(mw.minimumSize(), mw.maximumSize());
        QCOMPARE(mw.Cnvs().width(), before.width() - 40);
    }

    void escapeIsTheGamesOutsideFullScreen()
    {
        testsupport::launchApp();
        MW& mw = MW::instance();
        activate(mw);
        const QRect before = mw.geometry();
        // Outside full screen, Esc does not touch the window; the G that follows starts a game,
        // shown by the hornet timer running.
        QTest::keyClick(&mw, Qt::Key_Escape);
        QTest::keyClick(&mw, Qt::Key_G);
        // G started a game: the key reached the game's handler after Esc.
        QVERIFY(mw.TimerFrelon().isOn());
        QCOMPARE(mw.geometry(), before);
        QVERIFY(!LionFullScreen::IsFullScreen(mw));
    }

    void f11WorksFromTheMainWindowOnly()
    {
        testsupport::launchApp();
        MW& mw = MW::instance();
        AboutDlg& about = AboutDlg::instance();
        // F11 sent to the About box changes neither that box nor the main window.
        activate(about);
        QTest::keyClick(&about, Qt::Key_F11);
        QVERIFY(!LionFullScreen::IsFullScreen(mw));
        QVERIFY(!about.isFullScreen());
    }

    void allowedTwiceEnablesOnceAndStillToggles()
    {
        QMainWindow window;
        window.resize(300, 200);
        // Precondition: nothing has enabled full screen yet in this session.
        QVERIFY(!LionFullScreen::FullScreenEnabled);
        LionFullScreen::FullScreenAllowed(window, true);
        // The second call must add no second shortcut.
        LionFullScreen::FullScreenAllowed(window, true);
        QVERIFY(LionFullScreen::FullScreenEnabled);
        // Two F11 shortcuts on one window would be ambiguous and do nothing.
        QCOMPARE(f11Actions(window), 1);
        activate(window);
        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(LionFullScreen::IsFullScreen(window));
        QTest::keyClick(&window, Qt::Key_F11);
        QTRY_VERIFY(!LionFullScreen::IsFullScreen(window));

        // Once disallowed, F11 no longer enters full screen.
        LionFullScreen::FullScreenAllowed(window, false);
        QTest::keyClick(&window, Qt::Key_F11);
        QVERIFY(!LionFullScreen::IsFullScreen(window));
    }

    void anOlderSystemGetsNothing()
    {
        // A support query that answers false: enabling and allowing do nothing, no F11 action is
        // added, and IsFullScreen stays false even after showFullScreen.
        LionFullScreen::setSupportQuery([] { return false; });
        QMainWindow window;
        LionFullScreen::EnableFullScreenSupport();
        LionFullScreen::FullScreenAllowed(window, true);
        QVERIFY(!LionFullScreen::FullScreenEnabled);
        QCOMPARE(f11Actions(window), 0);
        window.showFullScreen();
        QVERIFY(!LionFullScreen::IsFullScreen(window));
    }
};

// Runs this test class with App as the application; the moc include below provides the Q_OBJECT
// code for the class declared in this .cpp.
ZUMBLO_TEST_MAIN_WITH(TestShellSystem, App)
#include "test_shellsystem.moc"
