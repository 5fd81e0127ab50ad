/*
 * Builds the main window's menu bar with its File, Edit, Tools and Help menus, every item made by
 * one helper that gives it an application-wide shortcut. Items start with fixed captions; each
 * time the language switch fires, SetTexts replaces most of them with the shell texts for the
 * current language. existing reaches the bar through the main window's menu widget.
 */
#include "game/MainMenuBar.h"

#include "game/EditMenuState.h"
#include "game/MW.h"
#include "localization/ShellTexts.h"
#include "localization/TolunBasic.h"

#include <QApplication>
#include <QMenu>

namespace {

// An empty shortcut leaves the item without one; the role defaults to NoRole, so the item stays in
// its own menu unless a caller passes another role.
QAction* item(QMenu* menu, const QString& text, const QKeySequence& shortcut = {}, QAction::MenuRole role = QAction::NoRole)
{
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    // The menu bar serves whichever window of the application is in front;
    // a modal dialog blocks the main window and so its shortcuts too. A
    // focused text control still takes its own editing keys first.
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setMenuRole(role);
    return action;
}

} // namespace

MainMenuBar::MainMenuBar(QWidget* parent)
    : QMenuBar(parent)
{
    FichierMenu = addMenu(QStringLiteral("&Fichier"));
    MenuOpen = item(FichierMenu, QStringLiteral("Open"), QKeySequence(QStringLiteral("Ctrl+O")));
    // The recent-files submenu takes this place.
    MenuRecent = item(FichierMenu, QStringLiteral("Sans_titre"));
    MenuRecent->setObjectName(QStringLiteral("MenuRecent"));
    FilePrtOptions = item(FichierMenu, QStringLiteral("Mise en page..."));
    // Quit, Preferences and About carry roles so that Qt can move them where the platform expects
    // them, such as the application menu on macOS.
    FileQuit = item(FichierMenu, QStringLiteral("Quitter"), QKeySequence(QStringLiteral("Ctrl+Q")), QAction::QuitRole);

    EditMenu = addMenu(QStringLiteral("Édition"));
    EditUndo = item(EditMenu, QStringLiteral("Annuler"), QKeySequence(QStringLiteral("Ctrl+Z")));
    UntitledMenu1 = EditMenu->addSeparator();
    EditCut = item(EditMenu, QStringLiteral("Couper"), QKeySequence(QStringLiteral("Ctrl+X")));
    EditCopy = item(EditMenu, QStringLiteral("&Copier"), QKeySequence(QStringLiteral("Ctrl+C")));
    EditPaste = item(EditMenu, QStringLiteral("Coller"), QKeySequence(QStringLiteral("Ctrl+V")));
    EditEffacer = item(EditMenu, QStringLiteral("Effacer"));
    UntitledMenu0 = EditMenu->addSeparator();
    EditSelectAll = item(EditMenu, QStringLiteral("Tout Sélectionner"), QKeySequence(QStringLiteral("Ctrl+A")));
    // The Edit items follow, and act on, the focused text control.
    new EditMenuState(*this);

    MenuTools = addMenu(QStringLiteral("Tools"));
    MenuShowHideTools = item(MenuTools, QStringLiteral("Show tools"));

    AideMenu = addMenu(QStringLiteral("Aide"));
    // Help starts with no caption at all; only SetTexts gives it one, after the first language
    // switch.
    AideHelp = item(AideMenu, QString(), QKeySequence(Qt::Key_F1));
    AidePreferences = item(AideMenu, QStringLiteral("Préférences..."), QKeySequence(QStringLiteral("Ctrl+,")), QAction::PreferencesRole);
    UntitledSeparator0 = AideMenu->addSeparator();
    AideApropos = item(AideMenu, QStringLiteral("À propos..."), QKeySequence(QStringLiteral("Ctrl+:")), QAction::AboutRole);
    MenuCheckUpdate = item(AideMenu, QStringLiteral("Check Update"), QKeySequence(QStringLiteral("Ctrl+;")), QAction::ApplicationSpecificRole);

    // With this bar as the context the connection ends when the bar is destroyed; a language with
    // no shell texts leaves every caption as it was.
    connect(&TolunBasic::languageSwitch(), &TolunBasic::LanguageSwitch::switched, this, [this] {
        if (const ShellTexts* texts = localization::shellTextsFor(TolunBasic::Langage))
            SetTexts(*texts, TolunBasic::AboutDlgTitle);
    });
}

MainMenuBar* MainMenuBar::existing()
{
    // Null before the main window exists, and also when its menu widget is not a MainMenuBar,
    // since qobject_cast then returns null.
    if (!MW::exists())
        return nullptr;
    return qobject_cast<MainMenuBar*>(MW::instance().menuWidget());
}

// MenuRecent and MenuCheckUpdate are not touched here and keep the captions the constructor gave
// them.
void MainMenuBar::SetTexts(const ShellTexts& t, const QString& aboutTitle)
{
    FichierMenu->setTitle(t.FichierMenu);
    MenuOpen->setText(t.MenuOpen);
    FilePrtOptions->setText(t.FilePrtOptions);
    FileQuit->setText(t.FileQuit);
    EditMenu->setTitle(t.EditMenu);
    EditUndo->setText(t.EditUndo);
    EditCut->setText(t.EditCut);
    EditCopy->setText(t.EditCopy);
    EditPaste->setText(t.EditPaste);
    EditEffacer->setText(t.EditEffacer);
    EditSelectAll->setText(t.EditSelectAll);
    AideMenu->setTitle(t.AideMenu);
    AideHelp->setText(t.AideHelp);
    AidePreferences->setText(t.AidePreferences);
    // Built from aboutTitle rather than from t, then the game's name and three dots appended.
    AideApropos->setText(aboutTitle + QStringLiteral("Zumblo") + QStringLiteral("..."));
    MenuTools->setTitle(t.MenuTools);
    MenuShowHideTools->setText(t.MenuShowHideTools);
}
