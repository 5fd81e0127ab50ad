/*
 * Routes every open-file request through one replaceable handler, a function-local static that
 * starts as the Qt file dialog; getOpenFile calls whichever handler is current.
 */
#include "platform/OpenFileDialog.h"

#include "platform/TestHook.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace platform {
namespace {

    std::optional<QString> askWithDialog(const QString& filter)
    {
        // Opens in the home folder, parented to the active window if there is one; Qt gives an
        // empty path on cancel, which becomes nullopt.
        const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QDir::homePath(), filter);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    OpenFileHandler& handler()
    {
        static OpenFileHandler current = askWithDialog;
        return current;
    }

} // namespace

std::optional<QString> getOpenFile(const QString& filter)
{
    return handler()(filter);
}

OpenFileHandler setOpenFileHandler(OpenFileHandler replacement)
{
    return replaceHook(handler(), std::move(replacement), OpenFileHandler(askWithDialog));
}

} // namespace platform
