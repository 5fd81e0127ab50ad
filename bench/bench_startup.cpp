// Start-up time: from the start of a process to the first paint of the game's
// main window, against the same for a minimal Qt window, both started in the
// same run, interleaved, several times; prints the medians and their ratio.
// Run it where the game runs: xvfb-run -a build/bench/bench_startup
// (or QT_QPA_PLATFORM=offscreen). The children are this program itself,
// linked like the game, so both pay the same loading of Qt.
#include "game/MW.h"
#include "platform/ResourcesFolder.h"
#include "shell/App.h"
#include "shell/CommandLine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 11;
constexpr int kTimeoutMs = 30000;
const char* const kChildFlag = "--bench-child";

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Says when the widget the test names has finished its first paint, and ends
// the process there: what comes after is not start-up.
template <class Base>
class FirstPaint : public Base {
public:
    FirstPaint(int& argc, char** argv, std::function<const QObject*()> target)
        : Base(argc, argv)
        , m_target(std::move(target))
    {
    }
    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool isPaint = event->type() == QEvent::Paint;
        const bool result = Base::notify(receiver, event);
        if (isPaint && receiver == m_target()) {
            std::printf("painted %lld\n", monotonicNs());
            std::fflush(stdout);
            std::_Exit(0);
        }
        return result;
    }

private:
    std::function<const QObject*()> m_target;
};

void mark(const char* phase)
{
    std::printf("%s %lld\n", phase, monotonicNs());
}

int runMinimalWindow(int argc, char** argv)
{
    QWidget* window = nullptr;
    FirstPaint<QApplication> app(argc, argv, [&] { return window; });
    mark("application");
    QWidget widget;
    window = &widget;
    // As large as the game's window: filling the pixels is no cost of the game's.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        widget.setGeometry(screen->availableGeometry());
    widget.show();
    return app.exec();
}

// What main() does, with the media taken from the source tree; marks the
// phases on the way.
int runGame(int argc, char** argv)
{
    if (const auto exitCode = CommandLine::HandleEarly(argc, argv))
        return *exitCode;
    FirstPaint<App> app(argc, argv, []() -> const QObject* { return MW::exists() ? &MW::instance().Cnvs() : nullptr; });
    mark("application");
    platform::setResourcesFolder(QStringLiteral(ZUMBLO_SOURCE_RESOURCES));
    app.Launch();
    mark("main-window");
    // Queued after the open event that Launch queues.
    QTimer::singleShot(0, [] { mark("opened"); });
    return app.exec();
}

// Nanoseconds from starting the child to each of its marks, "painted" last.
std::map<std::string, long long> timeChild(const QString& kind, const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long started = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(kChildFlag), kind });
    if (!child.waitForFinished(kTimeoutMs)) {
        std::fprintf(stderr, "the %s window did not paint within %d ms\n", qPrintable(kind), kTimeoutMs);
        std::exit(1);
    }
    std::map<std::string, long long> marks;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2)
            marks[fields[0].toStdString()] = fields[1].toLongLong() - started;
    }
    if (!marks.count("painted")) {
        std::fprintf(stderr, "the %s window did not say when it painted\n", qPrintable(kind));
        std::exit(1);
    }
    return marks;
}

double medianMs(std::vector<long long> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2] / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], kChildFlag) == 0) {
        int childArgc = 1;
        if (qstrcmp(argv[2], "game") == 0)
            return runGame(childArgc, argv);
        return runMinimalWindow(childArgc, argv);
    }

    QCoreApplication app(argc, argv);
    // The game's preferences go to a folder of our own, not the user's.
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));

    // One of each first: the disk cache warms up and the preferences file is made.
    timeChild(QStringLiteral("minimal"), environment);
    timeChild(QStringLiteral("game"), environment);
    std::map<std::string, std::vector<long long>> minimal;
    std::map<std::string, std::vector<long long>> game;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& [phase, ns] : timeChild(QStringLiteral("minimal"), environment))
            minimal[phase].push_back(ns);
        for (const auto& [phase, ns] : timeChild(QStringLiteral("game"), environment))
            game[phase].push_back(ns);
    }
    const double minimalMs = medianMs(minimal.at("painted"));
    const double gameMs = medianMs(game.at("painted"));
    std::printf("platform: %s, %d rounds, medians\n", qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default"))), kRounds);
    std::printf("minimal Qt window, start to first paint:  %8.1f ms\n", minimalMs);
    std::printf("  of which, start to application           %8.1f ms\n", medianMs(minimal.at("application")));
    std::printf("Zumblo main window, start to first paint: %8.1f ms\n", gameMs);
    for (const char* phase : { "application", "main-window", "opened" })
        std::printf("  of which, start to %-12s           %8.1f ms\n", phase, medianMs(game.at(phase)));
    std::printf("ratio (goal <= 1.3):                      %8.2f\n", gameMs / minimalMs);
    return 0;
}
