/*
 * Each function brings a value read from the preferences file into what the dialog can produce, by
 * clamping, defaulting or rejecting it.
 */
#include "preferences/PrefsRanges.h"

#include "platform/TextRows.h"

#include <algorithm>
#include <cmath>

namespace PrefsRanges {

std::int32_t speed(std::int32_t stored)
{
    // For example, 60 becomes 50 and 2 becomes 4.
    return std::clamp(stored, kMinSpeed, kMaxSpeed);
}

bool isLangage(std::int32_t code)
{
    return platform::isLanguageCode(code);
}

std::int32_t orientation(std::int32_t stored)
{
    return stored == kLandscape ? kLandscape : kPortrait;
}

std::optional<double> length(double stored)
{
    if (std::isfinite(stored) && stored > 0.0)
        return stored;
    return std::nullopt;
}

} // namespace PrefsRanges
