/*
 * Turns a file's error code into a warning box. AfficheFileError returns true when the file has no
 * error. Otherwise TrouveFileErreur shows the message messageFor finds. For a code it does not
 * list, it shows a generic text ending with the number.
 */
#include "shell/App.h"

#include "localization/TolunBasic.h"
#include "platform/FileItem.h"
#include "platform/MessageBox.h"

namespace {

// Points to a localized string; nullptr for an unlisted code sends the caller to the generic text.
const QString* messageFor(int code)
{
    using namespace platform::FileError;
    switch (code) {
    case DestinationDoesNotExist:
        return &TolunBasic::StrDestDoesNotExistError;
    case FileNotFound:
        return &TolunBasic::StrFileNotFound;
    case AccessDenied:
        return &TolunBasic::StrAccessDenied;
    case NotEnoughMemory:
        return &TolunBasic::StrNotEnoughMemory;
    case FileInUse:
        return &TolunBasic::StrFileInUse;
    case InvalidName:
        return &TolunBasic::StrInvalidName;
    default:
        return nullptr;
    }
}

} // namespace

bool App::AfficheFileError(const platform::FileItem& file)
{
    const int code = file.lastErrorCode();
    if (code == platform::FileError::None)
        return true;
    TrouveFileErreur(file, code);
    return false;
}

void App::TrouveFileErreur(const platform::FileItem& file, int code)
{
    QString text;
    if (const QString* message = messageFor(code)) {
        text = file.displayName() + QLatin1Char('\n') + *message;
    } else {
        // The unknown code is shown in parentheses, as " (7).", so it can still be told apart.
        text = TolunBasic::StrIOError + file.displayName() + QLatin1Char('\n') + TolunBasic::UnKnownError
            + QStringLiteral(" (") + QString::number(code) + QStringLiteral(").");
    }
    platform::msgBox(text, platform::CautionIcon, TolunBasic::WarningTitle());
}
