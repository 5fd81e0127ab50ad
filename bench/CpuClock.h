#pragma once

// CPU time used so far, for the benchmarks that compare the share of a core
// two programs take over the same stretch of wall time.
#include <time.h>

namespace bench {

struct CpuTimes {
    double process = 0; // seconds, every thread
    double mainThread = 0; // seconds, the calling thread
    double wall = 0; // seconds of the monotonic clock
};

inline double seconds(const timespec& time)
{
    return time.tv_sec + time.tv_nsec / 1e9;
}

inline CpuTimes cpuTimesNow()
{
    timespec process {};
    timespec thread {};
    timespec wall {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
    clock_gettime(CLOCK_MONOTONIC, &wall);
    return { seconds(process), seconds(thread), seconds(wall) };
}

// The shares of a core, in percent, between two readings.
struct CpuShare {
    double process = 0;
    double mainThread = 0;
    double wall = 0; // seconds
};

inline CpuShare cpuShareBetween(const CpuTimes& start, const CpuTimes& end)
{
    const double wall = end.wall - start.wall;
    if (wall <= 0)
        return {};
    return { 100.0 * (end.process - start.process) / wall, 100.0 * (end.mainThread - start.mainThread) / wall, wall };
}

} // namespace bench
