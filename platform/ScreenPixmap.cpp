#include "platform/ScreenPixmap.h"

#include <cmath>

namespace platform {

QPixmap screenPixmap(QSize size, double devicePixelRatio)
{
    if (!(devicePixelRatio > 1.0) || size.isEmpty())
        return QPixmap(size);
    const QSize pixels(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
        static_cast<int>(std::ceil(size.height() * devicePixelRatio)));
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace platform
