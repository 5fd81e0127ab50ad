/*
 * Builds pixmaps and images whose device-pixel size follows the screen's ratio, tagging them with
 * that ratio so painters treat them in logical pixels.
 */
#include "platform/ScreenPixmap.h"

#include <cmath>

namespace platform {
namespace {

    bool isFine(QSize size, double devicePixelRatio)
    {
        return devicePixelRatio > 1.0 && !size.isEmpty();
    }

    QSize devicePixels(QSize size, double devicePixelRatio)
    {
        return QSize(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
            static_cast<int>(std::ceil(size.height() * devicePixelRatio)));
    }

} // namespace

QPixmap screenPixmap(QSize size, double devicePixelRatio)
{
    // An empty size or a ratio at or below 1 skips scaling; at ratio 2, 10x20 logical becomes a
    // 20x40 pixmap tagged with ratio 2.
    if (!isFine(size, devicePixelRatio))
        return QPixmap(size);
    QPixmap pixmap(devicePixels(size, devicePixelRatio));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QImage screenImage(QSize size, double devicePixelRatio, QImage::Format format)
{
    if (!isFine(size, devicePixelRatio))
        return QImage(size, format);
    QImage image(devicePixels(size, devicePixelRatio), format);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace platform
