// The flight timer's pacing, only as far as a fault breaks it by far: the
// 1 ms timer must tick about once a frame, not hundreds of times a second and
// not at all, with about one paint per tick, and nothing while stopped. The
// precise figures are a benchmark (bench/bench_pacing).
#include "game/MW.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

class TestPacing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testsupport::resetGlobals(); }

    void aboutOneTickAFrameAndOnePaintPerTick()
    {
        testsupport::SoundRecorder sounds;
        MW& mw = MW::instance();
        mw.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mw));
        QTRY_VERIFY(mw.Cnvs().paintCount() > 0);

        const auto ticksBefore = mw.TimerFrelon().ticksDelivered();
        const auto paintsBefore = mw.Cnvs().paintCount();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(&mw, Qt::Key_G);
        // A real event loop: qWait() sleeps between its rounds and would cap the rate.
        QEventLoop flight;
        QTimer::singleShot(1000, &flight, &QEventLoop::quit);
        flight.exec();
        QTest::keyClick(&mw, Qt::Key_G);
        const double seconds = clock.nsecsElapsed() / 1e9;
        const auto ticks = mw.TimerFrelon().ticksDelivered() - ticksBefore;
        const auto paints = mw.Cnvs().paintCount() - paintsBefore;

        // 60 a second when paced; an unpaced 1 ms timer gives near 1000, a
        // dead one 0. A loaded machine stays far inside these bounds.
        const double rate = ticks / seconds;
        QVERIFY2(rate >= 15 && rate <= 150, qPrintable(QStringLiteral("%1 ticks a second").arg(rate)));
        QVERIFY2(paints >= ticks / 3 && paints <= ticks + 3, qPrintable(QStringLiteral("%1 paints, %2 ticks").arg(paints).arg(ticks)));

        // Stopped: the process is idle.
        // Three frames, for a paint that was waiting for its frame.
        QTest::qWait(50);
        const auto idleTicks = mw.TimerFrelon().ticksDelivered();
        const auto idlePaints = mw.Cnvs().paintCount();
        // Eighteen frames with no tick and no paint.
        QTest::qWait(300);
        QCOMPARE(mw.TimerFrelon().ticksDelivered(), idleTicks);
        QCOMPARE(mw.Cnvs().paintCount(), idlePaints);
    }
};

ZUMBLO_TEST_MAIN(TestPacing)
#include "test_pacing.moc"
