#include "platform/HeldKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

void HeldKeys::see(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
        m_held.insert(static_cast<const QKeyEvent&>(event).key());
        break;
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (!key.isAutoRepeat())
            m_held.remove(key.key());
        break;
    }
    case QEvent::ApplicationStateChange:
        // Releases that happen while another application has the keyboard never
        // reach us; forget everything rather than keep a key stuck down.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            m_held.clear();
        break;
    default:
        break;
    }
}

} // namespace platform
