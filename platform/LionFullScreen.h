#pragma once

#include <functional>

class QWidget;

// The system's full-screen mode for the main window: F11 (and Esc, to
// leave) once a window is allowed it.
namespace LionFullScreen {

// Set once full-screen support has been enabled for the application.
inline bool FullScreenEnabled {};

// Puts every global above back to its start value, as a new process has them.
inline void reset()
{
    FullScreenEnabled = {};
}

// Whether the windowing system offers full-screen windows.
bool Supported();
// Enables full-screen support for the application, once.
void EnableFullScreenSupport();
// Allowed: the window gets the full-screen toggle. Not allowed: it loses it.
void FullScreenAllowed(QWidget& window, bool allowed);
bool IsFullScreen(const QWidget& window);

using SupportQuery = std::function<bool()>;
// Tests play an older or a headless system. Returns the previous query; an
// empty one restores the platform's answer.
SupportQuery setSupportQuery(SupportQuery query);

} // namespace LionFullScreen
