#include "about/SystemTexts.h"

#include <QSysInfo>

namespace SystemTexts {

QString systemVersion()
{
    return QSysInfo::prettyProductName();
}

QString systemName()
{
    QString kernel = QSysInfo::kernelType();
    // Qt gives the kernel's name in lower case ("linux"); it is a proper name.
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();
    return kernel + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

} // namespace SystemTexts
