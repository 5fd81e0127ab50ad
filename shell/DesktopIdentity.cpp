#include "shell/DesktopIdentity.h"

#include <QPixmap>

namespace DesktopIdentity {

QIcon WindowIcon()
{
    // Title bars, task bars and window switchers use these; the larger ones
    // come from the icon theme, and each window's copy costs start-up time.
    static constexpr int kSizes[] = { 16, 22, 24, 32, 48, 64, 128 };
    QIcon icon;
    // Read as PNG outright: guessing the format would load every image plugin.
    for (const int size : kSizes)
        icon.addPixmap(QPixmap(QStringLiteral(":/icons/icon-%1.png").arg(size), "PNG"));
    return icon;
}

} // namespace DesktopIdentity
