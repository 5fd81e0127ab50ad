/*
 * Sets the update menu item, the preference checkbox label and two module-wide message strings to
 * the language in TolunBasic::Langage, then hands the same code to the updater's own texts.
 * textsFor builds its three tables once, on first call, and maps codes 0, 1 and 2 to English,
 * French and German. Any other code gives null, and SetLangageSparkle then returns before touching
 * anything, the updater's language included.
 */
#include "updates/SparkleModule.h"

#include "localization/TolunBasic.h"
#include "preferences/PrefsDlg.h"
#include "shell/MainMenuBar.h"
#include "updates/UpdateTexts.h"

#include <QCheckBox>

namespace SparkleModule {
namespace {

    // One language's texts, filled by position in the order declared here, so each table must list
    // its strings in this same order.
    struct SparkleTexts {
        QString initError;
        QString menuCheckUpdate;
        QString updAtStart;
        QString notWebConnected;
    };

    const SparkleTexts* textsFor(std::int32_t langage)
    {
        static const SparkleTexts english {
            QStringLiteral("Failed to initialize Sparkle"),
            QStringLiteral("Check for update"),
            QStringLiteral("Check for updates at start"),
            QStringLiteral("You are not connected to a network.\nYou cannot check for update..."),
        };
        static const SparkleTexts french {
            QStringLiteral("Echec à l'initialisation de Sparkle"),
            QStringLiteral("Vérifier les mises à jour"),
            QStringLiteral("Vérifier les mises à jour au démarrage"),
            QStringLiteral("Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour..."),
        };
        static const SparkleTexts german {
            QStringLiteral("Fehler bei der Initialisierung von Sparkle"),
            QStringLiteral("Nach Updates suchen"),
            QStringLiteral("Nach Updates beim Start"),
            QStringLiteral("Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen..."),
        };
        switch (langage) {
        case 0:
            return &english;
        case 1:
            return &french;
        case 2:
            return &german;
        default:
            return nullptr;
        }
    }

} // namespace

void SetLangageSparkle()
{
    const SparkleTexts* texts = textsFor(TolunBasic::Langage);
    if (!texts)
        return;
    StrSparkleInitError = texts->initError;
    // The menu bar may not exist yet. Its item is then left as it is, while the message strings
    // and the checkbox are still set.
    if (MainMenuBar* menus = MainMenuBar::existing())
        menus->MenuCheckUpdate->setText(texts->menuCheckUpdate);
    PrefsDlg::instance().CBUpdAtStart().setText(texts->updAtStart);
    StrNotWebConnected = texts->notWebConnected;
    // The updater's own windows speak the same language.
    updates::setUpdaterLanguage(TolunBasic::Langage);
}

} // namespace SparkleModule
