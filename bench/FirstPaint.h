#pragma once

// For the start-up benchmark's children: marks on stdout, in nanoseconds of
// the monotonic clock, which the parent compares with when it started them,
// and the process's resident memory.
#include <QEvent>
#include <QObject>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The CPU time the main thread and the whole process have used so far, in
// nanoseconds: "<name>-cpu-main-ns N" and "<name>-cpu-all-ns N". Unlike the
// time from the start, a loaded machine barely changes them.
inline void markCpu(const char* name)
{
    timespec thread {};
    timespec process {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
    std::printf("%s-cpu-main-ns %lld\n%s-cpu-all-ns %lld\n", name, thread.tv_sec * 1000000000LL + thread.tv_nsec, name,
        process.tv_sec * 1000000000LL + process.tv_nsec);
}

// The process's resident set, in kB, and its anonymous part (heap, stacks,
// pixels), from /proc/self/smaps_rollup.
struct Resident {
    long long rssKb = 0;
    long long anonymousKb = 0;
};

inline Resident residentMemory()
{
    Resident resident;
    if (std::FILE* file = std::fopen("/proc/self/smaps_rollup", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, file)) {
            long long kb = 0;
            if (std::sscanf(line, "Rss: %lld kB", &kb) == 1)
                resident.rssKb = kb;
            else if (std::sscanf(line, "Anonymous: %lld kB", &kb) == 1)
                resident.anonymousKb = kb;
        }
        std::fclose(file);
    }
    return resident;
}

// With ZUMBLO_BENCH_SMAPS naming a folder, the whole /proc/self/smaps goes
// there as <name>-<pid>.smaps: where the memory is, mapping by mapping.
inline void keepSmaps(const char* name)
{
    const char* folder = std::getenv("ZUMBLO_BENCH_SMAPS");
    if (!folder || !*folder)
        return;
    char path[4096];
    std::snprintf(path, sizeof path, "%s/%s-%ld.smaps", folder, name, static_cast<long>(getpid()));
    std::FILE* in = std::fopen("/proc/self/smaps", "r");
    std::FILE* out = in ? std::fopen(path, "w") : nullptr;
    if (out) {
        char buffer[65536];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            std::fwrite(buffer, 1, read, out);
        std::fclose(out);
    }
    if (in)
        std::fclose(in);
}

// Memory lines for the parent: "<name>-rss-kb N" and "<name>-anon-kb N".
inline void markMemory(const char* name)
{
    const Resident resident = residentMemory();
    keepSmaps(name);
    std::printf("%s-rss-kb %lld\n%s-anon-kb %lld\n", name, resident.rssKb, name, resident.anonymousKb);
}

// An application object that marks "painted" once the widget the function
// names has finished its first paint, with the memory at that moment, and
// ends the process there (what comes after is not start-up), unless it is
// given something to do next; that ends the process itself.
template <class Base>
class FirstPaint : public Base {
public:
    FirstPaint(int& argc, char** argv, std::function<const QObject*()> target, std::function<void()> afterPaint = {})
        : Base(argc, argv)
        , m_target(std::move(target))
        , m_afterPaint(std::move(afterPaint))
    {
    }
    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool isPaint = event->type() == QEvent::Paint;
        const bool result = Base::notify(receiver, event);
        if (isPaint && !m_painted && receiver == m_target()) {
            m_painted = true;
            mark("painted");
            markCpu("painted");
            markMemory("painted");
            std::fflush(stdout);
            if (!m_afterPaint)
                std::_Exit(0);
            m_afterPaint();
        }
        return result;
    }

private:
    std::function<const QObject*()> m_target;
    std::function<void()> m_afterPaint;
    bool m_painted = false;
};

} // namespace bench
