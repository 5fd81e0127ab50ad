#pragma once

namespace platform {

// Work that Qt does on the main thread the first time it needs it, begun
// early on threads of their own so that start-up finds it done, or nearly:
// whatever Qt asks for meanwhile waits for it under Qt's or the library's
// own lock, so nothing is read before it is ready.

// Once the application object exists: the session bus connection, which
// Qt's menu bar asks for when it is made (to offer a desktop-wide menu).
void warmUpSessionBus();

// Waits for whatever is still under way (the application's end).
void joinWarmUps();

} // namespace platform
