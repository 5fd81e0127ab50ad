#pragma once

// For the start-up benchmark's children: marks on stdout, in nanoseconds of
// the monotonic clock, which the parent compares with when it started them.
#include <QEvent>
#include <QObject>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

inline long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

inline void mark(const char* phase)
{
    std::printf("%s %lld\n", phase, monotonicNs());
}

// An application object that marks "painted" once the widget the function
// names has finished its first paint, and ends the process there: what comes
// after is not start-up.
template <class Base>
class FirstPaint : public Base {
public:
    FirstPaint(int& argc, char** argv, std::function<const QObject*()> target)
        : Base(argc, argv)
        , m_target(std::move(target))
    {
    }
    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool isPaint = event->type() == QEvent::Paint;
        const bool result = Base::notify(receiver, event);
        if (isPaint && receiver == m_target()) {
            mark("painted");
            std::fflush(stdout);
            std::_Exit(0);
        }
        return result;
    }

private:
    std::function<const QObject*()> m_target;
};

} // namespace bench
