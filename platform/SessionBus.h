#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Where libdbus finds the session bus: at the address the environment names,
// else at the user's own socket "bus" in the runtime folder. With neither, it
// "autolaunches" one, forking whichever thread asked; a child forked from a
// process with other threads can hang for ever before its exec.
enum class SessionBusPlace { Named, RuntimeSocket, None };

SessionBusPlace sessionBusPlace(const QByteArray& namedAddress, const QString& runtimeFolder);

// Reads the process's environment; where it finds no bus, names one that is
// not there, so that nothing in the process (our warm-up, Qt's menu bar,
// theme or accessibility) makes libdbus autolaunch one: each connection then
// fails at once. Sets the environment: call it before any thread starts.
// Says whether a bus is there, and remembers it for sessionBusThere().
bool keepSessionBusFromAutolaunch();

// Whether a session bus is there: what keepSessionBusFromAutolaunch() found,
// or, before it ran, what the environment says now.
bool sessionBusThere();

} // namespace platform
