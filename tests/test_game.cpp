// The playable game in its window: keys, shots at paint time, the explosion,
// the score summary, the help window and the game's texts.
#include "game/GameTexts.h"
#include "game/Media.h"
#include "game/MW.h"
#include "game/SceneReset.h"
#include "game/SkyBackdrop.h"
#include "game/TolunBug.h"
#include "game/WBilan.h"
#include "game/WHelp.h"
#include "localization/TolunBasic.h"
#include "platform/ApplicationPresence.h"
#include "platform/SdlSound.h"
#include "platform/ModalShow.h"
#include "platform/Random.h"
#include "platform/Waits.h"
#include "preferences/PrefsDlg.h"
#include "tests/support/RecordingSound.h"
#include "tests/support/SteppedFrameClock.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QBackingStore>
#include <QTextEdit>
#include <QtTest>

#include <cmath>
#include <mutex>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Records modal showings instead of waiting on them.
struct ModalRecorder {
    QStringList shown;
    QStringList scoreLines;
    ModalRecorder()
    {
        platform::setModalHandler([this](QDialog& dialog) {
            shown.append(dialog.metaObject()->className());
            if (auto* bilan = qobject_cast<WBilan*>(&dialog))
                scoreLines = { bilan->LabelNombreDeParties().text(), bilan->LabelNombreDeFrelonsAbattus().text(),
                    bilan->LabelNombreDeTirs().text(), bilan->LabelScore().text() };
            return 0;
        });
    }
    ~ModalRecorder() { platform::setModalHandler(nullptr); }
};

int countRed(const QImage& image, QRect area)
{
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return red;
}

} // namespace

class TestGame : public QObject {
    Q_OBJECT
private:
    MW* m_mw = nullptr;
    std::unique_ptr<testsupport::SoundRecorder> m_sounds;
    std::unique_ptr<ModalRecorder> m_modals;

    MW& mw() { return *m_mw; }
    void key(Qt::Key k) { QTest::keyClick(m_mw, k); }
    QImage paint() { return mw().Cnvs().grab().toImage(); }

    void activate()
    {
        m_mw->showNormal();
        m_mw->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_mw));
        QVERIFY(platform::ApplicationPresence::instance().isActive());
    }
    // Another program takes the focus, or the game window is minimised.
    void goAway(bool minimise)
    {
        if (minimise) {
            m_mw->showMinimized();
            QTRY_VERIFY(m_mw->isMinimized());
        } else {
            platform::ApplicationPresence::instance().setStandIn(false);
        }
    }
    void comeBack(bool minimise)
    {
        if (minimise)
            m_mw->showNormal();
        else
            platform::ApplicationPresence::instance().setStandIn(std::nullopt);
        activate();
    }

    // A stopped hornet at a known place, the gun level.
    void placeHornet(int x, int y)
    {
        Scene& s = mw().scene();
        s.FrelonX = x;
        s.FrelonY = y;
        s.Vx = 0;
        s.Vy = 0;
        s.alpha = 0;
        s.Canon.rotation = 0;
    }

    // The gun's angle after a scene reset in the current second.
    double angleTheResetPicks()
    {
        Scene scene = mw().scene();
        auto random = platform::Random::seededWithCurrentTime();
        game::resetScene(scene, mw().Cnvs().size(), Media::Frelon_64x86()->deviceIndependentSize().toSize(),
            TolunBug::MaxVx, random);
        return scene.alpha;
    }

