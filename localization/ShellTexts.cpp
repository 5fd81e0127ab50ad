/*
 * Holds the localized texts as two tables of rows, each naming a target and giving its English,
 * French and German text in that order, the order of the language codes 0, 1 and 2. The first
 * table's rows name members of ShellTexts, from which shellTextsFor gets a filled struct for one
 * language. The second table's rows name TolunBasic's globals; tolunBasicTexts hands that table
 * out whole, SetLangage copies one column into the globals and reset clears them. SetLangage asks
 * shellTextsFor first and copies only when it gives a struct, so a code the first table cannot
 * serve leaves the globals as they were.
 */
#include "localization/ShellTexts.h"

#include "localization/TolunBasic.h"

// One row per text: its name, then English, French and German. A new text is
// a row here and its declaration (ShellTexts.h or TolunBasic.h).
namespace {

// Each row pairs a pointer to a ShellTexts member with its three texts, and the struct for a
// language gets that row's column in that member. The "&" in the French File entry is Qt's mark
// for the menu's mnemonic letter.
const platform::FieldText<ShellTexts> kShellTexts[] = {
    { &ShellTexts::FichierMenu, { u"File", u"&Fichier", u"Ablage" } },
    { &ShellTexts::MenuOpen, { u"Open", u"Ouvrir", u"Öffnen" } },
    { &ShellTexts::FilePrtOptions, { u"Printer options...", u"Mise en page...", u"Papierformat ..." } },
    { &ShellTexts::FileQuit, { u"Quit", u"Quitter", u"Beenden" } },
    { &ShellTexts::EditMenu, { u"Edit", u"Édition", u"Bearbeiten" } },
    { &ShellTexts::EditUndo, { u"Undo", u"Annuler", u"Widerrufen" } },
    { &ShellTexts::EditCut, { u"Cut", u"Couper", u"Ausschneiden" } },
    { &ShellTexts::EditCopy, { u"Copy", u"Copier", u"Kopieren" } },
    { &ShellTexts::EditPaste, { u"Paste", u"Coller", u"Einsetzen" } },
    { &ShellTexts::EditEffacer, { u"Clear", u"Effacer", u"Löschen" } },
    { &ShellTexts::EditSelectAll, { u"Select All", u"Tout Sélectionner", u"Alles auswählen" } },
    { &ShellTexts::AideMenu, { u"Help", u"Aide", u"Hilfe" } },
    { &ShellTexts::AideHelp, { u"Zumblo help...", u"Aide de Zumblo...", u"Hilfe Zumblo..." } },
    { &ShellTexts::AidePreferences, { u"Preferences...", u"Préférences...", u"Einstellungen ..." } },
    { &ShellTexts::MenuTools, { u"Tools", u"Outils", u"Werkzeuge" } },
    { &ShellTexts::MenuShowHideTools, { u"Show tools", u"Montrer les outils", u"Werkzeugepalette einblenden" } },
    { &ShellTexts::STemailTo, { u"Suggestions and comments, write to:", u"Suggestions et remarques, écrivez à:", u"Anregungen und Anmerkungen schreiben Sie bitte an:" } },
};

// These rows hold the addresses of TolunBasic's inline globals. An inline variable is one object
// across all translation units, so a text written through a row is the one every module reads. In
// AboutStr, the "\n" breaks and leading spaces lay out its lines.
const platform::GlobalText kTolunBasicTexts[] = {
    { &TolunBasic::PrefsDlgTitle, { u"Preferences", u"Préférences", u"Einstellungen" } },
    { &TolunBasic::STLangageText, { u"Langage choice", u"Choix du langage", u"Auswahl der Sprache" } },
    { &TolunBasic::AutomaticLangage, { u"Automatic", u"Automatique", u"Automatik" } },
    { &TolunBasic::EnglishLangage, { u"English", u"Anglais", u"Englisch" } },
    { &TolunBasic::FrenchLangage, { u"French", u"Français", u"Französisch" } },
    { &TolunBasic::GermanLangage, { u"German", u"Allemand", u"Deutsch" } },
    { &TolunBasic::StrOk, { u"Ok", u"Ok", u"Ok" } },
    { &TolunBasic::StrCancel, { u"Cancel", u"Annuler", u"Abbrechen" } },
    { &TolunBasic::AboutDlgTitle, { u"About ", u"À propos de ", u"Über " } },
    { &TolunBasic::STVersionText, { u"Version ", u"Version ", u"Version" } },
    { &TolunBasic::STLocalIPText, { u"Local IP adress", u"Adresse IP locale", u"lokale IP-Adresse" } },
    { &TolunBasic::STUpdateText, { u"For updates, visit the site:", u"Pour les mises à jour visiter le site:", u"Für die Aktualisierung besuchen der Website:" } },
    { &TolunBasic::StrWelcome, { u"Wellcome in", u"Bienvenue dans", u"Willkommen" } },
    { &TolunBasic::StrToStart, { u"Click in the window to start...", u"Cliquez dans la fenêtre pour démarrer...", u"Klicken Sie im Fenster zu starten ..." } },
    { &TolunBasic::StrVeryBadError, { u"You are the victim of a near fatal mistake...", u"Vous êtes victime d'une erreur presque fatale...", u"Sie sind das Opfer einer beinahe tödlichen Fehler..." } },
    { &TolunBasic::Warning, { u"Warning", u"Attention", u"Warnung" } },
    { &TolunBasic::StrNoProgramForLink, { u"No program could open this address:", u"Aucun programme n'a pu ouvrir cette adresse :", u"Kein Programm konnte diese Adresse öffnen:" } },
    { &TolunBasic::ReadFileError, { u"Read error.", u"Erreur de lecture.", u"Fehler beim Lesen." } },
    { &TolunBasic::StrFileNotFound, { u"File not found.", u"Fichier introuvable.", u"Datei nicht gefunden." } },
    { &TolunBasic::StrDestDoesNotExistError, { u"Destination does not exist.", u"La destination n'existe pas.", u"Das Ziel ist nicht vorhanden." } },
    { &TolunBasic::StrAccessDenied, { u"Access denied.", u"Accès non autorisé.", u"Zugriff verweigert." } },
    { &TolunBasic::StrNotEnoughMemory, { u"Out of memory.", u"Mémoire insuffisante.", u"Nicht genügend Speicher." } },
    { &TolunBasic::StrFileInUse, { u"File in use.", u"Fichier en cours d'utilisation.", u"Datei wird verwendet." } },
    { &TolunBasic::StrInvalidName, { u"Invalid name or file already exist.", u"Nom incorrect ou le fichier existe déjà.", u"Ungültiger Name oder die Datei bereits vorhanden." } },
    { &TolunBasic::StrIOError, { u"Error Read/Write. file: ", u"Erreur Lecture/Ecriture. Fichier: ", u"Fehler Lesen/Schreiben. Datei: " } },
    { &TolunBasic::UnKnownError, { u"Unknown error I/O ", u"Erreur inconnue E/S ", u"Unbekannter Fehler I / O" } },
    { &TolunBasic::AboutStr, { u"     Zumblo is a game whose aim is to eliminate a hornet walking on the screen.\n     Type F1 for access to the help file.\n     Modification date: April 14, 2014\n           Creation date: September 10, 2013", u"     Zumblo est un petit jeu dont le but est d'éliminer un frelon qui se promène sur l'écran.\n     Tapez F1 fpour accéder au fichier d'aide.\n     Date de modification: 15 avril 2014\n            Date de création: 10 septembre 2013", u"   Zumblo Zumblo ist ein Spiel, dessen Ziel ist es, eine Hornisse zu Fuß auf dem Bildschirm zu beseitigen.\n   Geben Sie F1 für Zugriff in der Hilfe.\n\n   Datum der Änderung: 15. April 2014\n         Erstellungsdatum: 10. September 2013" } },
};

} // namespace

namespace localization {

// Gives the shell's texts for a language code, or null for a code the table has no column for.
// SetLangage takes that null as the sign to leave TolunBasic's texts as they are.
const ShellTexts* shellTextsFor(std::int32_t langage)
{
    // The code is passed on as given.
    return platform::textsFor<ShellTexts>(kShellTexts, langage);
}

std::span<const platform::GlobalText> tolunBasicTexts()
{
    // The span views the static array itself, so it stays valid for the whole run, and reset and
    // SetLangage walk the same rows.
    return kTolunBasicTexts;
}

} // namespace localization
