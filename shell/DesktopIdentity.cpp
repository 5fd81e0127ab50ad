#include "shell/DesktopIdentity.h"

#include <QPixmap>

namespace DesktopIdentity {

QIcon WindowIcon()
{
    // The 512 pixel one only serves the desktop's icon theme.
    static constexpr int kSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };
    QIcon icon;
    // Read as PNG outright: guessing the format would load every image plugin.
    for (const int size : kSizes)
        icon.addPixmap(QPixmap(QStringLiteral(":/icons/icon-%1.png").arg(size), "PNG"));
    return icon;
}

} // namespace DesktopIdentity
