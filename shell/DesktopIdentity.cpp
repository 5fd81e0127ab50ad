#include "shell/DesktopIdentity.h"

#include "packaging/IconSizes.h"
#include "platform/ScreenImage.h"

#include <QImage>
#include <QPixmap>

#include <future>
#include <utility>
#include <vector>

namespace DesktopIdentity {
namespace {

    std::vector<QImage> readIcons()
    {
        std::vector<QImage> images;
        // Read as PNG outright: guessing the format would load every image plugin.
        for (const int size : IconSizes::kAll) {
            if (size > IconSizes::kWindowLargest)
                continue;
            QImage image(QStringLiteral(":/icons/icon-%1.png").arg(size), "PNG");
            platform::premultiplyAsPixmapsKeep(image);
            images.push_back(std::move(image));
        }
        return images;
    }

    std::future<std::vector<QImage>>& readUnderWay()
    {
        static std::future<std::vector<QImage>> read;
        return read;
    }

} // namespace

void startReadingWindowIcon()
{
    if (!readUnderWay().valid())
        readUnderWay() = std::async(std::launch::async, readIcons);
}

QIcon windowIcon()
{
    // QImage may be made off the main thread; QPixmap may not.
    std::future<std::vector<QImage>>& read = readUnderWay();
    const std::vector<QImage> images = read.valid() ? read.get() : readIcons();
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

void dropWindowIconRead()
{
    if (readUnderWay().valid())
        readUnderWay().wait();
    readUnderWay() = {};
}

} // namespace DesktopIdentity
