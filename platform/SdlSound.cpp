#include "platform/SdlSound.h"

#include "platform/AudioDriverChoice.h"
#include "platform/SdlMixerLibrary.h"

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>

namespace platform {

Q_LOGGING_CATEGORY(lcSound, "zumblo.sound")

// The opened mixer. Every loaded sound holds it, so the device closes only
// after the last chunk is freed.
class SdlAudioDevice {
public:
    static std::shared_ptr<SdlAudioDevice> open(std::shared_ptr<const SdlMixerApi> sdl)
    {
        auto device = std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(sdl)));
        const SdlMixerApi& api = *device->m_api;
        // A driver the user chose (SDL_AUDIODRIVER) is SDL's business.
        if (qEnvironmentVariableIsSet("SDL_AUDIODRIVER")) {
            if (device->tryOpen())
                return device;
        } else {
            // Without its server or card a driver's library prints its
            // errors to stderr: libasound a screenful, libpipewire its
            // missing configuration.
            QList<QByteArray> sdlDrivers;
            for (int i = 0; i < api.GetNumAudioDrivers(); ++i)
                sdlDrivers.append(api.GetAudioDriver(i));
            const auto drivers = audioDriversToTry(
                sdlDrivers, qEnvironmentVariable("XDG_RUNTIME_DIR"), audioDeviceFiles());
            for (const QByteArray& driver : drivers) {
                api.SetHint(SDL_HINT_AUDIODRIVER, driver.constData());
                if (device->tryOpen())
                    return device;
            }
        }
        // No usable sound card (a headless machine, CI): play silently.
        qCInfo(lcSound) << "no audio device, playing silently";
        api.SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (device->tryOpen())
            return device;
        qCWarning(lcSound) << "the silent audio driver failed too:" << api.GetError();
        return nullptr;
    }

    ~SdlAudioDevice()
    {
        if (m_mixerOpen)
            m_api->CloseAudio();
        if (m_sdlAudio)
            m_api->QuitSubSystem(SDL_INIT_AUDIO);
    }

    const SdlMixerApi& api() const { return *m_api; }

private:
    static constexpr int kChannels = 16;

    explicit SdlAudioDevice(std::shared_ptr<const SdlMixerApi> sdl)
        : m_api(std::move(sdl))
    {
    }

    bool tryOpen()
    {
        if (!m_sdlAudio) {
            // SDL would take SIGINT and SIGTERM for an event loop we do not
            // run: the game could no longer be stopped with them.
            m_api->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            if (m_api->InitSubSystem(SDL_INIT_AUDIO) != 0)
                return false;
            m_sdlAudio = true;
        }
        if (m_api->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            m_api->QuitSubSystem(SDL_INIT_AUDIO);
            m_sdlAudio = false;
            return false;
        }
        m_mixerOpen = true;
        m_api->AllocateChannels(kChannels);
        return true;
    }

    std::shared_ptr<const SdlMixerApi> m_api;
    bool m_sdlAudio = false;
    bool m_mixerOpen = false;
};

namespace {

    class SdlSound : public Sound {
    public:
        SdlSound(std::shared_ptr<SdlAudioDevice> device, Mix_Chunk* chunk)
            : m_device(std::move(device))
            , m_chunk(chunk)
        {
        }
        ~SdlSound() override { m_device->api().FreeChunk(m_chunk); }
        SdlSound(const SdlSound&) = delete;
        SdlSound& operator=(const SdlSound&) = delete;

        void play() override
        {
            // With every channel busy the new sound is dropped, never queued.
            const SdlMixerApi& api = m_device->api();
            if (api.PlayChannelTimed(-1, m_chunk, 0, -1) < 0)
                qCDebug(lcSound) << "no free channel:" << api.GetError();
        }

    private:
        std::shared_ptr<SdlAudioDevice> m_device;
        Mix_Chunk* m_chunk;
    };

    // Stands in for every sound when SDL2_mixer cannot be loaded: the game
    // goes on without sound rather than stopping at each one.
    class SilentSound : public Sound {
    public:
        void play() override { }
    };

} // namespace

SdlSoundBackend::SdlSoundBackend(QString library)
    : m_library(std::move(library))
{
}

SdlSoundBackend::~SdlSoundBackend() = default;

bool SdlSoundBackend::mixerLoaded() const
{
    return m_api != nullptr;
}

std::unique_ptr<Sound> SdlSoundBackend::load(const QString& path)
{
    if (!QFile::exists(path))
        return nullptr;
    if (!m_api && !m_libraryFailed) {
        SdlMixerLoad loaded = loadSdlMixer(m_library);
        m_api = std::move(loaded.api);
        m_libraryFailed = !m_api;
        if (m_libraryFailed)
            qCWarning(lcSound).noquote() << "cannot load the sound library, playing without sound:" << loaded.error;
    }
    if (m_libraryFailed)
        return std::make_unique<SilentSound>();
    if (!m_device)
        m_device = SdlAudioDevice::open(m_api);
    if (!m_device)
        return nullptr;
    // Decoded once, whole, into memory.
    Mix_Chunk* chunk = m_api->LoadWAV_RW(m_api->RWFromFile(QFile::encodeName(path).constData(), "rb"), 1);
    if (!chunk) {
        qCWarning(lcSound) << "cannot decode" << path << ":" << m_api->GetError();
        return nullptr;
    }
    return std::make_unique<SdlSound>(m_device, chunk);
}

} // namespace platform
