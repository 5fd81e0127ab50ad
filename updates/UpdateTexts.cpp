/*
 * Holds the updater's window and message texts in three fixed languages, plus a module-wide
 * pointer to the set in use. Each table is one UpdateTexts filled by position, so the n-th string
 * of every table is the same message in another language, and the last entry is the table's
 * QLocale language. updateTextsFor maps a language code to a table, setUpdaterLanguage moves the
 * pointer, and updaterTexts hands out the table it points to. Until setUpdaterLanguage gets a
 * known code, English is in use.
 */
#include "updates/UpdateTexts.h"

namespace updates {
namespace {

    // Aggregate initialization pairs these strings with UpdateTexts's members in declaration
    // order. Inserting, dropping or reordering a message here without the same change in the
    // struct and in the French and German tables puts texts under the wrong member. Placeholders
    // such as %1 and %2 are not filled here. The availability line takes the new version first and
    // the running one second, and the progress line takes two megabyte counts. The waiting limits
    // are given in seconds, while the overall download limit is given in minutes.
    const UpdateTexts kEnglish {
        QStringLiteral("Software Update"),
        QStringLiteral("A new version of Zumblo is available!"),
        QStringLiteral("Zumblo %1 is now available \u2014 you have %2. Would you like to install it now?"),
        QStringLiteral("Release Notes:"),
        QStringLiteral("The release notes are at:\n%1"),
        QStringLiteral("Install Update"),
        QStringLiteral("Skip This Version"),
        QStringLiteral("Remind Me Later"),
        QStringLiteral("You're up to date!\nZumblo %1 is currently the newest version available."),
        QStringLiteral("The update information could not be loaded: the server cannot be reached."),
        QStringLiteral("The update information could not be read: it is not an update feed."),
        QStringLiteral("The update information could not be read: it is too large for an update feed."),
        QStringLiteral("The update is not signed, so it cannot be installed safely."),
        QStringLiteral("The downloaded update does not carry a valid signature. It has been deleted."),
        QStringLiteral("The downloaded update is incomplete or damaged. It has been deleted."),
        QStringLiteral("The update could not be downloaded:\n%1"),
        QStringLiteral("The update could not be installed; Zumblo is unchanged.\n%1"),
        QStringLiteral("The folder %1 cannot be written."),
        QStringLiteral("The archive holds an unsafe entry: %1"),
        QStringLiteral("The downloaded file is not a readable archive."),
        QStringLiteral("The archive does not hold one folder."),
        QStringLiteral("The new version lacks its program file."),
        QStringLiteral("The folders could not be swapped: %1"),
        QStringLiteral("The new version could not be started; the previous one was put back."),
        QStringLiteral("The update has been downloaded and verified:\n%1\n\nZumblo was installed with your system's packages. Open this file with your software installer now?"),
        QStringLiteral("Downloading update..."),
        QStringLiteral("%1 MB of %2 MB"),
        QStringLiteral("Verifying update..."),
        QStringLiteral("Installing update..."),
        QStringLiteral("Cancel"),
        QStringLiteral("Checking for updates\u2026"),
        QStringLiteral("The update check was stopped: no answer came within %1 seconds."),
        QStringLiteral("The transfer was stopped: the server sent nothing for %1 seconds."),
        QStringLiteral("The server redirected Zumblo to a less safe address, which was refused:\n%1"),
        QStringLiteral("The update's address is not safe (https, or http on this computer only), so it was not downloaded:\n%1"),
        QStringLiteral("The update information does not carry a valid signature, so it was refused."),
        QStringLiteral("Refused: the update does not carry the version it announced (%1); its program reports \"%2\". It has been deleted."),
        QStringLiteral("The folder %1 holds \"%2\", which is not part of Zumblo, so Zumblo will not replace that folder."),
        QStringLiteral("Zumblo was installed with your system's packages."),
        QStringLiteral("%1\n\"Install Update\" downloads and verifies the update, then shows where it is."),
        QStringLiteral("The update has been downloaded and verified:\n%1\n\n%2\nNothing in it was changed. Open this file now?"),
        QStringLiteral("The folder %1, which holds Zumblo's folder, can be changed by other users, so Zumblo will not replace its folder there."),
        QStringLiteral("This update feed is older than one already seen, so it was refused."),
        QStringLiteral("The update information carries no date, so it was refused."),
        QStringLiteral("The download was stopped: it did not finish within %1 minutes."),
        QLocale::English,
    };

