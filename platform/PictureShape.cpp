#include "platform/PictureShape.h"

#include <QPainter>
#include <QTransform>

#include <numbers>

namespace platform {

void PictureShape::drawCentredAt(QPainter& painter, QPointF centre) const
{
    if (picture.isNull())
        return;
    // Logical pixels: a picture from a finer file keeps the size of its 1x file.
    const QSizeF size = picture.deviceIndependentSize();
    const QPointF halfSize(size.width() / 2.0, size.height() / 2.0);
    // A picture finer than the screen (2x at 1.5) is scaled down, smoothly.
    const QPaintDevice* device = painter.device();
    const bool rescaled = device && device->devicePixelRatio() != picture.devicePixelRatio();
    if (rotation == 0.0 && !rescaled) {
        painter.drawPixmap(centre - halfSize, picture);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(centre);
    // QPainter turns clockwise on screen for positive degrees, as the scene does.
    if (rotation != 0.0)
        painter.rotate(rotation * 180.0 / std::numbers::pi);
    painter.drawPixmap(-halfSize, picture);
    painter.restore();
}

QRect PictureShape::boundsAt(QPointF centre) const
{
    if (picture.isNull())
        return {};
    if (turnRotation != rotation) {
        turn = QTransform().rotate(rotation * 180.0 / std::numbers::pi);
        turnRotation = rotation;
    }
    // The same matrix as a translation to the centre followed by the turn.
    const QTransform placed(turn.m11(), turn.m12(), turn.m21(), turn.m22(), centre.x(), centre.y());
    const QSizeF size = picture.deviceIndependentSize();
    const QRectF local(-size.width() / 2.0, -size.height() / 2.0, size.width(), size.height());
    return placed.mapRect(local).toAlignedRect().adjusted(-1, -1, 1, 1);
}

} // namespace platform
