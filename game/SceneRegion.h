#pragma once

#include "game/Scene.h"

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>

namespace game {

// The gun as a paint puts it on the screen: none when the paint draws no
// scene (the one after a hit) or has no gun picture.
struct GunPlace {
    QPointF pivot;
    double rotation = 0.0;
    qint64 picture = 0; // the picture's cache key
    QRect bounds;

    friend bool operator==(const GunPlace&, const GunPlace&) = default;
};

GunPlace gunPlace(const Scene& scene, QSize canvas);

// Where the next paint of the scene may draw, from the scene as it stands:
// the hornet and, while a shot is shown, its line and room for an explosion.
// The gun changes only when it turns, moves or goes: then both where it was
// shown and where it now stands are in, otherwise it is left as it is on the
// screen. A repaint needs only this and what the last paint drew, instead of
// the whole canvas at every tick.
QRegion sceneRegion(const Scene& scene, QSize canvas, const GunPlace& gunShown);

// Where the gun is drawn: its pivot on the canvas's left edge, half-way down.
QPointF gunPivot(QSize canvas);

// The pixels a 3-pixel shot line covers.
QRect lineBounds(const QLineF& line);

} // namespace game
