/*
 * Builds version and title strings: versionText formats four numbers into one text,
 * longVersionText reads the build's Latin-1 constant, and currentVersionText and applicationTitle
 * put fixed words before them.
 */
#include "about/AppTitle.h"

#include "about/Version.h"

namespace about {

QString versionText(int major, int minor, int fix, int build)
{
    return QStringLiteral("Version %1.%2.%3 (Build %4)").arg(major).arg(minor).arg(fix).arg(build);
}

QString applicationTitle(const QString& versionText)
{
    return QStringLiteral("Zumblo  ") + versionText;
}

QString longVersionText()
{
    return QString::fromLatin1(Version::kLongText);
}

QString currentVersionText()
{
    return QStringLiteral("Version ") + longVersionText();
}

} // namespace about
