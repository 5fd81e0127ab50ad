#pragma once

#include "platform/Gamepad.h"

#include <QObject>
#include <QString>

#include <memory>

// The gamepad plays as the keyboard does: each control becomes its key's
// press, repeat or release, sent to the main window through the application,
// so that the held-key tracking and the key handler take it as they take
// the keyboard's. The d-pad and the left stick are the arrows, south F,
// Start G, east H, north S.
class GamepadKeys : public QObject {
public:
    struct Key {
        Qt::Key key;
        QString text;
    };
    static Key keyFor(platform::GamepadControl control);

    explicit GamepadKeys(const QString& library = QString::fromLatin1(platform::kSdlLibrary));

    // Made shortly after start-up, so that loading SDL is no part of the
    // first paint; kept until the application goes.
    // Buys about 15 ms of start-up.
    static void startLater();
    static GamepadKeys* existing();

    platform::Gamepad& gamepad() { return *m_gamepad; }

    // The key events of a control's event, to the main window; presses only
    // while one of the game's windows is active and no modal or pop-up
    // window is in front, as with the keyboard.
    static void deliver(const platform::GamepadEvent& event);

private:
    std::unique_ptr<platform::Gamepad> m_gamepad;
};
