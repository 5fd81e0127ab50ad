/*
 * Computes where the main window goes and which part of a background picture fills it;
 * mainWindowRectFor builds on mainWindowRect and trims the frame margins only on Wayland, once the
 * window has a native handle.
 */
#include "shell/WindowPlacement.h"

#include "platform/Trunc.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace shell {

QRect mainWindowRect(const QRect& available, int windowBarHeight)
{
    // Only the top moves down; the height shrinks by the same amount, so the bottom edge stays
    // put.
    return QRect(available.left(), available.top() + windowBarHeight, available.width(), available.height() - windowBarHeight);
}

QRect mainWindowRectFor(const QWidget& window, const QRect& available, int windowBarHeight)
{
    const QRect rect = mainWindowRect(available, windowBarHeight);
    const QWindow* handle = window.windowHandle();
    if (!placementNeedsShownWindow() || !handle)
        return rect;
    return rect.marginsRemoved(handle->frameMargins());
}

bool placementNeedsShownWindow()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect cropToFill(QSize picture, QSize window)
{
    using platform::trunc;
    const double r = double(window.width()) / window.height();
    const double p = double(picture.width()) / picture.height();
    // The window is narrower than the picture, so the full height is kept and the sides are cut:
    // an 800x600 picture in a 400x400 window gives r=1, sw=600 and QRect(100,0,600,600).
    if (r < p) {
        const int sw = trunc(r * picture.height());
        return QRect(trunc((picture.width() - sw) / 2.0), 0, sw, picture.height());
    }
    const int sh = trunc(picture.width() / r);
    return QRect(0, trunc((picture.height() - sh) / 2.0), picture.width(), sh);
}

} // namespace shell
