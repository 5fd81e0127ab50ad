#pragma once

#include <QObject>

#include <optional>

namespace platform {

// Whether the player is at the application: one of its windows is active.
// changed() follows Qt's application state. Tests stand in for another
// program taking the focus and giving it back.
class ApplicationPresence : public QObject {
    Q_OBJECT
public:
    // Made at first use; it goes with the application object.
    static ApplicationPresence& instance();

    bool isActive() const;
    // Active or not whatever Qt says, until nothing is given.
    void setStandIn(std::optional<bool> active);

Q_SIGNALS:
    void changed();

private:
    explicit ApplicationPresence(QObject* parent);

    std::optional<bool> m_standIn;
};

} // namespace platform