private Q_SLOTS:
    void init()
    {
        testsupport::resetGlobals();
        TolunBasic::Langage = 0;
        m_sounds = std::make_unique<testsupport::SoundRecorder>();
        m_modals = std::make_unique<ModalRecorder>();
        m_mw = &MW::instance();
        m_mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_mw));
        m_sounds->clear();
    }
    void cleanup()
    {
        platform::ApplicationPresence::instance().setStandIn(std::nullopt);
        m_mw->showNormal();
        m_modals.reset();
        m_sounds.reset();
        testsupport::resetGlobals();
    }

    void gameControlKeys()
    {
        // F while stopped: nothing. H while stopped: no reset.
        const QPoint before(mw().scene().FrelonX, mw().scene().FrelonY);
        key(Qt::Key_F);
        key(Qt::Key_H);
        QCOMPARE(TolunBug::NombreDeTirs, 0);
        QVERIFY(!mw().scene().Fire);
        QCOMPARE(QPoint(mw().scene().FrelonX, mw().scene().FrelonY), before);
        // S before any shot: nothing.
        key(Qt::Key_S);
        QVERIFY(m_modals->shown.isEmpty());
        QVERIFY(m_sounds->played().isEmpty());

        // G, G, G: start, pause, resume; two games.
        key(Qt::Key_G);
        QVERIFY(mw().TimerFrelon().isOn());
        QVERIFY(mw().TimerBee().isOn());
        QCOMPARE(mw().PBGo().text(), QStringLiteral("Stop"));
        key(Qt::Key_G);
        QVERIFY(!mw().TimerFrelon().isOn());
        QVERIFY(!mw().TimerBee().isOn());
        QCOMPARE(mw().PBGo().text(), QStringLiteral("Go"));
        QTest::keyClick(m_mw, Qt::Key_G, Qt::ShiftModifier);
        QVERIFY(mw().TimerFrelon().isOn());
        QCOMPARE(TolunBug::NombreDeParties, 2);
        QCOMPARE(m_sounds->played(), (QStringList { "bee.mp3", "bee.mp3" }));

        // F while running: a shot, counted and heard; S then shows the score.
        key(Qt::Key_F);
        QVERIFY(mw().scene().Fire);
        QCOMPARE(TolunBug::NombreDeTirs, 1);
        QCOMPARE(m_sounds->played().last(), QStringLiteral("machine_gun_1.mp3"));
        key(Qt::Key_S);
        QCOMPARE(m_modals->shown, QStringList { "WBilan" });

        // H while running: abort, a new scene, stopped.
        key(Qt::Key_H);
        QVERIFY(!mw().TimerFrelon().isOn());
        QVERIFY(!mw().TimerBee().isOn());
        QVERIFY(!mw().scene().Fire);
        // S works while stopped too.
        key(Qt::Key_S);
        QCOMPARE(m_modals->shown.size(), 2);
    }

    // The player goes away: to another program (no window of ours active),
    // or by minimising the game. The flight and the bee wait, every sound
    // stops, "Paused" shows; back, the game goes on where it was, and no
    // counter has moved.
    void aRunningGameRestsWhileThePlayerIsAway_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("another program active") << false;
        QTest::newRow("minimised") << true;
    }
    void aRunningGameRestsWhileThePlayerIsAway()
    {
        QFETCH(bool, minimise);
        TolunBug::LangageBug();
        activate();
        key(Qt::Key_G);
        placeHornet(200, 60); // well clear of the shot's line
        mw().scene().Vx = 3;
        key(Qt::Key_F);
        QCOMPARE(m_sounds->sounding(), (QStringList { "bee.mp3", "machine_gun_1.mp3" }));
        const auto counters = [] { return QList<int> { TolunBug::NombreDeParties, TolunBug::NombreDeTirs, TolunBug::NombreDeFrelonsAbbatus }; };
        const QList<int> before = counters();

        goAway(minimise);
        QVERIFY(mw().IsResting());
        QVERIFY(mw().TimerFrelon().isHeld() && mw().TimerBee().isHeld());
        QVERIFY(m_sounds->sounding().isEmpty());
        QCOMPARE(mw().Cnvs().overlayText(), QStringLiteral("Paused"));
        const int x = mw().scene().FrelonX;
        const auto ticks = mw().TimerFrelon().ticksDelivered();
        // Nine frames of flight: a held timer delivers none of their ticks.
        QTest::qWait(150);
        QCOMPARE(mw().scene().FrelonX, x);
        QCOMPARE(mw().TimerFrelon().ticksDelivered(), ticks);
        QCOMPARE(counters(), before);
        // Still the same game: G would pause it, not count a new one.
        QVERIFY(mw().TimerFrelon().isOn());
        QCOMPARE(mw().PBGo().text(), QStringLiteral("Stop"));
        // "Paused" is drawn over the scene.
        const QImage resting = paint();
        mw().Cnvs().setOverlayText(QString());
        const QImage bare = paint();
        mw().ShowRest();
        QVERIFY(resting.copy(QRect(QPoint(0, 0), resting.size()).adjusted(150, 180, -150, -180)) != bare.copy(QRect(QPoint(0, 0), bare.size()).adjusted(150, 180, -150, -180)));

        comeBack(minimise);
        QVERIFY(!mw().IsResting());
        QVERIFY(!mw().TimerFrelon().isHeld() && !mw().TimerBee().isHeld());
        QVERIFY(mw().Cnvs().overlayText().isEmpty());
        QVERIFY(m_sounds->sounding().contains(QStringLiteral("bee.mp3")));
        QTRY_VERIFY(mw().scene().FrelonX > x);
        QCOMPARE(counters(), before);
    }

    // A stopped game, and one paused with G, stay as they are while away.
    void aStoppedOrPausedGameIsLeftAloneWhileAway_data()
    {
        QTest::addColumn<int>("gPresses");
        QTest::newRow("stopped") << 0;
        QTest::newRow("paused with G") << 2;
    }
    void aStoppedOrPausedGameIsLeftAloneWhileAway()
    {
        QFETCH(int, gPresses);
        TolunBug::LangageBug();
        activate();
        for (int i = 0; i < gPresses; ++i)
            key(Qt::Key_G);
        const int parties = TolunBug::NombreDeParties;
        goAway(false);
        QVERIFY(!mw().IsResting());
        // A G pause says so; a stopped game shows nothing.
        QCOMPARE(mw().Cnvs().overlayText(), gPresses ? QStringLiteral("Paused") : QString());
        comeBack(false);
        QVERIFY(!mw().TimerFrelon().isOn());
        QVERIFY(!mw().TimerBee().isOn());
        QVERIFY(m_sounds->sounding().isEmpty());
        QCOMPARE(TolunBug::NombreDeParties, parties);
    }

    // The game's own windows take the keys: a running game behind them rests
    // as it does while away, and goes on when the main window is active again.
    void aRunningGameRestsUnderItsOwnWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("help") << "help";
        QTest::newRow("score") << "score";
    }
    void aRunningGameRestsUnderItsOwnWindows()
    {
        QFETCH(QString, window);
        TolunBug::LangageBug();
        activate();
        key(Qt::Key_G);
        placeHornet(200, 60); // well clear of the shot's line
        key(Qt::Key_F);
        const auto counters = [] { return QList<int> { TolunBug::NombreDeParties, TolunBug::NombreDeTirs, TolunBug::NombreDeFrelonsAbbatus }; };
        const QList<int> before = counters();
        QWidget* over = window == QLatin1String("help") ? static_cast<QWidget*>(&WHelp::instance()) : &WBilan::instance();
        over->show();
        over->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(over));
        QTRY_VERIFY(mw().IsResting());
        QVERIFY(m_sounds->sounding().isEmpty());
        QCOMPARE(mw().Cnvs().overlayText(), QStringLiteral("Paused"));
        const auto ticks = mw().TimerFrelon().ticksDelivered();
        QTest::qWait(150);
        QCOMPARE(mw().TimerFrelon().ticksDelivered(), ticks);
        QCOMPARE(counters(), before);
        over->hide();
        activate();
        QTRY_VERIFY(!mw().IsResting());
        QVERIFY(mw().Cnvs().overlayText().isEmpty());
        QVERIFY(m_sounds->sounding().contains(QStringLiteral("bee.mp3")));
        QTRY_VERIFY(mw().TimerFrelon().ticksDelivered() > ticks);
        QCOMPARE(counters(), before);
    }

    // A game paused with G shows "Paused" until the next G; a new scene clears it.
    void aGPauseShowsPaused()
    {
        TolunBug::LangageBug();
        activate();
        key(Qt::Key_G);
        QVERIFY(mw().Cnvs().overlayText().isEmpty());
        key(Qt::Key_G);
        QCOMPARE(mw().Cnvs().overlayText(), QStringLiteral("Paused"));
        TolunBasic::Langage = 2;
        TolunBug::LangageBug();
        QCOMPARE(mw().Cnvs().overlayText(), QStringLiteral("Pausiert"));
        key(Qt::Key_G);
        QVERIFY(mw().Cnvs().overlayText().isEmpty());
        key(Qt::Key_H);
        QVERIFY(mw().Cnvs().overlayText().isEmpty());
    }

    // While resting, "Paused" follows the language like the other texts.
    void thePausedTextSwitchesWithTheLanguage()
    {
        TolunBasic::Langage = 0;
        TolunBug::LangageBug();
        activate();
        key(Qt::Key_G);
        goAway(false);
        const QStringList texts { "Paused", "En pause", "Pausiert" };
        for (int langage : { 1, 2, 0 }) {
            TolunBasic::Langage = langage;
            TolunBug::LangageBug();
            QCOMPARE(mw().Cnvs().overlayText(), texts.at(langage));
        }
        comeBack(false);
    }

    // The bee stops at once with the game; the hit's explosion plays on.
    void theBeeStopsWithTheGame_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("G pauses") << "G";
        QTest::newRow("H aborts") << "H";
        QTest::newRow("the scene reset after a hit") << "hit";
        QTest::newRow("a scene reset") << "reset";
    }
    void theBeeStopsWithTheGame()
    {
        QFETCH(QString, how);
        key(Qt::Key_G);
        QCOMPARE(m_sounds->sounding(), QStringList { "bee.mp3" });
        if (how == QLatin1String("G")) {
            key(Qt::Key_G);
        } else if (how == QLatin1String("H")) {
            key(Qt::Key_H);
        } else if (how == QLatin1String("reset")) {
            mw().ResetExplosion();
        } else {
            placeHornet(300, 230);
            key(Qt::Key_F);
            paint(); // the hit
            QCOMPARE(TolunBug::NombreDeFrelonsAbbatus, 1);
            paint(); // the scene reset
            QVERIFY(mw().scene().NoExplosion);
            QVERIFY(m_sounds->sounding().contains(QStringLiteral("explosion.mp3")));
            QVERIFY(!m_sounds->stopped().contains(QStringLiteral("explosion.mp3")));
        }
        QVERIFY(!mw().TimerBee().isOn());
        QVERIFY(!m_sounds->sounding().contains(QStringLiteral("bee.mp3")));
        QVERIFY(m_sounds->stopped().contains(QStringLiteral("bee.mp3")));
    }

    // The real mixer (SDL's silent driver) and its output as it leaves: the
    // bee, the gun and the explosion each at their peak add up to -1 dBFS or
    // less, and a game with five quick shots and a hit never reaches full
    // scale.
    void theMixNeverReachesFullScale()
    {
        auto sdl = std::make_unique<platform::SdlSoundBackend>();
        platform::SdlSoundBackend& backend = *sdl;
        auto recorder = platform::setSoundBackend(std::move(sdl));
        Media::clear();
        std::mutex mutex;
        std::vector<std::int16_t> mix;
        const auto restore = qScopeGuard([&] {
            backend.setMixTap({});
            Media::clear();
            platform::setSoundBackend(std::move(recorder));
        });
        const auto record = [&] {
            {
                std::lock_guard lock(mutex);
                mix.clear();
            }
            // Not under our lock: the audio thread takes the tap's lock, then ours.
            backend.setMixTap([&](const std::int16_t* samples, std::size_t count) {
                std::lock_guard lock(mutex);
                mix.insert(mix.end(), samples, samples + count);
            });
        };
        const auto peak = [&] {
            std::lock_guard lock(mutex);
            int top = 0;
            for (std::int16_t sample : mix)
                top = std::max(top, std::abs(int(sample)));
            return top;
        };

        // Each alone, played to its end.
        int sum = 0;
        for (auto* sound : { Media::bee(), Media::machine_gun_1(), Media::explosion1() }) {
            record();
            Media::require(sound, "sound").play();
            QCOMPARE(backend.playingChannels(), 1);
            // The mix that ends a channel reaches the tap under the device's
            // lock, which playingChannels() takes: seen ended, it is all there.
            QTRY_VERIFY_WITH_TIMEOUT(backend.playingChannels() == 0, 5000);
            QVERIFY(peak() > 1000); // heard
            sum += peak();
        }
        const int minusOneDb = int(32768 * std::pow(10.0, -1.0 / 20));
        QVERIFY2(sum <= minusOneDb, qPrintable(QStringLiteral("%1 > %2").arg(sum).arg(minusOneDb)));

        // Five shots 100 ms apart over the bee, then a hit: 100 ms of the mix,
        // whatever the main thread's pace.
        constexpr std::size_t shotSpacing = 44100 / 10 * 2; // stereo samples
        const auto mixed = [&] {
            std::lock_guard lock(mutex);
            return mix.size();
        };
        record();
        activate();
        key(Qt::Key_G);
        placeHornet(400, 60);
        for (int i = 0; i < 5; ++i) {
            key(Qt::Key_F);
            const std::size_t shotAt = mixed();
            QVERIFY(QTest::qWaitFor([&] { return mixed() >= shotAt + shotSpacing; }));
        }
        QCOMPARE(backend.playingChannels(), 2); // one bee, one gun
        placeHornet(300, 230);
        key(Qt::Key_F);
        QTRY_COMPARE(TolunBug::NombreDeFrelonsAbbatus, 1);
        QTRY_VERIFY_WITH_TIMEOUT(backend.playingChannels() == 0, 5000);
        {
            std::lock_guard lock(mutex);
            QVERIFY(mix.size() > 44100);
            const auto fullScale = std::count_if(mix.begin(), mix.end(), [](std::int16_t s) { return s >= 32767 || s <= -32767; });
            QCOMPARE(fullScale, 0);
        }
    }

    void theKeyHandlerNeverHandlesAKey()
    {
        for (const char* text : { "g", "G", "f", "s", "h", "x", "" })
            QVERIFY(!mw().Event_KeyDown(text));
    }

    // Keys by their text first, then by their place as on a US layout (X11's
    // and Wayland's scan codes: evdev's plus 8).
    void theKeysWorkOnAnyLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<bool>("starts");
        QTest::newRow("Russian: п at G's place") << QStringLiteral("п") << 42 << true;
        QTest::newRow("Greek: γ at G's place") << QStringLiteral("γ") << 42 << true;
        QTest::newRow("US: g") << QStringLiteral("g") << 42 << true;
        QTest::newRow("no scan code (another platform): g") << QStringLiteral("g") << 0 << true;
        QTest::newRow("AZERTY: a at Q's place") << QStringLiteral("a") << 24 << false;
        QTest::newRow("Russian: ф at A's place") << QStringLiteral("ф") << 38 << false;
        QTest::newRow("the text wins: g at F's place") << QStringLiteral("g") << 41 << true;
        QTest::newRow("no scan code: п") << QStringLiteral("п") << 0 << false;
    }
    void theKeysWorkOnAnyLayout()
    {
        QFETCH(QString, text);
        QFETCH(int, scanCode);
        QFETCH(bool, starts);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, quint32(scanCode), 0, 0, text);
        QCoreApplication::sendEvent(m_mw, &press);
        QCOMPARE(mw().TimerFrelon().isOn(), starts);
        QCOMPARE(TolunBug::NombreDeParties, starts ? 1 : 0);
        if (!starts)
            return;
        // F's place fires, H's place aborts.
        QKeyEvent fire(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 41, 0, 0, QStringLiteral("а"));
        QCoreApplication::sendEvent(m_mw, &fire);
        QCOMPARE(TolunBug::NombreDeTirs, 1);
        QKeyEvent abort(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 43, 0, 0, QStringLiteral("р"));
        QCoreApplication::sendEvent(m_mw, &abort);
        QVERIFY(!mw().TimerFrelon().isOn());
    }

    void arrowsTurnTheGunAtEveryKeyEvent()
    {
        mw().scene().alpha = 0;
        QTest::keyPress(m_mw, Qt::Key_Down);
        QVERIFY(std::abs(mw().scene().alpha - 1 * kDegreToRadian) < 1e-12);
        // Held down while G is pressed: the same event turns the gun and starts the game.
        key(Qt::Key_G);
        QVERIFY(std::abs(mw().scene().alpha - 2 * kDegreToRadian) < 1e-12);
        QVERIFY(mw().TimerFrelon().isOn());
        QTest::keyRelease(m_mw, Qt::Key_Down);
        key(Qt::Key_G);

        // Both held at +90 degrees: down clamps, up takes one away.
        mw().scene().alpha = 90 * kDegreToRadian;
        QTest::keyPress(m_mw, Qt::Key_Down);
        QTest::keyPress(m_mw, Qt::Key_Up);
        QVERIFY(std::abs(mw().scene().alpha - 89 * kDegreToRadian) < 1e-12);
        QCOMPARE(mw().scene().Canon.rotation, mw().scene().alpha);
        QTest::keyRelease(m_mw, Qt::Key_Up);
        QTest::keyRelease(m_mw, Qt::Key_Down);

        // Left and right do nothing.
        const double alpha = mw().scene().alpha;
        key(Qt::Key_Left);
        key(Qt::Key_Right);
        QCOMPARE(mw().scene().alpha, alpha);
    }

    void aShotIsDrawnRedFromTheMuzzleForSixPaints()
    {
        placeHornet(400, 60); // far from the level line at y 218
        key(Qt::Key_G);
        key(Qt::Key_G); // stopped: only our paints count
        mw().scene().Fire = true;
        const QImage shot = paint();
        // Red along the line from the muzzle (64, 218) to the right edge, none above.
        QVERIFY(countRed(shot, QRect(70, 215, 500, 7)) > 900);
        QCOMPARE(countRed(shot, QRect(70, 100, 500, 100)), 0);
        QCOMPARE(mw().scene().NbrHit, 1);
        for (int i = 0; i < 5; ++i)
            paint();
        QVERIFY(!mw().scene().Fire);
        QCOMPARE(mw().scene().NbrHit, 0);
        QCOMPARE(countRed(paint(), QRect(70, 216, 500, 5)), 0);
    }

    void aHitExplodesCountsOnceAndTheNextPaintShowsOnlyTheSky()
    {
        key(Qt::Key_G);
        placeHornet(300, 230); // 12 below the level line
        key(Qt::Key_F);
        key(Qt::Key_G); // paused during the shot: Fire stays, the next paint still tests
        QVERIFY(mw().scene().Fire);
        m_sounds->clear();

        const QImage hit = paint();
        QCOMPARE(TolunBug::NombreDeFrelonsAbbatus, 1);
        QVERIFY(!mw().scene().NoExplosion);
        QCOMPARE(m_sounds->played(), QStringList { "explosion.mp3" });
        // The line stops at the foot (300, 218); the explosion covers the hornet.
        const QColor centre = hit.pixelColor(300, 218);
        QVERIFY(centre.red() > 200 && centre.green() > 120);
        QCOMPARE(mw().scene().NbrHit, 1);

        // The next paint draws nothing, resets the scene and never counts again.
        const QImage after = paint();
        QCOMPARE(TolunBug::NombreDeFrelonsAbbatus, 1);
        QVERIFY(mw().scene().NoExplosion);
        QVERIFY(!mw().scene().Fire);
        QVERIFY(!mw().TimerFrelon().isOn());
        QCOMPARE(after, mw().Cnvs().backdrop().toImage().convertToFormat(after.format()));
        // A shot ended by a hit leaves its count for the next one.
        QCOMPARE(mw().scene().NbrHit, 1);
    }

    void theSceneResetAfterAHitShowsTheNewHornetAndTheGunAtOnce_data()
    {
        QTest::addColumn<double>("turn");
        QTest::newRow("the reset turns the gun") << 10.0;
        // The paint after the hit leaves no gun, whatever its angle.
        QTest::newRow("the reset leaves the gun at its angle") << 0.0;
    }
    void theSceneResetAfterAHitShowsTheNewHornetAndTheGunAtOnce()
    {
        QFETCH(double, turn);
        testsupport::SteppedFrameClock clock;
        // The reset draws its angle from the current second: when the second
        // turns over between the guess and the reset, the hit is shot again.
        for (int attempt = 1;; ++attempt) {
            QVERIFY(attempt <= 3);
            const double resetAngle = angleTheResetPicks();
            key(Qt::Key_G);
            placeHornet(300, 230);
            // Shown at an angle of its own; the shot (alpha) stays level and hits.
            mw().scene().Canon.rotation = resetAngle + turn * mw().scene().DegreToRadian;
            key(Qt::Key_F);
            key(Qt::Key_G); // paused: no tick asks for anything from here on
            clock.nextFrame();
            mw().Cnvs().repaint(); // the hit
            QCOMPARE(TolunBug::NombreDeFrelonsAbbatus, attempt);
            // As in a game, the next paint comes in a frame of its own.
            clock.nextFrame();
            mw().Cnvs().repaint(); // draws nothing and resets the scene
            QVERIFY(mw().scene().NoExplosion);
            if (mw().scene().alpha == resetAngle)
                break;
        }

        // What reaches the screen is the window's backing store: with no key
        // or tick it must come to show the whole new scene by itself.
        auto* store = dynamic_cast<QImage*>(m_mw->backingStore()->paintDevice());
        QVERIFY(store);
        const QRect canvasInWindow(mw().Cnvs().mapTo(m_mw, QPoint(0, 0)), mw().Cnvs().size());
        const auto onScreen = [&] { return store->copy(canvasInWindow).convertToFormat(QImage::Format_RGB32); };
        const QImage whole = paint().convertToFormat(QImage::Format_RGB32);
        QVERIFY(whole != mw().Cnvs().backdrop().toImage().convertToFormat(QImage::Format_RGB32));
        QTRY_VERIFY_WITH_TIMEOUT(onScreen() == whole, 1000);
    }

    void theSkyIsStretchedToTheCanvasSizeAndFineness()
    {
        // Skies that differ in every pixel: a stretch from the wrong one, or
        // of the wrong size or fineness, shows.
        const auto gradient = [](int shift) {
            QImage sky(64, 40, QImage::Format_RGB32);
            for (int y = 0; y < sky.height(); ++y)
                for (int x = 0; x < sky.width(); ++x)
                    sky.setPixel(x, y, qRgb((x * 4 + shift) % 256, y * 6, (x + y) * 2));
            return sky;
        };
        const QImage sky = gradient(0);
        const QImage otherSky = gradient(100);
        const QSize size(150, 90);
        const QImage atOnce = skyBackdrop(sky, size, 1.0);
        QCOMPARE(atOnce.size(), size);
        QVERIFY(atOnce != skyBackdrop(otherSky, size, 1.0));
        const QImage fine = skyBackdrop(sky, size, 2.0);
        QCOMPARE(fine.devicePixelRatio(), 2.0);
        QCOMPARE(fine.size(), size * 2);
    }

    void aPausedShotCanStillHitAtAnArrowKeysRepaint()
    {
        key(Qt::Key_G);
        placeHornet(300, 200); // 18 above the level line
        mw().scene().alpha = 3 * kDegreToRadian; // aimed away: misses
        mw().scene().Canon.rotation = mw().scene().alpha;
        key(Qt::Key_F);
        key(Qt::Key_G);
        paint();
        QCOMPARE(TolunBug::NombreDeFrelonsAbbatus, 0);
        // Turning up brings the line onto the hornet: the arrow's repaint hits.
        for (int i = 0; i < 3; ++i) {
            QTest::keyPress(m_mw, Qt::Key_Up);
            QTest::keyRelease(m_mw, Qt::Key_Up);
        }
        QTRY_COMPARE(TolunBug::NombreDeFrelonsAbbatus, 1);
    }

    void aShotFiredBetweenATickAndItsPaintShowsWhole_data()
    {
        QTest::addColumn<QPoint>("hornet");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<QRect>("farFromTheHornet");
        // The level line runs at y 218 from the muzzle (64, 218) to the right edge.
        QTest::newRow("miss: the line on its first frame") << QPoint(400, 60) << false << QRect(120, 216, 440, 5);
        // The explosion, centred on the foot (300, 218), reaches well beyond
        // the hornet's 64 x 86 box.
        QTest::newRow("hit: the explosion not cut to the hornet") << QPoint(300, 230) << true << QRect(200, 150, 60, 50);
    }
    void aShotFiredBetweenATickAndItsPaintShowsWhole()
    {
        QFETCH(QPoint, hornet);
        QFETCH(bool, hit);
        QFETCH(QRect, farFromTheHornet);
        testsupport::SteppedFrameClock clock;
        const auto ticks = mw().TimerFrelon().ticksDelivered();
        key(Qt::Key_G);
        placeHornet(hornet.x(), hornet.y());
        // The flight under way: its first tick has come.
        QVERIFY(QTest::qWaitFor([&] { return mw().TimerFrelon().ticksDelivered() > ticks; }));
        // A tick in a frame of its own is painted at once; F comes right
        // after that paint, in the same frame. Nothing else runs in between.
        clock.nextFrame();
        const auto paints = mw().Cnvs().paintCount();
        mw().TimerFrelon_Action();
        QCOMPARE(mw().Cnvs().paintCount(), paints + 1);
        key(Qt::Key_F);
        QCoreApplication::sendPostedEvents(m_mw, QEvent::UpdateRequest);
        QCOMPARE(mw().Cnvs().paintCount(), paints + 2);
        QCOMPARE(TolunBug::NombreDeFrelonsAbbatus, hit ? 1 : 0);

        // What reaches the screen is the window's backing store; grab() would
        // repaint the whole canvas and hide the fault.
        auto* store = dynamic_cast<QImage*>(m_mw->backingStore()->paintDevice());
        QVERIFY(store);
        const QImage onScreen = store->copy(QRect(mw().Cnvs().mapTo(m_mw, QPoint(0, 0)), mw().Cnvs().size()));
        if (!hit) {
            QVERIFY2(countRed(onScreen, farFromTheHornet) > 700, qPrintable(QString::number(countRed(onScreen, farFromTheHornet))));
        } else {
            const QImage sky = mw().Cnvs().backdrop().toImage();
            int explosion = 0;
            for (int y = farFromTheHornet.top(); y <= farFromTheHornet.bottom(); ++y)
                for (int x = farFromTheHornet.left(); x <= farFromTheHornet.right(); ++x)
                    explosion += onScreen.pixelColor(x, y) != sky.pixelColor(x, y);
            QVERIFY2(explosion > farFromTheHornet.width() * farFromTheHornet.height() / 2, qPrintable(QString::number(explosion)));
        }
    }

    void scoreSummary()
    {
        struct Case {
            int parties, tirs, abattus, score;
        };
        for (const Case c : { Case { 1, 1, 1, 100 }, Case { 2, 4, 2, 50 }, Case { 1, 3, 0, 0 } })
            QCOMPARE(TolunBug::score(c.parties, c.abattus, c.tirs), c.score);

        TolunBug::NombreDeParties = 2;
        TolunBug::NombreDeTirs = 4;
        TolunBug::NombreDeFrelonsAbbatus = 2;
        TolunBasic::Langage = 2;
        TolunBug::LangageBug();
        TolunBug::ShowResult();
        QCOMPARE(m_modals->scoreLines,
            (QStringList { "Anzahl der Spiele: 2", "Nombre de frelons abattus: 2", "Anzahl der Schüsse: 4", "Ihr Ergebnis:: 50" }));

        // No shot: no score, rather than the last one shown.
        TolunBug::NombreDeTirs = 0;
        TolunBug::ShowResult();
        QCOMPARE(m_modals->scoreLines.last(), QStringLiteral("Ihr Ergebnis:: 0"));
    }

    // A game started and quit without a shot: the first summary shows a
    // score of 0 in the language in force, not the layout's sample line.
    void scoreWithNoShotIsZero_data()
    {
        testsupport::addLanguageRows();
    }
    void scoreWithNoShotIsZero()
    {
        QFETCH(int, langage);
        const QStringList expected { "Your score: 0", "Votre score: 0", "Ihr Ergebnis:: 0" };
        TolunBasic::Langage = langage;
        TolunBug::LangageBug();
        TolunBug::NombreDeParties = 1;
        TolunBug::NombreDeTirs = 0;
        TolunBug::ShowResult();
        QCOMPARE(m_modals->scoreLines.last(), expected.at(langage));
    }

    void scoreWindowActivation()
    {
        WBilan& bilan = WBilan::instance();
        TolunBasic::StrOk = QStringLiteral("Ok");
        TolunBasic::PBHeight = 20;
        bilan.IsOk = true;
        bilan.Event_Activate();
        QCOMPARE(bilan.PBOk().text(), QStringLiteral("Ok"));
        QCOMPARE(bilan.PBOk().geometry(), QRect(101, 142, 120, 20));
        QVERIFY(!bilan.IsOk);
        bilan.show();
        bilan.PBOk().click();
        QVERIFY(bilan.IsOk);
        QVERIFY(bilan.isHidden());
    }

    void helpTexts_data()
    {
        QTest::addColumn<int>("langage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("line9");
        QTest::newRow("English") << 0 << "Help" << "- To start the game, tap the \"G\" key."
                                 << "   In the preferences you can change the speed of the Hornet";
        QTest::newRow("French") << 1 << "Aide" << "- Pour démarrer le jeu, tapez sur la touche \"G\"."
                                << "   Dans les préférences vous pouvez changer la vitesse du frelon.";
        QTest::newRow("German") << 2 << "Hilfe" << "- Um das Spiel zu starten, tippen Sie auf das \"G\"-Taste."
                                << "   In den Einstellungen können Sie die Geschwindigkeit der Hornet ändern.";
    }
    void helpTexts()
    {
        QFETCH(int, langage);
        QFETCH(QString, title);
        QFETCH(QString, line2);
        QFETCH(QString, line9);
        TolunBasic::Langage = langage;
        TolunBug::LangageBug();
        const QStringList lines = TolunBug::StrHelp.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 9);
        QVERIFY(!TolunBug::StrHelp.endsWith(QLatin1Char('\n')));
        QVERIFY(!TolunBug::StrHelp.contains(QLatin1Char('\r')));
        QCOMPARE(lines.at(1), line2);
        QCOMPARE(lines.at(8), line9);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("   Zumblo ")));
        for (int i = 1; i < 8; ++i)
            QVERIFY(lines.at(i).startsWith(QStringLiteral("- ")));
        // Keys G, F, G, H, S in quotes, on lines 2, 3, 5, 7, 8.
        const QString keys = QStringLiteral("GFGHS");
        const int keyLines[] = { 1, 2, 4, 6, 7 };
        for (int i = 0; i < 5; ++i)
            QVERIFY(lines.at(keyLines[i]).contains(QLatin1Char('"') + keys.at(i) + QLatin1Char('"')));
        QCOMPARE(WHelp::instance().windowTitle(), title);
        QCOMPARE(WHelp::instance().TAHelp().toPlainText(), TolunBug::StrHelp);
        QCOMPARE(WBilan::instance().windowTitle(), QStringLiteral("Score"));
        QCOMPARE(TolunBug::StrNbrAbattus, QStringLiteral("Nombre de frelons abattus: "));
    }

    void theWholeTextTable_data()
    {
        QTest::addColumn<int>("langage");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        // The help's nine lines in each language; a line that names a key is
        // split around it, and the key goes between in double quotes.
        struct Around {
            const char* before;
            const char* after;
        };
        struct HelpLines {
            const char* aim;
            Around start;
            Around fire;
            const char* hit;
            Around again;
            const char* arrows;
            Around abort;
            Around score;
            const char* speed;
        };
        static constexpr HelpLines helpLines[] = {
            { "   Zumblo is a game whose aim is to eliminate a hornet walking on the screen.",
                { "- To start the game, tap the ", " key." },
                { "- To fire the gun to the right of the screen, tap the ", " key." },
                "- When the shot reaches the target, the Hornet is destroyed.",
                { "- We start the game by pressing the ", " key." },
                "- The keys <arrow up> and <arrow down> allow you to change the orientation of the gun.",
                { "- Press the ", " key to abort a game." }, { "- Press the ", " key to see your score." },
                "   In the preferences you can change the speed of the Hornet" },
            { "   Zumblo est un petit jeu dont le but est d'éliminer un frelon qui se promène sur l'écran.",
                { "- Pour démarrer le jeu, tapez sur la touche ", "." },
                { "- Pour tirer avec le canon à droite de l'écran, tapez sur la touche ", "." },
                "- Lorsque le canon atteind la cible, le frelon est détruit.",
                { "- On recommence le jeu en tapant sur la touche ", "." },
                "- Les touches <flèche vers le haut> et <flèche vers le bas> permettent de changer l'orientation du canon.",
                { "- Pressez la touche ", " pour arrêter une partie." },
                { "- Pressez la touche ", " pour voir votre score." },
                "   Dans les préférences vous pouvez changer la vitesse du frelon." },
            { "   Zumblo ist ein Spiel, dessen Ziel ist es, eine Hornisse zu Fuß auf dem Bildschirm zu beseitigen.",
                { "- Um das Spiel zu starten, tippen Sie auf das ", "-Taste." },
                { "- Um die Waffe auf der rechten Seite des Bildschirms zu schießen, tippen Sie auf die Taste ", "." },
                "- Wenn der Schuss das Ziel erreicht, wird die Hornet zerstört.",
                { "- Wir beginnen das Spiel durch Drücken der ", "-Taste." },
                "- Die Tasten <Pfeil up> und <Pfeil down> können Sie die Ausrichtung der Waffe zu ändern.",
                { "- Drücken Sie die ", " Taste zum Abbrechen eines Spiels." },
                { "- Drücken Sie die ", " drücken, um Ihre Score zu sehen." },
                "   In den Einstellungen können Sie die Geschwindigkeit der Hornet ändern." },
        };
        const auto helpText = [](const HelpLines& h) {
            const auto keyed = [](Around around, char key) {
                return QString::fromUtf8(around.before) + QLatin1Char('"') + QLatin1Char(key) + QLatin1Char('"')
                    + QString::fromUtf8(around.after);
            };
            return QStringList { QString::fromUtf8(h.aim), keyed(h.start, 'G'), keyed(h.fire, 'F'), QString::fromUtf8(h.hit),
                keyed(h.again, 'G'), QString::fromUtf8(h.arrows), keyed(h.abort, 'H'), keyed(h.score, 'S'),
                QString::fromUtf8(h.speed) }
                .join(QLatin1Char('\n'));
        };
        const struct {
            const char* target;
            const char* texts[3];
        } table[] = {
            { "LabelSpeed", { "Speed Hornet", "Vitesse du frelon", "Geschwindigkeit Hornet" } },
            { "WHelp title", { "Help", "Aide", "Hilfe" } },
            { "PBHide", { "Close", "Fermer", "Schliessen" } },
            { "StrNbrParties", { "Number of Games: ", "Nombre de Jeux: ", "Anzahl der Spiele: " } },
            { "StrNbrAbattus", { "Nombre de frelons abattus: ", "Nombre de frelons abattus: ", "Nombre de frelons abattus: " } },
            { "WBilan title", { "Score", "Score", "Score" } },
            { "StrNbrTirs", { "Number of shots: ", "Nombre de tirs: ", "Anzahl der Schüsse: " } },
            { "StrScore", { "Your score: ", "Votre score: ", "Ihr Ergebnis:: " } },
            { "StrPaused", { "Paused", "En pause", "Pausiert" } },
        };
        const char* languages[] = { "English", "French", "German" };
        for (int langage = 0; langage < 3; ++langage) {
            for (const auto& row : table)
                QTest::addRow("%s %s", languages[langage], row.target)
                    << langage << QString::fromLatin1(row.target) << QString::fromUtf8(row.texts[langage]);
            const QString help = helpText(helpLines[langage]);
            QTest::addRow("%s StrHelp", languages[langage]) << langage << QStringLiteral("StrHelp") << help;
            QTest::addRow("%s TAHelp", languages[langage]) << langage << QStringLiteral("TAHelp") << help;
        }
    }
    void theWholeTextTable()
    {
        QFETCH(int, langage);
        QFETCH(QString, target);
        QFETCH(QString, text);
        // Start from another language, so that every text is really set.
        TolunBasic::Langage = (langage + 1) % 3;
        TolunBug::LangageBug();
        TolunBasic::Langage = langage;
        TolunBug::LangageBug();
        const QHash<QString, QString> shown {
            { "LabelSpeed", PrefsDlg::instance().LabelSpeed().text() },
            { "WHelp title", WHelp::instance().windowTitle() },
            { "PBHide", WHelp::instance().PBHide().text() },
            { "StrHelp", TolunBug::StrHelp },
            { "TAHelp", WHelp::instance().TAHelp().toPlainText() },
            { "StrNbrParties", TolunBug::StrNbrParties },
            { "StrNbrAbattus", TolunBug::StrNbrAbattus },
            { "WBilan title", WBilan::instance().windowTitle() },
            { "StrNbrTirs", TolunBug::StrNbrTirs },
            { "StrScore", TolunBug::StrScore },
            { "StrPaused", TolunBug::StrPaused },
        };
        QVERIFY(shown.contains(target));
        QCOMPARE(shown.value(target), text);
    }

    void aCodeOutsideTheThreeLanguagesChangesNoText()
    {
        TolunBasic::Langage = 1;
        TolunBug::LangageBug();
        TolunBasic::Langage = 3;
        TolunBug::LangageBug();
        QCOMPARE(WHelp::instance().windowTitle(), QStringLiteral("Aide"));
        QCOMPARE(WHelp::instance().PBHide().text(), QStringLiteral("Fermer"));
        QCOMPARE(TolunBug::StrScore, QStringLiteral("Votre score: "));
        QVERIFY(TolunBug::StrHelp.startsWith(QStringLiteral("   Zumblo est")));
        QVERIFY(!game::gameTextsFor(-1) && !game::gameTextsFor(3));
    }

    void switchingLanguageRelabelsAnOpenHelpWindow()
    {
        TolunBasic::Langage = 0;
        TolunBug::LangageBug();
        WHelp& help = WHelp::instance();
        help.show();
        TolunBasic::Langage = 2;
        TolunBug::LangageBug();
        QCOMPARE(help.windowTitle(), QStringLiteral("Hilfe"));
        QCOMPARE(help.PBHide().text(), QStringLiteral("Schliessen"));
        QVERIFY(help.TAHelp().toPlainText().startsWith(QStringLiteral("   Zumblo ist")));
        help.PBHide().click();
        QVERIFY(help.isHidden());
    }

    void theHelpOpensByItselfAfterItsDelay()
    {
        // The window takes its delay when it is made.
        const platform::ScopedWaits shortHelp({ .helpDelay = 200ms });
        testsupport::resetGlobals();
        MW& window = MW::instance();
        m_mw = &window; // the one init() made is gone
        QCOMPARE(window.TimerHelp().period(), 200ms);
        // Off until the end of start-up switches it on.
        QVERIFY(!window.TimerHelp().isOn());
        window.TimerHelp().setOn(true);
        QVERIFY(!WHelp::exists() || WHelp::instance().isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(WHelp::exists() && WHelp::instance().isVisible(), 2000);
        QVERIFY(!window.TimerHelp().isOn());
    }
};

ZUMBLO_TEST_MAIN(TestGame)
#include "test_game.moc"
