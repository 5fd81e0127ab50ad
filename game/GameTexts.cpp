#include "game/GameTexts.h"

#include "game/TolunBug.h"

// One row per text: its name, then English, French and German. A new text is
// a row here and its declaration (GameTexts.h or TolunBug.h). The help is
// nine lines; the last one has no line break after it.
namespace {

const platform::FieldText<GameTexts> kGameTexts[] = {
    { &GameTexts::labelSpeed, { u"Speed Hornet", u"Vitesse du frelon", u"Geschwindigkeit Hornet" } },
    { &GameTexts::helpTitle, { u"Help", u"Aide", u"Hilfe" } },
    { &GameTexts::hideCaption, { u"Close", u"Fermer", u"Schliessen" } },
    { &GameTexts::bilanTitle, { u"Score", u"Score", u"Score" } },
};

const platform::GlobalText kTolunBugTexts[] = {
    { &TolunBug::StrHelp, { u"   Zumblo is a game whose aim is to eliminate a hornet walking on the screen.\n- To start the game, tap the \"G\" key.\n- To fire the gun to the right of the screen, tap the \"F\" key.\n- When the shot reaches the target, the Hornet is destroyed.\n- We start the game by pressing the \"G\" key.\n- The keys <arrow up> and <arrow down> allow you to change the orientation of the gun.\n- Press the \"H\" key to abort a game.\n- Press the \"S\" key to see your score.\n   In the preferences you can change the speed of the Hornet", u"   Zumblo est un petit jeu dont le but est d'éliminer un frelon qui se promène sur l'écran.\n- Pour démarrer le jeu, tapez sur la touche \"G\".\n- Pour tirer avec le canon à droite de l'écran, tapez sur la touche \"F\".\n- Lorsque le canon atteind la cible, le frelon est détruit.\n- On recommence le jeu en tapant sur la touche \"G\".\n- Les touches <flèche vers le haut> et <flèche vers le bas> permettent de changer l'orientation du canon.\n- Pressez la touche \"H\" pour arrêter une partie.\n- Pressez la touche \"S\" pour voir votre score.\n   Dans les préférences vous pouvez changer la vitesse du frelon.", u"   Zumblo ist ein Spiel, dessen Ziel ist es, eine Hornisse zu Fuß auf dem Bildschirm zu beseitigen.\n- Um das Spiel zu starten, tippen Sie auf das \"G\"-Taste.\n- Um die Waffe auf der rechten Seite des Bildschirms zu schießen, tippen Sie auf die Taste \"F\".\n- Wenn der Schuss das Ziel erreicht, wird die Hornet zerstört.\n- Wir beginnen das Spiel durch Drücken der \"G\"-Taste.\n- Die Tasten <Pfeil up> und <Pfeil down> können Sie die Ausrichtung der Waffe zu ändern.\n- Drücken Sie die \"H\" Taste zum Abbrechen eines Spiels.\n- Drücken Sie die \"S\" drücken, um Ihre Score zu sehen.\n   In den Einstellungen können Sie die Geschwindigkeit der Hornet ändern." } },
    { &TolunBug::StrNbrParties, { u"Number of Games: ", u"Nombre de Jeux: ", u"Anzahl der Spiele: " } },
    // The hornets line keeps its French prefix in every language.
    { &TolunBug::StrNbrAbattus, { u"Nombre de frelons abattus: ", u"Nombre de frelons abattus: ", u"Nombre de frelons abattus: " } },
    { &TolunBug::StrNbrTirs, { u"Number of shots: ", u"Nombre de tirs: ", u"Anzahl der Schüsse: " } },
    { &TolunBug::StrScore, { u"Your score: ", u"Votre score: ", u"Ihr Ergebnis:: " } },
    // Over the scene while a game rests (the player away).
    { &TolunBug::StrPaused, { u"Paused", u"En pause", u"Pausiert" } },
};

} // namespace

namespace game {

const GameTexts* gameTextsFor(std::int32_t langage)
{
    return platform::textsFor<GameTexts>(kGameTexts, langage);
}

std::span<const platform::GlobalText> tolunBugTexts()
{
    return kTolunBugTexts;
}

} // namespace game
