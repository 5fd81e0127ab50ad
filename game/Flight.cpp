/*
 * Advances the hornet one tick and keeps its picture pointed along its course. flightStep adds the
 * velocity to the position with saturating 32-bit sums, reverses each velocity component whose new
 * position leaves the play area, then stores the position and the rotation from headingRotation.
 * rescaleVelocity changes the speed between ticks.
 */
#include "game/Flight.h"

#include "platform/Trunc.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kPictureTrimDegrees = 4.0;

// A hornet on a canvas too narrow for both bounds drifts for ever; its
// position saturates instead of overflowing.
std::int32_t saturatingAdd(std::int32_t a, std::int32_t b)
{
    // Summed in 64 bits so the addition itself cannot overflow before the clamp.
    const std::int64_t sum = std::int64_t { a } + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

} // namespace

namespace game {

double heading(std::int32_t vx, std::int32_t vy, double degreToRadian)
{
    // For velocity (1, 0), atan2 gives 0, so the heading is 90 degrees in radians.
    return 90 * degreToRadian + std::atan2(static_cast<double>(vy), static_cast<double>(vx));
}

double headingRotation(std::int32_t vx, std::int32_t vy, double degreToRadian)
{
    return heading(vx, vy, degreToRadian) + kPictureTrimDegrees * degreToRadian;
}

void flightStep(Scene& scene, QSize canvas, QSize hornet)
{
    const std::int32_t nx = saturatingAdd(scene.FrelonX, scene.Vx);
    const std::int32_t ny = saturatingAdd(scene.FrelonY, scene.Vy);
    const double halfWidth = hornet.width() / 2.0;
    const double halfHeight = hornet.height() / 2.0;

    // Both tests may hold on a very narrow canvas: two reversals cancel out.
    if (canvas.width() - halfWidth < nx)
        scene.Vx = -scene.Vx;
    // The left bound sits kGunBand further right than the top bound's half-size margin.
    if (nx < halfWidth + kGunBand)
        scene.Vx = -scene.Vx;
    if (canvas.height() - halfHeight < ny)
        scene.Vy = -scene.Vy;
    if (ny < halfHeight)
        scene.Vy = -scene.Vy;

    scene.FrelonX = nx;
    scene.FrelonY = ny;
    // Uses the velocity after any reversal, so the picture faces the next step.
    scene.Px.rotation = headingRotation(scene.Vx, scene.Vy, scene.DegreToRadian);
}

void rescaleVelocity(Scene& scene, std::int32_t oldSpeed, std::int32_t newSpeed)
{
    // A zero old speed would divide by zero, so the velocity is left as it is.
    if (oldSpeed == 0)
        return;
    const auto scaled = [&](std::int32_t component) {
        // For Vx 7 going from speed 5 to 3, this gives 21 / 5 = 4.2, truncated to 4.
        return platform::trunc(static_cast<double>(std::int64_t { component } * newSpeed) / oldSpeed);
    };
    scene.Vx = scaled(scene.Vx);
    scene.Vy = scaled(scene.Vy);
}

} // namespace game
