#pragma once

#include "platform/PageSetUp.h"
#include "preferences/PrefsRanges.h"

#include <QSize>

#include <cstdint>

// The rules behind the page metrics of App, without a printer.
namespace PageMetrics {

inline constexpr std::int32_t kPortrait = PrefsRanges::kPortrait;
inline constexpr std::int32_t kLandscape = PrefsRanges::kLandscape;
// Used when no page set-up can be read: a 72 dpi page.
inline constexpr std::int32_t kFallbackResolution = 72;
inline constexpr double kMillimetresPerInch = 25.4;

// The printable area, width by height, used when no page set-up can be read.
QSize fallbackPrintableArea(std::int32_t orientation);

// The page taken for the orientation: crosswise when the page set-up reports
// it the other way round (some report the paper as it lies in the tray,
// whatever the orientation; Qt's is turned already).
platform::PageGeometry oriented(const platform::PageGeometry& page, std::int32_t orientation);

// Dots at a resolution as screen pixels at the scale (millimetres per
// pixel); 0 when the resolution or the scale is not positive.
std::int32_t screenPixels(std::int32_t dots, std::int32_t resolution, double scale);

} // namespace PageMetrics
