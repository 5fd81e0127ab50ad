/*
 * Formats version and title strings: for example, VersionText(3, 1, 4, 7) gives "Version 3.1.4
 * (Build 7)", and CurrentVersionText puts "Version " before the build's long text.
 */
#include "shell/AppTitle.h"

#include "shell/Version.h"

QString VersionText(int major, int minor, int fix, int build)
{
    return QStringLiteral("Version %1.%2.%3 (Build %4)").arg(major).arg(minor).arg(fix).arg(build);
}

QString ApplicationTitle(const QString& versionText)
{
    return QStringLiteral("Zumblo  ") + versionText;
}

QString LongVersionText()
{
    return QString::fromLatin1(Version::kLongText);
}

QString CurrentVersionText()
{
    return QStringLiteral("Version ") + LongVersionText();
}
