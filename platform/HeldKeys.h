#pragma once

#include <QSet>

class QEvent;

namespace platform {

// Which keys are physically held, tracked from press and release events since
// Qt has no query for a key's state. X11 auto-repeat sends a release and a
// press for every repeat; a release marked as auto-repeat does not let go.
// The application shows it every event it delivers (Application::notify):
// cheaper than an application-wide event filter, which Qt calls again at each
// step of every event's delivery, timers and paints included.
class HeldKeys {
public:
    bool isHeld(int key) const { return m_held.contains(key); }
    void clear() { m_held.clear(); }

    void see(const QEvent& event);

private:
    QSet<int> m_held;
};

} // namespace platform
