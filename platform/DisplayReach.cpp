/*
 * Tells whether a graphical session answers by really connecting, Wayland first and then X, each
 * only when its variable is set and non-empty; each connection is closed at once.
 */
#include "platform/DisplayReach.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {
namespace {

    bool isSet(const char* name)
    {
        const char* value = std::getenv(name);
        return value && *value;
    }

    bool xAnswers()
    {
        if (!isSet("DISPLAY"))
            return false;
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        // xcb_connect returns a connection object even on failure, so its error state decides, and
        // it is disconnected either way.
        const bool answers = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return answers;
    }

    bool waylandAnswers()
    {
        if (!isSet("WAYLAND_DISPLAY"))
            return false;
        // A relative name lies in the runtime folder; without one the library
        // would say so on stderr.
        if (std::getenv("WAYLAND_DISPLAY")[0] != '/' && !isSet("XDG_RUNTIME_DIR"))
            return false;
        wl_display* display = wl_display_connect(nullptr);
        if (!display)
            return false;
        wl_display_disconnect(display);
        return true;
    }

} // namespace

bool displayAnswers()
{
    return waylandAnswers() || xAnswers();
}

} // namespace platform
