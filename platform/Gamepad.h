#pragma once

#include "platform/GamepadControls.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

union SDL_Event;

namespace platform {

struct SdlGamepadApi;

// SDL2 itself (Debian: libsdl2-2.0-0), for its game controller API.
inline constexpr char kSdlLibrary[] = "libSDL2-2.0.so.0";

// Game controllers through SDL2's game controller API, loaded at run time.
// The controls' presses, repeats and releases go to the handler on Qt's
// thread. Controllers may come and go while the game runs.
//
// Nothing polls while no controller is attached: SDL itself only notices a
// device when asked, so a change in the input device folder (inotify, through
// QFileSystemWatcher) asks it for a few seconds, and SDL's event watch reports
// the devices it adds on its own. The poll timer runs only while a controller
// is attached or during those few seconds.
class Gamepad : public QObject {
public:
    using Handler = std::function<void(const GamepadEvent&)>;

    // Without the library or its game controllers there is no gamepad, and
    // one line says why. The device folder is /dev/input unless given.
    explicit Gamepad(Handler handler, const QString& library = QString::fromLatin1(kSdlLibrary),
        const QString& deviceFolder = QString());
    ~Gamepad() override;
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    bool available() const { return m_api != nullptr; }
    int attachedCount() const;
    bool isPolling() const { return m_poll.isActive(); }

private:
    struct Controllers; // SDL's handles
    friend int onSdlEvent(void* self, SDL_Event* event);

    // Safe from any thread: a refresh on Qt's.
    void postRefresh();
    bool start(const QString& library);
    void watchDeviceFolder(const QString& folder);
    void deviceFolderChanged();
    void poll();
    // Closes what went, opens what came, tells what changed.
    void refresh();
    void openNewControllers();
    GamepadControls held();
    void updatePolling();

    Handler m_handler;
    std::shared_ptr<const SdlGamepadApi> m_api;
    std::unique_ptr<Controllers> m_controllers;
    QTimer m_poll;
    QFileSystemWatcher m_deviceFolder;
    QDeadlineTimer m_settling;
    QElapsedTimer m_clock;
    GamepadRepeat m_repeat;
    std::atomic<bool> m_refreshPosted { false };
    bool m_lookForNew = true;
    bool m_delivering = false;
};

} // namespace platform
