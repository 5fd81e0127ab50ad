/*
 * Computes the part of the canvas the next paint must redraw, from the scene and the gun place
 * last shown. It adds the gun's old and new bounds when they differ, then the hornet's bounds, and
 * during a shot the miss line, the reach toward the hornet and room for an explosion. The result
 * is always clipped to the canvas.
 */
#include "game/SceneRegion.h"

#include "game/Gun.h"
#include "platform/Trunc.h"

#include <QLineF>

namespace {
constexpr int kLineMargin = 3;
}

namespace game {

QPointF gunPivot(QSize canvas)
{
    return QPointF(0, platform::trunc(canvas.height() / 2.0));
}

QRect lineBounds(const QLineF& line)
{
    // A line from (10,20) to (4,30) gives the aligned rectangle x 4..10, y 20..30, widened by 3
    // pixels on every side for the line's width.
    return QRectF(line.p1(), line.p2()).normalized().toAlignedRect().adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
}

GunPlace gunPlace(const Scene& scene, QSize canvas)
{
    // An empty place compares equal to another, so a gun absent before and after adds nothing to
    // the region.
    if (!scene.NoExplosion || scene.Canon.picture.isNull())
        return {};
    const QPointF pivot = gunPivot(canvas);
    return { pivot, scene.Canon.rotation, scene.Canon.picture.cacheKey(), scene.Canon.boundsAt(pivot) };
}

QRegion sceneRegion(const Scene& scene, QSize canvas, const GunPlace& gunShown)
{
    const QRect whole(QPoint(0, 0), canvas);
    QRegion region;
    if (const GunPlace gun = gunPlace(scene, canvas); gun != gunShown) {
        region += gunShown.bounds;
        region += gun.bounds;
    }
    if (!scene.NoExplosion)
        return region & whole; // the paint after a hit draws nothing
    const QRect hornetBounds = scene.Px.boundsAt(QPointF(scene.FrelonX, scene.FrelonY));
    if (region.isEmpty() && !scene.Fire)
        return hornetBounds & whole; // a frame of flight: one rectangle, no region arithmetic
    region += hornetBounds;
    if (scene.Fire) {
        const ShotGeometry shot = gunShot(scene.alpha, canvas);
        region += lineBounds(missLine(shot, canvas));
        // A hit draws its line to within 25 pixels of the hornet, and the
        // explosion there.
        const QPoint hornet(scene.FrelonX, scene.FrelonY);
        const QPoint reach(kHitDistance, kHitDistance);
        const QRect nearHornet(hornet - reach, hornet + reach);
        // From the muzzle point to the square of kHitDistance around the hornet, widened by the
        // line margin, so a hit line ending anywhere near it is covered.
        region += QRect(shot.b, shot.d, 1, 1).united(nearHornet).adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
        region += scene.PictExplosion.boundsAt(hornet).adjusted(-kHitDistance, -kHitDistance, kHitDistance, kHitDistance);
    }
    return region & whole;
}

} // namespace game
