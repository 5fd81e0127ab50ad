#include "drawings.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace mediagen {

void drawGun(QPainter &p)
{
    const QPointF c(68, 24);
    const QColor ink(14, 16, 20);

    // Cylinder shading across a part's height: lit from above.
    auto metal = [](double top, double bottom, int tint = 0) {
        QLinearGradient g(QPointF(0, top), QPointF(0, bottom));
        g.setColorAt(0.0, QColor(70 + tint, 78 + tint, 88 + tint));
        g.setColorAt(0.22, QColor(176 + tint, 186 + tint, 196 + tint));
        g.setColorAt(0.42, QColor(112 + tint, 120 + tint, 130 + tint));
        g.setColorAt(0.8, QColor(52 + tint, 57 + tint, 64 + tint));
        g.setColorAt(1.0, QColor(30, 33, 38));
        return g;
    };
    auto part = [&](const QRectF &r, double radius, int tint = 0) {
        p.setPen(roundPen(ink, 0.9));
        p.setBrush(metal(r.top(), r.bottom(), tint));
        p.drawRoundedRect(r, radius, radius);
    };

    // Counterweight behind the pivot (off canvas in the game).
    part(QRectF(c.x() - 30, c.y() - 7, 28, 14), 3, -10);

    // Turret ring.
    {
        QRadialGradient g(c + QPointF(-5, -6), 22);
        g.setColorAt(0, QColor(150, 160, 170));
        g.setColorAt(0.5, QColor(88, 96, 106));
        g.setColorAt(1, QColor(36, 40, 46));
        p.setPen(roundPen(ink, 1.0));
        p.setBrush(g);
        p.drawEllipse(c, 17.5, 17.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(roundPen(QColor(30, 34, 40), 1.0));
        p.drawEllipse(c, 12.5, 12.5);
        p.setPen(roundPen(QColor(190, 198, 206, 110), 0.7));
        p.drawArc(QRectF(c.x() - 16, c.y() - 16, 32, 32), 40 * 16, 100 * 16);
        // Bolts round the ring.
        for (int i = 0; i < 10; ++i) {
            const double a = (i + 0.5) * 2 * std::numbers::pi / 10;
            const QPointF b = c + QPointF(std::cos(a), std::sin(a)) * 15.0;
            p.setPen(roundPen(ink, 0.4));
            p.setBrush(QColor(160, 168, 176));
            p.drawEllipse(b, 1.1, 1.1);
        }
    }

    // Barrel under its perforated cooling jacket.
    part(QRectF(100, c.y() - 2.9, 30, 5.8), 1.4, 6);
    // Breech / receiver block.
    part(QRectF(c.x() + 2, c.y() - 8, 28, 16), 3.5);
    // Ribs on the receiver.
    p.setPen(roundPen(QColor(30, 34, 40, 200), 0.8));
    for (double x : {c.x() + 20.0, c.x() + 23.5, c.x() + 27.0})
        p.drawLine(QPointF(x, c.y() - 6.5), QPointF(x, c.y() + 6.5));
    // Top cover latch.
    p.setPen(roundPen(ink, 0.6));
    p.setBrush(QColor(60, 66, 74));
    p.drawRoundedRect(QRectF(c.x() + 8, c.y() - 4, 9, 8), 1.5, 1.5);

    // Cooling jacket with vent holes.
    part(QRectF(99, c.y() - 5.0, 19, 10), 2.5, 8);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const double x = 103.0 + i * 4.1;
        p.setBrush(QColor(12, 14, 16));
        p.drawEllipse(QPointF(x, c.y() - 0.2), 1.3, 2.0);
        p.setBrush(QColor(210, 218, 226, 120));
        p.drawEllipse(QPointF(x + 0.3, c.y() - 2.3), 0.9, 0.4);
    }
    // Collars at both ends of the jacket.
    part(QRectF(97.5, c.y() - 6.0, 3.0, 12), 0.8, 12);
    part(QRectF(116.5, c.y() - 5.5, 2.8, 11), 0.8, 12);

    // Muzzle brake with side slots; its tip is exactly 64 from the pivot.
    part(QRectF(125.5, c.y() - 4.6, 6.5, 9.2), 1.3, -6);
    p.setPen(roundPen(QColor(10, 12, 14), 0.9));
    p.drawLine(QPointF(127.6, c.y() - 3.4), QPointF(127.6, c.y() + 3.4));
    p.drawLine(QPointF(129.8, c.y() - 3.4), QPointF(129.8, c.y() + 3.4));

    // Pivot hub on top of everything.
    {
        QRadialGradient g(c + QPointF(-2, -2.5), 8);
        g.setColorAt(0, QColor(200, 208, 216));
        g.setColorAt(0.6, QColor(100, 108, 118));
        g.setColorAt(1, QColor(40, 44, 50));
        p.setPen(roundPen(ink, 0.9));
        p.setBrush(g);
        p.drawEllipse(c, 6.5, 6.5);
        p.setBrush(QColor(40, 44, 50));
        p.drawEllipse(c, 2.0, 2.0);
    }
}

} // namespace mediagen
