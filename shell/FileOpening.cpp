#include "shell/App.h"

#include "localization/TolunBasic.h"
#include "platform/FileItem.h"
#include "platform/MessageBox.h"
#include "platform/OpenFileDialog.h"
#include "recents/ModMenuRecents05112012.h"
#include "shell/MyFiles.h"

#include <QFileInfo>

namespace {

// What the Open command does with the file picked: false when it was refused.
bool listOpened(App& app, const platform::FileItem& file)
{
    if (!ModMenuRecents05112012::canBeListed(file.absolutePath())) {
        app.TrouveFileErreur(file, platform::FileError::InvalidName);
        return false;
    }
    ModMenuRecents05112012::AddInRecents(file);
    app.WritePreferences();
    return true;
}

} // namespace

bool App::_MenuOpen_Action()
{
    const std::optional<QString> chosen = platform::getOpenFile(MyFiles::openDialogFilter(MyFiles::Bin()));
    if (!chosen)
        return true;
    listOpened(*this, platform::FileItem::lookup(*chosen));
    return true;
}

void App::OpenFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        const platform::FileItem file = platform::FileItem::lookup(path);
        // A folder, or a file of another type, is no document; the Open
        // dialog would not offer it.
        if (QFileInfo(path).isDir() || !MyFiles::isOfType(MyFiles::Bin(), path)) {
            TrouveFileErreur(file, platform::FileError::InvalidName);
            continue;
        }
        // A file that is not there is not listed: ReadThisFile tells the user.
        if (file.exists() && !listOpened(*this, file))
            continue;
        ReadThisFile(file);
    }
}

void App::ReadThisFile(const platform::FileItem& file)
{
    // The game reads no documents: opening one only confirms it.
    if (file.exists()) {
        platform::msgBox(QStringLiteral("Ouverture de ") + file.displayName(), 0, QString());
        return;
    }
    ModMenuRecents05112012::DeleteRecent(file);
    WritePreferences();
    platform::msgBox(TolunBasic::StrFileNotFound + QStringLiteral(" (") + file.displayName() + QStringLiteral(")."), 0, QString());
}
