/*
 * Makes images sized in device pixels for HiDPI painting, with their memory from mappedImage, and
 * converts straight-alpha ARGB32 pictures to their premultiplied form.
 */
#include "platform/ScreenImage.h"

#include "platform/PixelMemory.h"

#include <cmath>

namespace platform {
namespace {

    bool isFine(QSize size, double devicePixelRatio)
    {
        return devicePixelRatio > 1.0 && !size.isEmpty();
    }

    QSize devicePixels(QSize size, double devicePixelRatio)
    {
        // Rounds up so the device pixels cover the logical area: 101 wide at ratio 1.5 gives
        // ceil(151.5) = 152.
        return QSize(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
            static_cast<int>(std::ceil(size.height() * devicePixelRatio)));
    }

} // namespace

QImage screenImage(QSize size, double devicePixelRatio, QImage::Format format)
{
    const bool fine = isFine(size, devicePixelRatio);
    QImage image = mappedImage(fine ? devicePixels(size, devicePixelRatio) : size, format);
    if (fine)
        image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void premultiplyAsPixmapsKeep(QImage& image)
{
    // Only ARGB32 is converted; other formats stay untouched.
    if (image.format() == QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
}

} // namespace platform
