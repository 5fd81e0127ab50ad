#include "shell/DesktopIdentity.h"

namespace DesktopIdentity {

QIcon WindowIcon()
{
    // The 512 pixel one only serves the desktop's icon theme.
    static constexpr int kSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };
    QIcon icon;
    for (const int size : kSizes)
        icon.addFile(QStringLiteral(":/icons/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace DesktopIdentity
