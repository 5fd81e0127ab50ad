#include "shell/App.h"
#include "shell/CommandLine.h"
#include "shell/OneCopy.h"
#include "shell/StartupWork.h"

int main(int argc, char** argv)
{
    if (const auto exitCode = CommandLine::HandleEarly(argc, argv))
        return *exitCode;
    StartupWork::BeforeApplication();
    App app(argc, argv);
    if (const auto exitCode = CommandLine::CheckRemaining(QCoreApplication::arguments()))
        return *exitCode;
    const QStringList files = CommandLine::Files(QCoreApplication::arguments());
    if (OneCopy::HandOver(files))
        return 0;
    app.Launch();
    OneCopy::OpenWhenStarted(files);
    return app.exec();
}
