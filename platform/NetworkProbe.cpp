/*
 * Answers two questions for the rest of the program, the machine's IPv4 addresses and whether it
 * is online, through a probe whose two functions can each be replaced. Online asks Qt's
 * reachability backend, loaded at most once and only while not held, and falls back to looking at
 * the interfaces.
 */
#include "platform/NetworkProbe.h"

#include "platform/TestHook.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

#include <optional>

namespace platform {

namespace {

// Up and not loopback; whether it is running is checked only by anyInterfaceConnected.
bool usable(const QNetworkInterface& iface)
{
    const auto flags = iface.flags();
    return flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack);
}

std::vector<NetworkEntry> systemEntries()
{
    std::vector<NetworkEntry> result;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (!usable(iface))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            // One entry per IPv4 address: an interface with two gives two, and one with only IPv6
            // gives none.
            result.push_back({ entry.ip().toString() });
        }
    }
    return result;
}

bool anyInterfaceConnected()
{
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        // Any address counts here, IPv6 included, unlike the entries above.
        if (usable(iface) && iface.flags().testFlag(QNetworkInterface::IsRunning) && !iface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

// held keeps the backend from being loaded until released; loaded stores the one attempt's
// outcome, false included, so a failed load is not retried.
struct Backend {
    bool held = false;
    std::optional<bool> loaded; // tried once
};

Backend& backend()
{
    static Backend state;
    return state;
}

bool systemIsConnected()
{
    // The reachability backend (NetworkManager) knows best; without it, a
    // running interface with an address is the best guess.
    Backend& state = backend();
    // Holding only matters before the first attempt; once loaded is set, held is ignored.
    if (state.held && !state.loaded)
        return anyInterfaceConnected();
    if (!state.loaded)
        state.loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (*state.loaded) {
        if (const QNetworkInformation* info = QNetworkInformation::instance()) {
            const auto reach = info->reachability();
            // Unknown is no answer, so it falls through to the interface guess below.
            if (reach != QNetworkInformation::Reachability::Unknown)
                return reach != QNetworkInformation::Reachability::Disconnected;
        }
    }
    return anyInterfaceConnected();
}

NetworkProbe& currentProbe()
{
    static NetworkProbe probe = systemNetworkProbe();
    return probe;
}

} // namespace

void holdNetworkBackend(bool held)
{
    backend().held = held;
}

bool networkBackendLoaded()
{
    return backend().loaded.has_value();
}

NetworkProbe systemNetworkProbe()
{
    return {systemEntries, systemIsConnected};
}

NetworkProbe& networkProbe()
{
    return currentProbe();
}

NetworkProbe setNetworkProbe(NetworkProbe probe)
{
    // Each answer on its own: a probe that gives one keeps Qt's for the other.
    NetworkProbe standard = systemNetworkProbe();
    NetworkProbe& probeInForce = currentProbe();
    return { replaceHook(probeInForce.entries, std::move(probe.entries), std::move(standard.entries)),
        replaceHook(probeInForce.isConnected, std::move(probe.isConnected), std::move(standard.isConnected)) };
}

} // namespace platform
