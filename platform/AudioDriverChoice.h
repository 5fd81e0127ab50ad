#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The audio drivers worth trying, in SDL's order: a sound server's only where
// its server listens in the runtime folder (PipeWire's "pipewire-0",
// PulseAudio's "pulse/native"), ALSA's (and sndio's, which plays through it)
// only where a playback device is among the device files, OSS's only where
// /dev/dsp is. A client library whose server is not there prints its errors
// to stderr; none of these ever is SDL's dummy driver.
QList<QByteArray> audioDriversToTry(const QList<QByteArray>& sdlDrivers, const QString& runtimeFolder,
    const QStringList& deviceFiles);

// The sound device files of this machine: those in /dev/snd, and /dev/dsp.
QStringList audioDeviceFiles();

} // namespace platform
