#include "drawings.h"
#include "paint.h"

#include <QPainter>

namespace mediagen {

void drawSky(QPainter &p)
{
    const QRectF r(0, 0, 1280, 800);
    drawSkyGradient(p, r);
    // Gentle glow of a sun off the top-left corner.
    softBlob(p, QPointF(120, -40), 420, QColor(255, 250, 225, 90), 0.0);

    Rng rng(777);
    // High wisps: a few thin streaks offset from each other.
    auto cirrus = [&](QPointF at, double length) {
        for (int i = 0; i < 4; ++i) {
            const QPointF pos = at + QPointF(rng.bipolar() * 0.3 * length, rng.bipolar() * 10);
            drawWisp(p, pos, length * rng.range(0.35, 0.7), rng.range(5, 10), int(rng.range(35, 65)));
        }
    };
    cirrus(QPointF(330, 110), 300);
    cirrus(QPointF(1000, 80), 320);

    struct C { double x, y, w, h; };
    const C clouds[] = {
        {180, 300, 300, 110}, {640, 190, 180, 66}, {1080, 330, 360, 125},
        {420, 520, 380, 130}, {900, 610, 300, 105}, {110, 700, 280, 100},
        {1230, 760, 200, 75}, {660, 790, 340, 115},
    };
    for (const C &c : clouds)
        drawCloud(p, rng, QPointF(c.x, c.y), c.w, c.h);
}

} // namespace mediagen
