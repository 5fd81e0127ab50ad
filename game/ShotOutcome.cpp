/*
 * Turns the scene's aim into a shot and tests it against the hornet's position.
 */
#include "game/ShotOutcome.h"

#include "game/Gun.h"

namespace game {

ShotOutcome shotOutcome(const Scene& scene, QSize canvas)
{
    const ShotGeometry shot = gunShot(scene.alpha, canvas);
    const ShotTest test = testShot(shot, QPoint(scene.FrelonX, scene.FrelonY));
    if (!test.hit)
        return { missLine(shot, canvas), std::nullopt };
    // A hit's line runs from the muzzle point (b, d) to the foot the test found.
    return { QLineF(QPointF(shot.b, shot.d), QPointF(test.foot)), test.foot };
}

} // namespace game
