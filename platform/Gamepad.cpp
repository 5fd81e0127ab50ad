#include "platform/Gamepad.h"

#include "platform/SdlGamepadLibrary.h"
#include "platform/Waits.h"

#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStyleHints>

#include <map>

namespace platform {

Q_LOGGING_CATEGORY(lcGamepad, "zumblo.gamepad", QtInfoMsg)

namespace {

    using namespace std::chrono_literals;

    // About a frame: the gun turns without a lag the player would feel.
    constexpr auto kPollInterval = 16ms;
    // A common desktop's delay before a held key repeats; Qt has no query for it.
    constexpr auto kRepeatDelay = 500ms;
    constexpr int kFallbackRepeatRate = 30;
    const QString kInputFolder = QStringLiteral("/dev/input");

    std::chrono::milliseconds keyboardRepeatInterval()
    {
        const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
        return std::chrono::milliseconds(1000 / (rate > 0 ? rate : kFallbackRepeatRate));
    }

    struct ButtonControl {
        SDL_GameControllerButton button;
        GamepadControl control;
    };
    constexpr ButtonControl kButtons[] = {
        { SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadControl::Up },
        { SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadControl::Down },
        { SDL_CONTROLLER_BUTTON_A, GamepadControl::South },
        { SDL_CONTROLLER_BUTTON_B, GamepadControl::East },
        { SDL_CONTROLLER_BUTTON_Y, GamepadControl::North },
        { SDL_CONTROLLER_BUTTON_START, GamepadControl::Start },
    };

} // namespace

struct Gamepad::Controllers {
    struct Controller {
        SDL_GameController* handle = nullptr;
        StickAim stick = StickAim::Level;
    };
    std::map<SDL_JoystickID, Controller> open;
};

// SDL's event watch, called on whichever thread adds the event.
int SDLCALL onSdlEvent(void* self, SDL_Event* event)
{
    switch (event->type) {
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        static_cast<Gamepad*>(self)->postRefresh();
        break;
    default:
        break;
    }
    return 0;
}

Gamepad::Gamepad(Handler handler, const QString& library, const QString& deviceFolder)
    : m_handler(std::move(handler))
    , m_controllers(std::make_unique<Controllers>())
    , m_repeat(kRepeatDelay, keyboardRepeatInterval())
{
    m_clock.start();
    m_poll.setInterval(kPollInterval);
    connect(&m_poll, &QTimer::timeout, this, &Gamepad::poll);
    if (!start(library))
        return;
    watchDeviceFolder(deviceFolder);
    refresh();
}

Gamepad::~Gamepad()
{
    if (!m_api)
        return;
    // Once it returns, no SDL thread is in the watch any more.
    m_api->DelEventWatch(&onSdlEvent, this);
    for (const auto& [id, controller] : m_controllers->open)
        m_api->GameControllerClose(controller.handle);
    m_api->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepad::start(const QString& library)
{
    SdlGamepadLoad loaded = loadSdlGamepad(library);
    if (!loaded.api) {
        qCWarning(lcGamepad).noquote() << "cannot load SDL, no gamepad:" << loaded.error;
        return false;
    }
    const SdlGamepadApi& api = *loaded.api;
    // SDL would take SIGINT and SIGTERM for an event loop we do not run.
    api.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Buttons by their place: south fires on every make of controller, even
    // where the letter A is on the east button.
    api.SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (api.InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        qCWarning(lcGamepad).noquote() << "SDL's game controllers failed, no gamepad:" << api.GetError();
        return false;
    }
    m_api = std::move(loaded.api);
    m_api->AddEventWatch(&onSdlEvent, this);
    return true;
}

void Gamepad::postRefresh()
{
    if (m_refreshPosted.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshPosted = false;
            m_lookForNew = true;
            refresh();
        },
        Qt::QueuedConnection);
}

int Gamepad::attachedCount() const
{
    return static_cast<int>(m_controllers->open.size());
}

void Gamepad::watchDeviceFolder(const QString& folder)
{
    // Where evdev's nodes appear; a machine with no input device yet has
    // only /dev, until the folder appears.
    QString watched = folder;
    if (watched.isEmpty())
        watched = QDir(kInputFolder).exists() ? kInputFolder : QStringLiteral("/dev");
    if (m_deviceFolder.addPath(watched))
        connect(&m_deviceFolder, &QFileSystemWatcher::directoryChanged, this, &Gamepad::deviceFolderChanged);
    else
        qCDebug(lcGamepad) << "cannot watch" << watched << "for controllers plugged in later";
}

void Gamepad::deviceFolderChanged()
{
    if (m_deviceFolder.directories().contains(QStringLiteral("/dev")) && QDir(kInputFolder).exists()) {
        m_deviceFolder.removePath(QStringLiteral("/dev"));
        m_deviceFolder.addPath(kInputFolder);
    }
    m_settling.setRemainingTime(waits().gamepadSettle);
    updatePolling();
}

void Gamepad::poll()
{
    // SDL finds the devices that came here; its event watch reports them.
    m_api->GameControllerUpdate();
    // Nobody reads SDL's queue: drop what the controllers put in it.
    m_api->FlushEvents(SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1);
    refresh();
}

void Gamepad::refresh()
{
    // A handler's modal window runs its own event loop: the outer call goes on afterwards.
    if (!m_api || m_delivering)
        return;
    for (auto it = m_controllers->open.begin(); it != m_controllers->open.end();) {
        if (m_api->GameControllerGetAttached(it->second.handle)) {
            ++it;
            continue;
        }
        qCInfo(lcGamepad) << "controller detached";
        m_api->GameControllerClose(it->second.handle);
        it = m_controllers->open.erase(it);
    }
    // Only when SDL said a device came: looking a device up in SDL's
    // mappings at every poll would cost more than all the rest.
    if (m_lookForNew) {
        m_lookForNew = false;
        openNewControllers();
    }
    // A control held on a controller that went is let go.
    const auto events = m_repeat.update(held(), std::chrono::milliseconds(m_clock.elapsed()));
    m_delivering = true;
    for (const GamepadEvent& event : events)
        m_handler(event);
    m_delivering = false;
    if (m_lookForNew)
        postRefresh();
    updatePolling();
}

void Gamepad::openNewControllers()
{
    const int count = m_api->NumJoysticks();
    for (int index = 0; index < count; ++index) {
        const SDL_JoystickID id = m_api->JoystickGetDeviceInstanceID(index);
        if (id < 0 || m_controllers->open.count(id) || !m_api->IsGameController(index))
            continue;
        if (SDL_GameController* handle = m_api->GameControllerOpen(index)) {
            qCInfo(lcGamepad).noquote() << "controller attached:" << m_api->GameControllerName(handle);
            m_controllers->open.emplace(id, Controllers::Controller { handle });
        }
    }
}

GamepadControls Gamepad::held()
{
    GamepadControls held;
    for (auto& [id, controller] : m_controllers->open) {
        for (const ButtonControl& button : kButtons)
            if (m_api->GameControllerGetButton(controller.handle, button.button))
                held.set(indexOf(button.control));
        controller.stick = stickAim(m_api->GameControllerGetAxis(controller.handle, SDL_CONTROLLER_AXIS_LEFTY), controller.stick);
        if (controller.stick == StickAim::Up)
            held.set(indexOf(GamepadControl::Up));
        if (controller.stick == StickAim::Down)
            held.set(indexOf(GamepadControl::Down));
    }
    return held;
}

void Gamepad::updatePolling()
{
    const bool wanted = !m_controllers->open.empty() || !m_settling.hasExpired();
    if (wanted && !m_poll.isActive())
        m_poll.start();
    else if (!wanted && m_poll.isActive())
        m_poll.stop();
}

} // namespace platform
