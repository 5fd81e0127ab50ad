/*
 * Paints the whole 1000 x 650 meadow scene: a sky with a sun and clouds, two hills, grass and
 * flowers, and a sitting cartoon dog in front. Shapes go down back to front, so each later shape
 * covers earlier ones where they overlap, and moving a block changes what shows. The sky comes
 * from drawSkyGradient and drawCloud, while strokes, glows and the dog's second side use the
 * roundPen, softBlob and mirrored helpers. One seeded Rng feeds the clouds, grass and flowers in
 * that order.
 */
#include "drawings.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace mediagen {

void drawDogScene(QPainter &p)
{
    const QRectF r(0, 0, 1000, 650);
    // Fixed seed; the clouds take values first, then the grass, then the flowers, so adding or
    // removing a draw earlier changes every later shape.
    Rng rng(9001);
    drawSkyGradient(p, QRectF(0, 0, 1000, 520));

    // Sun.
    softBlob(p, QPointF(860, 110), 160, QColor(255, 246, 200, 120), 0.0);
    {
        // The gradient centre sits 10 units up and left of the disc centre (860, 110), so the sun
        // is brightest at its upper left; its radius 56 just exceeds the disc's 52, putting the
        // last stop outside the edge.
        QRadialGradient g(QPointF(850, 100), 56);
        g.setColorAt(0, QColor(255, 252, 220));
        g.setColorAt(0.8, QColor(255, 226, 90));
        g.setColorAt(1, QColor(255, 200, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(860, 110), 52, 52);
    }
    // Each call takes values from rng, so their order matters; the third cloud, 220 wide at x =
    // 960, runs to x = 1070, past the scene's width.
    drawCloud(p, rng, QPointF(150, 170), 260, 90);
    drawCloud(p, rng, QPointF(620, 120), 200, 70);
    drawCloud(p, rng, QPointF(960, 300), 220, 80);

    // Rolling hills.
    QPainterPath far;
    far.moveTo(0, 430);
    far.cubicTo(200, 360, 380, 400, 520, 410);
    far.cubicTo(700, 420, 820, 350, 1000, 390);
    far.lineTo(1000, 650);
    far.lineTo(0, 650);
    far.closeSubpath();
    {
        QLinearGradient g(QPointF(0, 360), QPointF(0, 520));
        g.setColorAt(0, QColor(150, 206, 110));
        g.setColorAt(1, QColor(104, 170, 78));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(far);
    }
    // Drawn after the far hill so it covers that hill's lower part; it keeps the NoPen set in the
    // block above, so it has no outline.
    QPainterPath near;
    near.moveTo(0, 500);
    near.cubicTo(260, 450, 600, 470, 1000, 480);
    near.lineTo(1000, 650);
    near.lineTo(0, 650);
    near.closeSubpath();
    {
        QLinearGradient g(QPointF(0, 460), QPointF(0, 650));
        g.setColorAt(0, QColor(112, 190, 72));
        g.setColorAt(1, QColor(62, 138, 44));
        p.setBrush(g);
        p.drawPath(near);
    }
    // Grass blades.
    for (int i = 0; i < 900; ++i) {
        const double x = rng.range(-10, 1010);
        const double y = rng.range(495, 660);
        // Blades nearer the bottom grow taller: the factor is 0.66 at y = 495 and 1.32 at y = 660,
        // so heights run about 5 to 13 at the top and 11 to 26 at the bottom.
        const double h = rng.range(8, 20) * (0.6 + (y - 480) / 250.0);
        const double lean = rng.bipolar() * 6;
        // g is the green channel and red and blue follow it, e.g. g = 160 gives (72, 160, 48).
        const int g = int(rng.range(120, 200));
        p.setPen(roundPen(QColor(int(g * 0.45), g, int(g * 0.3), 200), rng.range(1.2, 2.4)));
        QPainterPath blade;
        blade.moveTo(x, y);
        blade.quadTo(x + lean * 0.3, y - h * 0.6, x + lean, y - h);
        p.drawPath(blade);
    }
    // Little flowers.
    for (int i = 0; i < 40; ++i) {
        const QPointF at(rng.range(20, 980), rng.range(510, 640));
        // Skips spots behind the dog (within 250 of x = 500 and above y = 630), so up to 40
        // flowers appear; i still advances, so skipped spots also use up a petal colour.
        if (std::abs(at.x() - 500) < 250 && at.y() < 630)
            continue;
        const QColor petals[] = {QColor(255, 255, 255), QColor(255, 220, 60), QColor(255, 150, 190)};
        const QColor col = petals[i % 3];
        const double s = rng.range(3.0, 5.0);
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        // Five petals 72 degrees apart at distance s with radius 0.75 s; neighbours are about 1.18
        // s apart, so they overlap.
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * std::numbers::pi / 5;
            p.drawEllipse(at + QPointF(std::cos(a), std::sin(a)) * s, s * 0.75, s * 0.75);
        }
        p.setBrush(QColor(250, 180, 30));
        p.drawEllipse(at, s * 0.6, s * 0.6);
    }

    // ---- the dog ----
    const QColor ink(66, 38, 18);
    const QColor fur(216, 160, 92);
    const QColor furDark(176, 116, 58);
    const QColor cream(250, 232, 196);
    const QColor earCol(124, 72, 36);
    const double lw = 5.0;

    // Shading for a round part: the gradient centre moves up and left by 0.25 and 0.35 of the
    // radius and spreads to 1.2 times it, so the upper left is light and the rim dark; for the
    // body, (500, 470) and 150 give centre (462.5, 417.5) and radius 180.
    auto furBrush = [&](QPointF centre, double radius) {
        QRadialGradient g(centre + QPointF(-radius * 0.25, -radius * 0.35), radius * 1.2);
        g.setColorAt(0, QColor(236, 188, 124));
        g.setColorAt(0.6, fur);
        g.setColorAt(1, furDark);
        return QBrush(g);
    };

    // Shadow on the grass.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 20, 90));
    p.drawEllipse(QPointF(510, 612), 250, 30);

    // Wagging tail behind the body.
    {
        // Painted before the body, which covers the tail's root at (600, 560).
        QPainterPath tail;
        tail.moveTo(600, 560);
        tail.cubicTo(680, 560, 720, 520, 730, 440);
        p.setBrush(Qt::NoBrush);
        // Stroking the same path 34 wide in ink, then 24 in fur, leaves a 5-unit outline on each
        // side.
        p.setPen(roundPen(ink, 34));
        p.drawPath(tail);
        p.setPen(roundPen(fur, 24));
        p.drawPath(tail);
        p.setPen(roundPen(cream, 14));
        p.drawLine(QPointF(730, 448), QPointF(730, 444));
        // Motion marks for the wag.
        p.setPen(roundPen(QColor(255, 255, 255, 200), 4));
        // Arc angles are in sixteenths of a degree: this arc starts at 10 degrees and sweeps 60.
        p.drawArc(QRectF(735, 400, 60, 60), 10 * 16, 60 * 16);
        p.drawArc(QRectF(745, 390, 80, 80), 10 * 16, 55 * 16);
    }

    // Body, sitting.
    QPainterPath body;
    // Symmetric about x = 500, with control points at 360 and 640; the base is the straight edge
    // at y = 590.
    body.moveTo(440, 360);
    body.cubicTo(390, 420, 360, 500, 380, 590);
    body.lineTo(620, 590);
    body.cubicTo(640, 500, 610, 420, 560, 360);
    body.closeSubpath();
    p.setPen(roundPen(ink, lw));
    p.setBrush(furBrush(QPointF(500, 470), 150));
    p.drawPath(body);

    // Hind legs folded at the sides.
    auto haunch = [&](QPainter &q) {
        q.setPen(roundPen(ink, lw));
        q.setBrush(furBrush(QPointF(405, 540), 80));
        q.drawEllipse(QPointF(405, 545), 62, 55);
        q.setBrush(cream);
        q.drawEllipse(QPointF(372, 598), 42, 18);
        q.setPen(roundPen(ink, 3));
        q.drawLine(QPointF(360, 590), QPointF(360, 606));
        q.drawLine(QPointF(378, 590), QPointF(378, 608));
    };
    haunch(p);
    // The same lambda goes to mirrored with 500, the body's centre line, so one set of coordinates
    // serves both sides.
    mirrored(p, 500, haunch);

    // Cream chest.
    p.setPen(Qt::NoPen);
    p.setBrush(cream);
    p.drawEllipse(QPointF(500, 450), 62, 88);

    // Front legs and paws.
    auto frontLeg = [&](QPainter &q) {
        // The gradient spans the leg's own x range, 446 to 490, dark on the outer side; the corner
        // radius 22 is half the 44 width, so both ends are fully round.
        QLinearGradient g(QPointF(446, 0), QPointF(490, 0));
        g.setColorAt(0, furDark);
        g.setColorAt(0.4, fur);
        g.setColorAt(1, QColor(230, 178, 112));
        q.setPen(roundPen(ink, lw));
        q.setBrush(g);
        q.drawRoundedRect(QRectF(446, 450, 44, 145), 22, 22);
        q.setBrush(cream);
        q.drawEllipse(QPointF(466, 596), 34, 18);
        q.setPen(roundPen(ink, 3));
        q.drawLine(QPointF(456, 588), QPointF(456, 606));
        q.drawLine(QPointF(476, 588), QPointF(476, 606));
    };
    frontLeg(p);
    mirrored(p, 500, frontLeg);

    // Red collar with a gold tag.
    {
        QPainterPath collar;
        // A band about 22 thick whose top curve sags to y = 362 at the front; the head, drawn
        // next, covers where they meet.
        collar.moveTo(420, 340);
        collar.quadTo(500, 385, 580, 340);
        collar.lineTo(584, 362);
        collar.quadTo(500, 408, 416, 362);
        collar.closeSubpath();
        p.setPen(roundPen(ink, 4));
        p.setBrush(QColor(220, 40, 50));
        p.drawPath(collar);
        QRadialGradient g(QPointF(494, 398), 18);
        g.setColorAt(0, QColor(255, 240, 150));
        g.setColorAt(1, QColor(210, 150, 30));
        p.setBrush(g);
        p.drawEllipse(QPointF(500, 404), 15, 15);
    }

    // Head.
    const QPointF hc(500, 232);
    QPainterPath head;
    head.moveTo(500, 98);
    head.cubicTo(600, 98, 650, 160, 648, 240);
    head.cubicTo(646, 320, 590, 360, 500, 360);
    head.cubicTo(410, 360, 354, 320, 352, 240);
    head.cubicTo(350, 160, 400, 98, 500, 98);
    p.setPen(roundPen(ink, lw));
    p.setBrush(furBrush(hc, 160));
    p.drawPath(head);

    // Patch around the right eye gives some character.
    p.save();
    // The clip keeps the patch, which reaches x = 628, inside the head outline; restore drops the
    // clip before the ears.
    p.setClipPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 90, 44));
    QPainterPath patch;
    patch.moveTo(548, 148);
    patch.cubicTo(600, 140, 628, 190, 612, 238);
    patch.cubicTo(596, 272, 540, 262, 526, 228);
    patch.cubicTo(514, 196, 520, 156, 548, 148);
    p.drawPath(patch);
    p.restore();

    // Floppy ears hanging at the sides.
    auto ear = [&](QPainter &q) {
        QPainterPath e;
        e.moveTo(408, 118);
        e.cubicTo(360, 110, 318, 160, 312, 230);
        e.cubicTo(306, 300, 330, 350, 362, 346);
        e.cubicTo(392, 342, 400, 290, 398, 240);
        e.cubicTo(396, 190, 420, 150, 430, 130);
        e.closeSubpath();
        QLinearGradient g(QPointF(312, 0), QPointF(420, 0));
        g.setColorAt(0, QColor(92, 50, 24));
        g.setColorAt(0.6, earCol);
        g.setColorAt(1, QColor(150, 92, 48));
        q.setPen(roundPen(ink, lw));
        q.setBrush(g);
        q.drawPath(e);
        q.setPen(roundPen(QColor(80, 44, 20, 160), 3));
        q.setBrush(Qt::NoBrush);
        QPainterPath fold;
        fold.moveTo(380, 150);
        fold.cubicTo(350, 200, 345, 270, 360, 320);
        q.drawPath(fold);
    };
    ear(p);
    p.save();
    // The other ear flops at a slightly different angle.
    p.translate(1000, 0);
    p.scale(-1, 1);
    p.translate(500, 120);
    p.rotate(-8);
    p.translate(-500, -120);
    ear(p);
    p.restore();

    // Eyes with shine.
    auto eye = [&](QPointF at, double lookX) {
        p.setPen(roundPen(ink, 3.5));
        p.setBrush(Qt::white);
        p.drawEllipse(at, 27, 31);
        p.setPen(Qt::NoPen);
        QRadialGradient g(at + QPointF(lookX, 2), 20);
        g.setColorAt(0, QColor(120, 70, 30));
        g.setColorAt(1, QColor(60, 30, 10));
        p.setBrush(g);
        p.drawEllipse(at + QPointF(lookX, 4), 19, 21);
        p.setBrush(QColor(15, 8, 4));
        p.drawEllipse(at + QPointF(lookX, 5), 12, 13);
        p.setBrush(Qt::white);
        p.drawEllipse(at + QPointF(lookX - 6, -4), 6.5, 6.5);
        p.drawEllipse(at + QPointF(lookX + 5, 11), 3, 3);
    };
    // lookX is +3 on the left eye and -3 on the right, so both pupils shift towards the middle.
    eye(QPointF(448, 208), 3);
    eye(QPointF(552, 208), -3);
    // Happy eyebrows.
    p.setPen(roundPen(ink, 5));
    p.setBrush(Qt::NoBrush);
    // Start 30, span 120 degrees keeps only the top of each ellipse, an upward bow over each eye.
    p.drawArc(QRectF(420, 158, 50, 24), 30 * 16, 120 * 16);
    p.drawArc(QRectF(530, 158, 50, 24), 30 * 16, 120 * 16);

    // Muzzle.
    p.setPen(roundPen(QColor(66, 38, 18, 120), 2.5));
    p.setBrush(cream);
    p.drawEllipse(QPointF(500, 292), 82, 56);

    // Pink cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 130, 140, 70));
    p.drawEllipse(QPointF(410, 280), 24, 14);
    p.drawEllipse(QPointF(590, 280), 24, 14);

    // Open mouth and tongue.
    QPainterPath mouth;
    mouth.moveTo(452, 300);
    mouth.quadTo(500, 312, 548, 300);
    mouth.quadTo(540, 348, 500, 350);
    mouth.quadTo(460, 348, 452, 300);
    mouth.closeSubpath();
    p.setPen(roundPen(ink, 4));
    p.setBrush(QColor(120, 30, 30));
    p.drawPath(mouth);
    QPainterPath tongue;
    // The tongue hangs to y = 392, below the mouth's bottom at 350, and is drawn after it so it
    // covers that edge.
    tongue.moveTo(472, 318);
    tongue.quadTo(500, 308, 528, 318);
    tongue.cubicTo(534, 360, 526, 392, 500, 392);
    tongue.cubicTo(474, 392, 466, 360, 472, 318);
    tongue.closeSubpath();
    {
        QLinearGradient g(QPointF(0, 318), QPointF(0, 392));
        g.setColorAt(0, QColor(226, 80, 100));
        g.setColorAt(1, QColor(255, 130, 150));
        p.setPen(roundPen(ink, 3.5));
        p.setBrush(g);
        p.drawPath(tongue);
    }
    p.setPen(roundPen(QColor(190, 60, 80), 3));
    p.drawLine(QPointF(500, 326), QPointF(500, 368));
    // Smile line from nose.
    p.setPen(roundPen(ink, 4.5));
    p.setBrush(Qt::NoBrush);
    // Two subpaths: a line down from y = 268, and two curves meeting at (500, 292) where that line
    // ends.
    QPainterPath smile;
    smile.moveTo(500, 268);
    smile.lineTo(500, 292);
    smile.moveTo(444, 292);
    smile.quadTo(470, 316, 500, 292);
    smile.quadTo(530, 316, 556, 292);
    p.drawPath(smile);

    // Nose.
    QPainterPath nose;
    // Drawn last, the nose (y 236 to 274) covers the top end of the smile's line.
    nose.moveTo(476, 252);
    nose.cubicTo(476, 236, 524, 236, 524, 252);
    nose.cubicTo(524, 266, 510, 274, 500, 274);
    nose.cubicTo(490, 274, 476, 266, 476, 252);
    {
        QRadialGradient g(QPointF(494, 248), 26);
        g.setColorAt(0, QColor(80, 60, 56));
        g.setColorAt(1, QColor(18, 12, 10));
        p.setPen(roundPen(QColor(10, 6, 4), 2));
        p.setBrush(g);
        p.drawPath(nose);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(491, 247), 8, 4.5);
    }
    Q_UNUSED(r);
}

} // namespace mediagen
