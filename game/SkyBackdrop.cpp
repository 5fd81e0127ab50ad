#include "game/SkyBackdrop.h"

#include "platform/ScreenImage.h"

#include <QPainter>

QImage skyBackdrop(const QImage& sky, QSize size, qreal devicePixelRatio)
{
    if (size.isEmpty())
        return {};
    // Opaque, in the format raster pixmaps keep: the pixmap takes the
    // pixels as they are.
    QImage backdrop = platform::screenImage(size, devicePixelRatio, QImage::Format_RGB32);
    QPainter painter(&backdrop);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), backdrop.deviceIndependentSize()), sky, QRectF(sky.rect()));
    painter.end();
    return backdrop;
}
