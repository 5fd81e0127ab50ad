#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace platform {

// One IPv4 entry of a network interface.
struct NetworkEntry {
    QString ip;
};

// What the shell asks the platform about the network. Tests swap in their own
// answers; the default asks Qt.
struct NetworkProbe {
    // The IPv4 entries of the interfaces that are up and not loopback, in the
    // platform's order. May throw.
    std::function<std::vector<NetworkEntry>()> entries;
    // Whether the computer is on a network.
    std::function<bool()> isConnected;
};

NetworkProbe& networkProbe();
// Returns the previous probe; an empty answer restores the one that asks Qt.
NetworkProbe setNetworkProbe(NetworkProbe probe);
// The probe that asks Qt.
NetworkProbe systemNetworkProbe();

// While held, the probe that asks Qt answers whether the computer is on a
// network from its interfaces alone, without loading Qt's network-information
// backend (a plugin, its libraries and a D-Bus conversation); the first
// question after the hold loads it. Start-up holds it until the main window
// has painted.
// Buys about 10 ms of start-up and 3 MB of memory.
void holdNetworkBackend(bool held);
// Whether the backend has been loaded (or tried).
bool networkBackendLoaded();

} // namespace platform
