#pragma once

#include "platform/PictureShape.h"

#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QPointF>

namespace platform {

// Draws a picture shape as PictureShape::drawCentredAt does, from a copy
// turned once per rotation and then blitted: turning a picture at every
// paint is a smoothed, transformed fill, which Qt spreads over its thread
// pool; a blit is a plain blend. The copy is made again when the picture,
// the rotation, the centre's position within its pixel or the painter's
// hints change. Painters it cannot match exactly (scaled, turned, see-through,
// another composition mode, high-DPI) get the direct drawing.
class TurnedPicture {
public:
    void draw(QPainter& painter, const PictureShape& shape, QPointF centre);

private:
    QPixmap m_turned;
    qint64 m_pictureKey = 0;
    double m_rotation = 0.0;
    QPointF m_phase;
    QPainter::RenderHints m_hints;
    QPoint m_topLeft; // of the copy, from the pixel the centre falls in
};

} // namespace platform
