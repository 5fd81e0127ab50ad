#pragma once

#include <QString>

#include <chrono>

namespace updates {

inline constexpr std::chrono::milliseconds kVersionCheckLimit { 10'000 };

// What `executable --version` reports after "Zumblo " on its first line, run
// with no display within `limit`; empty when it says nothing of the kind.
QString reportedVersion(const QString& executable, std::chrono::milliseconds limit = kVersionCheckLimit);

} // namespace updates
