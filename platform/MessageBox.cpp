/*
 * Turns a numeric code into a Qt message box, shown through the modal hook, and the pressed button
 * back into the shell's answer number. msgBox always goes through a replaceable handler that
 * starts as the real box.
 */
#include "platform/MessageBox.h"

#include "platform/ModalShow.h"
#include "platform/TestHook.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

    QMessageBox::Icon iconFor(int code)
    {
        // Only bits 4 to 7 count, so the PlainTextOnly flag and the button bits never change the
        // icon: code 36 is 32 plus 4, a question icon over Yes and No.
        switch (code & 0xF0) {
        case StopIcon:
            return QMessageBox::Critical;
        case QuestionIcon:
            return QMessageBox::Question;
        case CautionIcon:
            return QMessageBox::Warning;
        case NoteIcon:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
        }
    }

    QMessageBox::StandardButtons buttonsFor(int code)
    {
        // Any low nibble from 6 to 15, like 0, gives a lone OK button.
        switch (code & 0x0F) {
        case 1:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case 2:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case 3:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case 4:
            return QMessageBox::Yes | QMessageBox::No;
        case 5:
            return QMessageBox::Retry | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
        }
    }

    int answerFor(int button)
    {
        switch (button) {
        case QMessageBox::Ok:
            return OkPressed;
        case QMessageBox::Cancel:
            return CancelPressed;
        case QMessageBox::Abort:
            return 3;
        case QMessageBox::Retry:
            return 4;
        case QMessageBox::Ignore:
            return 5;
        case QMessageBox::Yes:
            return YesPressed;
        case QMessageBox::No:
            return NoPressed;
        // Anything else, such as a handler's result that matches no button, reads as Cancel.
        default:
            return CancelPressed;
        }
    }

    int showQMessageBox(const QString& text, int code, const QString& title)
    {
        // With no active window the box has no parent.
        QMessageBox box(iconFor(code), title, text, buttonsFor(code), QApplication::activeWindow());
        if (code & PlainTextOnly)
            box.setTextFormat(Qt::PlainText);
        // What a message names (a file, an address) can be selected and copied.
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        // showModal gives the box's exec result, a standard button value, unless a test handler
        // returns something else.
        return answerFor(showModal(box));
    }

    MessageBoxHandler& messageBoxHandler()
    {
        static MessageBoxHandler handler = showQMessageBox;
        return handler;
    }

} // namespace

int msgBox(const QString& text, int code, const QString& title)
{
    return messageBoxHandler()(text, code, title);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    // showQMessageBox goes to replaceHook as the standard handler.
    return replaceHook(messageBoxHandler(), std::move(handler), MessageBoxHandler(showQMessageBox));
}

} // namespace platform
