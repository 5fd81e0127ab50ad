#include "localization/TolunBasic.h"

#include "about/AboutDlg.h"
#include "about/LinkLabel.h"
#include "game/TolunBug.h"
#include "localization/ShellTexts.h"
#include "platform/MessageBox.h"
#include "platform/QtTranslations.h"
#include "preferences/PrefsDlg.h"
#include "recents/ModMenuRecents05112012.h"
#include "shell/MainMenuBar.h"
#include "updates/SparkleModule.h"

#include <QPushButton>

namespace TolunBasic {
namespace {

    constexpr std::int32_t kPushButtonHeight = 20;
    // Qt's own dialogs and buttons, by language code.
    constexpr const char* kQtLanguages[] = { "", "fr", "de" };

    void assignFixedEntries()
    {
        VardoSiteURL = QStringLiteral("https://www.orlentis.example/zumblo/index.html");
        VardoSiteMail = QStringLiteral("mailto:zumblo@orlentis.example");
        STCopyrightText = QStringLiteral("Copyright © 2013-2026 Orlentis. All rights reserved.");
        STmailName = QStringLiteral("Orlentis, Zumblo team");
    }

    void assignEntries(const ShellTexts& t)
    {
        PrefsDlgTitle = t.PrefsDlgTitle;
        STLangageText = t.STLangageText;
        AutomaticLangage = t.AutomaticLangage;
        EnglishLangage = t.EnglishLangage;
        FrenchLangage = t.FrenchLangage;
        GermanLangage = t.GermanLangage;
        StrOk = t.StrOk;
        StrCancel = t.StrCancel;
        AboutDlgTitle = t.AboutDlgTitle;
        STVersionText = t.STVersionText;
        STLocalIPText = t.STLocalIPText;
        STUpdateText = t.STUpdateText;
        AboutStr = t.AboutStr;
        StrWelcome = t.StrWelcome;
        StrToStart = t.StrToStart;
        StrVeryBadError = t.StrVeryBadError;
        Warning = t.Warning;
        ReadFileError = t.ReadFileError;
        StrFileNotFound = t.StrFileNotFound;
        StrDestDoesNotExistError = t.StrDestDoesNotExistError;
        StrAccessDenied = t.StrAccessDenied;
        StrNotEnoughMemory = t.StrNotEnoughMemory;
        StrFileInUse = t.StrFileInUse;
        StrInvalidName = t.StrInvalidName;
        StrIOError = t.StrIOError;
        UnKnownError = t.UnKnownError;
        StrNoProgramForLink = t.StrNoProgramForLink;
    }

} // namespace

void SetLangage()
{
    assignFixedEntries();
    AboutDlg& about = AboutDlg::instance();
    about.STmailName().setText(STmailName);
    if (const ShellTexts* texts = localization::shellTextsFor(Langage)) {
        assignEntries(*texts);
        about.STemailTo().setText(texts->STemailTo);
        // The menu bar lives in the main window; the window made at start-up.
        if (MainMenuBar* menus = MainMenuBar::existing())
            menus->SetTexts(*texts, AboutDlgTitle);
        platform::useQtTranslations(QString::fromLatin1(kQtLanguages[Langage]));
    }
    PrefsDlg& prefs = PrefsDlg::instance();
    prefs.PBOk().setText(StrOk);
    prefs.PBCancel().setText(StrCancel);
    PBHeight = kPushButtonHeight;
    YesPressed = platform::YesPressed;
    SparkleModule::SetLangageSparkle();
    ModMenuRecents05112012::SetLangageRecent();
    TolunBug::LangageBug();
}

} // namespace TolunBasic
