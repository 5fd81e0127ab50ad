#include "platform/FullScreenToggle.h"

#include "platform/Application.h"
#include "platform/GuardedConnect.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>

namespace {

constexpr QSize kNoMinimum { 0, 0 };
constexpr QSize kNoMaximum { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };

QWidget* centralOf(QWidget& window)
{
    auto* main = qobject_cast<QMainWindow*>(&window);
    return main ? main->centralWidget() : nullptr;
}

// The desktop's full-screen keys, and F11 where the desktop names none
// (Qt binds none for plain X11 or GNOME).
QList<QKeySequence> fullScreenKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::FullScreen);
    const QKeySequence f11(Qt::Key_F11);
    if (!keys.contains(f11))
        keys.prepend(f11);
    return keys;
}

QAction* windowAction(QWidget& window, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(&window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

} // namespace

FullScreenToggle::FullScreenToggle(QWidget& window)
    : QObject(&window)
    , m_window(window)
    , m_toggle(windowAction(window, fullScreenKeys()))
    , m_leave(windowAction(window, { QKeySequence(Qt::Key_Escape) }))
{
    setObjectName(QStringLiteral("FullScreenToggle"));
    // Esc belongs to the game until the window fills the screen.
    m_leave->setEnabled(false);
    platform::bind(m_toggle, &QAction::triggered, this, [this] { toggle(); });
    platform::bind(m_leave, &QAction::triggered, this, [this] { leave(); });
    window.installEventFilter(this);
}

FullScreenToggle& FullScreenToggle::of(QWidget& window)
{
    if (auto* existing = window.findChild<FullScreenToggle*>(QStringLiteral("FullScreenToggle"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new FullScreenToggle(window);
}

void FullScreenToggle::setAllowed(bool allowed)
{
    m_toggle->setEnabled(allowed);
}

bool FullScreenToggle::isAllowed() const
{
    return m_toggle->isEnabled();
}

void FullScreenToggle::toggle()
{
    if (m_window.isFullScreen())
        leave();
    else
        enter();
}

void FullScreenToggle::enter()
{
    // The window manager cannot stretch a window whose size is fixed: lift
    // the limits first.
    liftLimits();
    m_window.showFullScreen();
}

void FullScreenToggle::leave()
{
    if (!m_window.isFullScreen())
        return;
    m_window.showNormal();
}

void FullScreenToggle::fillScreen()
{
    // Asked for by the window manager (its key, its menu, a client message),
    // not by F11: the window is in full screen already but still fixed to
    // its size. The place it leaves is the one it had before. No geometry
    // is asked for: the window manager sizes the window itself, and openbox
    // takes a client's request as leaving full screen.
    if (m_saved)
        return;
    liftLimits(m_normalGeometry.isValid() ? m_normalGeometry : m_window.geometry());
}

void FullScreenToggle::liftLimits()
{
    liftLimits(m_window.geometry());
}

void FullScreenToggle::liftLimits(const QRect& normalGeometry)
{
    if (m_saved)
        return;
    Limits saved;
    saved.normalGeometry = normalGeometry;
    saved.minimum = m_window.minimumSize();
    saved.maximum = m_window.maximumSize();
    if (QWidget* central = centralOf(m_window)) {
        saved.centralMinimum = central->minimumSize();
        saved.centralMaximum = central->maximumSize();
        central->setMinimumSize(kNoMinimum);
        central->setMaximumSize(kNoMaximum);
    }
    if (QLayout* layout = m_window.layout()) {
        saved.constraint = layout->sizeConstraint();
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    }
    m_window.setMinimumSize(kNoMinimum);
    m_window.setMaximumSize(kNoMaximum);
    m_saved = saved;
}

void FullScreenToggle::restoreLimits()
{
    if (!m_saved)
        return;
    const Limits saved = *m_saved;
    m_saved.reset();
    if (QWidget* central = centralOf(m_window)) {
        central->setMinimumSize(saved.centralMinimum);
        central->setMaximumSize(saved.centralMaximum);
    }
    m_window.setMinimumSize(saved.minimum);
    m_window.setMaximumSize(saved.maximum);
    if (QLayout* layout = m_window.layout()) {
        layout->setSizeConstraint(saved.constraint);
        layout->activate();
    }
    m_window.setGeometry(saved.normalGeometry);
}

bool FullScreenToggle::eventFilter(QObject* watched, QEvent* event)
{
    // However the window enters or leaves full screen (F11, Esc, the window
    // manager), Esc follows, and leaving gives the window its limits and its
    // place back.
    if (watched == &m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && !(m_window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)))
        m_normalGeometry = m_window.geometry();
    if (watched == &m_window && event->type() == QEvent::WindowStateChange) {
        const bool fullScreen = m_window.isFullScreen();
        m_leave->setEnabled(fullScreen);
        if (fullScreen)
            fillScreen();
        else
            restoreLimits();
    }
    return QObject::eventFilter(watched, event);
}
