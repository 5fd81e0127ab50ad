#pragma once

#include "platform/Application.h"

#include <functional>

namespace platform {

// Registers a clean-up with the application object, once for each: what it
// drops (windows, pictures, the updater) must go before that object does.
// Once the clean-up has run, the next application object (a new test case)
// gets it registered again. Without an application object nothing is done.
inline void addCleanupOnce(bool& registered, std::function<void()> cleanup)
{
    if (registered)
        return;
    if (Application* app = Application::instance()) {
        app->addCleanup([&registered, cleanup = std::move(cleanup)] {
            cleanup();
            registered = false;
        });
        registered = true;
    }
}

} // namespace platform
