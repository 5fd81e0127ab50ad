/*
 * Keeps the recent-files list as rows of the main window's hidden tree widget, with the key in
 * column 0 and the absolute path in column 1, and with NbrRecents following the row count.
 * SetRecentsMenus rebuilds the File menu's recent-files item from those rows. It finds the
 * previous item by object name, drops it and builds one submenu per row, each holding SubMenu
 * commands tagged with the row number plus one. AddInRecents, DeleteRecent, withdrawRecent and
 * eraseRecents change the rows and then rebuild; addToRecents does not rebuild. The texts come
 * from kTexts through the language in force.
 */
#include "recents/ModMenuRecents05112012.h"

#include "game/MW.h"
#include "game/MainMenuBar.h"
#include "localization/TolunBasic.h"
#include "platform/FileItem.h"
#include "platform/MessageBox.h"
#include "platform/TextRows.h"
#include "platform/Utilites.h"
#include "recents/SubMenu.h"

#include <QTreeWidget>

namespace ModMenuRecents05112012 {
namespace {

    // Both the submenu and its menu action carry this name, so that recentsItem and
    // SetLangageRecent can find the item without holding it.
    const QString kMenuRecentName = QStringLiteral("MenuRecent");

    // The recent-files item's own text, which no global holds.
    constexpr platform::Wording kListTitle { u"Recent files list", u"Liste des fichiers récents",
        u"Neueste Dateien Liste" };

    // One row per text: its global, then English, French and German.
    const platform::GlobalText kTexts[] = {
        { &MenuOpenRecentText, { u"Open a recent file", u"Ouvrir un fichier récent", u"Letzte Datei öffnen" } },
        { &StrLoadFile, { u"Open", u"Ouvrir", u"Öffnen" } },
        { &StrWithdrawFromList, { u"Remove from list", u"Retirer de la liste", u"Aus Liste entfernen" } },
        { &StrEraseFileList, { u"Erase the recent files list", u"Efface la liste des fichiers récents",
            u"Erase den letzten Dateilisten" } },
        { &StrRecentFilesLost, { u"You really want to delete the list of recent files ?",
            u"Vous voulez vraiment effacer la liste des fichiers récents ?",
            u"Sie wollen wirklich die Liste der zuletzt geöffneten Dateien löschen?" } },
    };

    QTreeWidget& list()
    {
        return MW::instance().LBRecents();
    }

    QMenu* fileMenu()
    {
        MainMenuBar* menus = MainMenuBar::existing();
        return menus ? menus->FichierMenu : nullptr;
    }

    // Sorting by key keeps rows in key order, so a rebuild's tags (row + 1) always name the rows
    // as they now stand.
    void countAndSort()
    {
        NbrRecents = list().topLevelItemCount();
        list().sortItems(0, Qt::AscendingOrder);
    }

    // The recent-files item of the last rebuild, or the menu bar's placeholder.
    QAction* recentsItem(QMenu& menu)
    {
        for (QAction* action : menu.actions()) {
            if (action->objectName() == kMenuRecentName)
                return action;
        }
        return nullptr;
    }

