#include "shell/DesktopIdentity.h"

#include <QImage>
#include <QPixmap>

#include <future>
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

    std::future<std::vector<QImage>>& prefetched()
    {
        static std::future<std::vector<QImage>> images;
        return images;
    }

} // namespace

void PrefetchWindowIcon()
{
    if (!prefetched().valid())
        prefetched() = std::async(std::launch::async, readIcons);
}

QIcon WindowIcon()
{
    const std::vector<QImage> images = prefetched().valid() ? prefetched().get() : readIcons();
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

} // namespace DesktopIdentity
