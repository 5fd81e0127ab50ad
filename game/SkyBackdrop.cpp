#include "game/SkyBackdrop.h"

#include "platform/ScreenImage.h"

#include <QPainter>
#include <QThreadPool>

#include <memory>
#include <utility>

QImage SkyBackdrop::stretch(const QImage& sky, QSize size, qreal devicePixelRatio)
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

void SkyBackdrop::prepare(const QImage& sky, QSize size, qreal devicePixelRatio)
{
    if (size.isEmpty() || sky.isNull())
        return;
    m_size = size;
    m_ratio = devicePixelRatio;
    // A promise, not std::async: a newer size must not wait for the job it replaces.
    auto promise = std::make_shared<std::promise<QImage>>();
    m_made = promise->get_future().share();
    QThreadPool::globalInstance()->start([promise, sky, size, devicePixelRatio] {
        try {
            promise->set_value(stretch(sky, size, devicePixelRatio));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
}

QPixmap SkyBackdrop::take(QSize size, qreal devicePixelRatio, const std::function<QImage()>& sky)
{
    const std::shared_future<QImage> made = std::exchange(m_made, {});
    QImage backdrop = made.valid() && m_size == size && m_ratio == devicePixelRatio ? made.get() : stretch(sky(), size, devicePixelRatio);
    return QPixmap::fromImage(std::move(backdrop));
}