    void removeRecentsItem()
    {
        QMenu* menu = fileMenu();
        if (!menu)
            return;
        // The deletion is deferred, so the name is cleared: until deletion, a search by name over
        // the menu bar's children would still find the removed item.
        if (QAction* old = recentsItem(*menu)) {
            menu->removeAction(old);
            old->setObjectName(QString());
            // A command of the old submenu may be running: let it finish first.
            if (QMenu* submenu = old->menu())
                submenu->deleteLater();
            else
                old->deleteLater();
        }
        // MenuRecents would only become null at the deferred deletion; clearing it now keeps it
        // from naming a menu that has left the File menu.
        MenuRecents.clear();
    }

} // namespace

void InitRecents(std::int32_t index)
{
    // An empty list puts no item in the File menu.
    if (NbrRecents <= 0)
        return;
    QMenu* menu = fileMenu();
    if (!menu)
        return;
    auto* recents = new QMenu(MenuOpenRecentText, menu);
    recents->setObjectName(kMenuRecentName);
    recents->menuAction()->setObjectName(kMenuRecentName);
    const QList<QAction*> items = menu->actions();
    // An index outside the menu gives no action to insert before, and the item is appended. With
    // index 1, the item goes before the menu's second action.
    QAction* before = index >= 0 && index < items.size() ? items[index] : nullptr;
    menu->insertMenu(before, recents);
    MenuRecents = recents;
}

void SetRecentsMenus()
{
    removeRecentsItem();
    if (NbrRecents <= 0)
        return;
    InitRecents(MenuRecentIndex);
    // InitRecents leaves MenuRecents null when there is no File menu.
    if (!MenuRecents) {
        platform::msgBox(QStringLiteral("parent is nil!"), 0, QString());
        return;
    }
    // Tags start at 1. With three files, the entries take tags 1 to 3, the separator 4 and the
    // erase command 5; SubMenu::Action subtracts 1 to get back the row.
    for (std::int32_t i = 1; i <= NbrRecents; ++i) {
        const QTreeWidgetItem* row = list().topLevelItem(i - 1);
        auto* entry = new QMenu(row ? row->text(0) : QString(), MenuRecents);
        entry->menuAction()->setProperty("tag", i);
        entry->addAction(new SubMenu(StrLoadFile, i, SubMenu::Command::LoadFile, entry));
        entry->addAction(new SubMenu(StrWithdrawFromList, i, SubMenu::Command::WithdrawFromList, entry));
        MenuRecents->addMenu(entry);
    }
    // A separator line: a text would show beside it.
    MenuRecents->addAction(new SubMenu(QString(), NbrRecents + 1, SubMenu::Command::Separator, MenuRecents));
    MenuRecents->addAction(new SubMenu(StrEraseFileList, NbrRecents + 2, SubMenu::Command::EraseFileList, MenuRecents));
}

QString recentKey(const platform::FileItem& file)
{
    // Two files whose folders share a name and whose names match give the same key, so only the
    // first of them is listed.
    return file.parentName() + Utilites::GetOSSeparator() + file.displayName();
}

bool NoEntryExists(const QString& key, std::int32_t& index)
{
    // The scan compares column 0 exactly, in row order; the first matching row is the one
    // reported.
    index = -1;
    const int rows = list().topLevelItemCount();
    for (int row = 0; row < rows; ++row) {
        if (list().topLevelItem(row)->text(0) == key) {
            index = row;
            return false;
        }
    }
    return true;
}

bool canBeListed(const QString& path)
{
    // Either kind of line end is refused.
    return !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'));
}

void addToRecents(const platform::FileItem& file)
{
    // Its line in the preferences file would split and shift every later one.
    if (!canBeListed(file.absolutePath()))
        return;
    const QString key = recentKey(file);
    std::int32_t index = -1;
    // A key already listed is left as it is, even when the new file's path differs.
    if (NoEntryExists(key, index)) {
        list().addTopLevelItem(new QTreeWidgetItem(QStringList { key, file.absolutePath() }));
        countAndSort();
    }
}

void AddInRecents(const platform::FileItem& file)
{
    addToRecents(file);
    SetRecentsMenus();
}

void DeleteRecent(const platform::FileItem& file)
{
    std::int32_t index = -1;
    // A file that is not listed changes nothing, not even the default index.
    if (NoEntryExists(recentKey(file), index))
        return;
    delete list().takeTopLevelItem(index);
    countAndSort();
    // Removing a row shifts the rows after it, so a stored default index could name the wrong
    // file.
    IndexDefaultRecent = kNoDefaultRecent;
    SetRecentsMenus();
}

void withdrawRecent(std::int32_t row)
{
    // The row is a command's tag minus 1; a row that has gone since the submenu was built is
    // ignored.
    if (row < 0 || row >= list().topLevelItemCount())
        return;
    delete list().takeTopLevelItem(row);
    // Taking a row out keeps the rest in order, so no sort is needed here.
    NbrRecents = list().topLevelItemCount();
    SetRecentsMenus();
}

void eraseRecents()
{
    NbrRecents = 0;
    list().clear();
    SetRecentsMenus();
}

QStringList recentPaths()
{
    QStringList paths;
    const int rows = list().topLevelItemCount();
    // The rows read are capped by NbrRecents as well as by the widget's row count.
    for (int row = 0; row < rows && row < NbrRecents; ++row)
        paths.append(list().topLevelItem(row)->text(1));
    return paths;
}

std::optional<QString> recentPath(std::int32_t row)
{
    if (row < 0 || row >= list().topLevelItemCount())
        return std::nullopt;
    return list().topLevelItem(row)->text(1);
}

void reset()
{
    NbrRecents = {};
    MenuRecentIndex = kDefaultMenuRecentIndex;
    MenuRecents = nullptr;
    IndexDefaultRecent = kNoDefaultRecent;
    platform::clearTexts(kTexts);
}

void SetLangageRecent()
{
    const std::int32_t langage = TolunBasic::Langage;
    // An unknown language code leaves every text as it was.
    if (!platform::isLanguageCode(langage))
        return;
    if (MainMenuBar* menus = MainMenuBar::existing()) {
        // The search finds the item's menu action by its name. The title comes from kListTitle,
        // not from MenuOpenRecentText, with which the item was made.
        if (auto* item = menus->findChild<QAction*>(kMenuRecentName))
            item->setText(kListTitle.in(langage));
    }
    platform::assignTexts(kTexts, langage);
    // The submenu's commands follow the language at once; they are told apart
    // by what they do, not by their text.
    if (MenuRecents) {
        // The search reaches every entry's commands, not only the submenu's direct children.
        for (SubMenu* item : MenuRecents->findChildren<SubMenu*>()) {
            switch (item->command()) {
            case SubMenu::Command::LoadFile:
                item->setText(StrLoadFile);
                break;
            case SubMenu::Command::WithdrawFromList:
                item->setText(StrWithdrawFromList);
                break;
            case SubMenu::Command::EraseFileList:
                item->setText(StrEraseFileList);
                break;
            case SubMenu::Command::Separator:
                break;
            }
        }
    }
}

} // namespace ModMenuRecents05112012
