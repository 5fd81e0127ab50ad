#include "platform/SdlSound.h"

#include "platform/AudioDriverChoice.h"
#include "platform/Mp3Decoder.h"
#include "platform/SdlAudioLibrary.h"

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

// Its debug lines (the device closing and opening again) only when asked for.
Q_LOGGING_CATEGORY(lcSound, "zumblo.sound", QtInfoMsg)

namespace {
    using Clock = std::chrono::steady_clock;

    // What the device plays, whatever the card takes: SDL converts from it.
    constexpr int kFrequency = 44100;
    constexpr int kOutputChannels = 2;
    constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
    constexpr int kBytesPerFrame = kOutputChannels * int(sizeof(std::int16_t));

    // Converts a decoded sound to the device's format with SDL's own
    // resampler; nothing when SDL cannot.
    std::optional<std::vector<std::int16_t>> toDeviceFormat(const SdlAudioApi& sdl, DecodedAudio decoded)
    {
        if (decoded.rate == kFrequency && decoded.channels == kOutputChannels)
            return std::move(decoded.samples);
        // SDL counts the bytes in an int.
        if (decoded.samples.size() > std::size_t(std::numeric_limits<int>::max()) / sizeof(std::int16_t))
            return std::nullopt;
        SDL_AudioStream* stream
            = sdl.NewAudioStream(kFormat, Uint8(decoded.channels), int(decoded.rate), kFormat, kOutputChannels, kFrequency);
        if (!stream)
            return std::nullopt;
        std::vector<std::int16_t> converted;
        const int bytes = int(decoded.samples.size() * sizeof(std::int16_t));
        if (sdl.AudioStreamPut(stream, decoded.samples.data(), bytes) == 0 && sdl.AudioStreamFlush(stream) == 0) {
            converted.resize(std::size_t(sdl.AudioStreamAvailable(stream)) / sizeof(std::int16_t));
            const int got = sdl.AudioStreamGet(stream, converted.data(), int(converted.size() * sizeof(std::int16_t)));
            converted.resize(got > 0 ? std::size_t(got) / sizeof(std::int16_t) : 0);
        }
        sdl.FreeAudioStream(stream);
        if (converted.empty())
            return std::nullopt;
        return converted;
    }
} // namespace

// The opened audio device and its channels. Every loaded sound holds it, so
// the device closes for good only after the last sound is freed. Each sound
// has a channel of its own, which SDL's audio thread mixes into the device's
// buffer. After a silence the device closes, and opens again at the next
// sound.
class SdlAudioDevice {
public:
    // A decoded sound in the device's format, and how loud it plays.
    struct Clip {
        std::vector<std::int16_t> samples;
        int volume = SDL_MIX_MAXVOLUME;
    };

    static std::shared_ptr<SdlAudioDevice> open(std::shared_ptr<const SdlAudioApi> sdl)
    {
        auto device = std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(sdl)));
        const SdlAudioApi& api = *device->m_sdl;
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
        closeDevice();
        if (m_sdlAudio)
            m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return m_device != 0; }

    bool ensureOpen()
    {
        if (isOpen())
            return true;
        // The driver that worked stays SDL's choice; should it fail now (its
        // server gone), the game goes on silently.
        const auto asked = Clock::now();
        if (openDevice()) {
            qCDebug(lcSound) << "audio device opened again in"
                             << std::chrono::duration<double, std::milli>(Clock::now() - asked).count() << "ms";
            return true;
        }
        qCWarning(lcSound) << "cannot open the audio device again:" << m_sdl->GetError();
        return openSilently();
    }

    int claimChannel(std::shared_ptr<const Clip> clip)
    {
        const Locked lock(*this);
        m_channels.push_back(Channel { std::move(clip), 0, false });
        m_channelEnds.push_back(Clock::time_point());
        return int(m_channels.size()) - 1;
    }

    void play(int channel)
    {
        if (!ensureOpen())
            return;
        const auto index = std::size_t(channel);
        {
            // A new play restarts the sound: a new shot restarts the gun.
            const Locked lock(*this);
            m_channels[index].position = 0;
            m_channels[index].playing = true;
        }
        m_channelEnds[index] = Clock::now() + duration(*m_channels[index].clip);
        scheduleIdleClose();
    }

    void stop(int channel)
    {
        const auto index = std::size_t(channel);
        {
            const Locked lock(*this);
            m_channels[index].playing = false;
        }
        m_channelEnds[index] = std::min(m_channelEnds[index], Clock::now());
        if (isOpen())
            scheduleIdleClose();
    }

    // The sound is gone: its channel keeps nothing of it.
    void release(int channel)
    {
        stop(channel);
        const Locked lock(*this);
        m_channels[std::size_t(channel)].clip.reset();
    }

    int playingChannels() const
    {
        const Locked lock(*this);
        return int(std::count_if(m_channels.begin(), m_channels.end(), [](const Channel& c) { return c.playing; }));
    }

    void setMixTap(SdlSoundBackend::MixTap tap)
    {
        std::lock_guard lock(m_tapMutex);
        m_tap = std::move(tap);
    }

