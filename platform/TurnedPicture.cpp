#include "platform/TurnedPicture.h"

#include <QImage>
#include <QTransform>

#include <cmath>

namespace platform {
namespace {

    // A painter whose drawing a blit at a whole-pixel offset reproduces.
    bool blitsMatch(const QPainter& painter, const QPixmap& picture)
    {
        const QTransform& transform = painter.transform();
        return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
            && transform.dy() == std::floor(transform.dy()) && painter.opacity() == 1.0
            && painter.compositionMode() == QPainter::CompositionMode_SourceOver && picture.devicePixelRatio() == 1.0
            && painter.device() && painter.device()->devicePixelRatio() == 1.0;
    }

} // namespace

void TurnedPicture::draw(QPainter& painter, const PictureShape& shape, QPointF centre)
{
    if (shape.picture.isNull())
        return;
    if (shape.rotation == 0.0 || !blitsMatch(painter, shape.picture)) {
        shape.drawCentredAt(painter, centre);
        return;
    }
    const QPointF pixel(std::floor(centre.x()), std::floor(centre.y()));
    const QPointF phase = centre - pixel;
    const QPainter::RenderHints hints = painter.renderHints();
    if (m_turned.isNull() || m_pictureKey != shape.picture.cacheKey() || m_rotation != shape.rotation || m_phase != phase
        || m_hints != hints) {
        // Turned about the same point within its pixel as the drawing will
        // be: every pixel then samples the picture where the direct drawing
        // would, and the copy only moves by whole pixels.
        const QRect bounds = shape.boundsAt(phase);
        QImage turned(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        turned.fill(Qt::transparent);
        QPainter turning(&turned);
        turning.setRenderHints(hints);
        turning.translate(-bounds.topLeft());
        shape.drawCentredAt(turning, phase);
        turning.end();
        m_turned = QPixmap::fromImage(std::move(turned));
        m_pictureKey = shape.picture.cacheKey();
        m_rotation = shape.rotation;
        m_phase = phase;
        m_hints = hints;
        m_topLeft = bounds.topLeft();
    }
    // Clipped to the copy's own rectangle: where it lies wholly inside what
    // is being painted, Qt blends it on this thread instead of handing its
    // lines to the thread pool.
    const QPoint at = pixel.toPoint() + m_topLeft;
    const QRect copy(at, m_turned.size());
    if (!painter.hasClipping()) {
        // Nothing of the caller's to keep: a painter's save copies its whole
        // state (pen, brush, font, clip), which costs more than the blend.
        painter.setClipRect(copy);
        painter.drawPixmap(at, m_turned);
        painter.setClipping(false);
        return;
    }
    painter.save();
    painter.setClipRect(copy, Qt::IntersectClip);
    painter.drawPixmap(at, m_turned);
    painter.restore();
}

} // namespace platform
