/*
 * Holds the updater's texts in three languages as one table. Each row pairs an UpdateTexts field
 * with its English, French and German wording. A full UpdateTexts is built for each language once,
 * during static initialization, and a pointer marks the one in force. updateTextsFor and
 * setUpdaterLanguage accept only codes that platform::isLanguageCode admits, and updaterTexts
 * hands out the current set by reference. The sets are never rebuilt, so any reference obtained
 * stays valid for the program's life.
 */
#include "updates/ui/UpdateTexts.h"

namespace updates {
namespace {

    // One row per text: its field, then English, French and German. A new
    // text is a row here and its field in UpdateTexts.
    const platform::FieldText<UpdateTexts> kRows[] = {
        { &UpdateTexts::windowTitle, { u"Software Update", u"Mise à jour du logiciel", u"Softwareaktualisierung" } },
        { &UpdateTexts::foundHeading, { u"A new version of Zumblo is available!", u"Une nouvelle version de Zumblo est disponible !", u"Eine neue Version von Zumblo ist verfügbar!" } },
        { &UpdateTexts::foundInfo, { u"Zumblo %1 is now available \u2014 you have %2. Would you like to install it now?", u"Zumblo %1 est disponible ; vous avez la version %2. Voulez-vous l'installer maintenant ?", u"Zumblo %1 ist verfügbar \u2013 Sie haben %2. Möchten Sie es jetzt installieren?" } },
        { &UpdateTexts::releaseNotes, { u"Release Notes:", u"Notes de version :", u"Versionshinweise:" } },
        { &UpdateTexts::notesAt, { u"The release notes are at:\n%1", u"Les notes de version se trouvent à l'adresse :\n%1", u"Die Versionshinweise finden Sie unter:\n%1" } },
        { &UpdateTexts::installUpdate, { u"Install Update", u"Installer la mise à jour", u"Update installieren" } },
        { &UpdateTexts::skipThisVersion, { u"Skip This Version", u"Ignorer cette version", u"Diese Version überspringen" } },
        { &UpdateTexts::remindMeLater, { u"Remind Me Later", u"Me le rappeler plus tard", u"Später erinnern" } },
        { &UpdateTexts::upToDate, { u"You're up to date!\nZumblo %1 is currently the newest version available.", u"Vous êtes à jour !\nZumblo %1 est actuellement la version la plus récente.", u"Sie sind auf dem neuesten Stand!\nZumblo %1 ist die neueste verfügbare Version." } },
        { &UpdateTexts::unreachable, { u"The update information could not be loaded: the server cannot be reached.", u"Les informations de mise à jour n'ont pas pu être chargées : le serveur est injoignable.", u"Die Update-Informationen konnten nicht geladen werden: Der Server ist nicht erreichbar." } },
        { &UpdateTexts::notAFeed, { u"The update information could not be read: it is not an update feed.", u"Les informations de mise à jour n'ont pas pu être lues : ce n'est pas un flux de mises à jour.", u"Die Update-Informationen konnten nicht gelesen werden: Es ist kein Update-Feed." } },
        { &UpdateTexts::feedTooLarge, { u"The update information could not be read: it is too large for an update feed.", u"Les informations de mise à jour n'ont pas pu être lues : elles sont trop volumineuses pour un flux de mises à jour.", u"Die Update-Informationen konnten nicht gelesen werden: Sie sind zu groß für einen Update-Feed." } },
        { &UpdateTexts::noSignature, { u"The update is not signed, so it cannot be installed safely.", u"La mise à jour n'est pas signée : elle ne peut pas être installée en toute sécurité.", u"Das Update ist nicht signiert und kann nicht sicher installiert werden." } },
        { &UpdateTexts::badSignature, { u"The downloaded update does not carry a valid signature. It has been deleted.", u"La mise à jour téléchargée n'a pas de signature valide. Elle a été supprimée.", u"Das geladene Update hat keine gültige Signatur. Es wurde gelöscht." } },
        { &UpdateTexts::wrongLength, { u"The downloaded update is incomplete or damaged. It has been deleted.", u"La mise à jour téléchargée est incomplète ou endommagée. Elle a été supprimée.", u"Das geladene Update ist unvollständig oder beschädigt. Es wurde gelöscht." } },
        { &UpdateTexts::downloadFailed, { u"The update could not be downloaded:\n%1", u"La mise à jour n'a pas pu être téléchargée :\n%1", u"Das Update konnte nicht geladen werden:\n%1" } },
        { &UpdateTexts::installFailed, { u"The update could not be installed; Zumblo is unchanged.\n%1", u"La mise à jour n'a pas pu être installée ; Zumblo n'a pas été modifié.\n%1", u"Das Update konnte nicht installiert werden; Zumblo bleibt unverändert.\n%1" } },
        { &UpdateTexts::cannotWrite, { u"The folder %1 cannot be written.", u"Le dossier %1 n'est pas modifiable.", u"Der Ordner %1 ist nicht beschreibbar." } },
        { &UpdateTexts::unsafeEntry, { u"The archive holds an unsafe entry: %1", u"L'archive contient une entrée dangereuse : %1", u"Das Archiv enthält einen unsicheren Eintrag: %1" } },
        { &UpdateTexts::notAnArchive, { u"The downloaded file is not a readable archive.", u"Le fichier téléchargé n'est pas une archive lisible.", u"Die geladene Datei ist kein lesbares Archiv." } },
        { &UpdateTexts::notOneFolder, { u"The archive does not hold one folder.", u"L'archive ne contient pas un dossier unique.", u"Das Archiv enthält nicht genau einen Ordner." } },
        { &UpdateTexts::noExecutable, { u"The new version lacks its program file.", u"La nouvelle version ne contient pas son programme.", u"Der neuen Version fehlt ihre Programmdatei." } },
        { &UpdateTexts::swapFailed, { u"The folders could not be swapped: %1", u"Les dossiers n'ont pas pu être échangés : %1", u"Die Ordner konnten nicht getauscht werden: %1" } },
        { &UpdateTexts::startFailed, { u"The new version could not be started; the previous one was put back.", u"La nouvelle version n'a pas pu être lancée ; la précédente a été remise en place.", u"Die neue Version konnte nicht gestartet werden; die vorherige wurde wiederhergestellt." } },
        { &UpdateTexts::systemInstall, { u"The update has been downloaded and verified:\n%1\n\nZumblo was installed with your system's packages. Open this file with your software installer now?", u"La mise à jour a été téléchargée et vérifiée :\n%1\n\nZumblo a été installé avec les paquets du système. Ouvrir ce fichier avec votre installateur de logiciels maintenant ?", u"Das Update wurde geladen und geprüft:\n%1\n\nZumblo wurde mit den Paketen Ihres Systems installiert. Diese Datei jetzt mit Ihrer Softwareverwaltung öffnen?" } },
        { &UpdateTexts::downloading, { u"Downloading update...", u"Téléchargement de la mise à jour...", u"Update wird geladen ..." } },
        { &UpdateTexts::progressOf, { u"%1 MB of %2 MB", u"%1 Mo sur %2 Mo", u"%1 MB von %2 MB" } },
        { &UpdateTexts::verifying, { u"Verifying update...", u"Vérification de la mise à jour...", u"Update wird geprüft ..." } },
        { &UpdateTexts::installing, { u"Installing update...", u"Installation de la mise à jour...", u"Update wird installiert ..." } },
        { &UpdateTexts::cancel, { u"Cancel", u"Annuler", u"Abbrechen" } },
        { &UpdateTexts::checking, { u"Checking for updates\u2026", u"Recherche de mises à jour\u2026", u"Suche nach Updates\u2026" } },
        { &UpdateTexts::checkTimedOut, { u"The update check was stopped: no answer came within %1 seconds.", u"La recherche de mises à jour a été arrêtée : aucune réponse en %1 secondes.", u"Die Suche nach Updates wurde abgebrochen: In %1 Sekunden kam keine Antwort." } },
        { &UpdateTexts::stalled, { u"The transfer was stopped: the server sent nothing for %1 seconds.", u"Le transfert a été arrêté : le serveur n'a rien envoyé pendant %1 secondes.", u"Die Übertragung wurde abgebrochen: Der Server hat %1 Sekunden lang nichts gesendet." } },
        { &UpdateTexts::unsafeRedirect, { u"The server redirected Zumblo to a less safe address, which was refused:\n%1", u"Le serveur a redirigé Zumblo vers une adresse moins sûre, qui a été refusée :\n%1", u"Der Server hat Zumblo an eine weniger sichere Adresse umgeleitet; das wurde abgelehnt:\n%1" } },
        { &UpdateTexts::unsafeAddress, { u"The update's address is not safe (https, or http on this computer only), so it was not downloaded:\n%1", u"L'adresse de la mise à jour n'est pas sûre (https, ou http sur cet ordinateur seulement) : elle n'a pas été téléchargée.\n%1", u"Die Adresse des Updates ist nicht sicher (https oder http nur auf diesem Computer); es wurde nicht geladen:\n%1" } },
        { &UpdateTexts::feedNotSigned, { u"The update information does not carry a valid signature, so it was refused.", u"Les informations de mise à jour n'ont pas de signature valide : elles ont été refusées.", u"Die Update-Informationen haben keine gültige Signatur und wurden abgelehnt." } },
        { &UpdateTexts::wrongVersion, { u"Refused: the update does not carry the version it announced (%1); its program reports \"%2\". It has been deleted.", u"Refusée : la mise à jour n'est pas la version annoncée (%1) ; son programme indique «\u00A0%2\u00A0». Elle a été supprimée.", u"Abgelehnt: Das Update ist nicht die angekündigte Version (%1); sein Programm meldet „%2“. Es wurde gelöscht." } },
        { &UpdateTexts::folderNotOwned, { u"The folder %1 holds \"%2\", which is not part of Zumblo, so Zumblo will not replace that folder.", u"Le dossier %1 contient «\u00A0%2\u00A0», qui ne fait pas partie de Zumblo : Zumblo ne remplacera pas ce dossier.", u"Der Ordner %1 enthält „%2“, das nicht zu Zumblo gehört; Zumblo ersetzt diesen Ordner daher nicht." } },
        { &UpdateTexts::systemPackages, { u"Zumblo was installed with your system's packages.", u"Zumblo a été installé avec les paquets du système.", u"Zumblo wurde mit den Paketen Ihres Systems installiert." } },
        { &UpdateTexts::installWillShow, { u"%1\n\"Install Update\" downloads and verifies the update, then shows where it is.", u"%1\n«\u00A0Installer la mise à jour\u00A0» la télécharge et la vérifie, puis indique où elle se trouve.", u"%1\n„Update installieren“ lädt und prüft das Update und zeigt dann, wo es liegt." } },
        { &UpdateTexts::keptArchive, { u"The update has been downloaded and verified:\n%1\n\n%2\nNothing in it was changed. Open this file now?", u"La mise à jour a été téléchargée et vérifiée :\n%1\n\n%2\nRien n'y a été modifié. Ouvrir ce fichier maintenant ?", u"Das Update wurde geladen und geprüft:\n%1\n\n%2\nDarin wurde nichts verändert. Diese Datei jetzt öffnen?" } },
        { &UpdateTexts::sharedParent, { u"The folder %1, which holds Zumblo's folder, can be changed by other users, so Zumblo will not replace its folder there.", u"Le dossier %1, qui contient celui de Zumblo, peut être modifié par d'autres utilisateurs : Zumblo n'y remplacera pas son dossier.", u"Der Ordner %1, der den Ordner von Zumblo enthält, kann von anderen Benutzern geändert werden; Zumblo ersetzt seinen Ordner dort daher nicht." } },
        { &UpdateTexts::feedOlder, { u"This update feed is older than one already seen, so it was refused.", u"Ce flux de mises à jour est plus ancien qu'un flux déjà reçu : il a été refusé.", u"Dieser Update-Feed ist älter als ein bereits erhaltener und wurde abgelehnt." } },
        { &UpdateTexts::feedUndated, { u"The update information carries no date, so it was refused.", u"Les informations de mise à jour ne sont pas datées : elles ont été refusées.", u"Die Update-Informationen tragen kein Datum und wurden abgelehnt." } },
        { &UpdateTexts::feedFuture, { u"This update feed is dated in the future (%1), so it was refused.", u"Ce flux de mises à jour est daté dans le futur (%1) : il a été refusé.", u"Dieser Update-Feed ist in die Zukunft datiert (%1) und wurde abgelehnt." } },
        { &UpdateTexts::feedDateUnreadable, { u"The update information carries a date that cannot be read (%1), so it was refused.", u"Les informations de mise à jour portent une date illisible (%1) : elles ont été refusées.", u"Die Update-Informationen tragen ein unlesbares Datum (%1) und wurden abgelehnt." } },
        { &UpdateTexts::diskFull, { u"The disk is full: there is no room left to unpack the update.", u"Le disque est plein : il n'y a plus de place pour décompresser la mise à jour.", u"Der Datenträger ist voll: Es ist kein Platz mehr, um das Update zu entpacken." } },
        { &UpdateTexts::damagedArchive, { u"The archive is damaged or unsafe: its entry \"%1\" could not be unpacked.", u"L'archive est endommagée ou dangereuse : son entrée «\u00A0%1\u00A0» n'a pas pu être décompressée.", u"Das Archiv ist beschädigt oder unsicher: Sein Eintrag „%1“ konnte nicht entpackt werden." } },
        { &UpdateTexts::tooLarge, { u"The archive is too large once unpacked, so it was refused.", u"L'archive est trop volumineuse une fois décompressée : elle a été refusée.", u"Das Archiv ist entpackt zu groß und wurde abgelehnt." } },
        { &UpdateTexts::settingsUnsafe, { u"Updates are turned off because %1 %2: another user could make Zumblo install a program of their own.", u"Les mises à jour sont désactivées car %1 %2 : un autre utilisateur pourrait faire installer par Zumblo un programme de son choix.", u"Updates sind ausgeschaltet, weil %1 %2: Ein anderer Benutzer könnte Zumblo ein Programm seiner Wahl installieren lassen." } },
        { &UpdateTexts::ownedByOther, { u"belongs to another user", u"appartient à un autre utilisateur", u"einem anderen Benutzer gehört" } },
        { &UpdateTexts::writableByAll, { u"can be changed by every user", u"peut être modifié par tous les utilisateurs", u"von allen Benutzern geändert werden kann" } },
        { &UpdateTexts::writableByGroup, { u"can be changed by a group other than its owner's own", u"peut être modifié par un groupe autre que celui de son propriétaire", u"von einer anderen Gruppe als der seines Eigentümers geändert werden kann" } },
        { &UpdateTexts::downloadDeadline, { u"The download was stopped: it did not finish within %1 minutes.", u"Le téléchargement a été arrêté : il ne s'est pas terminé en %1 minutes.", u"Der Download wurde abgebrochen: Er war nach %1 Minuten noch nicht abgeschlossen." } },
    };