    const UpdateTexts kFrench {
        QStringLiteral("Mise à jour du logiciel"),
        QStringLiteral("Une nouvelle version de Zumblo est disponible !"),
        QStringLiteral("Zumblo %1 est disponible ; vous avez la version %2. Voulez-vous l'installer maintenant ?"),
        QStringLiteral("Notes de version :"),
        QStringLiteral("Les notes de version se trouvent à l'adresse :\n%1"),
        QStringLiteral("Installer la mise à jour"),
        QStringLiteral("Ignorer cette version"),
        QStringLiteral("Me le rappeler plus tard"),
        QStringLiteral("Vous êtes à jour !\nZumblo %1 est actuellement la version la plus récente."),
        QStringLiteral("Les informations de mise à jour n'ont pas pu être chargées : le serveur est injoignable."),
        QStringLiteral("Les informations de mise à jour n'ont pas pu être lues : ce n'est pas un flux de mises à jour."),
        QStringLiteral("Les informations de mise à jour n'ont pas pu être lues : elles sont trop volumineuses pour un flux de mises à jour."),
        QStringLiteral("La mise à jour n'est pas signée : elle ne peut pas être installée en toute sécurité."),
        QStringLiteral("La mise à jour téléchargée n'a pas de signature valide. Elle a été supprimée."),
        QStringLiteral("La mise à jour téléchargée est incomplète ou endommagée. Elle a été supprimée."),
        QStringLiteral("La mise à jour n'a pas pu être téléchargée :\n%1"),
        QStringLiteral("La mise à jour n'a pas pu être installée ; Zumblo n'a pas été modifié.\n%1"),
        QStringLiteral("Le dossier %1 n'est pas modifiable."),
        QStringLiteral("L'archive contient une entrée dangereuse : %1"),
        QStringLiteral("Le fichier téléchargé n'est pas une archive lisible."),
        QStringLiteral("L'archive ne contient pas un dossier unique."),
        QStringLiteral("La nouvelle version ne contient pas son programme."),
        QStringLiteral("Les dossiers n'ont pas pu être échangés : %1"),
        QStringLiteral("La nouvelle version n'a pas pu être lancée ; la précédente a été remise en place."),
        QStringLiteral("La mise à jour a été téléchargée et vérifiée :\n%1\n\nZumblo a été installé avec les paquets du système. Ouvrir ce fichier avec votre installateur de logiciels maintenant ?"),
        QStringLiteral("Téléchargement de la mise à jour..."),
        QStringLiteral("%1 Mo sur %2 Mo"),
        QStringLiteral("Vérification de la mise à jour..."),
        QStringLiteral("Installation de la mise à jour..."),
        QStringLiteral("Annuler"),
        QStringLiteral("Recherche de mises à jour\u2026"),
        QStringLiteral("La recherche de mises à jour a été arrêtée : aucune réponse en %1 secondes."),
        QStringLiteral("Le transfert a été arrêté : le serveur n'a rien envoyé pendant %1 secondes."),
        QStringLiteral("Le serveur a redirigé Zumblo vers une adresse moins sûre, qui a été refusée :\n%1"),
        QStringLiteral("L'adresse de la mise à jour n'est pas sûre (https, ou http sur cet ordinateur seulement) : elle n'a pas été téléchargée.\n%1"),
        QStringLiteral("Les informations de mise à jour n'ont pas de signature valide : elles ont été refusées."),
        QStringLiteral("Refusée : la mise à jour n'est pas la version annoncée (%1) ; son programme indique «\u00A0%2\u00A0». Elle a été supprimée."),
        QStringLiteral("Le dossier %1 contient «\u00A0%2\u00A0», qui ne fait pas partie de Zumblo : Zumblo ne remplacera pas ce dossier."),
        QStringLiteral("Zumblo a été installé avec les paquets du système."),
        QStringLiteral("%1\n«\u00A0Installer la mise à jour\u00A0» la télécharge et la vérifie, puis indique où elle se trouve."),
        QStringLiteral("La mise à jour a été téléchargée et vérifiée :\n%1\n\n%2\nRien n'y a été modifié. Ouvrir ce fichier maintenant ?"),
        QStringLiteral("Le dossier %1, qui contient celui de Zumblo, peut être modifié par d'autres utilisateurs : Zumblo n'y remplacera pas son dossier."),
        QStringLiteral("Ce flux de mises à jour est plus ancien qu'un flux déjà reçu : il a été refusé."),
        QStringLiteral("Les informations de mise à jour ne sont pas datées : elles ont été refusées."),
        QStringLiteral("Le téléchargement a été arrêté : il ne s'est pas terminé en %1 minutes."),
        QLocale::French,
    };

