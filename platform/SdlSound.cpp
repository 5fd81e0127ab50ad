#include "platform/SdlSound.h"

#include "platform/AudioDriverChoice.h"
#include "platform/SdlMixerLibrary.h"

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <vector>

namespace platform {

// Its debug lines (the device closing and opening again) only when asked for.
Q_LOGGING_CATEGORY(lcSound, "zumblo.sound", QtInfoMsg)

namespace {
    using Clock = std::chrono::steady_clock;

    constexpr int kBufferFrames = kSdlAudioBufferFrames;
    constexpr int kFrequency = 44100;
    constexpr int kChannels = 16;
} // namespace

// The opened mixer. Every loaded sound holds it, so the device closes for
// good only after the last chunk is freed. Each sound has a channel of its
// own. After a silence the device closes, and opens again at the next sound.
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
        if (device->openSilently())
            return device;
        return nullptr;
    }

    ~SdlAudioDevice()
    {
        closeMixer();
        if (m_sdlAudio)
            m_api->QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const SdlMixerApi& api() const { return *m_api; }
    bool isOpen() const { return m_mixerOpen; }

    // Chunks are decoded into the open device's format.
    bool ensureOpen()
    {
        if (m_mixerOpen)
            return true;
        // The driver that worked stays SDL's choice; should it fail now (its
        // server gone), the game goes on silently.
        const auto asked = Clock::now();
        if (m_api->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) {
            afterOpen();
            qCDebug(lcSound) << "audio device opened again in"
                             << std::chrono::duration<double, std::milli>(Clock::now() - asked).count() << "ms";
            return true;
        }
        qCWarning(lcSound) << "cannot open the audio device again:" << m_api->GetError();
        return openSilently();
    }

    int claimChannel()
    {
        const int channel = int(m_channelEnds.size());
        m_channelEnds.push_back(Clock::time_point());
        if (m_mixerOpen && channel >= kChannels)
            m_api->AllocateChannels(channel + 1);
        return channel;
    }

    void play(int channel, Mix_Chunk* chunk)
    {
        if (!ensureOpen())
            return;
        // Halts whatever this channel played: a new shot restarts the gun.
        if (m_api->PlayChannelTimed(channel, chunk, 0, -1) < 0) {
            qCDebug(lcSound) << "cannot play:" << m_api->GetError();
            return;
        }
        m_channelEnds[std::size_t(channel)] = Clock::now() + duration(chunk);
        scheduleIdleClose();
    }

    void stop(int channel)
    {
        if (!m_mixerOpen)
            return;
        m_api->HaltChannel(channel);
        m_channelEnds[std::size_t(channel)] = std::min(m_channelEnds[std::size_t(channel)], Clock::now());
        scheduleIdleClose();
    }

    int playingChannels() const { return m_mixerOpen ? m_api->Playing(-1) : 0; }

    void setMixTap(SdlSoundBackend::MixTap tap)
    {
        {
            std::lock_guard lock(m_tapMutex);
            m_tap = std::move(tap);
        }
        if (m_mixerOpen)
            m_api->SetPostMix(m_tap ? &SdlAudioDevice::tapped : nullptr, this);
    }

private:
    explicit SdlAudioDevice(std::shared_ptr<const SdlMixerApi> sdl)
        : m_api(std::move(sdl))
    {
        m_idleClose.setSingleShot(true);
        m_idleClose.setTimerType(Qt::CoarseTimer);
        QObject::connect(&m_idleClose, &QTimer::timeout, [this] { closeWhenSilent(); });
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
        if (m_api->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
            m_api->QuitSubSystem(SDL_INIT_AUDIO);
            m_sdlAudio = false;
            return false;
        }
        afterOpen();
        return true;
    }

    // No usable sound card (a headless machine, CI): play silently.
    bool openSilently()
    {
        qCInfo(lcSound) << "no audio device, playing silently";
        m_api->SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (tryOpen())
            return true;
        qCWarning(lcSound) << "the silent audio driver failed too:" << m_api->GetError();
        return false;
    }

    void afterOpen()
    {
        m_mixerOpen = true;
        m_api->AllocateChannels(std::max(kChannels, int(m_channelEnds.size())));
        m_api->QuerySpec(&m_frequency, &m_format, &m_outputChannels);
        m_openedAt = Clock::now();
        if (m_tap)
            m_api->SetPostMix(&SdlAudioDevice::tapped, this);
        // A device opened for a load and never played still closes.
        scheduleIdleClose();
    }

    void closeMixer()
    {
        if (!m_mixerOpen)
            return;
        m_api->SetPostMix(nullptr, nullptr);
        m_api->CloseAudio();
        m_mixerOpen = false;
    }

    Clock::duration duration(const Mix_Chunk* chunk) const
    {
        const int bytesPerSecond = m_frequency * m_outputChannels * int(SDL_AUDIO_BITSIZE(m_format) / 8);
        if (bytesPerSecond <= 0)
            return {};
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(double(chunk->alen) / bytesPerSecond));
    }

    Clock::time_point silentSince() const
    {
        Clock::time_point last = m_openedAt;
        for (const Clock::time_point end : m_channelEnds)
            last = std::max(last, end);
        return last;
    }

    void scheduleIdleClose()
    {
        const auto due = silentSince() + std::chrono::milliseconds(SdlSoundBackend::kAudioIdleCloseMs);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
        m_idleClose.start(std::max<std::chrono::milliseconds>(wait, std::chrono::milliseconds(1)));
    }

    void closeWhenSilent()
    {
        if (!m_mixerOpen)
            return;
        // A sound may outlast its reckoning by a buffer or two.
        if (Clock::now() < silentSince() + std::chrono::milliseconds(SdlSoundBackend::kAudioIdleCloseMs)
            || playingChannels() > 0) {
            m_idleClose.start(std::chrono::milliseconds(100));
            return;
        }
        closeMixer();
        qCDebug(lcSound) << "audio device closed after a silence";
    }

    static void tapped(void* self, Uint8* stream, int bytes)
    {
        auto* device = static_cast<SdlAudioDevice*>(self);
        if (device->m_format != AUDIO_S16SYS)
            return;
        std::lock_guard lock(device->m_tapMutex);
        if (device->m_tap)
            device->m_tap(reinterpret_cast<const std::int16_t*>(stream), std::size_t(bytes) / sizeof(std::int16_t));
    }

    std::shared_ptr<const SdlMixerApi> m_api;
    bool m_sdlAudio = false;
    bool m_mixerOpen = false;
    int m_frequency = 0;
    Uint16 m_format = 0;
    int m_outputChannels = 0;
    // When each channel's sound ends, as far as its length tells.
    std::vector<Clock::time_point> m_channelEnds;
    Clock::time_point m_openedAt;
    QTimer m_idleClose;
    std::mutex m_tapMutex;
    SdlSoundBackend::MixTap m_tap;
};

