/*
 * Filters SDL's audio driver list down to the drivers that have something to play through, judged
 * from the sockets in the runtime folder and from the device file names. audioDeviceFiles gathers
 * the names the filter expects. The filter reads the device list only as strings and looks at the
 * file system only for the two server sockets.
 */
#include "platform/AudioDriverChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <sys/stat.h>

namespace platform {
namespace {

    // A file of that name that is not a socket is no server.
    bool isSocket(const QString& path)
    {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
    }

    bool hasPlaybackDevice(const QStringList& deviceFiles)
    {
        // Matches ALSA playback nodes: /dev/snd/pcmC0D0p passes, while the capture node
        // /dev/snd/pcmC0D0c and the control node /dev/snd/controlC0 do not.
        static const QRegularExpression playback(QStringLiteral("^/dev/snd/pcmC[0-9]+D[0-9]+p$"));
        return std::any_of(deviceFiles.begin(), deviceFiles.end(),
            [](const QString& file) { return playback.match(file).hasMatch(); });
    }

} // namespace

QList<QByteArray> audioDriversToTry(const QList<QByteArray>& sdlDrivers, const QString& runtimeFolder,
    const QStringList& deviceFiles)
{
    const QDir runtime(runtimeFolder);
    // An empty or missing runtime folder rules out both sound servers without a stat call.
    const bool inRuntime = !runtimeFolder.isEmpty() && runtime.exists();
    const bool pipeWire = inRuntime && isSocket(runtime.filePath(QStringLiteral("pipewire-0")));
    const bool pulseAudio = inRuntime && isSocket(runtime.filePath(QStringLiteral("pulse/native")));
    const bool card = hasPlaybackDevice(deviceFiles);
    const bool oss = deviceFiles.contains(QStringLiteral("/dev/dsp"));
    QList<QByteArray> drivers;
    // Walks SDL's list, so its order is kept; a driver name not tested below is never kept.
    for (const QByteArray& driver : sdlDrivers) {
        const bool worth = (driver == "pipewire" && pipeWire) || (driver == "pulseaudio" && pulseAudio)
            || ((driver == "alsa" || driver == "sndio") && card) || (driver == "dsp" && oss);
        if (worth)
            drivers.append(driver);
    }
    return drivers;
}

QStringList audioDeviceFiles()
{
    QStringList files;
    const QDir snd(QStringLiteral("/dev/snd"));
    // QDir::System is needed because device nodes are not regular files. The names become full
    // paths, as the pattern above expects.
    for (const QString& name : snd.entryList(QDir::System | QDir::Files))
        files.append(snd.filePath(name));
    if (QFileInfo::exists(QStringLiteral("/dev/dsp")))
        files.append(QStringLiteral("/dev/dsp"));
    return files;
}

} // namespace platform
