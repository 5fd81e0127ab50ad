/*
 * Paints a 256 x 256 explosion centred on (128, 128) as back-to-front layers: dark smoke, a large
 * ragged flame star, orange billows, a smaller hotter star, fireballs, sparks and a white core.
 * Every position comes from polar, an angle and a distance from the centre. One seeded Rng feeds
 * every random layer, including both stars through the flameStar lambda, so the order of the
 * layers fixes the picture.
 */
#include "drawings.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace mediagen {

void drawExplosion(QPainter &p)
{
    Rng rng(4242);
    const QPointF c(128, 128);
    auto polar = [&](double angle, double r) {
        return c + QPointF(std::cos(angle), std::sin(angle)) * r;
    };
    constexpr double tau = 2 * std::numbers::pi;

    // Dark smoke puffs around the fire; kept inside the frame.
    for (int i = 0; i < 36; ++i) {
        const double a = rng.range(0, tau);
        const double r = rng.range(16, 30);
        // Capping d at 123 - r keeps d + r at most 123, inside the 128 half-width; e.g. r = 30
        // with a drawn 100 gives d = 93.
        const double d = std::min(rng.range(56, 100), 123.0 - r);
        const int shade = int(rng.range(38, 78));
        softBlob(p, polar(a, d), r, QColor(shade + 12, shade + 2, shade - 8, 215), 0.35);
    }

    // Ragged flame star: uneven spike spacing and length.
    auto flameStar = [&](int spikes, double inner, double outerLo, double outerHi, const QRadialGradient &g) {
        QPainterPath star;
        // Each spike owns one sector of tau / spikes (about 18.9 degrees for 19); its tip sits at
        // a random 0.3 to 0.7 of the sector and radius, and the valley ends the sector at 0.85 to
        // 1.1 of inner, with control points bulging to about 1.15 inner; the random start rotates
        // the whole star.
        const double step = tau / spikes;
        const double start = rng.range(0, step);
        star.moveTo(polar(start, inner));
        for (int i = 0; i < spikes; ++i) {
            const double a0 = start + i * step;
            const double aTip = a0 + step * rng.range(0.3, 0.7);
            const double a2 = start + (i + 1) * step;
            const QPointF tip = polar(aTip, rng.range(outerLo, outerHi));
            const QPointF valley = polar(a2, inner * rng.range(0.85, 1.1));
            star.quadTo(polar(aTip - step * 0.35, inner * 1.18), tip);
            star.quadTo(polar(aTip + step * 0.3, inner * 1.15), valley);
        }
        star.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(star);
    };
    {
        QRadialGradient g(c, 120);
        g.setColorAt(0, QColor(255, 190, 70));
        g.setColorAt(0.5, QColor(236, 96, 18));
        g.setColorAt(0.8, QColor(176, 34, 10, 235));
        g.setColorAt(1.0, QColor(80, 16, 8, 60));
        flameStar(19, 62, 80, 118, g);
    }
    // Lumpy red-orange billows breaking up the star's outline.
    for (int i = 0; i < 26; ++i) {
        const double a = rng.range(0, tau);
        const double d = rng.range(48, 76);
        const double r = rng.range(13, 22);
        softBlob(p, polar(a, d), r, QColor(232, int(rng.range(70, 110)), 18, 225), 0.5);
    }
    {
        QRadialGradient g(c, 92);
        g.setColorAt(0, QColor(255, 240, 170));
        g.setColorAt(0.55, QColor(255, 160, 30));
        g.setColorAt(1.0, QColor(236, 80, 10, 40));
        flameStar(15, 46, 62, 92, g);
    }

    // Hotter fireballs towards the middle.
    for (int i = 0; i < 40; ++i) {
        const double a = rng.range(0, tau);
        const double d = rng.range(0, 58);
        const double r = rng.range(12, 26) * (1.0 - d / 160.0);
        // Heat falls with distance: d = 0 gives (255, 235, 130), d = 58 gives heat 0.17 and (255,
        // 148, 23); radius also shrinks by 1 - d / 160.
        const double heat = 1.0 - d / 70.0;
        const QColor col(255, int(130 + 105 * heat), int(20 + 110 * heat * heat), 190);
        softBlob(p, polar(a, d), r, col, 0.4);
    }

    // Sparks flung outwards.
    for (int i = 0; i < 24; ++i) {
        const double a = rng.range(0, tau);
        const double r0 = rng.range(56, 76);
        // Capped at 122 so sparks end inside the frame; the gradient fades both ends to
        // transparent.
        const double r1 = std::min(r0 + rng.range(24, 48), 122.0);
        const QPointF from = polar(a, r0), to = polar(a, r1);
        QLinearGradient g(from, to);
        g.setColorAt(0, QColor(255, 250, 200, 0));
        g.setColorAt(0.6, QColor(255, 236, 150, 235));
        g.setColorAt(1, QColor(255, 140, 40, 0));
        QPen pen = roundPen(Qt::black, rng.range(1.3, 2.5));
        // The gradient brush replaces the pen's black colour.
        pen.setBrush(g);
        p.setPen(pen);
        p.drawLine(from, to);
    }

    // White-hot core.
    {
        QRadialGradient g(c, 56);
        g.setColorAt(0, QColor(255, 255, 250, 255));
        g.setColorAt(0.25, QColor(255, 252, 210, 245));
        g.setColorAt(0.6, QColor(255, 220, 110, 140));
        g.setColorAt(1.0, QColor(255, 160, 40, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, 56, 56);
    }
}

} // namespace mediagen
