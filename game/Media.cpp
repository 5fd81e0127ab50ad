#include "game/Media.h"

#include "game/PictureSource.h"
#include "platform/Application.h"
#include "platform/CleanupOnce.h"
#include "platform/PixelMemory.h"
#include "platform/ResourcesFolder.h"
#include "platform/ScreenImage.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTimer>

#include <future>
#include <memory>

namespace Media {
namespace {

    // A picture being decoded on a thread of its own, ahead of its first use.
    struct Prefetch {
        QString path;
        std::shared_future<QImage> image;
    };

    // The sky and the dog are only ever drawn into a backdrop (the canvas's,
    // once per resize; the splash screen's). Kept a moment for the next one
    // (start-up makes two), then let go: their pixels are no use while flying.
    // Buys about 4 MB of memory in flight.
    bool isBackdropSource(const QString& fileName)
    {
        return fileName == QLatin1String("Ciel.jpg") || fileName == QLatin1String("A Dog.jpg");
    }
    constexpr int kBackdropSourceKeptMs = 2000;

    struct Library {
        QHash<QString, QPixmap> pictures;
        // An entry holding nothing is a sound that failed to load.
        QHash<QString, std::shared_ptr<platform::Sound>> sounds;
        QHash<QString, Prefetch> prefetched;
        std::unique_ptr<QTimer> backdropSourcesRelease;

        void drop()
        {
            backdropSourcesRelease.reset();
            prefetched.clear();
            pictures.clear();
            sounds.clear();
        }
    };

    Library& library()
    {
        static Library lib;
        static bool cleanupRegistered = false;
        // Pictures must go before the application object does.
        platform::addCleanupOnce(cleanupRegistered, [] { lib.drop(); });
        return lib;
    }

    QImage readPicture(const QString& path)
    {
        QImageReader reader(path);
        // Decoded into pixels mapped ahead, where the decoder takes them
        // (same size and format); otherwise it makes its own.
        QImage image;
        const QSize size = reader.scaledSize().isValid() ? reader.scaledSize() : reader.size();
        if (size.isValid() && reader.imageFormat() != QImage::Format_Invalid)
            image = platform::mappedImage(size, reader.imageFormat());
        if (!reader.read(&image))
            return {};
        platform::premultiplyAsPixmapsKeep(image);
        return image;
    }

    // Lets them go once none has been asked for a while; read again when next asked.
    void releaseBackdropSourcesLater()
    {
        Library& lib = library();
        if (!platform::Application::instance())
            return;
        if (!lib.backdropSourcesRelease) {
            lib.backdropSourcesRelease = std::make_unique<QTimer>();
            lib.backdropSourcesRelease->setSingleShot(true);
            lib.backdropSourcesRelease->setInterval(kBackdropSourceKeptMs);
            QObject::connect(lib.backdropSourcesRelease.get(), &QTimer::timeout,
                [] { library().pictures.removeIf([](const auto& entry) { return isBackdropSource(entry.key()); }); });
        }
        lib.backdropSourcesRelease->start();
    }

    const QPixmap* picture(const QString& fileName)
    {
        if (isBackdropSource(fileName))
            releaseBackdropSourcesLater();
        auto& pictures = library().pictures;
        if (auto it = pictures.constFind(fileName); it != pictures.constEnd())
            return &it.value();
        const PictureSource source = pictureSourceFor(fileName, screenRatio());
        const QString path = platform::resourcePath(source.fileName);
        QPixmap loaded;
        // Decoded ahead from the same file: only the pixmap is made here.
        if (const auto prefetch = library().prefetched.take(fileName); prefetch.path == path && prefetch.image.valid())
            loaded = QPixmap::fromImage(prefetch.image.get());
        else
            loaded = QPixmap::fromImage(readPicture(path));
        if (!loaded.isNull())
            loaded.setDevicePixelRatio(source.devicePixelRatio);
        else if (source.fileName != fileName)
            // Without its finer twin the picture is still there, only less sharp.
            loaded = QPixmap::fromImage(readPicture(platform::resourcePath(fileName)));
        if (loaded.isNull())
            return nullptr;
        return &pictures.insert(fileName, std::move(loaded)).value();
    }

    platform::Sound* sound(const QString& fileName, double level)
    {
        auto& sounds = library().sounds;
        if (auto it = sounds.constFind(fileName); it != sounds.constEnd())
            return it.value().get();
        std::shared_ptr<platform::Sound> loaded = platform::soundBackend().load(platform::resourcePath(fileName), level);
        return sounds.insert(fileName, std::move(loaded)).value().get();
    }

    platform::Sound* loadedSound(const QString& fileName)
    {
        return library().sounds.value(fileName).get();
    }

} // namespace

void prefetchPictures()
{
    for (const QString& fileName : { QStringLiteral("Ciel.jpg"), QStringLiteral("Frelon_64x86.png"), QStringLiteral("Gun.png"),
             QStringLiteral("Explosion_256x256.png"), QStringLiteral("A Dog.jpg"), QStringLiteral("Icon128.jpg") }) {
        Library& lib = library();
        if (lib.pictures.contains(fileName) || lib.prefetched.contains(fileName))
            continue;
        const PictureSource source = pictureSourceFor(fileName, screenRatio());
        const QString path = platform::resourcePath(source.fileName);
        // QImage and QImageReader may work off the main thread; QPixmap may not.
        lib.prefetched.insert(fileName, { path, std::async(std::launch::async, [path] { return readPicture(path); }).share() });
    }
}

const QPixmap* ADog() { return picture(QStringLiteral("A Dog.jpg")); }
const QPixmap* Frelon_64x86() { return picture(QStringLiteral("Frelon_64x86.png")); }
const QPixmap* Gun() { return picture(QStringLiteral("Gun.png")); }
const QPixmap* Icon128() { return picture(QStringLiteral("Icon128.jpg")); }
const QPixmap* Ciel() { return picture(QStringLiteral("Ciel.jpg")); }
const QPixmap* Explosion() { return picture(QStringLiteral("Explosion_256x256.png")); }

platform::Sound* explosion1() { return sound(QStringLiteral("explosion.mp3"), kExplosionLevel); }
platform::Sound* bee() { return sound(QStringLiteral("bee.mp3"), kBeeLevel); }
platform::Sound* machine_gun_1() { return sound(QStringLiteral("machine_gun_1.mp3"), kGunLevel); }

void stopBee()
{
    if (platform::Sound* bee = loadedSound(QStringLiteral("bee.mp3")))
        bee->stop();
}

void stopSounds()
{
    for (const auto& sound : std::as_const(library().sounds))
        if (sound)
            sound->stop();
}

const QPixmap& require(const QPixmap* picture, const char* accessor)
{
    if (!picture)
        throw platform::NilObjectError(std::string("NilObjectException: the picture ") + accessor + " could not be loaded");
    return *picture;
}

platform::Sound& require(platform::Sound* sound, const char* accessor)
{
    if (!sound)
        throw platform::NilObjectError(std::string("NilObjectException: the sound ") + accessor + " could not be loaded");
    return *sound;
}

void clear()
{
    library().drop();
}

} // namespace Media
