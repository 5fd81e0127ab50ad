// The scene rules without a window: the reset that places a new hornet, the
// flight step that moves and bounces it, and the part of the canvas a repaint
// of the scene needs.
#include "game/Flight.h"
#include "game/Gun.h"
#include "game/SceneRegion.h"
#include "game/SceneReset.h"
#include "platform/Trunc.h"
#include "tests/support/TestMain.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace {

const QSize kHornet(64, 86);

QPixmap transparentPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    return picture;
}

// Every pixel of the rectangle is in the region (QRegion::contains only
// tells an overlap).
bool covers(const QRegion& region, const QRect& rect)
{
    return QRegion(rect).subtracted(region).isEmpty();
}

} // namespace

// What happens to the scene between the paint that showed the gun and the next.
using SceneChange = std::function<void(Scene&, QSize&)>;
Q_DECLARE_METATYPE(SceneChange)

class TestScene : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resetPlacesTheHornetInTheUpperLeftQuarter()
    {
        const QSize canvases[] = { { 458, 439 }, { 610, 439 }, { 1400, 830 }, { 1880, 1046 } };
        for (const QSize canvas : canvases) {
            for (const int maxVx : { 5, 12, 50 }) {
                for (std::uint64_t seed = 0; seed < 400; ++seed) {
                    platform::Random random(seed);
                    Scene scene;
                    scene.Fire = true;
                    scene.NoExplosion = false;
                    scene.NbrHit = 3;
                    scene.Px.rotation = 1.25;
                    const Launch launch = game::resetScene(scene, canvas, kHornet, maxVx, random);

                    QVERIFY(scene.FrelonX >= kHornet.width() + 64);
                    QVERIFY(scene.FrelonX <= canvas.width() / 2 - kHornet.width());
                    QVERIFY(scene.FrelonY >= kHornet.height());
                    QVERIFY(scene.FrelonY <= canvas.height() / 2 - kHornet.height());
                    QVERIFY(std::abs(scene.alpha) <= 25 * kDegreToRadian + 1e-12);
                    QCOMPARE(scene.Canon.rotation, scene.alpha);
                    QVERIFY(launch.speed >= 5 && launch.speed <= maxVx);
                    QVERIFY(launch.headingDegrees >= 0 && launch.headingDegrees <= 360);
                    const double heading = launch.headingDegrees * kDegreToRadian;
                    QCOMPARE(scene.Vx, platform::trunc(launch.speed * std::cos(heading)));
                    QCOMPARE(scene.Vy, platform::trunc(launch.speed * std::sin(heading)));
                    QVERIFY(!scene.Fire);
                    QVERIFY(scene.NoExplosion);
                    // Left for the next shot and the next tick.
                    QCOMPARE(scene.NbrHit, 3);
                    QCOMPARE(scene.Px.rotation, 1.25);
                }
            }
        }
    }

    void aLaunchStraightDownHasNoSidewaysStep()
    {
        // Find seeds whose heading is exactly 90 degrees: cos(90 x 0.0174532925)
        // is about 2e-9 and must come out as zero.
        int found = 0;
        for (std::uint64_t seed = 0; seed < 20000 && found < 3; ++seed) {
            platform::Random random(seed);
            Scene scene;
            const Launch launch = game::resetScene(scene, { 800, 600 }, kHornet, 50, random);
            if (launch.headingDegrees != 90)
                continue;
            ++found;
            QCOMPARE(scene.Vx, 0);
            QCOMPARE(scene.Vy, launch.speed);
        }
        QCOMPARE(found, 3);
    }

    void emptyRangesGiveTheirLowEnd()
    {
        // Too small for the placement ranges, and MaxVx 4 below the least speed 5.
        for (std::uint64_t seed = 0; seed < 50; ++seed) {
            platform::Random random(seed);
            Scene scene;
            const Launch launch = game::resetScene(scene, { 200, 150 }, kHornet, 4, random);
            QCOMPARE(scene.FrelonX, kHornet.width() + 64);
            QCOMPARE(scene.FrelonY, kHornet.height());
            QCOMPARE(launch.speed, 5);
        }
        platform::Random random(1);
        Scene scene;
        game::resetScene(scene, { 0, 0 }, kHornet, 4, random);
        QCOMPARE(scene.FrelonX, kHornet.width() + 64);
    }

    void flightStep_data()
    {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QPoint>("velocity");
        QTest::addColumn<QPoint>("expectedPosition");
        QTest::addColumn<QPoint>("expectedVelocity");
        QTest::addColumn<double>("expectedDegrees");

        // Bounds for a 64 x 86 hornet on 458 x 439: x 96..426, y 43..396.
        const QSize canvas(458, 439);
        QTest::newRow("free flight") << canvas << QPoint(200, 200) << QPoint(5, 0) << QPoint(205, 200) << QPoint(5, 0) << 94.0;
        QTest::newRow("reaching the right bound") << canvas << QPoint(421, 200) << QPoint(5, 0) << QPoint(426, 200) << QPoint(5, 0) << 94.0;
        QTest::newRow("overshooting the right bound") << canvas << QPoint(425, 200) << QPoint(5, 0) << QPoint(430, 200) << QPoint(-5, 0) << 274.0;
        QTest::newRow("coming back") << canvas << QPoint(430, 200) << QPoint(-5, 0) << QPoint(425, 200) << QPoint(-5, 0) << 274.0;
        QTest::newRow("left bound 64 further in") << canvas << QPoint(98, 200) << QPoint(-5, 0) << QPoint(93, 200) << QPoint(5, 0) << 94.0;
        QTest::newRow("left bound reached exactly") << canvas << QPoint(101, 200) << QPoint(-5, 0) << QPoint(96, 200) << QPoint(-5, 0) << 274.0;
        QTest::newRow("bottom bound") << canvas << QPoint(200, 394) << QPoint(0, 5) << QPoint(200, 399) << QPoint(0, -5) << 4.0;
        QTest::newRow("top bound") << canvas << QPoint(200, 45) << QPoint(3, -4) << QPoint(203, 41) << QPoint(3, 4) << 90 + std::atan2(4.0, 3.0) * 180 / M_PI + 4;
        QTest::newRow("vertical, down") << canvas << QPoint(200, 200) << QPoint(0, 7) << QPoint(200, 207) << QPoint(0, 7) << 184.0;
        QTest::newRow("vertical, up") << canvas << QPoint(200, 200) << QPoint(0, -7) << QPoint(200, 193) << QPoint(0, -7) << 4.0;
        QTest::newRow("standing still") << canvas << QPoint(200, 200) << QPoint(0, 0) << QPoint(200, 200) << QPoint(0, 0) << 94.0;
        // 120 wide: x must exceed 88 and stay below 96, so both tests hold and cancel.
        QTest::newRow("too narrow for both bounds") << QSize(120, 439) << QPoint(85, 200) << QPoint(5, 0) << QPoint(90, 200) << QPoint(5, 0) << 94.0;
    }
    void flightStep()
    {
        QFETCH(QSize, canvas);
        QFETCH(QPoint, position);
        QFETCH(QPoint, velocity);
        QFETCH(QPoint, expectedPosition);
        QFETCH(QPoint, expectedVelocity);
        QFETCH(double, expectedDegrees);

        Scene scene;
        scene.FrelonX = position.x();
        scene.FrelonY = position.y();
        scene.Vx = velocity.x();
        scene.Vy = velocity.y();
        game::flightStep(scene, canvas, kHornet);
        QCOMPARE(QPoint(scene.FrelonX, scene.FrelonY), expectedPosition);
        QCOMPARE(QPoint(scene.Vx, scene.Vy), expectedVelocity);
        // atan2 of a leftward step is 180 degrees, so normalise before comparing.
        const double degrees = std::fmod(scene.Px.rotation / kDegreToRadian + 360.0, 360.0);
        QVERIFY2(std::abs(degrees - expectedDegrees) < 1e-6, qPrintable(QString::number(degrees)));
    }

    void aHornetBouncesForEverInsideItsBounds()
    {
        Scene scene;
        scene.FrelonX = 200;
        scene.FrelonY = 200;
        scene.Vx = 37;
        scene.Vy = -23;
        const QSize canvas(458, 439);
        for (int tick = 0; tick < 10000; ++tick) {
            game::flightStep(scene, canvas, kHornet);
            // At most one step past a bound.
            QVERIFY(scene.FrelonX >= 96 - 37 && scene.FrelonX <= 426 + 37);
            QVERIFY(scene.FrelonY >= 43 - 23 && scene.FrelonY <= 396 + 23);
        }
    }

    void theGunIsRepaintedOnlyWhenItChanges_data()
    {
        // The gun stands still through most ticks: repainting it at every
        // tick costs a backdrop copy and a blend of its picture for nothing.
        // When it turns, moves or goes, both where the screen shows it and
        // where it now stands must be repainted, or a trail stays behind.
        QTest::addColumn<double>("alphaDegrees");
        QTest::addColumn<bool>("hitShown"); // the gun as shown is the paint after a hit's: none
        QTest::addColumn<SceneChange>("change");
        QTest::addColumn<bool>("gunRepainted");

        const SceneChange tick = [](Scene& s, QSize& c) { game::flightStep(s, c, kHornet); };
        QTest::newRow("a tick") << 10.0 << false << tick << false;
        QTest::newRow("a tick with the gun level") << 0.0 << false << tick << false;
        QTest::newRow("aimed down") << 10.0 << false << SceneChange([](Scene& s, QSize&) { game::aimDown(s); }) << true;
        QTest::newRow("aimed up") << 10.0 << false << SceneChange([](Scene& s, QSize&) { game::aimUp(s); }) << true;
        QTest::newRow("aimed down past the limit") << 90.0 << false << SceneChange([](Scene& s, QSize&) { game::aimDown(s); }) << false;
        QTest::newRow("aimed up past the limit") << -90.0 << false << SceneChange([](Scene& s, QSize&) { game::aimUp(s); }) << false;
        // The paint after a hit draws no gun: the one shown must go.
        QTest::newRow("a hit") << 10.0 << false << SceneChange([](Scene& s, QSize&) { s.NoExplosion = false; }) << true;
        QTest::newRow("the reset after a hit") << 10.0 << true << SceneChange([](Scene& s, QSize& c) {
            platform::Random random(7);
            game::resetScene(s, c, kHornet, 10, random);
        }) << true;
        QTest::newRow("the canvas resized") << 10.0 << false << SceneChange([](Scene&, QSize& c) { c = QSize(900, 500); }) << true;
        QTest::newRow("another gun picture") << 10.0 << false
                                             << SceneChange([](Scene& s, QSize&) { s.Canon.picture = transparentPicture({ 136, 48 }); }) << true;
    }
    void theGunIsRepaintedOnlyWhenItChanges()
    {
        QFETCH(double, alphaDegrees);
        QFETCH(bool, hitShown);
        QFETCH(SceneChange, change);
        QFETCH(bool, gunRepainted);

        Scene scene;
        scene.Px = { transparentPicture(kHornet), 0.3 };
        scene.Canon = { transparentPicture({ 136, 48 }), alphaDegrees * kDegreToRadian };
        scene.alpha = scene.Canon.rotation;
        scene.PictExplosion = { transparentPicture({ 256, 256 }), 0.0 };
        scene.FrelonX = 700; // far from the gun
        scene.FrelonY = 150;
        scene.NoExplosion = !hitShown;
        const QSize shownCanvas(1240, 766);
        const game::GunPlace shown = game::gunPlace(scene, shownCanvas);
        scene.NoExplosion = true;

        QSize canvas = shownCanvas;
        change(scene, canvas);
        const QRegion region = game::sceneRegion(scene, canvas, shown);

        const QRect onCanvas(QPoint(0, 0), canvas);
        const QRect was = shown.bounds & onCanvas;
        const QRect is = scene.Canon.boundsAt(game::gunPivot(canvas)) & onCanvas;
        QVERIFY(!is.isEmpty());
        QCOMPARE(was.isEmpty(), hitShown);
        if (gunRepainted) {
            QVERIFY(covers(region, was));
            QVERIFY(covers(region, is));
        } else {
            QVERIFY(!region.intersects(was));
            QVERIFY(!region.intersects(is));
        }
        if (scene.NoExplosion) {
            QVERIFY(covers(region, scene.Px.boundsAt(QPointF(scene.FrelonX, scene.FrelonY)) & onCanvas));
            // Asked for once: the next tick leaves it alone.
            const QRegion next = game::sceneRegion(scene, canvas, game::gunPlace(scene, canvas));
            QVERIFY(!next.intersects(is));
        }
    }

    void aDriftingHornetSaturatesInsteadOfOverflowing()
    {
        Scene scene;
        scene.FrelonX = std::numeric_limits<std::int32_t>::max() - 2;
        scene.Vx = 5;
        scene.FrelonY = 200;
        scene.Vy = 0;
        game::flightStep(scene, { 120, 439 }, kHornet);
        QCOMPARE(scene.FrelonX, std::numeric_limits<std::int32_t>::max());
    }
};

ZUMBLO_TEST_MAIN(TestScene)
#include "test_scene.moc"