namespace {

    class SdlSound : public Sound {
    public:
        SdlSound(std::shared_ptr<SdlAudioDevice> device, Mix_Chunk* chunk)
            : m_device(std::move(device))
            , m_chunk(chunk)
            , m_channel(m_device->claimChannel())
        {
        }
        ~SdlSound() override
        {
            m_device->stop(m_channel);
            m_device->api().FreeChunk(m_chunk);
        }
        SdlSound(const SdlSound&) = delete;
        SdlSound& operator=(const SdlSound&) = delete;

        void play() override { m_device->play(m_channel, m_chunk); }
        void stop() override { m_device->stop(m_channel); }

    private:
        std::shared_ptr<SdlAudioDevice> m_device;
        Mix_Chunk* m_chunk;
        int m_channel;
    };

    // Stands in for every sound when SDL2_mixer cannot be loaded: the game
    // goes on without sound rather than stopping at each one.
    class SilentSound : public Sound {
    public:
        void play() override { }
        void stop() override { }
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

bool SdlSoundBackend::deviceOpen() const
{
    return m_device && m_device->isOpen();
}

int SdlSoundBackend::playingChannels() const
{
    return m_device ? m_device->playingChannels() : 0;
}

void SdlSoundBackend::setMixTap(MixTap tap)
{
    if (m_device)
        m_device->setMixTap(std::move(tap));
}

std::unique_ptr<Sound> SdlSoundBackend::load(const QString& path, double level)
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
    if (!m_device || !m_device->ensureOpen())
        return nullptr;
    // Decoded once, whole, into memory.
    Mix_Chunk* chunk = m_api->LoadWAV_RW(m_api->RWFromFile(QFile::encodeName(path).constData(), "rb"), 1);
    if (!chunk) {
        qCWarning(lcSound) << "cannot decode" << path << ":" << m_api->GetError();
        return nullptr;
    }
    m_api->VolumeChunk(chunk, int(std::lround(std::clamp(level, 0.0, 1.0) * MIX_MAX_VOLUME)));
    return std::make_unique<SdlSound>(m_device, chunk);
}

} // namespace platform