private:
    struct Channel {
        std::shared_ptr<const Clip> clip;
        std::size_t position = 0; // in samples
        bool playing = false;
    };

    // Holds off SDL's audio thread while the channels change.
    class Locked {
    public:
        explicit Locked(const SdlAudioDevice& device)
            : m_device(device)
        {
            if (m_device.m_device)
                m_device.m_sdl->LockAudioDevice(m_device.m_device);
        }
        ~Locked()
        {
            if (m_device.m_device)
                m_device.m_sdl->UnlockAudioDevice(m_device.m_device);
        }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        const SdlAudioDevice& m_device;
    };

    explicit SdlAudioDevice(std::shared_ptr<const SdlAudioApi> sdl)
        : m_sdl(std::move(sdl))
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
            m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            if (m_sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
                return false;
            m_sdlAudio = true;
        }
        if (!openDevice()) {
            m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
            m_sdlAudio = false;
            return false;
        }
        return true;
    }

    // No usable sound card (a headless machine, CI): play silently.
    bool openSilently()
    {
        qCInfo(lcSound) << "no audio device, playing silently";
        m_sdl->SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (tryOpen())
            return true;
        qCWarning(lcSound) << "the silent audio driver failed too:" << m_sdl->GetError();
        return false;
    }

    bool openDevice()
    {
        SDL_AudioSpec wanted {};
        wanted.freq = kFrequency;
        wanted.format = kFormat;
        wanted.channels = kOutputChannels;
        wanted.samples = Uint16(kSdlAudioBufferFrames);
        wanted.callback = &SdlAudioDevice::mix;
        wanted.userdata = this;
        // No changes allowed: SDL converts to what the card takes.
        const SDL_AudioDeviceID device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device == 0)
            return false;
        m_device = device;
        m_openedAt = Clock::now();
        m_sdl->PauseAudioDevice(m_device, 0);
        // A device opened for a load and never played still closes.
        scheduleIdleClose();
        return true;
    }

    void closeDevice()
    {
        if (!m_device)
            return;
        m_sdl->CloseAudioDevice(m_device);
        m_device = 0;
        // What was sounding is over with the device.
        for (Channel& channel : m_channels)
            channel.playing = false;
    }

    Clock::duration duration(const Clip& clip) const
    {
        const double seconds = double(clip.samples.size()) / kOutputChannels / kFrequency;
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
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
        if (!isOpen())
            return;
        // A sound may outlast its reckoning by a buffer or two.
        if (Clock::now() < silentSince() + std::chrono::milliseconds(SdlSoundBackend::kAudioIdleCloseMs)
            || playingChannels() > 0) {
            m_idleClose.start(std::chrono::milliseconds(100));
            return;
        }
        closeDevice();
        qCDebug(lcSound) << "audio device closed after a silence";
    }

    // On SDL's audio thread, with the device locked.
    static void mix(void* self, Uint8* stream, int bytes)
    {
        auto* device = static_cast<SdlAudioDevice*>(self);
        std::memset(stream, 0, std::size_t(bytes));
        const std::size_t wanted = std::size_t(bytes) / sizeof(std::int16_t);
        for (Channel& channel : device->m_channels) {
            if (!channel.playing)
                continue;
            const std::vector<std::int16_t>& samples = channel.clip->samples;
            const std::size_t count = std::min(wanted, samples.size() - channel.position);
            device->m_sdl->MixAudioFormat(stream, reinterpret_cast<const Uint8*>(samples.data() + channel.position),
                kFormat, Uint32(count * sizeof(std::int16_t)), channel.clip->volume);
            channel.position += count;
            if (channel.position >= samples.size())
                channel.playing = false;
        }
        std::lock_guard lock(device->m_tapMutex);
        if (device->m_tap)
            device->m_tap(reinterpret_cast<const std::int16_t*>(stream), wanted);
    }

    std::shared_ptr<const SdlAudioApi> m_sdl;
    bool m_sdlAudio = false;
    SDL_AudioDeviceID m_device = 0;
    // Read by the audio thread: changed only under Locked.
    std::vector<Channel> m_channels;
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
        SdlSound(std::shared_ptr<SdlAudioDevice> device, std::shared_ptr<const SdlAudioDevice::Clip> clip)
            : m_device(std::move(device))
            , m_channel(m_device->claimChannel(std::move(clip)))
        {
        }
        ~SdlSound() override { m_device->release(m_channel); }
        SdlSound(const SdlSound&) = delete;
        SdlSound& operator=(const SdlSound&) = delete;

        void play() override { m_device->play(m_channel); }
        void stop() override { m_device->stop(m_channel); }

    private:
        std::shared_ptr<SdlAudioDevice> m_device;
        int m_channel;
    };

    // Stands in for every sound when SDL or the decoder cannot be loaded:
    // the game goes on without sound rather than stopping at each one.
    class SilentSound : public Sound {
    public:
        void play() override { }
        void stop() override { }
    };

} // namespace

