#include "updates/ui/SparkleModule.h"

#include "game/MainMenuBar.h"
#include "platform/CleanupOnce.h"
#include "platform/MessageBox.h"
#include "platform/NetworkProbe.h"
#include "updates/core/NSExceptionMBS.h"
#include "updates/core/UpdateSettings.h"

#include <QCoreApplication>

namespace SparkleModule {
namespace {

    void plainMessage(const QString& text)
    {
        platform::msgBox(text, 0, QCoreApplication::applicationName());
    }

    // The updater goes before the application object, like the windows.
    void dropUpdaterAtQuit()
    {
        static bool registered = false;
        platform::addCleanupOnce(registered, [] { Sparkle.reset(); });
    }

} // namespace

void InitSparkle()
{
    try {
        gSparkleOn = true;
        const QString folder = updates::frameworkFolderPath();
        if (folder.isEmpty()) {
            gSparkleOn = false;
            plainMessage(QStringLiteral("Nil folder item"));
            return;
        }
        if (!SUUpdaterMBS::LoadFramework(folder)) {
            plainMessage(StrSparkleInitError);
            gSparkleOn = false;
            return;
        }
        Sparkle = std::make_unique<TSUUpdater>();
        dropUpdaterAtQuit();
        // An update cut short (a crash, a power cut) leaves nothing behind.
        Sparkle->removeInterruptedUpdate();
        // An installed update ends the game the way Quit does.
        Sparkle->setQuit([] {
            if (QuitForUpdate)
                QuitForUpdate();
            else
                QCoreApplication::quit();
        });
        if (CheckAtStart)
            Sparkle->checkForUpdates();
        if (MainMenuBar* menus = MainMenuBar::existing())
            menus->MenuCheckUpdate->setVisible(gSparkleOn);
    } catch (const NSExceptionMBS& error) {
        plainMessage(error.message());
    }
}

void CheckUpdate(bool userAsked)
{
    try {
        if (!platform::networkProbe().isConnected()) {
            plainMessage(StrNotWebConnected);
            return;
        }
        if (gSparkleOn) {
            // Start-up was interrupted after switching on: no updater to ask.
            if (!Sparkle) {
                plainMessage(StrSparkleInitError);
                return;
            }
            if (userAsked)
                Sparkle->checkForUpdates();
            else
                Sparkle->checkForUpdateInformation();
            return;
        }
        if (RefreshNetwork)
            RefreshNetwork();
        // Settings another user could change: the box says which and why.
        if (!gSparkleOn && !SUUpdaterMBS::showLoadRefusal())
            plainMessage(StrSparkleInitError);
    } catch (const NSExceptionMBS& error) {
        plainMessage(error.message());
    }
}

void VerifieMiseAJour()
{
    try {
        CheckUpdate(true);
    } catch (const NSExceptionMBS& error) {
        plainMessage(error.message());
    }
}

} // namespace SparkleModule
