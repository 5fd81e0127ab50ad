#include "platform/StartupWarmUp.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace platform {
namespace {

    struct WarmUps {
        std::thread fontConfig;
        std::thread sessionBus;
    };

    WarmUps& warmUps()
    {
        static WarmUps threads;
        return threads;
    }

    void join(std::thread& thread)
    {
        if (thread.joinable())
            thread.join();
    }

} // namespace

void warmUpFontConfig()
{
    // FcInit is thread-safe; Qt calls it again and finds it done.
    if (!warmUps().fontConfig.joinable())
        warmUps().fontConfig = std::thread([] { FcInit(); });
}

void joinFontConfig()
{
    join(warmUps().fontConfig);
}

void warmUpSessionBus()
{
    if (!warmUps().sessionBus.joinable())
        warmUps().sessionBus = std::thread([] { QDBusConnection::sessionBus(); });
}

void joinWarmUps()
{
    join(warmUps().fontConfig);
    join(warmUps().sessionBus);
}

} // namespace platform
