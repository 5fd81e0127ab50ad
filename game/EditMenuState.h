#pragma once

#include <QObject>
#include <QPointer>

class MainMenuBar;
class QWidget;

// Enables the Edit items from the text control they would act on, and runs
// them on it: the focused text control, following focus, selection and
// clipboard. With none, every item is disabled.
//
// The menu bar lives in the game window. Reaching for it from another window
// (the help, the about box) makes the game window active; until the user
// does something else in the game window, the items still act on the text
// control of the window the user came from, as a menu bar shared by every
// window would.
class EditMenuState : public QObject {
    Q_OBJECT
public:
    explicit EditMenuState(MainMenuBar& menus);

    // The text control the items act on, or null.
    QWidget* target() const;
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    void setCarried(QWidget* control);
    // Listens to the target's selection, text and undo changes.
    void follow(QWidget* control);

    MainMenuBar& m_menus;
    QPointer<QWidget> m_carried;
    QPointer<QWidget> m_followed;
    QList<QMetaObject::Connection> m_connections;
};
