// The thin layer over Qt and SDL: conversions, random ranges, drawing of
// picture shapes, held keys, timers, the canvas's repaint pacing, sounds and
// the path of an unhandled exception.
#include "platform/Application.h"
#include "platform/AudioDriverChoice.h"
#include "platform/Canvas.h"
#include "platform/FrameClock.h"
#include "platform/MessageBox.h"
#include "platform/ModalShow.h"
#include "platform/NetworkProbe.h"
#include "platform/OpenFileDialog.h"
#include "platform/PageSetUp.h"
#include "platform/PictureShape.h"
#include "platform/PixelMemory.h"
#include "platform/TurnedPicture.h"
#include "platform/Random.h"
#include "platform/ResourcesFolder.h"
#include "platform/SdlSound.h"
#include "platform/SessionBus.h"
#include "platform/Timer.h"
#include "platform/Trunc.h"
#include "platform/UrlOpener.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestSupport.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QLocalServer>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace std::chrono_literals;

namespace {

bool libraryMapped(const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Before main(): what the program links, not what a test loaded since.
const bool gSoundMappedAtStart = libraryMapped("libSDL2-2.0") || libraryMapped("libmpg123");

class ThrowingKeyWidget : public QWidget {
protected:
    void keyPressEvent(QKeyEvent*) override
    {
        platform::runGuarded([] { throw std::runtime_error("key handler failed"); });
    }
};

// An event handler that does not guard itself: the application's notify() catches.
class ThrowingObject : public QObject {
protected:
    void customEvent(QEvent*) override { throw std::runtime_error("unguarded handler failed"); }
};

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testsupport::resetGlobals(); }

