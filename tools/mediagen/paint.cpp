/*
 * Shared painting helpers: renderSupersampled paints a DrawFn on a canvas several times the target
 * size and scales it down, save writes an image keeping alpha except for JPG, and mirrored,
 * roundPen and softBlob serve the drawing functions.
 */
#include "paint.h"

#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

namespace mediagen {

QImage renderSupersampled(int width, int height, int factor, const DrawFn &draw,
                          const QColor &background)
{
    QImage big(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(background);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(factor, factor);
        draw(p);
    }
    QImage img = big;
    // Example: with width 64 and factor 8, the 512-wide canvas halves to 256 and then 128, and the
    // last scale brings it to 64; with factor 1 neither step runs.
    while (img.width() > width * 2)
        img = img.scaled(img.width() / 2, img.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (img.width() != width || img.height() != height)
        img = img.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

bool save(const QImage &img, const QString &path, const char *format, int quality)
{
    QImage out = img;
    if (qstrcmp(format, "JPG") == 0)
        out = img.convertToFormat(QImage::Format_RGB32);
    else
        out = img.convertToFormat(QImage::Format_ARGB32);
    if (!out.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void mirrored(QPainter &p, double axis, const DrawFn &draw)
{
    p.save();
    // A point at x maps to 2·axis − x, so with axis 32, x = 28 lands at 36.
    p.translate(2 * axis, 0);
    p.scale(-1, 1);
    draw(p);
    p.restore();
}

QPen roundPen(const QColor &c, double w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void softBlob(QPainter &p, QPointF centre, double radius, QColor inner, double solidPart)
{
    QRadialGradient g(centre, radius);
    QColor edge = inner;
    edge.setAlpha(0);
    QColor mid = inner;
    // With solidPart 0.35, the stop at 55 % alpha sits at 0.675, halfway between the solid core
    // and the rim.
    mid.setAlphaF(inner.alphaF() * 0.55);
    g.setColorAt(0, inner);
    g.setColorAt(solidPart, inner);
    g.setColorAt(solidPart + (1 - solidPart) * 0.5, mid);
    g.setColorAt(1, edge);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

} // namespace mediagen
