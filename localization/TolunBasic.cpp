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
#include "updates/ui/SparkleModule.h"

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

} // namespace

void reset()
{
    Langage = kDefaultLangage;
    MWTop = {};
    MWLeft = {};
    MWWidth = {};
    MWHeight = {};
    platform::clearTexts(localization::tolunBasicTexts());
    STmailName = {};
    VardoSiteURL = {};
    VardoSiteMail = {};
    STCopyrightText = {};
    PBHeight = {};
    YesPressed = {};
}

void SetLangage()
{
    assignFixedEntries();
    AboutDlg& about = AboutDlg::instance();
    about.STmailName().setText(STmailName);
    if (const ShellTexts* texts = localization::shellTextsFor(Langage)) {
        platform::assignTexts(localization::tolunBasicTexts(), Langage);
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
