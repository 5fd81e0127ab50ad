/*
 * Starts the session bus connection on a thread held in a function-local static; warmUpSessionBus
 * starts it only while no unjoined thread is held, and joinWarmUps waits for it.
 */
#include "platform/StartupWarmUp.h"

#include <QDBusConnection>

#include <thread>

namespace platform {
namespace {

    struct WarmUps {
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

void warmUpSessionBus()
{
    if (!warmUps().sessionBus.joinable())
        warmUps().sessionBus = std::thread([] { QDBusConnection::sessionBus(); });
}

void joinWarmUps()
{
    join(warmUps().sessionBus);
}

} // namespace platform
