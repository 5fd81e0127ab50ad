/*
 * Sets and clears TolunBasic's globals. SetLangage fills them for the language in Langage and then
 * signals every listener, and reset puts them back to their start values. The fixed entries are
 * written on every switch, whatever the language.
 */
#include "localization/TolunBasic.h"

#include "localization/ShellTexts.h"
#include "platform/MessageBox.h"
#include "platform/QtTranslations.h"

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

QString WarningTitle()
{
    return Warning + QStringLiteral(" !");
}

LanguageSwitch& languageSwitch()
{
    static LanguageSwitch notifier;
    return notifier;
}

void SetLangage()
{
    assignFixedEntries();
    // Only a code that shellTextsFor knows gets its column of texts and Qt's translations, and
    // that same code indexes kQtLanguages. Otherwise the texts keep their last values, which are
    // empty after reset, and Qt's language stays as it was.
    if (localization::shellTextsFor(Langage)) {
        platform::assignTexts(localization::tolunBasicTexts(), Langage);
        platform::useQtTranslations(QString::fromLatin1(kQtLanguages[Langage]));
    }
    PBHeight = kPushButtonHeight;
    YesPressed = platform::YesPressed;
    // Emitted last, after the fixed values too, so listeners read the finished set.
    Q_EMIT languageSwitch().switched();
}

} // namespace TolunBasic
