#include "shell/DesktopIdentity.h"

#include <QImage>
#include <QPixmap>

#include <vector>

namespace DesktopIdentity {
namespace {

    // Title bars, task bars and window switchers use these; the larger ones
    // come from the icon theme, and each window's copy costs start-up time.
    constexpr int kSizes[] = { 16, 22, 24, 32, 48, 64, 128 };

    std::vector<QImage> readIcons()
    {
        std::vector<QImage> images;
        // Read as PNG outright: guessing the format would load every image plugin.
        for (const int size : kSizes)
            images.push_back(QImage(QStringLiteral(":/icons/icon-%1.png").arg(size), "PNG"));
        return images;
    }

} // namespace

QIcon WindowIcon()
{
    QIcon icon;
    for (const QImage& image : readIcons())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

} // namespace DesktopIdentity
