#include "platform/PixelMemory.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>

#include <cstddef>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)

    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

    std::uintptr_t pageSize()
    {
        static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        return page;
    }

    std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t step)
    {
        return (value + step - 1) / step * step;
    }

    // Whole pages inside [data, data + bytes) only: the pages at either end
    // may hold other data. Fails on kernels before 5.14, harmlessly.
    void populate(const void* data, std::uintptr_t bytes)
    {
        const auto begin = reinterpret_cast<std::uintptr_t>(data);
        const std::uintptr_t start = roundUp(begin, pageSize());
        const std::uintptr_t end = (begin + bytes) / pageSize() * pageSize();
        if (end > start)
            madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
    }

    struct Mapping {
        void* start;
        std::size_t length;
    };

    void unmap(void* info)
    {
        const auto* mapping = static_cast<Mapping*>(info);
        munmap(mapping->start, mapping->length);
        delete mapping;
    }

    // Anonymous memory starting on a huge page, or nothing.
    Mapping mapAligned(std::size_t length)
    {
        void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            return { nullptr, 0 };
        const auto base = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t start = roundUp(base, kHugePage);
        if (start > base)
            munmap(mapped, start - base);
        const std::uintptr_t end = base + length + kHugePage;
        if (end > start + length)
            munmap(reinterpret_cast<void*>(start + length), end - (start + length));
        return { reinterpret_cast<void*>(start), length };
    }

#endif

} // namespace

QImage mappedImage(QSize size, QImage::Format format)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || depth <= 0)
        return QImage(size, format);
    // QImage's own row length: 32-bit aligned.
    const auto bytesPerLine = static_cast<std::uintptr_t>(((size.width() * qint64(depth) + 31) >> 5) << 2);
    const std::uintptr_t bytes = bytesPerLine * static_cast<std::uintptr_t>(size.height());
    if (bytes < kHugePage) {
        // Smaller ones come from the heap, often from memory mapped already.
        QImage image(size, format);
        populate(image.constBits(), static_cast<std::uintptr_t>(image.sizeInBytes()));
        return image;
    }
    const std::size_t length = roundUp(bytes, pageSize());
    const Mapping mapping = mapAligned(length);
    if (!mapping.start)
        return QImage(size, format);
    // Huge pages for the whole ones the pixels fill; the rest in small pages,
    // all mapped now.
    madvise(mapping.start, length / kHugePage * kHugePage, MADV_HUGEPAGE);
    populate(mapping.start, length);
    auto* owned = new Mapping(mapping);
    QImage image(static_cast<uchar*>(mapping.start), size.width(), size.height(), static_cast<qsizetype>(bytesPerLine),
        format, unmap, owned);
    if (image.isNull())
        unmap(owned);
    return image;
#else
    return QImage(size, format);
#endif
}

void prefaultBackingStore(QWidget& window)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    // Where a store keeps its pixels for as long as it keeps its size. On
    // Wayland its buffers come and go with the compositor's, and the window
    // takes its size from it after showing.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("offscreen"))
        return;
    QBackingStore* store = window.isWindow() ? window.backingStore() : nullptr;
    if (!store)
        return;
    // The first paint resizes it to the window's size, unless it has that size already.
    if (store->size() != window.size())
        store->resize(window.size());
    // Its pixels are only to be had within a paint: one of nothing.
    store->beginPaint(QRegion());
    QPaintDevice* device = store->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        const auto* pixels = static_cast<const QImage*>(device);
        populate(pixels->constBits(), static_cast<std::uintptr_t>(pixels->sizeInBytes()));
    }
    store->endPaint();
#else
    Q_UNUSED(window);
#endif
}

} // namespace platform
