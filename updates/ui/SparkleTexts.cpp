/*
 * Holds the update module's texts in English, French and German and puts them in force.
 * SetLangageSparkle copies the current language's wording into each global, retitles the menu item
 * and the preferences check box, and passes the language on to the updater's windows.
 * clearSparkleTexts clears the globals again, and reset calls it.
 */
#include "updates/ui/SparkleModule.h"

#include "game/MainMenuBar.h"
#include "localization/TolunBasic.h"
#include "platform/TextRows.h"
#include "preferences/PrefsDlg.h"
#include "updates/ui/UpdateTexts.h"

#include <QCheckBox>

namespace SparkleModule {
namespace {

    // One row per text: its global, then English, French and German.
    const platform::GlobalText kTexts[] = {
        { &StrSparkleInitError, { u"Failed to initialize Sparkle", u"Echec à l'initialisation de Sparkle",
            u"Fehler bei der Initialisierung von Sparkle" } },
        { &StrNotWebConnected, { u"You are not connected to a network.\nYou cannot check for update...",
            u"Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...",
            u"Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen..." } },
    };
    // The menu item's and the preferences check box's own texts.
    constexpr platform::Wording kMenuCheckUpdate { u"Check for update", u"Vérifier les mises à jour", u"Nach Updates suchen" };
    constexpr platform::Wording kUpdAtStart { u"Check for updates at start", u"Vérifier les mises à jour au démarrage",
        u"Nach Updates beim Start" };

} // namespace

void clearSparkleTexts()
{
    platform::clearTexts(kTexts);
}

void SetLangageSparkle()
{
    const std::int32_t langage = TolunBasic::Langage;
    // A code outside the known languages leaves the globals, the menu item and the check box as
    // they were.
    if (!platform::isLanguageCode(langage))
        return;
    platform::assignTexts(kTexts, langage);
    // With no menu bar yet, only the menu item is skipped; the preferences check box below is
    // still set.
    if (MainMenuBar* menus = MainMenuBar::existing())
        menus->MenuCheckUpdate->setText(kMenuCheckUpdate.in(langage));
    PrefsDlg::instance().CBUpdAtStart().setText(kUpdAtStart.in(langage));
    // The updater's own windows speak the same language.
    updates::setUpdaterLanguage(TolunBasic::Langage);
}

} // namespace SparkleModule
