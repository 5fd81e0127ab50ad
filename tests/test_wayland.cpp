// The main window's full screen on a real Wayland compositor. Not run alone:
// tests/e2e/wayland.sh starts weston and runs this program against it.
#include "game/MW.h"
#include "platform/LionFullScreen.h"
#include "shell/App.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

class TestWayland : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }
    void init() { testsupport::resetGlobals(); }
    void cleanup() { testsupport::resetGlobals(); }

    void f11TakesTheWholeOutputAndGivesTheWindowBack()
    {
        MW& mw = MW::instance();
        mw.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mw));
        // A headless compositor has no seat, so it activates nobody; the
        // window's shortcuts answer only in the active window.
        QApplication::setActiveWindow(&mw);
        QTRY_VERIFY(mw.isActiveWindow());
        QVERIFY(LionFullScreen::Supported());
        const QSize normal = mw.size();
        const QSize output = mw.screen()->size();
        QVERIFY(normal != output);

        QTest::keyClick(&mw, Qt::Key_F11);
        // The size comes with the compositor's answer.
        QTRY_COMPARE(mw.size(), output);
        QVERIFY(LionFullScreen::IsFullScreen(mw));
        // The scene is laid out over the whole output.
        QTRY_COMPARE(mw.Cnvs().width(), output.width() - 40);

        QTest::keyClick(&mw, Qt::Key_F11);
        QTRY_VERIFY(!LionFullScreen::IsFullScreen(mw));
        QTRY_COMPARE(mw.size(), normal);
    }
};

ZUMBLO_TEST_MAIN_WITH(TestWayland, App)
#include "test_wayland.moc"
