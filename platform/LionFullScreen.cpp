#include "platform/LionFullScreen.h"

#include "platform/FullScreenToggle.h"

#include <QGuiApplication>
#include <QStringList>
#include <QWidget>

namespace LionFullScreen {
namespace {

    // Platforms whose windows can take the whole screen on request. The
    // offscreen one plays it too, which the tests rely on.
    bool platformOffersFullScreen()
    {
        static const QStringList platforms { QStringLiteral("xcb"), QStringLiteral("wayland"), QStringLiteral("offscreen"),
            QStringLiteral("windows"), QStringLiteral("cocoa") };
        const QString name = QGuiApplication::platformName();
        for (const QString& platform : platforms) {
            if (name.startsWith(platform))
                return true;
        }
        return false;
    }

    SupportQuery& currentQuery()
    {
        static SupportQuery query = platformOffersFullScreen;
        return query;
    }

} // namespace

bool Supported()
{
    return currentQuery()();
}

void EnableFullScreenSupport()
{
    if (!Supported() || FullScreenEnabled)
        return;
    // Window managers offer the mode per window; nothing to switch on for
    // the application itself.
    FullScreenEnabled = true;
}

void FullScreenAllowed(QWidget& window, bool allowed)
{
    if (!FullScreenEnabled)
        EnableFullScreenSupport();
    if (!Supported())
        return;
    FullScreenToggle::of(window).setAllowed(allowed);
}

bool IsFullScreen(const QWidget& window)
{
    if (!Supported())
        return false;
    return window.windowState().testFlag(Qt::WindowFullScreen);
}

SupportQuery setSupportQuery(SupportQuery query)
{
    SupportQuery previous = std::move(currentQuery());
    currentQuery() = query ? std::move(query) : SupportQuery(platformOffersFullScreen);
    return previous;
}

} // namespace LionFullScreen
