/*
 * Replaces the platform sound backend with a recorder for the recorder's lifetime, then puts the
 * previous one back. The backend and every sound it makes write into one shared Log, which the
 * recorder's getters read; a sound still held after the recorder is gone keeps that log alive.
 */
#include "tests/support/RecordingSound.h"

#include <QFile>
#include <QFileInfo>

namespace testsupport {
namespace {

    class RecordedSound : public platform::Sound {
    public:
        RecordedSound(std::shared_ptr<SoundRecorder::Log> log, QString name)
            : m_log(std::move(log))
            , m_name(std::move(name))
        {
        }
        void play() override
        {
            m_log->played.append(m_name);
            // sounding is a set: playing a name twice and stopping it once leaves it no longer
            // sounding.
            m_log->sounding.insert(m_name);
        }
        void stop() override
        {
            m_log->stopped.append(m_name);
            m_log->sounding.remove(m_name);
        }

    private:
        std::shared_ptr<SoundRecorder::Log> m_log;
        QString m_name;
    };

    class RecordingBackend : public platform::SoundBackend {
    public:
        explicit RecordingBackend(std::shared_ptr<SoundRecorder::Log> log)
            : m_log(std::move(log))
        {
        }
        std::unique_ptr<platform::Sound> load(const QString& path, double level) override
        {
            // The attempt and the level are recorded before the file check, so failed loads count
            // too; a later load of the same name overwrites its level.
            const QString name = QFileInfo(path).fileName();
            m_log->loads.append(name);
            m_log->levels.insert(name, level);
            if (!QFile::exists(path))
                return nullptr;
            return std::make_unique<RecordedSound>(m_log, name);
        }

    private:
        std::shared_ptr<SoundRecorder::Log> m_log;
    };

} // namespace

SoundRecorder::SoundRecorder()
    : m_log(std::make_shared<Log>())
    , m_previous(platform::setSoundBackend(std::make_unique<RecordingBackend>(m_log)))
{
}

SoundRecorder::~SoundRecorder()
{
    platform::setSoundBackend(std::move(m_previous));
}

QStringList SoundRecorder::played() const
{
    return m_log->played;
}

QStringList SoundRecorder::stopped() const
{
    return m_log->stopped;
}

QStringList SoundRecorder::sounding() const
{
    QStringList names = m_log->sounding.values();
    names.sort();
    return names;
}

double SoundRecorder::level(const QString& fileName) const
{
    // -1 when the name was never loaded; clear() keeps the levels.
    return m_log->levels.value(fileName, -1);
}

int SoundRecorder::loadAttempts(const QString& fileName) const
{
    return static_cast<int>(m_log->loads.count(fileName));
}

void SoundRecorder::clear()
{
    m_log->played.clear();
    m_log->stopped.clear();
    m_log->loads.clear();
    m_log->sounding.clear();
}

} // namespace testsupport