SdlSoundBackend::SdlSoundBackend(QString sdlLibrary, QString decoderLibrary)
    : m_sdlLibrary(sdlLibrary.isEmpty() ? QString::fromLatin1(kSdlLibrary) : std::move(sdlLibrary))
    , m_decoderLibrary(decoderLibrary.isEmpty() ? QString::fromLatin1(kMpg123Library) : std::move(decoderLibrary))
{
}

SdlSoundBackend::~SdlSoundBackend() = default;

bool SdlSoundBackend::librariesLoaded() const
{
    return m_sdl && m_mpg123;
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
    if (!librariesLoaded() && !m_libraryFailed) {
        SdlAudioLoad sdl = loadSdlAudio(m_sdlLibrary);
        Mpg123Load mpg123 = sdl.api ? loadMpg123(m_decoderLibrary) : Mpg123Load {};
        m_libraryFailed = !sdl.api || !mpg123.api;
        if (m_libraryFailed) {
            qCWarning(lcSound).noquote() << "cannot load the sound library, playing without sound:"
                                         << (sdl.api ? mpg123.error : sdl.error);
        } else {
            m_sdl = std::move(sdl.api);
            m_mpg123 = std::move(mpg123.api);
        }
    }
    if (m_libraryFailed)
        return std::make_unique<SilentSound>();
    if (!m_device)
        m_device = SdlAudioDevice::open(m_sdl);
    if (!m_device || !m_device->ensureOpen())
        return nullptr;
    // Decoded once, whole, into memory, in the device's format.
    QString error;
    std::optional<DecodedAudio> decoded = decodeMp3(*m_mpg123, path, &error);
    std::optional<std::vector<std::int16_t>> samples;
    if (decoded) {
        samples = toDeviceFormat(*m_sdl, std::move(*decoded));
        if (!samples)
            error = QStringLiteral("SDL cannot convert it: ") + QString::fromUtf8(m_sdl->GetError());
    }
    if (!samples) {
        qCWarning(lcSound) << "cannot decode" << path << ":" << error;
        return nullptr;
    }
    auto clip = std::make_shared<SdlAudioDevice::Clip>();
    clip->samples = std::move(*samples);
    clip->volume = int(std::lround(std::clamp(level, 0.0, 1.0) * SDL_MIX_MAXVOLUME));
    return std::make_unique<SdlSound>(m_device, std::move(clip));
}

} // namespace platform
