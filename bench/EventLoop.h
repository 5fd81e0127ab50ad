#pragma once

#include <QEventLoop>
#include <QTimer>

namespace bench {

// Lets the application run its events for a while, as a player's session does.
inline void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace bench
