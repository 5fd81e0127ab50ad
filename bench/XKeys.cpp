/*
 * Sends key events through the X server. The constructor opens the default display and loads the
 * XTEST library at run time, and takes the fake-key function only when both opened. tap does
 * nothing unless that function was found. The destructor closes whatever opened.
 */
#include "bench/XKeys.h"

#include <X11/Xlib.h>

#include <dlfcn.h>

namespace bench {
namespace {
    // libXtst's, opened at run time: Debian ships its header only in libxtst-dev.
    using FakeKeyEvent = int (*)(Display*, unsigned int keycode, Bool isPress, unsigned long delay);
}

XKeys::XKeys()
{
    m_display = XOpenDisplay(nullptr);
    m_library = dlopen("libXtst.so.6", RTLD_NOW);
    if (m_display && m_library)
        m_fakeKey = dlsym(m_library, "XTestFakeKeyEvent");
}

XKeys::~XKeys()
{
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
    if (m_library)
        dlclose(m_library);
}

void XKeys::tap(const char* keysym)
{
    if (!isOpen())
        return;
    auto* display = static_cast<Display*>(m_display);
    const auto fake = reinterpret_cast<FakeKeyEvent>(m_fakeKey);
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keysym));
    // A press and then a release, with no delay, so the key is never left held down.
    fake(display, code, True, 0);
    fake(display, code, False, 0);
    // Blocks until the server has handled both events.
    XSync(display, False);
}

} // namespace bench
