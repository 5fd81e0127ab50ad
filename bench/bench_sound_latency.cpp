// Key to sound: from a real F key press (xdotool, through the X server) to the
// onset of the gun sound in what a PulseAudio null sink plays. The bench
// starts its own PulseAudio with a null sink in a runtime folder of its own,
// records the sink's monitor (parec), and times the real game beside a bare
// SDL program that plays the same file on F (the baseline), in interleaved
// rounds. It also times the first sound after a silence long enough for the
// game to close its audio device: G's bee (a stopped game has no shot),
// against the bare program's bee on G, whose device stays open. An onset is
// the first sample above a threshold: the bee fades in, so its figures are
// later than the gun's.
// The sink's own output delay (a sound card's buffer) is in neither figure.
// Run it on a display with a window manager:
// bash tools/bench.sh build/bench/bench_sound_latency [--presses N] [--rounds R]
//     [--game PATH] [--frames BARE_SDL_BUFFER_FRAMES]
// (the game beside the bench, and the game's buffer size, unless given).
#include "bench/XKeys.h"
#include "game/Media.h"
#include "platform/SdlSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr int kRate = 44100;
// Above the null sink's digital silence, below the first crack of the gun.
constexpr int kOnsetThreshold = 300;
// Nothing plays: the null sink's silence is zeros. A fading tail that dips
// under the onset threshold is not silence yet.
constexpr int kSilence = 8;
// Silence wanted before a press: the bee's gap in a running game is 0.5 s.
constexpr int kQuietBeforeMs = 150;
constexpr int kLongSilenceMs = platform::SdlSoundBackend::kAudioIdleCloseMs + 600;
constexpr int kOnsetWindowMs = 400;

QElapsedTimer gClock; // monotonic, the bench's time line

double nowMs()
{
    return gClock.nsecsElapsed() / 1e6;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_sound_latency: %s\n", what);
    std::exit(1);
}

void pump(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

// The sink's monitor, mono 16-bit, with each sample's time on the bench's
// time line: sample n sounds at origin + n / rate, the origin taken from the
// reads that arrived the soonest after their data.
class Recording {
public:
    void start(const QProcessEnvironment& environment)
    {
        m_parec.setProcessEnvironment(environment);
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] { read(); });
        m_parec.start(QStringLiteral("parec"), { QStringLiteral("-d"), QStringLiteral("bench.monitor"), QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=2") });
        if (!m_parec.waitForStarted(5000))
            fail("parec does not start (tools/install-deps.sh installs pulseaudio-utils)");
    }
    void stop()
    {
        m_parec.terminate();
        m_parec.waitForFinished(3000);
    }

    double timeOf(std::size_t sample) const { return m_origin + sample * 1000.0 / kRate; }
    std::size_t sampleAt(double ms) const
    {
        return ms <= m_origin ? 0 : std::size_t((ms - m_origin) * kRate / 1000.0);
    }
    std::size_t size() const { return m_samples.size(); }

    // The first sample above the threshold from the moment on, if any came.
    std::optional<double> onsetAfter(double ms, double withinMs) const
    {
        const std::size_t end = std::min(m_samples.size(), sampleAt(ms + withinMs));
        for (std::size_t i = sampleAt(ms); i < end; ++i)
            if (std::abs(int(m_samples[i])) > kOnsetThreshold)
                return timeOf(i);
        return std::nullopt;
    }
    // How long the recording has been silent up to its last sample.
    double quietForMs() const
    {
        std::size_t i = m_samples.size();
        while (i > 0 && std::abs(int(m_samples[i - 1])) <= kSilence)
            --i;
        return (m_samples.size() - i) * 1000.0 / kRate;
    }
    void waitFor(double ms)
    {
        QElapsedTimer waited;
        waited.start();
        while ((m_samples.empty() || timeOf(m_samples.size()) < ms) && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    void waitQuiet(double forMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (quietForMs() < forMs && waited.elapsed() < 15000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

private:
    void read()
    {
        const double arrived = nowMs();
        m_pending += m_parec.readAllStandardOutput();
        const qsizetype whole = m_pending.size() / 2 * 2;
        for (qsizetype i = 0; i < whole; i += 2)
            m_samples.push_back(std::int16_t(quint8(m_pending[i]) | (quint8(m_pending[i + 1]) << 8)));
        m_pending.remove(0, whole);
        m_origin = std::min(m_origin, arrived - m_samples.size() * 1000.0 / kRate);
    }

    QProcess m_parec;
    QByteArray m_pending;
    std::vector<std::int16_t> m_samples;
    double m_origin = std::numeric_limits<double>::max();
};

QString windowOf(qint64 pid, const QString& name)
{
    for (int i = 0; i < 300; ++i) {
        QProcess search;
        search.start(QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
            QString::number(pid), QStringLiteral("--name"), name });
        search.waitForFinished(5000);
        const QString found = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).value(0).trimmed();
        if (!found.isEmpty())
            return found;
        pump(100);
    }
    return {};
}

void activate(const QString& window)
{
    QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), window });
    pump(300);
}

