#include "shell/App.h"

#include "about/AboutDlg.h"
#include "about/LinkLabel.h"
#include "platform/NetworkProbe.h"

#include <QLatin1String>

namespace {

const QString kNoAddress = QStringLiteral("???.???.???.???");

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
            found = true;
            break;
        }
    } catch (const std::exception&) {
        // The platform's error only means no address to show.
        found = false;
    }
    if (!found)
        IPAdress = kNoAddress;
    AboutDlg& about = AboutDlg::instance();
    about.STURL().setVisible(true);
    about.STUpdate().setVisible(true);
    // Checked last, so an address found above is still replaced, and the link and update labels
    // shown just before are hidden again.
    if (!probe.isConnected()) {
        IPAdress = kNoAddress;
        about.STURL().setVisible(false);
        about.STUpdate().setVisible(false);
    }
    about.hide();
}
