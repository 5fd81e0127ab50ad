/*
 * Starts a fresh round: the hornet's position, the aim and the heading and speed are drawn at
 * random, and the velocity components are cut to integers from them.
 */
#include "game/SceneReset.h"

#include "platform/Trunc.h"

#include <cmath>

namespace {
constexpr std::int32_t kMinLaunchSpeed = 5;
constexpr std::int32_t kMaxGunStartDegrees = 25;
}

namespace game {

Launch resetScene(Scene& scene, QSize canvas, QSize hornet, std::int32_t maxVx, platform::Random& random)
{
    using platform::trunc;
    scene.FrelonX = random.inRange(hornet.width() + kGunBand, trunc(canvas.width() / 2.0 - hornet.width()));
    scene.FrelonY = random.inRange(hornet.height(), trunc(canvas.height() / 2.0 - hornet.height()));

    scene.alpha = random.inRange(-kMaxGunStartDegrees, kMaxGunStartDegrees) * scene.DegreToRadian;
    // The gun's picture turns with the aim from the start.
    scene.Canon.rotation = scene.alpha;

    scene.Fire = false;
    scene.NoExplosion = true;

    Launch launch;
    launch.headingDegrees = random.inRange(0, 360);
    launch.speed = random.inRange(kMinLaunchSpeed, maxVx);
    const double heading = launch.headingDegrees * scene.DegreToRadian;
    // Speed 5 at heading 135 degrees gives components of about -3.54 and 3.54 before the cut to
    // integers.
    scene.Vx = trunc(launch.speed * std::cos(heading));
    scene.Vy = trunc(launch.speed * std::sin(heading));
    return launch;
}

} // namespace game
