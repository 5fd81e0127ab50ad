/*
 * Page arithmetic with no printer: a fallback printable area, a page turned to an orientation, and
 * printer dots converted to screen pixels.
 */
#include "shell/PageMetrics.h"

#include "platform/Trunc.h"

#include <utility>

namespace PageMetrics {
namespace {
    constexpr QSize kFallbackPortrait { 559, 783 };
} // namespace

QSize fallbackPrintableArea(std::int32_t orientation)
{
    // Landscape gives 783 by 559.
    return orientation == kLandscape ? kFallbackPortrait.transposed() : kFallbackPortrait;
}

platform::PageGeometry oriented(const platform::PageGeometry& page, std::int32_t orientation)
{
    const bool wantLandscape = orientation == kLandscape;
    const bool isLandscape = page.width > page.height;
    const bool isPortrait = page.height > page.width;
    // A square page is never turned; a page is turned only when its shape opposes the requested
    // orientation.
    if ((wantLandscape && !isPortrait) || (!wantLandscape && !isLandscape))
        return page;
    platform::PageGeometry turned = page;
    std::swap(turned.height, turned.width);
    std::swap(turned.printableHeight, turned.printableWidth);
    return turned;
}

std::int32_t screenPixels(std::int32_t dots, std::int32_t resolution, double scale)
{
    // !(scale > 0.0) also rejects NaN.
    if (resolution <= 0 || !(scale > 0.0))
        return 0;
    // For example, 720 dots at 72 dpi make 10 inches, or 254 mm, and at 0.5 mm per pixel that is
    // 508 pixels.
    const double millimetres = static_cast<double>(dots) / resolution * kMillimetresPerInch;
    return platform::trunc(millimetres / scale);
}

} // namespace PageMetrics
