#pragma once

#include "game/Scene.h"

#include <QLineF>
#include <QPoint>
#include <QSize>

#include <optional>

namespace game {

// What one paint of a shot comes to: the line it draws from the muzzle, and
// the point where it hits the hornet, when it does (the line then ends there).
struct ShotOutcome {
    QLineF line;
    std::optional<QPoint> hit;
};

// Tests the scene's aim against its hornet on a canvas of that size. Decides
// only: the caller counts, explodes, sounds and ends the shot.
ShotOutcome shotOutcome(const Scene& scene, QSize canvas);

} // namespace game
