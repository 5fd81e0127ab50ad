#pragma once

#include <QString>

namespace about {

// "Version 2.0.0 (Build 12)".
QString versionText(int major, int minor, int fix, int build);

// "Zumblo", two blanks, then the version text.
QString applicationTitle(const QString& versionText);

// This build's version text.
QString currentVersionText();

// This build's long version text: "1.0.0 (Build 1)".
QString longVersionText();

} // namespace about