    void truncDropsTheFractionAndSaturates_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        constexpr int kMax = std::numeric_limits<std::int32_t>::max();
        constexpr int kMin = std::numeric_limits<std::int32_t>::min();
        QTest::newRow("positive fraction") << 1.99 << 1;
        QTest::newRow("negative fraction") << -1.99 << -1;
        QTest::newRow("cos of 90 game degrees") << 5 * std::cos(90 * 0.0174532925) << 0;
        QTest::newRow("largest exact") << 2147483647.0 << kMax;
        QTest::newRow("just above the range") << 2147483648.5 << kMax;
        QTest::newRow("far end of a vertical shot") << 5.6e8 * 1920 << kMax;
        QTest::newRow("smallest exact") << -2147483648.0 << kMin;
        QTest::newRow("just below the range") << -2147483649.5 << kMin;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << kMin;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << kMax;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void truncDropsTheFractionAndSaturates()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(platform::trunc(value), expected);
    }

    void randomRangesIncludeBothEndsAndEmptyRangesGiveTheLowEnd()
    {
        platform::Random random(42);
        QSet<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.inRange(-2, 2);
            QVERIFY(value >= -2 && value <= 2);
            seen.insert(value);
        }
        QCOMPARE(seen.size(), 5);
        QCOMPARE(random.inRange(7, 7), 7);
        QCOMPARE(random.inRange(5, 4), 5);
        QCOMPARE(random.inRange(300, -300), 300);
    }

    void pictureShapeIsCentredAndTurnedClockwise()
    {
        // A 20 x 40 picture, red on top, blue below.
        QPixmap picture(20, 40);
        picture.fill(Qt::blue);
        QPainter(&picture).fillRect(0, 0, 20, 20, Qt::red);

        QImage target(100, 100, QImage::Format_ARGB32_Premultiplied);
        struct Case {
            double degrees;
            QPoint redAt;
            QPoint blueAt;
        };
        // Turned a quarter clockwise, the top comes to the right.
        const Case cases[] = { { 0, { 50, 40 }, { 50, 60 } }, { 90, { 60, 50 }, { 40, 50 } },
            { -90, { 40, 50 }, { 60, 50 } }, { 180, { 50, 60 }, { 50, 40 } } };
        for (const Case& c : cases) {
            target.fill(Qt::white);
            QPainter painter(&target);
            platform::PictureShape { picture, c.degrees * M_PI / 180 }.drawCentredAt(painter, QPointF(50, 50));
            painter.end();
            QCOMPARE(target.pixelColor(c.redAt), QColor(Qt::red));
            QCOMPARE(target.pixelColor(c.blueAt), QColor(Qt::blue));
            QCOMPARE(target.pixelColor(50 + 25, 50 + 25), QColor(Qt::white));
        }
    }

    void turnedPictureDrawsWhatTheShapeDraws()
    {
        // A picture with soft edges and detail, over a backdrop that is not
        // plain: the copy must sample and blend as the direct drawing does.
        QImage source(64, 86, QImage::Format_ARGB32_Premultiplied);
        source.fill(Qt::transparent);
        {
            QPainter painter(&source);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(200, 120, 0));
            painter.drawEllipse(QRectF(4.5, 3.5, 55, 78));
            painter.fillRect(20, 10, 8, 60, QColor(0, 0, 0, 128));
        }
        const QPixmap picture = QPixmap::fromImage(source);
        QImage backdrop(160, 160, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < backdrop.height(); ++y)
            for (int x = 0; x < backdrop.width(); ++x)
                backdrop.setPixel(x, y, qRgb(x, y, (x * y) % 256));

        const auto maxDifference = [](const QImage& a, const QImage& b) {
            int most = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    most = std::max({ most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
                }
            return most;
        };
        struct Case {
            double degrees;
            QPointF centre;
        };
        // One drawer for all: each case changes what its copy was made for.
        const Case cases[] = { { 94, { 80, 80 } }, { 94, { 81, 77 } }, { 184, { 80, 80 } }, { -33.5, { 60, 90 } },
            { 0, { 80, 80 } }, { 45, { 80.25, 79.5 } }, { 45, { 80, 80 } }, { 89.9999, { 70, 85 } } };
        platform::TurnedPicture drawer;
        for (const Case& c : cases) {
            const platform::PictureShape shape { picture, c.degrees * M_PI / 180 };
            QImage direct = backdrop.copy();
            {
                QPainter painter(&direct);
                shape.drawCentredAt(painter, c.centre);
            }
            QImage blitted = backdrop.copy();
            {
                QPainter painter(&blitted);
                drawer.draw(painter, shape, c.centre);
            }
            QVERIFY2(direct != backdrop, "the case draws nothing");
            // Rounding in the last bit of a sample's position may change a
            // channel by one step; a misplaced or stale copy changes many by far.
            QVERIFY2(maxDifference(direct, blitted) <= 2,
                qPrintable(QStringLiteral("%1 degrees at %2,%3: differs by %4").arg(c.degrees).arg(c.centre.x()).arg(c.centre.y()).arg(maxDifference(direct, blitted))));
        }
    }

    void autoRepeatReleasesDoNotLetGoOfAKey()
    {
        auto& held = platform::Application::instance()->heldKeys();
        QWidget widget;
        QTest::keyPress(&widget, Qt::Key_Up);
        QVERIFY(held.isHeld(Qt::Key_Up));
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&widget, &repeatRelease);
        QVERIFY(held.isHeld(Qt::Key_Up));
        QVERIFY(!held.isHeld(Qt::Key_Down));
        QTest::keyRelease(&widget, Qt::Key_Up);
        QVERIFY(!held.isHeld(Qt::Key_Up));
    }

    void singleTimerFiresOnceAndGoesOff()
    {
        int fired = 0;
        platform::Timer timer(20ms, platform::Timer::Mode::Single, [&] { ++fired; });
        timer.setOn(true);
        QTRY_COMPARE(fired, 1);
        QVERIFY(!timer.isOn());
        // Four periods: it does not fire again.
        QTest::qWait(80);
        QCOMPARE(fired, 1);
    }

    void repeatingTimerOfAFrameOrMoreKeepsItsPeriod()
    {
        // Only what a fault breaks by far: the timer fires, never faster than
        // a period allows however loaded the machine (paced to frames it would
        // fire three times as often), and not once after it is off.
        int fired = 0;
        platform::Timer timer(50ms, platform::Timer::Mode::Multiple, [&] { ++fired; });
        QVERIFY(!timer.isFramePaced());
        QElapsedTimer clock;
        clock.start();
        timer.setOn(true);
        QTRY_VERIFY(fired >= 2);
        // Some periods more, over which the pace is read.
        QTRY_VERIFY(fired >= 6);
        timer.setOn(false);
        const auto elapsed = clock.elapsed();
        QVERIFY2(fired <= elapsed / 40 + 1, qPrintable(QStringLiteral("%1 in %2 ms").arg(fired).arg(elapsed)));
        const int atStop = fired;
        // More than two periods: it does not fire once off.
        QTest::qWait(120);
        QCOMPARE(fired, atStop);
    }

    void canvasCoalescesRepaintRequestsToOneAFrame()
    {
        platform::Canvas canvas;
        canvas.resize(100, 100);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTRY_VERIFY(canvas.paintCount() > 0);
        const auto before = canvas.paintCount();
        QElapsedTimer clock;
        clock.start();
        int requests = 0;
        while (clock.elapsed() < 250) {
            canvas.requestRepaint();
            ++requests;
            QCoreApplication::processEvents();
        }
        // More than a frame, so that the last request's paint, if it waited, is counted.
        QTest::qWait(40);
        const auto elapsed = clock.elapsed();
        const auto paints = canvas.paintCount() - before;
        // Only what a fault breaks by far: the requests get painted, at most
        // one a frame (with room to spare) however loaded the
        // machine; without coalescing each of the thousands of requests paints.
        const auto frames = elapsed / std::chrono::duration_cast<std::chrono::milliseconds>(platform::FrameClock::kFrame).count() + 1;
        QVERIFY2(paints >= 1 && paints <= 2 * frames + 2,
            qPrintable(QStringLiteral("%1 paints in %2 ms, %3 requests").arg(paints).arg(elapsed).arg(requests)));
    }

    void aKeysRepaintIsPaintedInTheFrameThatHadOneAlready()
    {
        platform::Canvas canvas;
        canvas.resize(100, 100);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTRY_VERIFY(canvas.paintCount() > 0);
        const auto paintNow = [&] { QCoreApplication::sendPostedEvents(&canvas, QEvent::UpdateRequest); };
        // All three within one frame; a machine too slow for that tries again.
        for (int attempt = 0; attempt < 50; ++attempt) {
            const std::int64_t previous = platform::FrameClock::currentFrame();
            while (platform::FrameClock::currentFrame() == previous)
                QThread::usleep(200);
            const std::int64_t frame = platform::FrameClock::currentFrame();
            canvas.requestRepaint();
            paintNow();
            const auto framePainted = canvas.paintCount();
            canvas.requestPromptRepaint();
            paintNow();
            const auto keyPainted = canvas.paintCount();
            canvas.requestPromptRepaint();
            paintNow();
            const auto secondKey = canvas.paintCount();
            if (platform::FrameClock::currentFrame() != frame)
                continue;
            // The key's change shows at once, not a frame later; a second
            // key in the frame waits, as any other request does.
            QCOMPARE(keyPainted, framePainted + 1);
            QCOMPARE(secondKey, keyPainted);
            QTRY_COMPARE(canvas.paintCount(), secondKey + 1);
            return;
        }
        QSKIP("the machine never ran three paints within one frame");
    }

    void mappedImagesAreQImagesOfTheirSizeToTheLastByte_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        // Under a huge page (from the heap); over one; over two, with rows
        // padded to 32 bits; a tail of small pages after the huge ones.
        QTest::newRow("small") << QSize(64, 48) << QImage::Format_ARGB32;
        QTest::newRow("window") << QSize(1280, 800) << QImage::Format_RGB32;
        QTest::newRow("padded rows") << QSize(1001, 1500) << QImage::Format_RGB888;
        QTest::newRow("tail") << QSize(2049, 1100) << QImage::Format_Grayscale8;
    }

    void mappedImagesAreQImagesOfTheirSizeToTheLastByte()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        QImage image = platform::mappedImage(size, format);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), format);
        QCOMPARE(image.bytesPerLine(), QImage(size, format).bytesPerLine());
        // Short memory shows as a crash here, under the sanitizers or not.
        for (int y = 0; y < image.height(); ++y)
            std::memset(image.scanLine(y), y & 0xff, static_cast<size_t>(image.bytesPerLine()));
        QCOMPARE(image.constScanLine(size.height() - 1)[image.bytesPerLine() - 1], uchar((size.height() - 1) & 0xff));
    }

    void aMappedImageLivesAsLongAsAPixmapMadeFromIt()
    {
        const auto paint = [](QImage& target) {
            QPainter painter(&target);
            QLinearGradient gradient(0, 0, target.width(), target.height());
            gradient.setColorAt(0, Qt::darkBlue);
            gradient.setColorAt(1, Qt::yellow);
            painter.fillRect(target.rect(), gradient);
        };
        QImage expected(1240, 727, QImage::Format_RGB32);
        paint(expected);
        QImage image = platform::mappedImage(expected.size(), QImage::Format_RGB32);
        paint(image);
        const auto pixels = reinterpret_cast<quintptr>(image.constBits());
        auto pixmap = std::make_unique<QPixmap>(QPixmap::fromImage(std::move(image)));
        image = QImage();
        QCOMPARE(pixmap->toImage().convertToFormat(QImage::Format_RGB32), expected);
        // Given back with the last copy: mapped no more.
        const auto mappedAt = [](quintptr address) {
            QFile maps(QStringLiteral("/proc/self/maps"));
            if (!maps.open(QIODevice::ReadOnly))
                return false;
            for (const QByteArray& line : maps.readAll().split('\n')) {
                const QList<QByteArray> range = line.split(' ').value(0).split('-');
                if (range.size() == 2 && range[0].toULongLong(nullptr, 16) <= address && address < range[1].toULongLong(nullptr, 16))
                    return true;
            }
            return false;
        };
        QVERIFY(mappedAt(pixels));
        pixmap.reset();
        QVERIFY(!mappedAt(pixels));
    }

    void aBackingStoreMappedAheadIsTheOneItsFirstPaintFills()
    {
        QWidget window;
        window.resize(300, 200);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::darkCyan);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.show();
        platform::prefaultBackingStore(window);
        QCOMPARE(window.backingStore()->size(), window.size());
        const auto* store = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
        QVERIFY(store);
        const uchar* mapped = store->constBits();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(store->pixelColor(150, 100), QColor(Qt::darkCyan));
        QCOMPARE(dynamic_cast<QImage*>(window.backingStore()->paintDevice())->constBits(), mapped);
    }

    void aHeldNetworkProbeLeavesTheBackendUnloaded()
    {
        // The backend loads once per process: this must run before anything asks.
        if (platform::networkBackendLoaded() || QNetworkInformation::instance())
            QSKIP("the network-information backend is loaded already");
        const platform::NetworkProbe probe = platform::systemNetworkProbe();
        platform::holdNetworkBackend(true);
        probe.isConnected();
        probe.isConnected();
        QVERIFY(!platform::networkBackendLoaded());
        QVERIFY(!QNetworkInformation::instance());
        // Released, the next question loads it (or tries to, where there is none).
        platform::holdNetworkBackend(false);
        probe.isConnected();
        QVERIFY(platform::networkBackendLoaded());
    }

    void exceptionsFromHandlersReachTheApplicationAndTheLoopGoesOn()
    {
        auto* app = platform::Application::instance();
        QStringList reported;
        app->setUnhandledExceptionHandler([&](const std::exception& e) { reported.append(QString::fromUtf8(e.what())); });

        ThrowingKeyWidget keys;
        QTest::keyClick(&keys, Qt::Key_A);

        platform::Timer timer(10ms, platform::Timer::Mode::Single, [] { throw std::runtime_error("timer action failed"); });
        timer.setOn(true);
        QTRY_COMPARE(reported.size(), 2);

        platform::Canvas canvas;
        canvas.setPaintHandler([](QPainter&) { throw std::runtime_error("paint failed"); });
        canvas.resize(50, 50);
        canvas.show();
        QTRY_COMPARE(reported.size(), 3);

        ThrowingObject unguarded;
        QCoreApplication::postEvent(&unguarded, new QEvent(QEvent::User));
        QTRY_COMPARE(reported.size(), 4);
        QCOMPARE(reported, (QStringList { "key handler failed", "timer action failed", "paint failed", "unguarded handler failed" }));

        // The loop still runs.
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        QTRY_VERIFY(ran);
        app->setUnhandledExceptionHandler(nullptr);
    }

    void aMessageRepeatedAtOnceIsShownOnce()
    {
        testsupport::MessageBoxRecorder boxes;
        auto* app = platform::Application::instance();
        app->reportUnhandledException(std::runtime_error("same"));
        app->reportUnhandledException(std::runtime_error("same"));
        app->reportUnhandledException(std::runtime_error("other"));
        QCOMPARE(boxes.calls().size(), 2);
        QCOMPARE(boxes.calls().at(0).text, QStringLiteral("same"));
        QCOMPARE(boxes.calls().at(0).code, 48);
        QCOMPARE(boxes.calls().at(1).text, QStringLiteral("other"));
    }

    // Which of SDL's drivers are tried: a server's only where its socket is,
    // ALSA's and sndio's only with a playback device, OSS's only with /dev/dsp.
    void audioDriversAreTriedOnlyWhereTheirServerOrDeviceIs_data()
    {
        QTest::addColumn<QStringList>("sockets");
        QTest::addColumn<QStringList>("plainFiles");
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        const QStringList card { "/dev/snd/controlC0", "/dev/snd/pcmC0D0p", "/dev/snd/pcmC0D0c", "/dev/snd/timer" };
        QTest::newRow("nothing: the dummy driver alone") << none << none << none << none;
        QTest::newRow("PipeWire's socket") << QStringList { "pipewire-0" } << none << none << QStringList { "pipewire" };
        QTest::newRow("PulseAudio's socket") << QStringList { "pulse/native" } << none << none << QStringList { "pulseaudio" };
        QTest::newRow("both servers, SDL's order") << QStringList { "pipewire-0", "pulse/native" } << none << none
                                                   << QStringList { "pulseaudio", "pipewire" };
        QTest::newRow("plain files are no servers") << none << QStringList { "pipewire-0", "pulse/native" } << none << none;
        QTest::newRow("a sound card") << none << none << card << QStringList { "alsa", "sndio" };
        QTest::newRow("a capture device only") << none << none
                                               << QStringList { "/dev/snd/controlC0", "/dev/snd/pcmC0D0c", "/dev/snd/seq" }
                                               << none;
        QTest::newRow("a second card's playback device") << none << none << QStringList { "/dev/snd/pcmC1D3p" }
                                                         << QStringList { "alsa", "sndio" };
        QTest::newRow("OSS") << none << none << QStringList { "/dev/dsp" } << QStringList { "dsp" };
        QTest::newRow("a desktop with a card") << QStringList { "pipewire-0", "pulse/native" } << none << card
                                               << QStringList { "pulseaudio", "alsa", "sndio", "pipewire" };
    }
    void audioDriversAreTriedOnlyWhereTheirServerOrDeviceIs()
    {
        QFETCH(QStringList, sockets);
        QFETCH(QStringList, plainFiles);
        QFETCH(QStringList, devices);
        QFETCH(QStringList, expected);
        // Debian's SDL 2.26 lists its drivers in this order.
        const QList<QByteArray> sdl { "pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy" };
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QDir folder(runtime.path());
        std::vector<std::unique_ptr<QLocalServer>> servers;
        for (const QString& socket : sockets) {
            QVERIFY(folder.mkpath(QFileInfo(socket).path()));
            servers.push_back(std::make_unique<QLocalServer>());
            servers.back()->setSocketOptions(QLocalServer::UserAccessOption);
            QVERIFY(servers.back()->listen(folder.filePath(socket)));
        }
        for (const QString& file : plainFiles)
            testsupport::writeFile(folder.filePath(file), "");
        QStringList tried;
        for (const QByteArray& driver : platform::audioDriversToTry(sdl, runtime.path(), devices))
            tried.append(QString::fromLatin1(driver));
        QCOMPARE(tried, expected);
        // No runtime folder at all: no server.
        QVERIFY(platform::audioDriversToTry(sdl, QString(), {}).isEmpty());
    }

    // The game's first sound, as it opens on a machine with neither a sound
    // server nor a card, whichever client libraries are installed: no library
    // writes to stderr, and one line of ours says the game plays silently.
    void openingTheAudioPrintsNoLibraryErrors_data()
    {
        QTest::addColumn<QStringList>("plainFiles");
        QTest::newRow("empty runtime folder") << QStringList();
        QTest::newRow("plain files where the sockets would be") << QStringList { "pipewire-0", "pulse/native" };
    }
    void openingTheAudioPrintsNoLibraryErrors()
    {
        // Run again in a child of its own, without the suite's choice of the
        // silent driver, as the game starts on a machine without a sound card.
        const QByteArray role = qgetenv("ZUMBLO_AUDIO_CHILD");
        if (!role.isEmpty()) {
            // As in the game, which leaves SIGTERM alone (QTest takes it).
            std::signal(SIGTERM, SIG_DFL);
            platform::SdlSoundBackend backend;
            QVERIFY(backend.load(platform::resourcePath(QStringLiteral("bee.mp3"))));
            if (role == "terminate")
                std::raise(SIGTERM);
            return;
        }
        QFETCH(QStringList, plainFiles);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        for (const QString& file : plainFiles)
            testsupport::writeFile(QDir(runtime.path()).filePath(file), "");
        const QString testName = QStringLiteral("openingTheAudioPrintsNoLibraryErrors:") + QString::fromUtf8(QTest::currentDataTag());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("SDL_AUDIODRIVER"));
        environment.insert(QStringLiteral("ZUMBLO_AUDIO_CHILD"), QStringLiteral("1"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // Sound libraries keep what they allocate until the process ends.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), { testName });
        QVERIFY(child.waitForFinished(60000));
        const QByteArray out = child.readAllStandardOutput();
        QVERIFY2(child.exitCode() == 0, out.constData());
        // What the libraries print goes straight to stderr; ours goes through Qt.
        const QByteArray errors = child.readAllStandardError();
        QVERIFY2(errors.trimmed().isEmpty(), errors.constData());
        QVERIFY2(out.count("zumblo.sound") <= 1, out.constData());

        // With the audio open, SIGTERM still ends the process (SDL would
        // otherwise turn it into an event nobody reads).
        environment.insert(QStringLiteral("ZUMBLO_AUDIO_CHILD"), QStringLiteral("terminate"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), { testName });
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

    void sdlDecodesTheGameSoundsAndPlaysThemSilentlyWithoutADevice()
    {
        // Start-up does not wait for SDL and the decoder: the first sound loads them.
        QVERIFY(!gSoundMappedAtStart);
        platform::SdlSoundBackend backend;
        for (const char* name : { "bee.mp3", "machine_gun_1.mp3", "explosion.mp3" }) {
            auto sound = backend.load(platform::resourcePath(QString::fromLatin1(name)));
            QVERIFY2(sound, name);
            sound->play();
            sound->play(); // overlapping plays are allowed
        }
        // The real mixer decoded them, not the silent stand-in.
        QVERIFY(backend.librariesLoaded());
        QVERIFY(libraryMapped("libmpg123"));
        // Nor SDL2_mixer's sixty libraries: MIDI synthesis, trackers, an encoder.
        QVERIFY(!libraryMapped("libSDL2_mixer"));
        QVERIFY(!libraryMapped("libfluidsynth"));
        QVERIFY(!backend.load(platform::resourcePath(QStringLiteral("no such sound.mp3"))));
    }

    // Each sound keeps one channel: a second play restarts it instead of
    // stacking a copy; stop silences it at once.
    void eachSoundPlaysOnAChannelOfItsOwn()
    {
        platform::SdlSoundBackend backend;
        auto gun = backend.load(platform::resourcePath(QStringLiteral("machine_gun_1.mp3")));
        auto bee = backend.load(platform::resourcePath(QStringLiteral("bee.mp3")));
        QVERIFY(gun && bee);
        for (int i = 0; i < 5; ++i)
            gun->play();
        QCOMPARE(backend.playingChannels(), 1);
        bee->play();
        QCOMPARE(backend.playingChannels(), 2);
        bee->stop();
        QCOMPARE(backend.playingChannels(), 1);
        gun->stop();
        QCOMPARE(backend.playingChannels(), 0);
        bee->stop(); // not playing: nothing
    }

    // SDL's audio thread runs while its device is open, silent or not: the
    // device closes after two seconds of silence, never while a sound plays,
    // and the next sound opens it again.
    void theAudioDeviceClosesAfterASilenceAndOpensForTheNextSound()
    {
        platform::SdlSoundBackend backend;
        auto bee = backend.load(platform::resourcePath(QStringLiteral("bee.mp3")));
        QVERIFY(bee);
        QElapsedTimer sincePlay;
        bee->play();
        sincePlay.start();
        QVERIFY(backend.deviceOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!backend.deviceOpen(), 15000);
        // The bee's 1.5 s and the silence's 2 s at least.
        QVERIFY2(sincePlay.elapsed() >= 3400, qPrintable(QString::number(sincePlay.elapsed())));
        bee->play();
        QVERIFY(backend.deviceOpen());
        QCOMPARE(backend.playingChannels(), 1);
        bee->stop();
    }

    void withoutTheSoundLibraryTheGamePlaysSilentlyAndSaysSoOnce_data()
    {
        QTest::addColumn<QString>("sdl");
        QTest::addColumn<QString>("decoder");
        QTest::newRow("no SDL") << "libzumblo-no-such-sdl.so.0" << "";
        QTest::newRow("no decoder") << "" << "libzumblo-no-such-decoder.so.0";
    }
    void withoutTheSoundLibraryTheGamePlaysSilentlyAndSaysSoOnce()
    {
        QFETCH(QString, sdl);
        QFETCH(QString, decoder);
        platform::SdlSoundBackend backend(sdl, decoder);
        const QRegularExpression message(QStringLiteral("^cannot load the sound library, playing without sound: .*libzumblo-no-such-"));
        QTest::ignoreMessage(QtWarningMsg, message);
        QTest::failOnWarning(message);
        for (const char* name : { "bee.mp3", "machine_gun_1.mp3", "explosion.mp3" }) {
            auto sound = backend.load(platform::resourcePath(QString::fromLatin1(name)));
            QVERIFY2(sound, name);
            sound->play();
        }
        QVERIFY(!backend.librariesLoaded());
        // A missing file is still missing: the game reports it as before.
        QVERIFY(!backend.load(platform::resourcePath(QStringLiteral("no such sound.mp3"))));
    }

    // Where libdbus finds the session bus: the address named, else the user's
    // own socket "bus" in the runtime folder (a link to one is not followed).
    // Where it finds none, it forks to start one.
    void sessionBusIsFoundWhereLibdbusLooks_data()
    {
        QTest::addColumn<QByteArray>("named");
        QTest::addColumn<QString>("made");
        QTest::addColumn<bool>("runtimeFolder");
        QTest::addColumn<platform::SessionBusPlace>("expected");
        using Place = platform::SessionBusPlace;
        QTest::newRow("an address named") << QByteArray("unix:path=/run/user/1000/bus") << "" << true << Place::Named;
        QTest::newRow("named, and a socket too") << QByteArray("unix:path=/elsewhere") << "socket" << true << Place::Named;
        QTest::newRow("the runtime folder's socket") << QByteArray() << "socket" << true << Place::RuntimeSocket;
        QTest::newRow("nothing") << QByteArray() << "" << true << Place::None;
        QTest::newRow("a plain file is no bus") << QByteArray() << "file" << true << Place::None;
        QTest::newRow("a link to a socket is no bus") << QByteArray() << "link" << true << Place::None;
        QTest::newRow("no runtime folder") << QByteArray() << "socket" << false << Place::None;
    }
    void sessionBusIsFoundWhereLibdbusLooks()
    {
        QFETCH(QByteArray, named);
        QFETCH(QString, made);
        QFETCH(bool, runtimeFolder);
        QFETCH(platform::SessionBusPlace, expected);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QDir folder(runtime.path());
        QLocalServer server;
        if (made == QLatin1String("socket")) {
            QVERIFY(server.listen(folder.filePath(QStringLiteral("bus"))));
        } else if (made == QLatin1String("file")) {
            testsupport::writeFile(folder.filePath(QStringLiteral("bus")), "");
        } else if (made == QLatin1String("link")) {
            QVERIFY(server.listen(folder.filePath(QStringLiteral("real-bus"))));
            QVERIFY(QFile::link(folder.filePath(QStringLiteral("real-bus")), folder.filePath(QStringLiteral("bus"))));
        }
        QCOMPARE(platform::sessionBusPlace(named, runtimeFolder ? runtime.path() : QString()), expected);
    }

    // With no bus, the game names one that is not there, so that every
    // connection to it fails at once instead of forking; it does not warm up.
    void withNoSessionBusTheGameNamesOneThatIsNotThere()
    {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&] {
            if (savedAddress.isEmpty())
                qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
        });
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QVERIFY(!platform::sessionBusThere());
        QVERIFY(!platform::keepSessionBusFromAutolaunch());
        const QByteArray named = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        QVERIFY(named.startsWith("unix:path="));
        // Not there, and never to be: its folder is no folder.
        const QFileInfo bus(QString::fromLocal8Bit(named.mid(int(qstrlen("unix:path=")))));
        QVERIFY(bus.isAbsolute());
        QVERIFY(!bus.exists());
        QVERIFY(!QFileInfo(bus.path()).isDir());
        // What it found stays the answer, though an address is named now.
        QVERIFY(!platform::sessionBusThere());
        QVERIFY(!platform::keepSessionBusFromAutolaunch());
    }

    // Where the media are, from the executable's folder: the portable folder's
    // resources/ when there is one, else share/zumblo of the install prefix.
    void resourcesFolderFollowsTheLayout_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("executableFolder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("portable folder") << "zumblo-1.0.0/resources/" << "zumblo-1.0.0" << "zumblo-1.0.0/resources";
        QTest::newRow("install prefix") << "usr/lib/zumblo/" << "usr/lib/zumblo" << "usr/share/zumblo";
        QTest::newRow("a file named resources") << "opt/lib/zumblo/resources" << "opt/lib/zumblo" << "opt/share/zumblo";
        QTest::newRow("trailing slash") << "a b/resources/" << "a b/" << "a b/resources";
    }
    void resourcesFolderFollowsTheLayout()
    {
        QFETCH(QString, made);
        QFETCH(QString, executableFolder);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir dir(root.path());
        if (made.endsWith(QLatin1Char('/'))) {
            QVERIFY(dir.mkpath(made));
        } else {
            QVERIFY(dir.mkpath(QFileInfo(dir.filePath(made)).path()));
            QFile file(dir.filePath(made));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(platform::resourcesFolderFor(dir.filePath(executableFolder)), QDir::cleanPath(dir.filePath(expected)));
    }

    // A test hook given an empty value puts its default back: none is left
    // holding an empty function that throws bad_function_call when called.
    void anEmptyTestHookRestoresItsDefault()
    {
        struct Case {
            const char* hook;
            std::function<bool()> emptiedThenWorks;
        };
        const Case cases[] = {
            { "network probe", [] {
                 platform::setNetworkProbe({});
                 const platform::NetworkProbe& probe = platform::networkProbe();
                 // Asking for the entries loads no backend; the connection question is left alone.
                 return probe.entries && probe.isConnected && (probe.entries(), true);
             } },
            { "network probe, one answer given", [] {
                 platform::setNetworkProbe({ .entries = {}, .isConnected = [] { return true; } });
                 const platform::NetworkProbe& probe = platform::networkProbe();
                 return probe.entries && probe.isConnected && probe.isConnected();
             } },
            { "message box", [] {
                 bool shownAsMessageBox = false;
                 platform::setModalHandler([&](QDialog& dialog) {
                     shownAsMessageBox = qobject_cast<QMessageBox*>(&dialog) != nullptr;
                     return 0;
                 });
                 platform::setMessageBoxHandler({});
                 platform::msgBox(QStringLiteral("text"), 0, QStringLiteral("title"));
                 platform::setModalHandler({});
                 return shownAsMessageBox;
             } },
            { "modal showing", [] { return platform::setModalHandler({}), bool(platform::setModalHandler({})); } },
            { "address opener", [] { return platform::setUrlHandler({}), bool(platform::setUrlHandler({})); } },
            { "open-file dialog", [] { return platform::setOpenFileHandler({}), bool(platform::setOpenFileHandler({})); } },
            { "page set-up maker", [] { return platform::setPageSetUpMaker({}), bool(platform::setPageSetUpMaker({})); } },
        };
        for (const Case& c : cases) {
            const bool works = c.emptiedThenWorks();
            platform::setNetworkProbe(platform::systemNetworkProbe());
            QVERIFY2(works, c.hook);
        }
    }
};

ZUMBLO_TEST_MAIN(TestPlatform)
#include "test_platform.moc"
