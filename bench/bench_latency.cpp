// Key to screen: from a key event's arrival in the application to the end of
// the paint (flushed to the window system) that first shows what the key
// did: F's shot line during a game, and the gun turned by an arrow key. Real
// key events (xdotool, through the X server) at random moments within the
// frame, 200 of each; prints the medians and the 99th percentiles against
// the frame, the goal. Run it on a display with a window manager:
// bash tools/bench.sh build/bench/bench_latency
#include "bench/GameWindow.h"
#include "game/MW.h"
#include "platform/Application.h"
#include "platform/FrameClock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kPresses = 200;
constexpr int kTimeoutMs = 2000;
constexpr double kFrameMs = std::chrono::duration<double, std::milli>(platform::FrameClock::kFrame).count();

// The application object, timing one key at a time: when the key's press
// arrives, and when the main window's paint that shows its effect (as the
// check given says when the canvas's paint starts) has been flushed.
class LatencyApp : public platform::Application {
public:
    using platform::Application::Application;

    void expect(int key, std::function<bool()> shown)
    {
        m_key = key;
        m_shown = std::move(shown);
        m_arrived.reset();
        m_showing = false;
        m_latencyMs.reset();
    }
    std::optional<double> latencyMs() const { return m_latencyMs; }
    void canvasPainting()
    {
        if (m_arrived && !m_latencyMs && m_shown && m_shown())
            m_showing = true;
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress && !m_arrived) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == m_key && !key->isAutoRepeat()) {
                m_clock.start();
                m_arrived = true;
            }
        }
        const bool result = platform::Application::notify(receiver, event);
        if (type == QEvent::UpdateRequest && m_showing && !m_latencyMs && receiver == (MW::exists() ? &MW::instance() : nullptr))
            m_latencyMs = m_clock.nsecsElapsed() / 1e6;
        return result;
    }

private:
    int m_key = 0;
    std::function<bool()> m_shown;
    std::optional<bool> m_arrived;
    bool m_showing = false;
    std::optional<double> m_latencyMs;
    QElapsedTimer m_clock;
};

// Presses the key through the X server, at a random moment within the frame.
std::optional<double> pressAndTime(LatencyApp& app, const char* keyName, int key, std::function<bool()> shown)
{
    bench::runEventLoopFor(20 + QRandomGenerator::global()->bounded(40));
    app.expect(key, std::move(shown));
    QProcess::startDetached(QStringLiteral("xdotool"), { QStringLiteral("key"), QString::fromLatin1(keyName) });
    QElapsedTimer waited;
    waited.start();
    while (!app.latencyMs() && waited.elapsed() < kTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return app.latencyMs();
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

} // namespace

int main(int argc, char** argv)
{
    LatencyApp app(argc, argv);
    MW& mw = bench::showGameWindow();
    bench::runEventLoopFor(500);
    // Real key events go where the keyboard focus is.
    if (QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(mw.winId()) }) != 0) {
        std::fprintf(stderr, "xdotool cannot give the window the focus (is this a real X display?)\n");
        return 1;
    }
    bench::runEventLoopFor(300);
    platform::Canvas& canvas = mw.Cnvs();
    canvas.setPaintHandler([&](QPainter& g) {
        // A paint shows the scene as it stands when the paint starts.
        app.canvasPainting();
        mw.Cnvs_Paint(g);
    });

    std::vector<double> shots;
    std::vector<double> turns;
    int lost = 0;
    for (int i = 0; i < kPresses; ++i) {
        // A game under way and no shot on the screen.
        QElapsedTimer waited;
        waited.start();
        while ((mw.scene().Fire || !mw.scene().NoExplosion) && waited.elapsed() < kTimeoutMs)
            bench::runEventLoopFor(5);
        if (!mw.TimerFrelon().isOn())
            mw.DoGo();
        if (const auto ms = pressAndTime(app, "f", Qt::Key_F, [&] { return mw.scene().Fire; }))
            shots.push_back(*ms);
        else
            ++lost;
    }
    mw.DoGo();
    bench::runEventLoopFor(200);
    for (int i = 0; i < kPresses; ++i) {
        // Down then up, so that the gun stays clear of its limits.
        const bool down = i % 2 == 0;
        const double before = mw.scene().Canon.rotation;
        if (const auto ms = pressAndTime(app, down ? "Down" : "Up", down ? Qt::Key_Down : Qt::Key_Up,
                [&, before] { return mw.scene().Canon.rotation != before; }))
            turns.push_back(*ms);
        else
            ++lost;
    }

    std::vector<double> all = shots;
    all.insert(all.end(), turns.begin(), turns.end());
    std::printf("platform: %s, canvas %d x %d, %zu shots and %zu turns timed, %d presses not seen\n",
        qPrintable(QGuiApplication::platformName()), canvas.width(), canvas.height(), shots.size(), turns.size(), lost);
    std::printf("F to the shot's line, median: %.1f ms, 99th pct: %.1f ms\n", percentile(shots, 0.5), percentile(shots, 0.99));
    std::printf("arrow to the turned gun, median: %.1f ms, 99th pct: %.1f ms\n", percentile(turns, 0.5), percentile(turns, 0.99));
    std::printf("one frame: %.1f ms\n", kFrameMs);
    std::printf("key to screen, median: %.1f ms\n", percentile(all, 0.5));
    std::printf("key to screen, 99th pct (goal <= 8 ms): %.1f ms\n", percentile(all, 0.99));
    return lost > kPresses / 10 ? 1 : 0;
}
