#include "shell/DesktopIdentity.h"

#include "packaging/IconSizes.h"

#include <QPixmap>

namespace DesktopIdentity {

QIcon windowIcon()
{
    QIcon icon;
    // Read as PNG outright: guessing the format would load every image plugin.
    for (const int size : IconSizes::kAll) {
        if (size <= IconSizes::kWindowLargest)
            icon.addPixmap(QPixmap(QStringLiteral(":/icons/icon-%1.png").arg(size), "PNG"));
    }
    return icon;
}

} // namespace DesktopIdentity