    // The German table follows the same order and placeholder rules as the English one. Its last
    // entry, QLocale::German, keeps the table's language next to its texts, so code holding only
    // the table can still tell which language it is in.
    const UpdateTexts kGerman {
        QStringLiteral("Softwareaktualisierung"),
        QStringLiteral("Eine neue Version von Zumblo ist verfügbar!"),
        QStringLiteral("Zumblo %1 ist verfügbar \u2013 Sie haben %2. Möchten Sie es jetzt installieren?"),
        QStringLiteral("Versionshinweise:"),
        QStringLiteral("Die Versionshinweise finden Sie unter:\n%1"),
        QStringLiteral("Update installieren"),
        QStringLiteral("Diese Version überspringen"),
        QStringLiteral("Später erinnern"),
        QStringLiteral("Sie sind auf dem neuesten Stand!\nZumblo %1 ist die neueste verfügbare Version."),
        QStringLiteral("Die Update-Informationen konnten nicht geladen werden: Der Server ist nicht erreichbar."),
        QStringLiteral("Die Update-Informationen konnten nicht gelesen werden: Es ist kein Update-Feed."),
        QStringLiteral("Die Update-Informationen konnten nicht gelesen werden: Sie sind zu groß für einen Update-Feed."),
        QStringLiteral("Das Update ist nicht signiert und kann nicht sicher installiert werden."),
        QStringLiteral("Das geladene Update hat keine gültige Signatur. Es wurde gelöscht."),
        QStringLiteral("Das geladene Update ist unvollständig oder beschädigt. Es wurde gelöscht."),
        QStringLiteral("Das Update konnte nicht geladen werden:\n%1"),
        QStringLiteral("Das Update konnte nicht installiert werden; Zumblo bleibt unverändert.\n%1"),
        QStringLiteral("Der Ordner %1 ist nicht beschreibbar."),
        QStringLiteral("Das Archiv enthält einen unsicheren Eintrag: %1"),
        QStringLiteral("Die geladene Datei ist kein lesbares Archiv."),
        QStringLiteral("Das Archiv enthält nicht genau einen Ordner."),
        QStringLiteral("Der neuen Version fehlt ihre Programmdatei."),
        QStringLiteral("Die Ordner konnten nicht getauscht werden: %1"),
        QStringLiteral("Die neue Version konnte nicht gestartet werden; die vorherige wurde wiederhergestellt."),
        QStringLiteral("Das Update wurde geladen und geprüft:\n%1\n\nZumblo wurde mit den Paketen Ihres Systems installiert. Diese Datei jetzt mit Ihrer Softwareverwaltung öffnen?"),
        QStringLiteral("Update wird geladen ..."),
        QStringLiteral("%1 MB von %2 MB"),
        QStringLiteral("Update wird geprüft ..."),
        QStringLiteral("Update wird installiert ..."),
        QStringLiteral("Abbrechen"),
        QStringLiteral("Suche nach Updates\u2026"),
        QStringLiteral("Die Suche nach Updates wurde abgebrochen: In %1 Sekunden kam keine Antwort."),
        QStringLiteral("Die Übertragung wurde abgebrochen: Der Server hat %1 Sekunden lang nichts gesendet."),
        QStringLiteral("Der Server hat Zumblo an eine weniger sichere Adresse umgeleitet; das wurde abgelehnt:\n%1"),
        QStringLiteral("Die Adresse des Updates ist nicht sicher (https oder http nur auf diesem Computer); es wurde nicht geladen:\n%1"),
        QStringLiteral("Die Update-Informationen haben keine gültige Signatur und wurden abgelehnt."),
        QStringLiteral("Abgelehnt: Das Update ist nicht die angekündigte Version (%1); sein Programm meldet „%2“. Es wurde gelöscht."),
        QStringLiteral("Der Ordner %1 enthält „%2“, das nicht zu Zumblo gehört; Zumblo ersetzt diesen Ordner daher nicht."),
        QStringLiteral("Zumblo wurde mit den Paketen Ihres Systems installiert."),
        QStringLiteral("%1\n„Update installieren“ lädt und prüft das Update und zeigt dann, wo es liegt."),
        QStringLiteral("Das Update wurde geladen und geprüft:\n%1\n\n%2\nDarin wurde nichts verändert. Diese Datei jetzt öffnen?"),
        QStringLiteral("Der Ordner %1, der den Ordner von Zumblo enthält, kann von anderen Benutzern geändert werden; Zumblo ersetzt seinen Ordner dort daher nicht."),
        QStringLiteral("Dieser Update-Feed ist älter als ein bereits erhaltener und wurde abgelehnt."),
        QStringLiteral("Die Update-Informationen tragen kein Datum und wurden abgelehnt."),
        QStringLiteral("Der Download wurde abgebrochen: Er war nach %1 Minuten noch nicht abgeschlossen."),
        QLocale::German,
    };

