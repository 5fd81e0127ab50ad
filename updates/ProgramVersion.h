#pragma once

#include <QString>

#include <chrono>

namespace updates {

inline constexpr std::chrono::milliseconds kVersionCheckLimit { 10'000 };

// The version `executable --version` reports: the word after "Zumblo " on its
// first line ("Zumblo 1.2.0 (Build 7)"), run with no display within `limit`;
// empty when it says nothing of the kind.
QString reportedVersion(const QString& executable, std::chrono::milliseconds limit = kVersionCheckLimit);

} // namespace updates
