// The gamepad: SDL's game controllers, loaded at run time, played through
// the main window's key handler. Controllers are SDL's virtual ones.
#include "game/GamepadKeys.h"
#include "game/MW.h"
#include "game/TolunBug.h"
#include "platform/Application.h"
#include "platform/Gamepad.h"
#include "platform/GamepadControls.h"
#include "platform/ModalShow.h"
#include "platform/Waits.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QKeyEvent>
#include <QtTest>

#include <SDL.h>

#include <cmath>

using namespace std::chrono_literals;
using platform::GamepadControl;
using platform::GamepadEvent;
using Kind = platform::GamepadEvent::Kind;

namespace {

// A game controller of SDL's own, with every button and axis, mapped one to
// one (button 0 is south, ...).
class VirtualController {
public:
    VirtualController()
    {
        const int index = SDL_JoystickAttachVirtual(
            SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0)
            m_joystick = SDL_JoystickOpen(index);
    }
    ~VirtualController() { unplug(); }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool attached() const { return m_joystick != nullptr; }
    void setButton(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void setStickY(Sint16 y) { SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTY, y); }
    void unplug()
    {
        if (!m_joystick)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* m_joystick = nullptr;
};

// The key events the main window receives, as the key handler sees them.
class KeyLog : public QObject {
public:
    struct Key {
        QEvent::Type type;
        int key;
        QString text;
        bool autoRepeat;
    };
    explicit KeyLog(QObject& window) { window.installEventFilter(this); }
    QList<Key> keys;
    int count(QEvent::Type type, int key) const
    {
        return std::count_if(keys.begin(), keys.end(), [&](const Key& k) { return k.type == type && k.key == key; });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            keys.append({ event->type(), key->key(), key->text(), key->isAutoRepeat() });
        }
        return false;
    }
};

bool held(int key)
{
    return platform::Application::instance()->heldKeys().isHeld(key);
}

double degrees(double radians)
{
    return radians / kDegreToRadian;
}

} // namespace

