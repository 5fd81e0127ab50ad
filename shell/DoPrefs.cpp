/*
 * Runs the preferences dialog. The current values are copied into it and it is shown modally. On
 * OK its values go to the globals, the page metrics are recomputed and the file is written. On
 * cancel only the language state is put back.
 */
#include "shell/App.h"

#include "game/Flight.h"
#include "game/MW.h"
#include "game/TolunBug.h"
#include "localization/AutoLangModule.h"
#include "localization/TolunBasic.h"
#include "platform/ModalShow.h"
#include "preferences/PrefsDlg.h"
#include "updates/ui/SparkleModule.h"

#include <QCheckBox>

void App::DoPrefs()
{
    // Saved before the dialog opens: the old speed lets the scene be rescaled, and the language
    // pair lets Cancel restore it.
    const std::int32_t oldSpeed = TolunBug::MaxVx;
    const std::int32_t oldLangage = TolunBasic::Langage;
    const bool oldAutomatic = AutoLangModule::Automatic;

    PrefsDlg& dialog = PrefsDlg::instance();
    dialog.Ok = false;
    dialog.Longueur = Longueur;
    dialog.Unit = Unit;
    dialog.Orientation = Orientation;
    dialog.CBUpdAtStart().setChecked(SparkleModule::CheckAtStart);
    dialog.PrefsMaxVx = TolunBug::MaxVx;
    platform::showModal(dialog);

    if (dialog.Ok) {
        // The default page as start-up would have read it, before the new
        // length and orientation.
        readPendingPage();
        TolunBug::MaxVx = dialog.PrefsMaxVx;
        // The scene is rescaled only when the speed changed and the window exists.
        if (TolunBug::MaxVx != oldSpeed && MW::exists())
            game::rescaleVelocity(MW::instance().scene(), oldSpeed, TolunBug::MaxVx);
        SetLongueur(dialog.Longueur);
        Unit = dialog.Unit;
        SparkleModule::CheckAtStart = dialog.CBUpdAtStart().isChecked();
        Orientation = dialog.Orientation;
        // This follows SetLongueur and the new Orientation, which UpdatePageMetrics reads.
        UpdatePageMetrics();
        WritePreferences();
        // This comes last because it reads the resolutions that UpdatePageMetrics just set.
        SetPixelsPerMM();
    } else {
        // Cancel undoes the language picked in the dialog, automatic choice included.
        TolunBasic::Langage = oldLangage;
        AutoLangModule::Automatic = oldAutomatic;
        TolunBasic::SetLangage();
    }
}
