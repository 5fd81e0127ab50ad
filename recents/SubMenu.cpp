/*
 * A menu command that holds a row tag and a kind of command. Triggering it runs Action, which
 * works on the recent-files list and then calls ListChanged or OpenRecent when the application has
 * set them.
 */
#include "recents/SubMenu.h"

#include "localization/TolunBasic.h"
#include "platform/Application.h"
#include "platform/FileItem.h"
#include "platform/GuardedConnect.h"
#include "platform/MessageBox.h"
#include "recents/ModMenuRecents05112012.h"

namespace {

void listChanged()
{
    if (ModMenuRecents05112012::ListChanged)
        ModMenuRecents05112012::ListChanged();
}

} // namespace

SubMenu::SubMenu(const QString& text, std::int32_t tag, Command command, QObject* parent)
    : QAction(text, parent)
    , m_tag(tag)
    , m_command(command)
{
    setSeparator(command == Command::Separator);
    platform::bind(this, &QAction::triggered, this, [this] { Action(); });
}

bool SubMenu::Action()
{
    using namespace ModMenuRecents05112012;
    switch (m_command) {
    case Command::EraseFileList:
        // The list is erased, and kept, only after the user answers yes; the command counts as
        // handled either way.
        if (platform::msgBox(StrRecentFilesLost, platform::YesNoButtons | platform::CautionIcon, StrEraseFileList) == TolunBasic::YesPressed) {
            eraseRecents();
            listChanged();
        }
        return true;
    case Command::LoadFile:
        // A row that has gone since the submenu was built yields no path, and nothing opens.
        if (const std::optional<QString> path = recentPath(m_tag - 1)) {
            if (OpenRecent)
                OpenRecent(platform::FileItem::lookup(*path));
        }
        return true;
    case Command::WithdrawFromList:
        withdrawRecent(m_tag - 1);
        listChanged();
        return true;
    case Command::Separator:
        break;
    }
    // Only the separator reports the command as not handled.
    return false;
}
