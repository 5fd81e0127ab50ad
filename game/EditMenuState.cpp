#include "game/EditMenuState.h"

#include "game/MainMenuBar.h"
#include "platform/TextEditing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool clipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

// The Edit items run the editing slot of that name on the target.
void bindEditing(QAction* action, EditMenuState& state, const char* slot)
{
    QObject::connect(action, &QAction::triggered, &state, [&state, slot] {
        if (QWidget* target = state.target())
            QMetaObject::invokeMethod(target, slot);
    });
}

template <class Edit>
QList<QMetaObject::Connection> followDocument(Edit* edit, EditMenuState& state)
{
    const auto update = [&state] { state.update(); };
    return { QObject::connect(edit, &Edit::undoAvailable, &state, update),
        QObject::connect(edit, &Edit::selectionChanged, &state, update),
        QObject::connect(edit, &Edit::textChanged, &state, update) };
}

} // namespace

EditMenuState::EditMenuState(MainMenuBar& menus)
    : QObject(&menus)
    , m_menus(menus)
{
    bindEditing(menus.EditUndo, *this, "undo");
    bindEditing(menus.EditCut, *this, "cut");
    bindEditing(menus.EditCopy, *this, "copy");
    bindEditing(menus.EditPaste, *this, "paste");
    // Clear deletes the selection without touching the clipboard.
    connect(menus.EditEffacer, &QAction::triggered, this, [this] { platform::clearSelection(target()); });
    bindEditing(menus.EditSelectAll, *this, "selectAll");

    connect(qApp, &QApplication::focusChanged, this, &EditMenuState::focusChanged);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditMenuState::update);
    // What no signal tells (a control made read-only) is caught as the menu opens.
    connect(menus.EditMenu, &QMenu::aboutToShow, this, &EditMenuState::update);
    update();
}

QWidget* EditMenuState::target() const
{
    QWidget* focus = QApplication::focusWidget();
    if (platform::isTextControl(focus))
        return focus;
    if (m_carried && m_carried->isVisible())
        return m_carried;
    return nullptr;
}

void EditMenuState::update()
{
    QWidget* control = target();
    if (control != m_followed)
        follow(control);
    const platform::EditAbilities can = platform::editAbilities(control, clipboardHasText);
    m_menus.EditUndo->setEnabled(can.undo);
    m_menus.EditCut->setEnabled(can.cut);
    m_menus.EditCopy->setEnabled(can.copy);
    m_menus.EditPaste->setEnabled(can.paste);
    m_menus.EditEffacer->setEnabled(can.clear);
    m_menus.EditSelectAll->setEnabled(can.selectAll);
}

void EditMenuState::focusChanged(QWidget* old, QWidget* now)
{
    // The game window may take the focus itself or leave it to none of its
    // widgets: which window is active tells.
    const QWidget* menusWindow = m_menus.window();
    const QWidget* active = QApplication::activeWindow();
    if (platform::isTextControl(now))
        setCarried(nullptr);
    else if (active == menusWindow && old && old->window() != menusWindow && platform::isTextControl(old))
        setCarried(old);
    else if (active && active != menusWindow)
        setCarried(nullptr);
    update();
}

void EditMenuState::setCarried(QWidget* control)
{
    if (control == m_carried)
        return;
    // Watch the game window's input only while a control is carried.
    if (control && !m_carried)
        qApp->installEventFilter(this);
    else if (!control && m_carried)
        qApp->removeEventFilter(this);
    m_carried = control;
}

bool EditMenuState::eventFilter(QObject* watched, QEvent* event)
{
    // A press or a key in the game window itself, outside its menus, puts
    // the game in front: the carried control is let go.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == m_menus.window() && !qobject_cast<QMenuBar*>(widget) && !qobject_cast<QMenu*>(widget)) {
            setCarried(nullptr);
            update();
        }
    }
    return QObject::eventFilter(watched, event);
}

void EditMenuState::follow(QWidget* control)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_followed = control;
    const auto update = [this] { this->update(); };
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        m_connections = { connect(line, &QLineEdit::textChanged, this, update),
            connect(line, &QLineEdit::selectionChanged, this, update) };
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        m_connections = followDocument(text, *this);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        m_connections = followDocument(plain, *this);
    }
}
