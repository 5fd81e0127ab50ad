#include "drawings.h"
#include "paint.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mediagen {

// A cumulus: overlapping soft blobs with smaller bumps on top, painted in a
// layer so its base can be cut flat and shaded grey like a real cloud.
void drawCloud(QPainter &p, Rng &rng, QPointF base, double width, double height)
{
    struct Blob { QPointF pos; double r; };
    std::vector<Blob> blobs;
    const int mainCount = int(6 + width / 50);
    for (int i = 0; i < mainCount; ++i) {
        const double u = std::clamp(-0.85 + 1.7 * i / (mainCount - 1) + rng.bipolar() * 0.12, -0.95, 0.95);
        const double dome = 1.0 - u * u;
        const double r = height * (0.22 + 0.46 * dome) * rng.range(0.75, 1.2);
        const double x = base.x() + u * width * 0.5;
        // Ends sit higher so the cloud's corners round off above the base.
        const double y = base.y() - r * (0.45 + 0.55 * (1.0 - dome)) - dome * height * 0.3 * rng.range(0.4, 1.1);
        blobs.push_back({QPointF(x, y), r});
    }
    const std::size_t mains = blobs.size();
    for (int i = 0; i < int(mains) * 2; ++i) {
        const Blob &parent = blobs[std::size_t(rng.range(0, double(mains) - 0.001))];
        const double a = rng.range(-2.6, -0.55);
        const double r = parent.r * rng.range(0.38, 0.65);
        const QPointF pos = parent.pos + QPointF(std::cos(a), std::sin(a)) * (parent.r * rng.range(0.5, 0.8));
        blobs.push_back({pos, r});
    }

    // Layer bounds in scene units and its resolution in device pixels.
    const QRectF box(base.x() - width * 0.5 - height, base.y() - height * 2.2,
                     width + 2 * height, height * 2.6);
    const double scale = p.deviceTransform().m11();
    QImage layer(int(std::ceil(box.width() * scale)), int(std::ceil(box.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter q(&layer);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(scale, scale);
        q.translate(-box.topLeft());
        for (const Blob &b : blobs)
            softBlob(q, b.pos + QPointF(0, b.r * 0.2), b.r * 1.04, QColor(196, 210, 228, 245), 0.55);
        for (const Blob &b : blobs)
            softBlob(q, b.pos - QPointF(0, b.r * 0.12), b.r * 0.94, QColor(255, 255, 255, 250), 0.7);
        for (const Blob &b : blobs)
            softBlob(q, b.pos - QPointF(b.r * 0.18, b.r * 0.38), b.r * 0.5, QColor(255, 255, 252, 170), 0.3);

        // Grey-blue belly, then a soft flat cut along the base line.
        q.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QLinearGradient belly(QPointF(0, base.y() - height * 0.75), QPointF(0, base.y()));
        belly.setColorAt(0, QColor(150, 170, 200, 0));
        belly.setColorAt(1, QColor(150, 170, 200, 170));
        q.fillRect(box, belly);
        q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient cut(QPointF(0, base.y() - height * 0.22), QPointF(0, base.y() + height * 0.12));
        cut.setColorAt(0, QColor(0, 0, 0, 255));
        cut.setColorAt(1, QColor(0, 0, 0, 0));
        q.fillRect(box, cut);
    }
    p.drawImage(box, layer);
}

// A thin, stretched wisp of high cloud.
void drawWisp(QPainter &p, QPointF centre, double width, double height, int alpha)
{
    p.save();
    p.translate(centre);
    p.scale(width / height, 1.0);
    softBlob(p, QPointF(0, 0), height, QColor(255, 255, 255, alpha), 0.15);
    p.restore();
}

void drawSkyGradient(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(34, 98, 190));
    g.setColorAt(0.5, QColor(96, 160, 228));
    g.setColorAt(1.0, QColor(196, 226, 248));
    p.fillRect(r, g);
}

} // namespace mediagen