    // Points at the table in use and starts at English, so updaterTexts has a table to return
    // before any setUpdaterLanguage call. It is only ever assigned a non-null result of
    // updateTextsFor, so it is never null.
    const UpdateTexts* current = &kEnglish;

} // namespace

// The codes 0, 1 and 2 are the same ones that textsFor in SparkleTexts.cpp switches on, and both
// are fed from TolunBasic::Langage. A fourth language therefore needs a case in both switches and
// a new table here. Any other code, negative ones included, gives null rather than falling back to
// English, and setUpdaterLanguage relies on that to keep the present choice.
const UpdateTexts* updateTextsFor(std::int32_t langage)
{
    switch (langage) {
    case 0:
        return &kEnglish;
    case 1:
        return &kFrench;
    case 2:
        return &kGerman;
    default:
        return nullptr;
    }
}

// An unknown code changes nothing, and the updater keeps whichever language it had, English at
// first. For example, a call with 7 after a call with 1 leaves the texts in French.
void setUpdaterLanguage(std::int32_t langage)
{
    if (const UpdateTexts* texts = updateTextsFor(langage))
        current = texts;
}

// The reference is to a namespace-scope table, so it stays valid for the program's whole run. It
// is bound to the table in use at the moment of the call. A caller that keeps it across a later
// setUpdaterLanguage goes on reading the old language, while one that calls updaterTexts again
// gets the new one.
const UpdateTexts& updaterTexts()
{
    return *current;
}

} // namespace updates