    // This gives the number language for each code, in the same order as the rows' columns and as
    // the three initializers of kTexts: 0 English, 1 French, 2 German. The progress window's
    // megabytes formats amounts with it, so the same download reads 5.5 MB in English but 5,5 Mo
    // in French and 5,5 MB in German.
    constexpr QLocale::Language kNumbers[] = { QLocale::English, QLocale::French, QLocale::German };

    // Builds one language's full set: first the string fields from kRows through
    // platform::textsIn, then numbers, which is a locale language rather than a string and so has
    // no row. langage indexes kNumbers with no range check, so it must be 0, 1 or 2. The only
    // callers are the three initializers of kTexts, which pass the platform's own language
    // constants.
    UpdateTexts textsIn(std::int32_t langage)
    {
        // Each language's wording must carry the placeholders its field's note in UpdateTexts
        // gives, because callers fill them with arg in a fixed order. The alert calls
        // foundInfo.arg(new, running) and the progress window calls progressOf.arg(received,
        // total) whatever the language. The ownedByOther, writableByAll and writableByGroup rows
        // are clauses, not sentences, since one of them fills %2 of settingsUnsafe right after the
        // path in %1. That is why the German ones put their verb last, as in "… weil <path> einem
        // anderen Benutzer gehört".
        UpdateTexts texts = platform::textsIn<UpdateTexts>(kRows, langage);
        texts.numbers = kNumbers[langage];
        return texts;
    }

