/*
 * Loads the settings file into the application's globals and writes those globals back to it.
 * ReadPreferences looks the file up and reads at most kMaxFileBytes. It then hands the parsed,
 * clamped values to applyPreferences. When the file is absent or its read fails, it rewrites the
 * file from current values instead. WritePreferences writes the snapshot that preferences()
 * gathers. A value missing from the file leaves the current one in place, but the recent list is
 * replaced every time.
 */
#include "shell/App.h"

#include "game/TolunBug.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "platform/FileItem.h"
#include "platform/MessageBox.h"
#include "preferences/Preferences.h"
#include "recents/ModMenuRecents05112012.h"
#include "updates/ui/SparkleModule.h"

namespace {

// A real file holds a few hundred bytes; what lies beyond this is not read.
constexpr std::int64_t kMaxFileBytes = 1 << 20;

} // namespace

void App::ReadPreferences()
{
    platform::FileItem file = platform::FileItem::lookup(PrefFile);
    const int code = file.lastErrorCode();
    // A missing file is not an error: the current values become a new file.
    if (code == platform::FileError::FileNotFound) {
        WritePreferences();
        return;
    }
    // Any other lookup error is shown, and nothing is read or written.
    if (code != platform::FileError::None) {
        AfficheFileError(file);
        return;
    }
    const std::optional<QByteArray> content = file.readAll(kMaxFileBytes);
    // On a failed read the user is warned, and the file is overwritten with the current values.
    if (!content) {
        platform::msgBox(file.displayName() + QStringLiteral(". ") + TolunBasic::ReadFileError, platform::CautionIcon,
            TolunBasic::WarningTitle());
        WritePreferences();
        return;
    }
    // Nothing is applied until Preferences::read has parsed the bytes and clamped has processed
    // the result.
    applyPreferences(Preferences::clamped(Preferences::read(*content)));
}

bool App::WritePreferences()
{
    platform::FileItem file = platform::FileItem::lookup(PrefFile);
    // The caller gets the result; a failure is also shown through AfficheFileError.
    const bool written = file.replaceWith(preferences().write());
    if (!written)
        AfficheFileError(file);
    return written;
}

Preferences App::preferences() const
{
    Preferences prefs;
    prefs.PrefVersion = PrefVersion;
    prefs.Longueur = Longueur;
    prefs.Unit = Unit;
    prefs.Langage = TolunBasic::Langage;
    prefs.Orientation = Orientation;
    // The window position comes from the live window rectangle, not from the stored MWTop and
    // MWLeft.
    const QRect window = mainWindowRect();
    prefs.WindowTop = window.top();
    prefs.WindowLeft = window.left();
    prefs.Recents = ModMenuRecents05112012::recentPaths();
    prefs.IndexDefaultRecent = ModMenuRecents05112012::IndexDefaultRecent;
    prefs.CheckAtStart = SparkleModule::CheckAtStart;
    prefs.Automatic = AutoLangModule::Automatic;
    prefs.MaxVx = TolunBug::MaxVx;
    return prefs;
}

void App::applyPreferences(const Preferences::Read& found)
{
    namespace Recents = ModMenuRecents05112012;
    // Longueur goes through SetLongueur, and only when the file held a value.
    if (found.Longueur)
        SetLongueur(*found.Longueur);
    // Each value_or keeps the current value when the file lacked that entry.
    Unit = found.Unit.value_or(Unit);
    TolunBasic::Langage = found.Langage.value_or(TolunBasic::Langage);
    Orientation = found.Orientation.value_or(Orientation);
    TolunBasic::MWTop = found.WindowTop.value_or(TolunBasic::MWTop);
    TolunBasic::MWLeft = found.WindowLeft.value_or(TolunBasic::MWLeft);
    // The file's list replaces whatever was listed.
    Recents::eraseRecents();
    for (const QString& path : found.Recents)
        Recents::addToRecents(platform::FileItem::lookup(path));
    // The menus are rebuilt only after the list has been refilled.
    Recents::SetRecentsMenus();
    Recents::IndexDefaultRecent = found.IndexDefaultRecent.value_or(Recents::IndexDefaultRecent);
    SparkleModule::CheckAtStart = found.CheckAtStart.value_or(SparkleModule::CheckAtStart);
    if (found.Automatic) {
        AutoLangModule::Automatic = *found.Automatic;
        // Automatic set to true overrides the Langage read above with the system language.
        if (AutoLangModule::Automatic)
            TolunBasic::Langage = AutoLangModule::systemLangage();
    }
    TolunBug::MaxVx = found.MaxVx.value_or(TolunBug::MaxVx);
}