class TestGamepad : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<testsupport::SoundRecorder> m_sounds;
    QStringList m_modals;

    MW& shownMW()
    {
        MW& mw = MW::instance();
        mw.show();
        mw.activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(&mw)); }();
        return mw;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The game opens SDL itself; the virtual controllers need it up first
        // for the cases that plug one in before the game looks.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        QCOMPARE(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    }
    void cleanupTestCase() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }
    void init()
    {
        testsupport::resetGlobals();
        m_sounds = std::make_unique<testsupport::SoundRecorder>();
        m_modals.clear();
        platform::setModalHandler([this](QDialog& dialog) {
            m_modals.append(dialog.metaObject()->className());
            return 0;
        });
    }
    void cleanup()
    {
        platform::setModalHandler(nullptr);
        m_sounds.reset();
        testsupport::resetGlobals();
    }

    // A direction held repeats after a delay at a steady pace; a button does not.
    void heldDirectionsRepeatAtAKeyboardsPace_data()
    {
        QTest::addColumn<QList<int>>("pollTimes");
        QTest::addColumn<QList<int>>("heldDown"); // 1: the control is held at that poll
        QTest::addColumn<GamepadControl>("control");
        QTest::addColumn<QList<int>>("kinds"); // per poll: -1 nothing, else the Kind
        constexpr int none = -1;
        constexpr int press = int(Kind::Press);
        constexpr int repeat = int(Kind::Repeat);
        constexpr int release = int(Kind::Release);
        QTest::newRow("direction: delay, then one repeat an interval")
            << QList<int> { 0, 16, 496, 512, 528, 544, 560, 576, 592, 608 } << QList<int> { 1, 1, 1, 1, 1, 1, 1, 1, 1, 0 }
            << GamepadControl::Down << QList<int> { press, none, none, repeat, none, repeat, none, repeat, none, release };
        QTest::newRow("a late poll is one repeat, no burst")
            << QList<int> { 0, 500, 900, 910, 930, 940 } << QList<int> { 1, 1, 1, 1, 1, 1 } << GamepadControl::Up
            << QList<int> { press, repeat, repeat, none, none, repeat };
        QTest::newRow("a button held does not repeat")
            << QList<int> { 0, 600, 2000, 2016 } << QList<int> { 1, 1, 1, 0 } << GamepadControl::South
            << QList<int> { press, none, none, release };
        QTest::newRow("pressed again: the delay again")
            << QList<int> { 0, 16, 32, 400, 532 } << QList<int> { 1, 0, 1, 1, 1 } << GamepadControl::Down
            << QList<int> { press, release, press, none, repeat };
    }
    void heldDirectionsRepeatAtAKeyboardsPace()
    {
        QFETCH(QList<int>, pollTimes);
        QFETCH(QList<int>, heldDown);
        QFETCH(GamepadControl, control);
        QFETCH(QList<int>, kinds);
        platform::GamepadRepeat repeat(500ms, 33ms);
        for (int i = 0; i < pollTimes.size(); ++i) {
            platform::GamepadControls controls;
            controls.set(platform::indexOf(control), heldDown[i] != 0);
            const auto events = repeat.update(controls, std::chrono::milliseconds(pollTimes[i]));
            std::vector<GamepadEvent> expected;
            if (kinds[i] >= 0)
                expected.push_back({ control, Kind(kinds[i]) });
            QVERIFY2(events == expected, qPrintable(QStringLiteral("poll at %1 ms").arg(pollTimes[i])));
        }
    }

    void theStickHasAMarginBetweenPressAndRelease_data()
    {
        using platform::StickAim;
        QTest::addColumn<int>("y");
        QTest::addColumn<StickAim>("previous");
        QTest::addColumn<StickAim>("aim");
        QTest::newRow("resting") << 2000 << StickAim::Level << StickAim::Level;
        QTest::newRow("a third down is not yet a press") << 11000 << StickAim::Level << StickAim::Level;
        QTest::newRow("half down presses") << 16384 << StickAim::Level << StickAim::Down;
        QTest::newRow("full up presses") << -32768 << StickAim::Level << StickAim::Up;
        QTest::newRow("easing off a little keeps it") << 14000 << StickAim::Down << StickAim::Down;
        QTest::newRow("a third lets go") << -11000 << StickAim::Up << StickAim::Level;
        QTest::newRow("flipped at once") << 32767 << StickAim::Up << StickAim::Down;
    }
    void theStickHasAMarginBetweenPressAndRelease()
    {
        QFETCH(int, y);
        QFETCH(platform::StickAim, previous);
        QFETCH(platform::StickAim, aim);
        QCOMPARE(platform::stickAim(static_cast<std::int16_t>(y), previous), aim);
    }

    // Each button is its key, through the same handler: Start is G, south F,
    // north S, east H.
    void eachButtonPlaysAsItsKey()
    {
        MW& mw = shownMW();
        GamepadKeys keys;
        VirtualController pad;
        QVERIFY(pad.attached());
        QTRY_COMPARE(keys.gamepad().attachedCount(), 1);
        KeyLog log(mw);
        const auto click = [&](SDL_GameControllerButton button, int key) {
            const int before = log.count(QEvent::KeyRelease, key);
            pad.setButton(button, true);
            QTRY_COMPARE(log.count(QEvent::KeyPress, key), before + 1);
            pad.setButton(button, false);
            QTRY_COMPARE(log.count(QEvent::KeyRelease, key), before + 1);
        };

        click(SDL_CONTROLLER_BUTTON_START, Qt::Key_G);
        QVERIFY(mw.TimerFrelon().isOn());
        QCOMPARE(TolunBug::NombreDeParties, 1);
        QCOMPARE(m_sounds->played().value(0), QStringLiteral("bee.mp3"));

        // (The shot itself may be over by now: it lasts six paints.)
        click(SDL_CONTROLLER_BUTTON_A, Qt::Key_F);
        QCOMPARE(TolunBug::NombreDeTirs, 1);
        QVERIFY(m_sounds->played().contains(QStringLiteral("machine_gun_1.mp3")));

        click(SDL_CONTROLLER_BUTTON_Y, Qt::Key_S);
        QCOMPARE(m_modals, QStringList { "WBilan" });

        click(SDL_CONTROLLER_BUTTON_B, Qt::Key_H);
        QVERIFY(!mw.TimerFrelon().isOn());
        QVERIFY(!mw.scene().Fire);

        // Start pauses as G does; a button held gives one press, never a repeat.
        click(SDL_CONTROLLER_BUTTON_START, Qt::Key_G);
        pad.setButton(SDL_CONTROLLER_BUTTON_START, true);
        QTRY_COMPARE(log.count(QEvent::KeyPress, Qt::Key_G), 3);
        // Past the repeat delay (500 ms) and several intervals: no repeat comes.
        QTest::qWait(800);
        pad.setButton(SDL_CONTROLLER_BUTTON_START, false);
        QTRY_COMPARE(log.count(QEvent::KeyRelease, Qt::Key_G), 3);
        QCOMPARE(log.count(QEvent::KeyPress, Qt::Key_G), 3);
        QVERIFY(!mw.TimerFrelon().isOn());
        QCOMPARE(TolunBug::NombreDeParties, 2);

        // The key handler took them as the keyboard's, letters and all.
        const QHash<int, QString> texts { { Qt::Key_G, "g" }, { Qt::Key_F, "f" }, { Qt::Key_S, "s" }, { Qt::Key_H, "h" } };
        for (const KeyLog::Key& key : log.keys)
            QCOMPARE(key.text, texts.value(key.key));
        // No other button does anything.
        const int seen = log.keys.size();
        for (auto other : { SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER })
            pad.setButton(other, true);
        // Six polls: none of them gives a key.
        QTest::qWait(100);
        QCOMPARE(log.keys.size(), seen);

        // Behind a modal window the game gets no press, as it gets no key.
        QDialog modal(&mw);
        modal.setModal(true);
        modal.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &modal);
        pad.setButton(SDL_CONTROLLER_BUTTON_START, true);
        // Six polls: none of them gives a press.
        QTest::qWait(100);
        QCOMPARE(log.count(QEvent::KeyPress, Qt::Key_G), 3);
        QVERIFY(!mw.TimerFrelon().isOn());
    }

    // The stick or the d-pad held turns the gun as a held arrow does, and the
    // arrow counts as held for every other key meanwhile.
    void aHeldStickTurnsTheGunAsAHeldArrow()
    {
        MW& mw = shownMW();
        GamepadKeys keys;
        VirtualController pad;
        QTRY_COMPARE(keys.gamepad().attachedCount(), 1);
        KeyLog log(mw);
        mw.scene().alpha = 0;

        pad.setStickY(32767);
        QTRY_VERIFY(held(Qt::Key_Down));
        QTRY_VERIFY(degrees(mw.scene().alpha) > 4.5);
        QCOMPARE(log.keys.first().autoRepeat, false);
        QVERIFY(log.keys.last().autoRepeat);
        QCOMPARE(mw.scene().Canon.rotation, mw.scene().alpha);

        // Start while the stick is held: the same event turns the gun and starts.
        pad.setButton(SDL_CONTROLLER_BUTTON_START, true);
        QTRY_VERIFY(mw.TimerFrelon().isOn());
        pad.setButton(SDL_CONTROLLER_BUTTON_START, false);

        pad.setStickY(0);
        QTRY_VERIFY(!held(Qt::Key_Down));
        const double stopped = mw.scene().alpha;
        // Past several repeat intervals: the gun turns no further.
        QTest::qWait(200);
        QCOMPARE(mw.scene().alpha, stopped);

        // The d-pad's up does the same the other way.
        pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
        QTRY_VERIFY(held(Qt::Key_Up));
        QTRY_VERIFY(mw.scene().alpha < stopped - 3 * kDegreToRadian);
        pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
        QTRY_VERIFY(!held(Qt::Key_Up));
        QCOMPARE(log.count(QEvent::KeyRelease, Qt::Key_Up), 1);
        QCOMPARE(log.count(QEvent::KeyRelease, Qt::Key_Down), 1);
    }

    // Controllers come and go while the game runs; with none attached
    // nothing polls.
    void controllersComeAndGoAndNothingPollsWithoutOne()
    {
        MW& mw = shownMW();
        auto early = std::make_unique<VirtualController>();
        GamepadKeys keys;
        platform::Gamepad& gamepad = keys.gamepad();
        QVERIFY(gamepad.available());
        // One plugged in before the game looked is found at once.
        QCOMPARE(gamepad.attachedCount(), 1);
        QVERIFY(gamepad.isPolling());
        early.reset();
        QTRY_COMPARE(gamepad.attachedCount(), 0);
        QTRY_VERIFY(!gamepad.isPolling());

        auto first = std::make_unique<VirtualController>();
        QTRY_COMPARE(gamepad.attachedCount(), 1);
        QVERIFY(gamepad.isPolling());
        VirtualController second;
        QTRY_COMPARE(gamepad.attachedCount(), 2);

        // Either one plays; one unplugged while held lets go.
        KeyLog log(mw);
        second.setButton(SDL_CONTROLLER_BUTTON_START, true);
        QTRY_VERIFY(mw.TimerFrelon().isOn());
        first->setStickY(-32768);
        QTRY_VERIFY(held(Qt::Key_Up));
        first.reset();
        QTRY_COMPARE(gamepad.attachedCount(), 1);
        QTRY_VERIFY(!held(Qt::Key_Up));
        QVERIFY(gamepad.isPolling());
        QCOMPARE(log.count(QEvent::KeyRelease, Qt::Key_G), 0);
        second.unplug();
        QTRY_COMPARE(gamepad.attachedCount(), 0);
        QTRY_COMPARE(log.count(QEvent::KeyRelease, Qt::Key_G), 1);
        QTRY_VERIFY(!gamepad.isPolling());
    }

    // A new node in the device folder (udev's work when a controller is
    // plugged in) asks SDL for a few seconds, then polling stops again.
    void aNewDeviceNodeIsLookedForAFewSecondsOnly()
    {
        const platform::ScopedWaits shortSettle({ .gamepadSettle = 300ms });
        QTemporaryDir devices;
        QVERIFY(devices.isValid());
        QList<GamepadEvent> events;
        platform::Gamepad gamepad([&](const GamepadEvent& e) { events.append(e); },
            QString::fromLatin1(platform::kSdlLibrary), devices.path());
        QVERIFY(gamepad.available());
        QVERIFY(!gamepad.isPolling());
        testsupport::writeFile(QDir(devices.path()).filePath(QStringLiteral("event7")), "");
        QTRY_VERIFY(gamepad.isPolling());
        QTRY_VERIFY_WITH_TIMEOUT(!gamepad.isPolling(), 5000);
        QVERIFY(events.isEmpty());
    }

    void withoutSdlThereIsNoGamepadAndOneLineSaysSo()
    {
        const QRegularExpression message(QStringLiteral("^cannot load SDL, no gamepad: .*libzumblo-no-such-sdl"));
        QTest::ignoreMessage(QtWarningMsg, message);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        MW& mw = shownMW();
        GamepadKeys keys(QStringLiteral("libzumblo-no-such-sdl.so.0"));
        QVERIFY(!keys.gamepad().available());
        QVERIFY(!keys.gamepad().isPolling());
        // The keyboard plays as before.
        QTest::keyClick(&mw, Qt::Key_G);
        QVERIFY(mw.TimerFrelon().isOn());
    }

    // The game starts the gamepad itself, once its event loop runs.
    void theGameStartsTheGamepadAfterStartUp()
    {
        QVERIFY(!GamepadKeys::existing());
        GamepadKeys::startLater();
        QVERIFY(!GamepadKeys::existing());
        QTRY_VERIFY(GamepadKeys::existing());
        QVERIFY(GamepadKeys::existing()->gamepad().available());
    }
};

ZUMBLO_TEST_MAIN(TestGamepad)
#include "test_gamepad.moc"
