#pragma once

#include "mediagen.h"

#include <QPointF>
#include <QRectF>

class QPainter;

// Each picture drawn in its own units (its 1x pixel size); the caller's
// transform sets the resolution.
namespace mediagen {

// The hornet in a 64 x 86 unit box, head up; reused by the icon.
void drawHornet(QPainter &p);
// 136 x 48, pivot at the centre (68, 24), muzzle at x = 132.
void drawGun(QPainter &p);
// 256 x 256, centred.
void drawExplosion(QPainter &p);
// 1280 x 800.
void drawSky(QPainter &p);
// 1000 x 650.
void drawDogScene(QPainter &p);
// 128 x 128.
void drawIcon(QPainter &p);
// The desktop icon on a 128-unit square.
void drawDesktopIcon(QPainter &p);

// Pieces of sky shared by the sky, the dog's meadow and the icon.
void drawCloud(QPainter &p, Rng &rng, QPointF base, double width, double height);
void drawWisp(QPainter &p, QPointF centre, double width, double height, int alpha);
void drawSkyGradient(QPainter &p, const QRectF &r);

} // namespace mediagen
