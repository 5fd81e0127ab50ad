#include "platform/ApplicationPresence.h"

#include <QGuiApplication>
#include <QPointer>

namespace platform {

ApplicationPresence& ApplicationPresence::instance()
{
    // The QPointer turns null when the application deletes its child, so the next application
    // object gets a new presence.
    static QPointer<ApplicationPresence> presence;
    if (!presence)
        presence = new ApplicationPresence(qApp);
    return *presence;
}

ApplicationPresence::ApplicationPresence(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &ApplicationPresence::changed);
}

bool ApplicationPresence::isActive() const
{
    if (m_standIn)
        return *m_standIn;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void ApplicationPresence::setStandIn(std::optional<bool> active)
{
    m_standIn = active;
    Q_EMIT changed();
}

} // namespace platform
