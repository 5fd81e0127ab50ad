#include "platform/MainWindowTies.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace platform {
namespace {

    bool isDialog(const QWidget& window)
    {
        const Qt::WindowType type = window.windowType();
        return type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
    }

} // namespace

void MainWindowTies::see(QObject* receiver, const QEvent& event)
{
    if ((event.type() != QEvent::Show && event.type() != QEvent::Hide) || event.spontaneous() || !m_main
        || !receiver->isWidgetType())
        return;
    auto* window = static_cast<QWidget*>(receiver);
    // A window with a parent widget is transient for that parent already.
    if (!window->isWindow() || window == m_main || window->parentWidget() || !isDialog(*window))
        return;
    if (event.type() == QEvent::Show) {
        // Sent before the window is mapped: the window manager sees the tie.
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* under = modal && modal != window ? modal : m_main.data();
        if (window->windowHandle() && under->windowHandle())
            window->windowHandle()->setTransientParent(under->windowHandle());
        return;
    }
    // Only the dialog the player was in: one that closes by itself while the
    // player is in another program takes nothing from it.
    if (QApplication::activeWindow() != window && QGuiApplication::focusWindow() != window->windowHandle())
        return;
    // Once the dialog has gone, and with it its modality.
    QTimer::singleShot(0, m_main, [main = m_main] {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* next = modal ? modal : main.data();
        if (next && next->isVisible() && !next->isMinimized())
            next->activateWindow();
    });
}

} // namespace platform
