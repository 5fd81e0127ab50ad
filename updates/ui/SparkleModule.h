#pragma once

#include "updates/ui/TSUUpdater.h"

#include <QString>

#include <functional>
#include <memory>

// The update module: the updater, whether it is usable, the check at start
// and the module's texts.
namespace SparkleModule {

// True while the update framework is usable; cleared when loading fails.
inline bool gSparkleOn {};
// The one updater, made by InitSparkle.
inline std::unique_ptr<TSUUpdater> Sparkle;
inline bool CheckAtStart {};

// What the module asks of the application, which sets them: an installed
// update ends the game as Quit does; a check with no updater reads the
// network address again. Not state: reset leaves them.
inline std::function<void()> QuitForUpdate;
inline std::function<void()> RefreshNetwork;

inline QString StrSparkleInitError;
inline QString StrNotWebConnected;

void clearSparkleTexts();

// Puts every global above back to its start value, as a new process has
// them: the updater goes.
inline void reset()
{
    gSparkleOn = {};
    Sparkle.reset();
    CheckAtStart = {};
    clearSparkleTexts();
}

// Start-up: loads the framework beside the executable, makes the updater and
// checks at once when CheckAtStart is on. Failures are shown, never thrown.
void InitSparkle();
// A check: the user's (true) or a silent one.
void CheckUpdate(bool userAsked);
// The Check for update command.
void VerifieMiseAJour();
// The module's texts, the menu item and the preferences check box in the
// language in force; a code outside 0..2 changes nothing.
void SetLangageSparkle();

} // namespace SparkleModule
