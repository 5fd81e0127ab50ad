#pragma once

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QString>
#include <functional>

class QPainter;

namespace mediagen {

using DrawFn = std::function<void(QPainter &)>;

// Paints in target-pixel units on a canvas `factor` times larger, then halves
// repeatedly: box-filtered halving keeps thin lines smooth at small sizes.
QImage renderSupersampled(int width, int height, int factor, const DrawFn &draw,
                          const QColor &background = Qt::transparent);

bool save(const QImage &img, const QString &path, const char *format, int quality = -1);

// Mirrors drawing across the vertical line x = axis.
void mirrored(QPainter &p, double axis, const DrawFn &draw);

QPen roundPen(const QColor &c, double w);

// Radial blob that is opaque in the middle and fades to nothing at its rim.
void softBlob(QPainter &p, QPointF centre, double radius, QColor inner, double solidPart = 0.35);

} // namespace mediagen
