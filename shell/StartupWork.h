#pragma once

class QWidget;

// The running game's start-up, beside the start-up sequence itself: work
// begun ahead on threads of its own, which the sequence then finds done (it
// waits where it would read a value still being made), and work left until
// the main window has painted, with a fallback answering meanwhile. The
// order in which values are set and read does not change.
namespace StartupWork {

// In main(), before the application object: where no session bus is, one
// that is not there is named (libdbus would fork to start one).
void beforeApplication();
// In the application object's constructor: the session bus connection, where
// a bus is; the application's end waits for whatever is still under way.
void withApplication();
// Before the windows are made: the pictures, the default printer's page
// set-up; Qt's network-information backend is held back.
void beforeWindows();
// Once the canvas has first painted: the network-information backend may
// load when next asked.
void afterFirstPaint(QWidget& canvas);

} // namespace StartupWork
