/*
 * Starts the game in order: command-line and display checks may exit before the application object
 * exists; then the remaining arguments are checked, and the files either go to a copy already
 * running (exit 0) or the game launches and runs its event loop.
 */
#include "shell/App.h"
#include "shell/CommandLine.h"
#include "shell/NoDisplay.h"
#include "shell/OneCopy.h"
#include "shell/StartupWork.h"

int main(int argc, char** argv)
{
    if (const auto exitCode = CommandLine::handleEarly(argc, argv))
        return *exitCode;
    if (const auto exitCode = NoDisplay::check(argc, argv))
        return *exitCode;
    StartupWork::beforeApplication();
    App app(argc, argv);
    if (const auto exitCode = CommandLine::checkRemaining(QCoreApplication::arguments()))
        return *exitCode;
    const QStringList files = CommandLine::files(QCoreApplication::arguments());
    if (OneCopy::handOver(files))
        return 0;
    app.Launch();
    OneCopy::openWhenStarted(files);
    return app.exec();
}
