#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;

namespace platform {

// Ties the application's dialogs and boxes to the main window: each is
// transient for it (or for the modal dialog it opens over), so that the
// window manager keeps them together, and closing one gives the focus back,
// even after a detour to another program. Without it, a dialog made without a
// parent is transient for Qt's hidden leader window. The application shows
// it every event it delivers, as it does the held keys.
class MainWindowTies {
public:
    void setMainWindow(QWidget* window) { m_main = window; }
    void see(QObject* receiver, const QEvent& event);

private:
    QPointer<QWidget> m_main;
};

} // namespace platform