bench::XKeys* gKeys = nullptr;

// Presses the key; its time is when the X server has the press.
double press(const char* key)
{
    const double before = nowMs();
    gKeys->tap(key);
    // The press went out at the start, the sync's answer came back at the end.
    return (before + nowMs()) / 2;
}

std::optional<double> timedPress(Recording& recording, const char* key)
{
    pump(int(QRandomGenerator::global()->bounded(30)));
    const double at = press(key);
    recording.waitFor(at + kOnsetWindowMs);
    const auto onset = recording.onsetAfter(at, kOnsetWindowMs);
    if (!onset) {
        recording.waitFor(at + 3000);
        const auto late = recording.onsetAfter(at, 3000);
        std::fprintf(stderr, "no sound within %d ms of %s; %s\n", kOnsetWindowMs, key,
            late ? qPrintable(QStringLiteral("one after %1 ms").arg(*late - at, 0, 'f', 1)) : "none within 3 s");
        return std::nullopt;
    }
    return *onset - at;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * values.size()))];
}

void report(const char* what, const std::vector<double>& values, int lost)
{
    std::printf("%-34s n %3zu, lost %d, min %5.1f, median %5.1f, 99th pct %5.1f, max %5.1f ms\n", what, values.size(), lost,
        values.empty() ? 0 : *std::min_element(values.begin(), values.end()), percentile(values, 0.5), percentile(values, 0.99),
        values.empty() ? 0 : *std::max_element(values.begin(), values.end()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    gClock.start();
    bench::XKeys keys;
    if (!keys.isOpen())
        fail("no X display with the XTEST extension");
    gKeys = &keys;
    int presses = 20;
    int rounds = 3;
    int frames = platform::kSdlAudioBufferFrames;
    QString game = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zumblo"));
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--presses"))
            presses = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--rounds"))
            rounds = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--game"))
            game = args[i + 1];
        else if (args[i] == QLatin1String("--frames"))
            frames = args[i + 1].toInt();
    }
    const QString bare = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_bare_sdl_sound"));
    const QString gunFile = QDir(QStringLiteral(ZUMBLO_SOURCE_RESOURCES)).filePath(QStringLiteral("machine_gun_1.mp3"));
    const QString beeFile = QDir(QStringLiteral(ZUMBLO_SOURCE_RESOURCES)).filePath(QStringLiteral("bee.mp3"));

    QTemporaryDir runtime;
    if (!runtime.isValid())
        fail("no temporary folder");
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(runtime.path()).mkpath(QStringLiteral("home"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SDL_AUDIODRIVER"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("HOME"), runtime.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("home/.config")));
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime.filePath(QStringLiteral("pulse")));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));

    QProcess pulse;
    pulse.setProcessEnvironment(environment);
    pulse.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pulse.start(QStringLiteral("pulseaudio"), { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
        QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=0"), QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix"),
        QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=bench rate=44100") });
    if (!pulse.waitForStarted(5000))
        fail("pulseaudio does not start (tools/install-deps.sh installs it)");
    for (int i = 0; i < 100 && !QFile::exists(runtime.filePath(QStringLiteral("pulse/native"))); ++i)
        pump(100);
    if (!QFile::exists(runtime.filePath(QStringLiteral("pulse/native"))))
        fail("pulseaudio made no socket");

    Recording recording;
    recording.start(environment);

    QProcess zumblo;
    zumblo.setProcessEnvironment(environment);
    zumblo.setProcessChannelMode(QProcess::ForwardedChannels);
    zumblo.start(game, {});
    QProcess baseline;
    baseline.setProcessEnvironment(environment);
    baseline.start(bare, { QString::number(frames), gunFile, QString::number(Media::kGunLevel), beeFile,
                             QString::number(Media::kBeeLevel) });
    if (!zumblo.waitForStarted(10000) || !baseline.waitForStarted(10000))
        fail("the game or the bare SDL program does not start");
    const QString gameWindow = windowOf(zumblo.processId(), QStringLiteral("^Zumblo  Version"));
    const QString bareWindow = windowOf(baseline.processId(), QStringLiteral("^bare SDL sound$"));
    if (gameWindow.isEmpty() || bareWindow.isEmpty())
        fail("no window of the game or of the bare SDL program");
    // The help window opens by itself three seconds in.
    pump(4500);
    std::printf("uptime: %s", qPrintable(QString::fromLatin1([] { QProcess p; p.start(QStringLiteral("uptime"), {}); p.waitForFinished(); return p.readAllStandardOutput(); }())));
    std::printf("bare SDL's buffer %d frames, %d rounds of %d presses each\n", frames, rounds, presses);
    std::fflush(stdout);

    std::vector<double> gameShots, bareShots, gameAfterSilence, bareAfterSilence;
    int gameLost = 0, bareLost = 0, gameSilenceLost = 0, bareSilenceLost = 0;
    for (int round = 0; round < rounds; ++round) {
        // The game, stopped and silent long enough to close its device: G
        // starts it with the bee, the first sound after the silence.
        activate(gameWindow);
        recording.waitQuiet(kLongSilenceMs);
        if (const auto ms = timedPress(recording, "g"))
            gameAfterSilence.push_back(*ms);
        else
            ++gameSilenceLost;
        if (round == 0) {
            // The gun straight up: no shot can hit, so no hit ends the game.
            for (int i = 0; i < 95; ++i)
                gKeys->tap("Up");
        }
        for (int i = 0; i < presses; ++i) {
            // In the bee's gap, so that the next onset is the shot's.
            recording.waitQuiet(kQuietBeforeMs);
            if (const auto ms = timedPress(recording, "f")) {
                gameShots.push_back(*ms);
            } else {
                ++gameLost;
                press("g"); // should the game have stopped, it goes on
            }
        }
        press("g"); // paused: silent
        pump(300);

        activate(bareWindow);
        recording.waitQuiet(kLongSilenceMs);
        if (const auto ms = timedPress(recording, "g"))
            bareAfterSilence.push_back(*ms);
        else
            ++bareSilenceLost;
        for (int i = 0; i < presses; ++i) {
            recording.waitQuiet(kQuietBeforeMs);
            if (const auto ms = timedPress(recording, "f"))
                bareShots.push_back(*ms);
            else
                ++bareLost;
        }
    }

    report("bare SDL, F to gun", bareShots, bareLost);
    report("bare SDL, G to bee after a silence", bareAfterSilence, bareSilenceLost);
    report("game, G to bee after a silence", gameAfterSilence, gameSilenceLost);
    report("game, F to gun", gameShots, gameLost);

    recording.stop();
    zumblo.kill();
    baseline.kill();
    zumblo.waitForFinished(3000);
    baseline.waitForFinished(3000);
    pulse.terminate();
    pulse.waitForFinished(3000);

    const double bareMedian = percentile(bareShots, 0.5);
    std::printf("key to sound, median %.1f ms, 99th pct %.1f ms, game / bare SDL %.2f\n", percentile(gameShots, 0.5),
        percentile(gameShots, 0.99), bareMedian > 0 ? percentile(gameShots, 0.5) / bareMedian : 0.0);
    return gameShots.empty() || bareShots.empty() ? 1 : 0;
}