    // One set per language code, in code order, so kTexts[code] is that language's set;
    // updateTextsFor and the starting value of current both rely on that order. kRows and kNumbers
    // are defined above in this file, so they are initialized before textsIn reads them here.
    // Since the sets are filled once, later calls only pass pointers around and copy no strings.
    const UpdateTexts kTexts[] = { textsIn(platform::kEnglish), textsIn(platform::kFrench), textsIn(platform::kGerman) };
    // English is in force until setUpdaterLanguage gets a valid code. The pointer only ever holds
    // the address of an entry of kTexts, so it is never null and always points to a set that lives
    // as long as the program.
    const UpdateTexts* current = &kTexts[platform::kEnglish];

} // namespace

const UpdateTexts* updateTextsFor(std::int32_t langage)
{
    // Gives a pointer into kTexts only for a code that platform::isLanguageCode accepts; any other
    // value, such as 3 or -1, gives null instead of an index outside the array. Callers can look
    // up a language's set this way without touching the one in force.
    return platform::isLanguageCode(langage) ? &kTexts[langage] : nullptr;
}

void setUpdaterLanguage(std::int32_t langage)
{
    // Reuses updateTextsFor's check, so an unknown code changes nothing: after
    // setUpdaterLanguage(1) and then setUpdaterLanguage(7), French stays in force.
    if (const UpdateTexts* texts = updateTextsFor(langage))
        current = texts;
}

// Each call reads current anew, so the answer follows setUpdaterLanguage. A reference kept from an
// earlier call, like the local t in the alert and checking constructors, holds the language of
// that moment. So an alert already built keeps its wording, while UpdateProgress, which calls this
// in every step and in setReceived, switches at its next step.
const UpdateTexts& updaterTexts()
{
    // No null check is needed: current starts at kTexts' English entry and is only reassigned to
    // non-null results of updateTextsFor.
    return *current;
}

} // namespace updates
