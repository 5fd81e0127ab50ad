/*
 * openUrl calls whichever handler the function-local static holds, first the desktop opener;
 * setUrlHandler swaps it through replaceHook, with the desktop opener as fallback. StrictMode
 * parsing leaves malformed addresses unrepaired.
 */
#include "platform/UrlOpener.h"

#include "platform/TestHook.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {
namespace {

    bool openWithDesktop(const QString& address)
    {
        return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
    }

    UrlHandler& currentHandler()
    {
        static UrlHandler handler = openWithDesktop;
        return handler;
    }

} // namespace

bool openUrl(const QString& address)
{
    return currentHandler()(address);
}

UrlHandler setUrlHandler(UrlHandler handler)
{
    return replaceHook(currentHandler(), std::move(handler), UrlHandler(openWithDesktop));
}

} // namespace platform
