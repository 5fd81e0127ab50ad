#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

// The shell's module: the language in force, the shell's texts and a few
// fixed values. SetLangage is the only writer of the texts.
namespace TolunBasic {

// 0 English, 1 French, 2 German.
inline constexpr std::int32_t kDefaultLangage = 0; // English
inline std::int32_t Langage = kDefaultLangage;

// Where start-up placed the main window.
inline std::int32_t MWTop {};
inline std::int32_t MWLeft {};
inline std::int32_t MWWidth {};
inline std::int32_t MWHeight {};

// Read by the preferences dialog.
inline QString PrefsDlgTitle;
inline QString STLangageText;
inline QString AutomaticLangage;
inline QString EnglishLangage;
inline QString FrenchLangage;
inline QString GermanLangage;
inline QString StrOk;
inline QString StrCancel;

// Read by the about box.
inline QString AboutDlgTitle;
inline QString STVersionText;
inline QString STLocalIPText;
inline QString STUpdateText;
inline QString AboutStr;
inline QString STmailName;

// Read at start-up, by the splash screen and by the unhandled-error message.
inline QString StrWelcome;
inline QString StrToStart;
inline QString StrVeryBadError;

// File and error messages.
inline QString Warning;
inline QString ReadFileError;
inline QString StrFileNotFound;
inline QString StrDestDoesNotExistError;
inline QString StrAccessDenied;
inline QString StrNotEnoughMemory;
inline QString StrFileInUse;
inline QString StrInvalidName;
inline QString StrIOError;
inline QString UnKnownError;
inline QString StrNoProgramForLink;

// The same in every language.
inline QString VardoSiteURL;
inline QString VardoSiteMail;
inline QString STCopyrightText;
// The height given to push buttons and the language pop-up.
inline std::int32_t PBHeight {};
// What a message box answers for its Yes button.
inline std::int32_t YesPressed {};

// Puts every global above back to its start value, as a new process has them.
void reset();

// The title of file and warning messages: the warning word and " !".
QString WarningTitle();

// Told after each language switch, once the texts above are in the new
// language: every module and window sets its own texts then.
class LanguageSwitch : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void switched();
};
LanguageSwitch& languageSwitch();

// The language switch: the fixed entries, the column of Langage (none for a
// code outside 0..2) and Qt's own texts, then every module and window is told.
void SetLangage();

} // namespace TolunBasic
