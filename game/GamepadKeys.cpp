/*
 * Turns gamepad controls into key events for the main window. startLater makes the one instance
 * half a second after start-up and registers its deletion at application cleanup. The instance's
 * Gamepad calls the static deliver, which maps each control through keyFor.
 */
#include "game/GamepadKeys.h"

#include "game/MW.h"
#include "platform/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Loading SDL and opening its controllers takes some 10 to 15 ms, which the
// first frames should not wait for.
constexpr auto kStartDelay = std::chrono::milliseconds(500);

// Returned by reference so that startLater and the cleanup can both set and clear the one instance
// through the same slot.
GamepadKeys*& instanceSlot()
{
    static GamepadKeys* instance = nullptr;
    return instance;
}

} // namespace

GamepadKeys::Key GamepadKeys::keyFor(platform::GamepadControl control)
{
    using platform::GamepadControl;
    switch (control) {
    case GamepadControl::Up:
        return { Qt::Key_Up, QString() };
    case GamepadControl::Down:
        return { Qt::Key_Down, QString() };
    case GamepadControl::South:
        return { Qt::Key_F, QStringLiteral("f") };
    case GamepadControl::East:
        return { Qt::Key_H, QStringLiteral("h") };
    case GamepadControl::North:
        return { Qt::Key_S, QStringLiteral("s") };
    case GamepadControl::Start:
        return { Qt::Key_G, QStringLiteral("g") };
    }
    // Reached only for a control outside the switch; the event then goes out with Qt::Key_unknown
    // and no text.
    return { Qt::Key_unknown, QString() };
}

GamepadKeys::GamepadKeys(const QString& library)
    : m_gamepad(std::make_unique<platform::Gamepad>(&GamepadKeys::deliver, library))
{
}

void GamepadKeys::startLater()
{
    auto* app = platform::Application::instance();
    if (!app || instanceSlot())
        return;
    QTimer::singleShot(kStartDelay, app, [app] {
        // Two calls before the first timer fires would each schedule a creation; this check keeps
        // a second instance from being made.
        if (instanceSlot())
            return;
        instanceSlot() = new GamepadKeys;
        app->addCleanup([] {
            delete instanceSlot();
            instanceSlot() = nullptr;
        });
    });
}

GamepadKeys* GamepadKeys::existing()
{
    return instanceSlot();
}

void GamepadKeys::deliver(const platform::GamepadEvent& event)
{
    if (!MW::exists())
        return;
    // Arrows go with empty text, letter keys with their lowercase letter, so the key handler sees
    // the same string either way.
    const Key key = keyFor(event.control);
    using Kind = platform::GamepadEvent::Kind;
    if (event.kind == Kind::Release) {
        // Always: a key held while a window came in front is still let go.
        QKeyEvent release(QEvent::KeyRelease, key.key, Qt::NoModifier, key.text);
        QCoreApplication::sendEvent(&MW::instance(), &release);
        return;
    }
    if (!QApplication::activeWindow() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, key.text, event.kind == Kind::Repeat);
    QCoreApplication::sendEvent(&MW::instance(), &press);
}
