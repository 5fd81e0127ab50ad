/*
 * Paints a hornet seen from above, symmetric about the line x = 32, back to front: legs, abdomen
 * and its bands, wings, thorax, head, then eyes, jaws and antennae. Each paired part is a lambda
 * that draws the left side; it is called once directly and once through mirrored() to reflect it
 * across x = 32. The abdomen path also serves as a clip, so bands and shading are painted as wide
 * rectangles and trimmed to its shape. Later layers cover the roots of earlier ones, so the
 * drawing order matters.
 */
#include "drawings.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace mediagen {

void drawHornet(QPainter &p)
{
    const QColor ink(22, 14, 6);
    const QColor black(30, 22, 14);
    const QColor yellow(255, 206, 28);
    const QColor amber(214, 128, 36);
    const QColor rust(128, 58, 24);

    // Legs first so the body covers their roots.
    auto legs = [&](QPainter &q) {
        struct Leg { QPointF a, b, c, d; };
        // Every point lies left of x = 32; the mirrored call sends (28, 24) to (36, 24) for the
        // right side.
        const Leg all[] = {
            {{28.0, 24.0}, {21.5, 21.5}, {18.0, 15.5}, {16.0, 10.5}},
            {{27.0, 30.0}, {18.5, 31.0}, {12.5, 35.0}, {8.5, 41.0}},
            {{28.0, 35.0}, {20.5, 40.0}, {15.5, 48.5}, {12.5, 57.0}},
        };
        for (const Leg &l : all) {
            // The thick ink polyline is the outline; the thinner coloured strokes over it leave an
            // ink rim and narrow toward the tip, from 1.6 to 0.9.
            q.setPen(roundPen(ink, 2.6));
            q.drawPolyline(QPolygonF({l.a, l.b, l.c, l.d}));
            q.setPen(roundPen(rust, 1.6));
            q.drawLine(l.a, l.b);
            q.setPen(roundPen(amber, 1.2));
            q.drawLine(l.b, l.c);
            q.setPen(roundPen(QColor(236, 170, 60), 0.9));
            q.drawLine(l.c, l.d);
        }
    };
    legs(p);
    mirrored(p, 32, legs);

    // Abdomen: a teardrop ending in the sting.
    QPainterPath abdomen;
    // Control points pair around x = 32 (42.5 with 21.5, 46 with 18), so the teardrop is
    // symmetric, with its tip at (32, 83.5).
    abdomen.moveTo(32, 38.5);
    abdomen.cubicTo(42.5, 38.5, 46.0, 50.0, 45.0, 60.0);
    abdomen.cubicTo(44.0, 71.0, 37.5, 79.0, 32.0, 83.5);
    abdomen.cubicTo(26.5, 79.0, 20.0, 71.0, 19.0, 60.0);
    abdomen.cubicTo(18.0, 50.0, 21.5, 38.5, 32.0, 38.5);

    // The sting is stroked before the abdomen fill, so only the 2.1 units past the tip stay
    // visible.
    p.setPen(roundPen(ink, 1.8));
    p.drawLine(QPointF(32, 82), QPointF(32, 85.6));

    {
        QRadialGradient g(QPointF(29, 52), 24);
        g.setColorAt(0, QColor(255, 236, 120));
        g.setColorAt(0.55, yellow);
        g.setColorAt(1, QColor(222, 150, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(abdomen);
    }
    p.save();
    // Everything until restore is clipped to the abdomen, so the full-width rectangles from x 10
    // to 54 show only inside it.
    p.setClipPath(abdomen);
    // Black bands; their front edge dips in the middle as on a real wasp.
    auto band = [&](double top, double bottom, double dip) {
        QPainterPath b;
        b.moveTo(10, top);
        b.quadTo(32, top + 3.0, 54, top);
        b.lineTo(54, bottom);
        b.quadTo(32, bottom + 3.0, 10, bottom);
        b.closeSubpath();
        // The dip triangle is a second subpath; WindingFill keeps its overlap with the band
        // filled, where QPainterPath's default odd-even rule would leave a hole.
        if (dip > 0) {
            b.moveTo(29.0, top + 1.0);
            b.lineTo(32.0, top + 1.5 + dip);
            b.lineTo(35.0, top + 1.0);
            b.closeSubpath();
        }
        b.setFillRule(Qt::WindingFill);
        p.setBrush(black);
        p.drawPath(b);
    };
    p.setPen(Qt::NoPen);
    {
        // First segment is dark reddish brown, as on a European hornet.
        QPainterPath first;
        first.addRect(QRectF(10, 30, 44, 14.5));
        p.setBrush(QColor(92, 40, 18));
        p.drawPath(first);
        p.setBrush(QColor(255, 210, 40));
        p.drawRect(QRectF(10, 43.0, 44, 1.4));
    }
    band(47.5, 51.5, 3.5);
    band(56.5, 60.5, 3.0);
    band(65.0, 68.8, 2.5);
    band(73.0, 76.0, 2.0);
    // Dip 0 adds no triangle; because it reaches y 90, past the tip at 83.5, this band blackens
    // the whole tip.
    band(79.0, 90.0, 0);
    // Side shading rounds the abdomen.
    {
        QLinearGradient g(QPointF(18, 0), QPointF(46, 0));
        g.setColorAt(0, QColor(0, 0, 0, 120));
        g.setColorAt(0.25, QColor(0, 0, 0, 0));
        g.setColorAt(0.7, QColor(0, 0, 0, 0));
        g.setColorAt(1, QColor(0, 0, 0, 130));
        p.setBrush(g);
        p.drawRect(QRectF(10, 30, 44, 60));
    }
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(QPointF(27.5, 55), 2.6, 9);
    // Restoring drops the clip before the outline is drawn, which would otherwise lose the half of
    // its stroke outside the path.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(ink, 1.0));
    p.drawPath(abdomen);

    // Two pairs of translucent wings, spread for flight; under the thorax so it stays solid.
    auto wing = [&](QPainter &q, QPointF root, double angle, double length, double width) {
        // The wing is built along +x from its root, then rotated clockwise on screen because y
        // points down: at 146 degrees a 26.5 wing ends about (-22, 14.8) from its root, down and
        // to the left.
        q.save();
        q.translate(root);
        q.rotate(angle);
        QPainterPath w;
        w.moveTo(0, -0.6);
        w.cubicTo(length * 0.30, -width * 0.85, length * 0.85, -width * 0.80, length, -width * 0.15);
        w.cubicTo(length * 1.03, width * 0.35, length * 0.60, width * 0.60, 0, 0.8);
        w.closeSubpath();
        QLinearGradient g(QPointF(0, 0), QPointF(length, 0));
        g.setColorAt(0, QColor(190, 160, 110, 170));
        g.setColorAt(0.25, QColor(225, 238, 255, 125));
        g.setColorAt(1, QColor(240, 248, 255, 85));
        q.setPen(Qt::NoPen);
        q.setBrush(g);
        q.drawPath(w);
        // Veins.
        q.setBrush(Qt::NoBrush);
        q.setPen(roundPen(QColor(80, 50, 20, 150), 0.45));
        q.drawLine(QPointF(0.5, -0.4), QPointF(length * 0.62, -width * 0.62));
        QPainterPath v;
        v.moveTo(0.5, 0.2);
        v.quadTo(length * 0.35, width * 0.05, length * 0.72, -width * 0.15);
        v.moveTo(length * 0.35, -width * 0.05);
        v.lineTo(length * 0.48, -width * 0.55);
        v.moveTo(length * 0.55, -width * 0.12);
        v.lineTo(length * 0.68, width * 0.18);
        q.drawPath(v);
        q.setPen(roundPen(QColor(60, 40, 20, 190), 0.55));
        q.drawPath(w);
        q.restore();
    };
    auto wings = [&](QPainter &q) {
        // The shorter wing goes first so the longer one overlaps it.
        wing(q, QPointF(26.0, 32.0), 124, 21.0, 6.4);
        wing(q, QPointF(25.5, 26.0), 146, 26.5, 8.2);
    };
    wings(p);
    mirrored(p, 32, wings);

    // Thorax.
    QPainterPath thorax;
    // The ellipse spans y 19.9 to 39.1, hiding the wing roots and the abdomen top at 38.5; the
    // head painted next overlaps its front.
    thorax.addEllipse(QPointF(32, 29.5), 8.6, 9.6);
    {
        QRadialGradient g(QPointF(29.5, 26), 11);
        g.setColorAt(0, QColor(150, 78, 36));
        g.setColorAt(0.5, QColor(92, 42, 18));
        g.setColorAt(1, QColor(40, 20, 8));
        p.setPen(roundPen(ink, 1.0));
        p.setBrush(g);
        p.drawPath(thorax);
    }
    // Markings on the back and a fuzzy highlight.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(188, 96, 40, 200));
    p.drawEllipse(QPointF(28.8, 27.5), 1.5, 4.2);
    p.drawEllipse(QPointF(35.2, 27.5), 1.5, 4.2);
    p.setBrush(QColor(246, 196, 50));
    p.drawEllipse(QPointF(32, 36.0), 3.0, 1.3);
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawEllipse(QPointF(30.0, 25.0), 3.2, 2.4);

    // Head: yellow face with large dark eyes on the sides.
    QPainterPath head;
    head.addEllipse(QPointF(32, 15.0), 9.2, 6.8);
    {
        QRadialGradient g(QPointF(31, 12.5), 10);
        g.setColorAt(0, QColor(255, 226, 100));
        g.setColorAt(0.6, QColor(242, 176, 40));
        g.setColorAt(1, QColor(176, 98, 20));
        p.setPen(roundPen(ink, 1.0));
        p.setBrush(g);
        p.drawPath(head);
    }

    // Draws the left eye, mandible and antenna; the save and restore keep the eye's rotation off
    // the jaw and antenna.
    auto eyeAndAntenna = [&](QPainter &q) {
        q.save();
        q.translate(24.8, 14.6);
        q.rotate(-14);
        QRadialGradient g(QPointF(-0.6, -1.5), 4.5);
        g.setColorAt(0, QColor(110, 70, 40));
        g.setColorAt(1, QColor(24, 12, 6));
        q.setPen(roundPen(ink, 0.6));
        q.setBrush(g);
        q.drawEllipse(QPointF(0, 0), 2.9, 5.2);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(255, 255, 255, 190));
        q.drawEllipse(QPointF(-0.6, -2.2), 0.9, 1.3);
        q.restore();

        // Mandible at the front of the head.
        QPainterPath jaw;
        jaw.moveTo(29.4, 9.2);
        jaw.quadTo(29.4, 7.2, 31.4, 7.4);
        jaw.quadTo(30.6, 8.3, 31.2, 9.2);
        jaw.closeSubpath();
        q.setPen(roundPen(ink, 0.5));
        q.setBrush(QColor(110, 50, 16));
        q.drawPath(jaw);

        // Elbowed antenna: short orange scape, long dark whip.
        q.setBrush(Qt::NoBrush);
        q.setPen(roundPen(ink, 1.9));
        QPainterPath ant;
        // A single ink stroke runs straight up to the bend at (27.8, 6.2), then curves out to the
        // tip at (19.5, 1.6).
        ant.moveTo(29.8, 10.8);
        ant.lineTo(27.8, 6.2);
        ant.quadTo(24.5, 2.0, 19.5, 1.6);
        q.drawPath(ant);
    };
    eyeAndAntenna(p);
    mirrored(p, 32, eyeAndAntenna);

    // Three small simple eyes on top of the head.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 40, 14, 200));
    // These lie on x = 32 or pair around it, so they are drawn once, after the mirrored calls.
    p.drawEllipse(QPointF(32, 15.2), 0.55, 0.55);
    p.drawEllipse(QPointF(30.9, 16.6), 0.5, 0.5);
    p.drawEllipse(QPointF(33.1, 16.6), 0.5, 0.5);

}

} // namespace mediagen
