#include "platform/ModalShow.h"

#include "platform/TestHook.h"

#include <QDialog>

namespace platform {
namespace {
    int execDialog(QDialog& dialog)
    {
        return dialog.exec();
    }

    ModalHandler& currentHandler()
    {
        static ModalHandler handler = execDialog;
        return handler;
    }
} // namespace

int showModal(QDialog& dialog)
{
    return currentHandler()(dialog);
}

ModalHandler setModalHandler(ModalHandler handler)
{
    return replaceHook(currentHandler(), std::move(handler), ModalHandler(execDialog));
}

} // namespace platform
