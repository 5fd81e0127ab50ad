#include "shell/App.h"

#include "about/AboutDlg.h"
#include "about/LinkLabel.h"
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
    AboutDlg& about = AboutDlg::instance();
    about.STURL().setVisible(true);
    about.STUpdate().setVisible(true);
    if (!probe.isConnected()) {
        setPlaceholders(*this);
        about.STURL().setVisible(false);
        about.STUpdate().setVisible(false);
    }
    about.hide();
}
