// What a repaint of the canvas covers, and the turned picture's clip left as
// the caller had it.
#include "platform/Canvas.h"
#include "platform/PictureShape.h"
#include "platform/TurnedPicture.h"
#include "tests/support/SteppedFrameClock.h"
#include "tests/support/TestMain.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

bool covers(const QRegion& region, const QRegion& part)
{
    return part.subtracted(region).isEmpty();
}

QRegion regionOf(std::initializer_list<QRect> rects)
{
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBackdropIsMadeOnceForTheSizeItIsPaintedAt()
    {
        // Start-up resizes the canvas twice before its first paint: the
        // backdrop is made for the last size only, when it is needed.
        platform::Canvas canvas;
        QList<QSize> made;
        canvas.resize(200, 100);
        canvas.setBackdropMaker([&made](QSize size, qreal ratio) {
            made.append(size);
            QPixmap backdrop((QSizeF(size) * ratio).toSize());
            backdrop.setDevicePixelRatio(ratio);
            backdrop.fill(Qt::blue);
            return backdrop;
        });
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTRY_COMPARE(made, QList<QSize> { QSize(200, 100) });
        QVERIFY(canvas.testAttribute(Qt::WA_OpaquePaintEvent));

        // Shown, each resize reaches the canvas at once.
        canvas.resize(300, 150);
        canvas.resize(400, 250);
        QCOMPARE(made.size(), 1);
        const QImage shown = canvas.grab().toImage();
        QCOMPARE(made, (QList<QSize> { QSize(200, 100), QSize(400, 250) }));
        QCOMPARE(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(Qt::blue));
        // Read or painted again at the same size, it is not made again.
        QCOMPARE(canvas.backdrop().deviceIndependentSize().toSize(), QSize(400, 250));
        canvas.repaint();
        QCOMPARE(made.size(), 2);

        // Read after a resize, before any paint, it is made for the new size.
        canvas.resize(120, 80);
        QCOMPARE(canvas.backdrop().deviceIndependentSize().toSize(), QSize(120, 80));
        QCOMPARE(made.size(), 3);
    }

    void aNewFramesRepaintIsNotHeldBackByTheLastFramesWait()
    {
        testsupport::SteppedFrameClock clock;
        platform::Canvas canvas;
        canvas.resize(200, 100);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTRY_VERIFY(canvas.paintCount() > 0);
        clock.nextFrame();
        const auto paints = canvas.paintCount();
        // A frame's first request paints at once; a second waits for the
        // next frame.
        canvas.requestRepaint(QRect(0, 0, 10, 10));
        QCOMPARE(canvas.paintCount(), paints + 1);
        canvas.requestRepaint(QRect(20, 0, 10, 10));
        QCOMPARE(canvas.paintCount(), paints + 1);
        // A tick in the next frame, come before that wait is over, still
        // paints at once, and what waited goes with it.
        clock.nextFrame();
        canvas.requestRepaint(QRect(40, 0, 10, 10));
        QCOMPARE(canvas.paintCount(), paints + 2);
        // Longer than the wait it stopped (a frame): no paint comes of that wait.
        QTest::qWait(40);
        QCOMPARE(canvas.paintCount(), paints + 2);
    }

    void aRepaintCoversItsRegionAndIsOneRectangleWhenThatCostsLittle_data()
    {
        QTest::addColumn<QRegion>("region");
        QTest::addColumn<bool>("oneRectangle");
        QTest::newRow("nothing") << QRegion() << false;
        QTest::newRow("one rectangle") << regionOf({ { 100, 100, 110, 110 } }) << true;
        // A hornet's last and next places, a slow and a fast step apart.
        QTest::newRow("a short step") << regionOf({ { 100, 100, 110, 110 }, { 105, 104, 110, 110 } }) << true;
        QTest::newRow("a long step") << regionOf({ { 100, 100, 110, 110 }, { 135, 135, 110, 110 } }) << true;
        // The hornet far from a turning gun: the sky between stays as it is.
        QTest::newRow("far apart") << regionOf({ { 600, 100, 110, 110 }, { 0, 340, 73, 80 } }) << false;
        // A shot's long thin line beside the hornet.
        QTest::newRow("a line and a sprite") << regionOf({ { 60, 380, 1180, 9 }, { 600, 100, 110, 110 } }) << false;
    }
    void aRepaintCoversItsRegionAndIsOneRectangleWhenThatCostsLittle()
    {
        QFETCH(QRegion, region);
        QFETCH(bool, oneRectangle);
        const QRegion painted = platform::repaintArea(region);
        QVERIFY(covers(painted, region));
        QCOMPARE(painted.rectCount() == 1, oneRectangle);
        if (oneRectangle)
            QCOMPARE(painted, QRegion(region.boundingRect()));
        else
            QCOMPARE(painted, region);
    }

    void aTurnedPictureLeavesThePaintersClipAsItWas_data()
    {
        QTest::addColumn<QRect>("callersClip"); // none when empty
        QTest::newRow("no clip") << QRect();
        QTest::newRow("a clip of the caller's") << QRect(0, 0, 60, 200);
    }
    void aTurnedPictureLeavesThePaintersClipAsItWas()
    {
        QFETCH(QRect, callersClip);
        QPixmap picture(40, 20);
        picture.fill(Qt::red);
        QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        QPainter painter(&target);
        if (!callersClip.isEmpty())
            painter.setClipRect(callersClip);
        platform::TurnedPicture drawer;
        // Turned, so that the turned copy is blitted under a clip of its own.
        drawer.draw(painter, platform::PictureShape { picture, 0.5 }, QPointF(50, 50));
        QCOMPARE(painter.hasClipping(), !callersClip.isEmpty());
        // What the caller draws next is clipped as the caller asked, and only so.
        painter.fillRect(QRect(0, 150, 200, 50), Qt::blue);
        painter.end();

        QCOMPARE(target.pixelColor(50, 50), QColor(Qt::red));
        QCOMPARE(target.pixelColor(30, 175), QColor(Qt::blue));
        const QColor farRight = target.pixelColor(150, 175);
        QCOMPARE(farRight, callersClip.isEmpty() ? QColor(Qt::blue) : QColor(Qt::white));
        if (!callersClip.isEmpty())
            QCOMPARE(target.pixelColor(62, 50), QColor(Qt::white)); // the picture cut at the caller's clip
    }
};

ZUMBLO_TEST_MAIN(TestCanvas)
#include "test_canvas.moc"
