/*
 * Routes every modal showing through one replaceable function that starts as QDialog::exec, kept
 * in a function-local static so it exists before its first use.
 */
#include "platform/ModalShow.h"

#include "platform/TestHook.h"

#include <QDialog>

namespace platform {
namespace {
    int execDialog(QDialog& dialog)
    {
        return dialog.exec();
    }

    ModalHandler& modalHandler()
    {
        static ModalHandler handler = execDialog;
        return handler;
    }
} // namespace

int showModal(QDialog& dialog)
{
    return modalHandler()(dialog);
}

ModalHandler setModalHandler(ModalHandler handler)
{
    return replaceHook(modalHandler(), std::move(handler), ModalHandler(execDialog));
}

} // namespace platform
