#include "shell/DesktopIdentity.h"

#include "packaging/IconSizes.h"

#include <QImage>
#include <QPixmap>

#include <vector>

namespace DesktopIdentity {
namespace {

    std::vector<QImage> readIcons()
    {
        std::vector<QImage> images;
        // Read as PNG outright: guessing the format would load every image plugin.
        for (const int size : IconSizes::kAll)
            if (size <= IconSizes::kWindowLargest)
                images.push_back(QImage(QStringLiteral(":/icons/icon-%1.png").arg(size), "PNG"));
        return images;
    }

} // namespace

QIcon windowIcon()
{
    QIcon icon;
    for (const QImage& image : readIcons())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

} // namespace DesktopIdentity
