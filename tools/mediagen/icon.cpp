#include "drawings.h"
#include "paint.h"
#include "packaging/IconSizes.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace mediagen {

void drawIcon(QPainter &p)
{
    {
        QRadialGradient g(QPointF(50, 40), 110);
        g.setColorAt(0, QColor(150, 210, 250));
        g.setColorAt(0.6, QColor(70, 150, 225));
        g.setColorAt(1, QColor(28, 92, 180));
        p.fillRect(QRectF(0, 0, 128, 128), g);
    }
    Rng rng(55);
    drawCloud(p, rng, QPointF(30, 120), 70, 26);
    drawCloud(p, rng, QPointF(108, 126), 60, 22);

    const QPointF c(64, 64);
    // Crosshair: white halo under red lines for contrast.
    auto crosshair = [&](const QPen &pen) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 47, 47);
        p.drawEllipse(c, 20, 20);
        p.drawLine(QPointF(c.x(), 6), QPointF(c.x(), 30));
        p.drawLine(QPointF(c.x(), 98), QPointF(c.x(), 122));
        p.drawLine(QPointF(6, c.y()), QPointF(30, c.y()));
        p.drawLine(QPointF(98, c.y()), QPointF(122, c.y()));
    };
    crosshair(roundPen(QColor(255, 255, 255, 200), 6.5));
    crosshair(roundPen(QColor(214, 30, 36), 3.5));

    // Hornet in a layer so it can cast a soft shadow; the layer is at least
    // as fine as the target, so large icons stay sharp.
    const int scale = std::max(4, int(std::ceil(p.deviceTransform().m11())));
    QImage layer(128 * scale, 128 * scale, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter q(&layer);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(scale, scale);
        q.translate(c);
        q.rotate(-18);
        q.scale(1.0, 1.0);
        q.translate(-32, -46);
        drawHornet(q);
    }
    QImage shadow = layer;
    {
        QPainter q(&shadow);
        q.setCompositionMode(QPainter::CompositionMode_SourceIn);
        q.fillRect(shadow.rect(), QColor(10, 30, 60, 90));
    }
    p.save();
    p.scale(1.0 / scale, 1.0 / scale);
    p.drawImage(QPointF(3 * scale, 4 * scale), shadow);
    p.drawImage(QPointF(0, 0), layer);
    p.restore();
}

// The application icon in a rounded tile with a transparent margin, the
// shape desktop icon themes use.
void drawDesktopIcon(QPainter &p)
{
    const QRectF tile(4, 4, 120, 120);
    QPainterPath outline;
    outline.addRoundedRect(tile, 24, 24);
    p.save();
    p.setClipPath(outline);
    p.translate(tile.topLeft());
    p.scale(tile.width() / 128, tile.height() / 128);
    drawIcon(p);
    p.restore();
    p.setPen(QPen(QColor(16, 52, 110, 170), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
}

bool writeIcons(const QString &outDir)
{
    const QDir dir(outDir);
    bool ok = true;
    for (const int size : IconSizes::kAll) {
        // About 1024 painted pixels across, whatever the size.
        const int factor = std::max(2, 1024 / size);
        const double units = size / 128.0;
        const DrawFn draw = [units](QPainter &p) {
            p.scale(units, units);
            drawDesktopIcon(p);
        };
        ok = save(renderSupersampled(size, size, factor, draw), dir.filePath(QString("icon-%1.png").arg(size)), "PNG") && ok;
    }
    return ok;
}

} // namespace mediagen
