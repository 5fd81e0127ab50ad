#include "shell/App.h"

#include "platform/NetworkProbe.h"

#include <QLatin1String>

namespace {

void setPlaceholders(App& app)
{
    app.IPAdress = QStringLiteral("???.???.???.???");
    app.MACAdress = QStringLiteral("XX:XX:XX:XX:XX:XX");
    app.SubnetMask = QStringLiteral("XXX.XXX.XXX.0");
}

} // namespace

void App::GetNetworkInterface()
{
    platform::NetworkProbe& probe = platform::networkProbe();
    bool found = false;
    try {
        for (const platform::NetworkEntry& entry : probe.entries()) {
            if (entry.ip == QLatin1String("0.0.0.0"))
                continue;
            IPAdress = entry.ip;
            MACAdress = entry.mac;
            SubnetMask = entry.netmask;
            found = true;
            break;
        }
    } catch (const std::exception&) {
        // The platform's error only means no address to show.
        found = false;
    }
    if (!found)
        setPlaceholders(*this);
    if (!probe.isConnected())
        setPlaceholders(*this);
}
