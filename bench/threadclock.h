// Kestrune benchmarks — CPU time of the calling thread (the GUI thread where the benchmarks
// drive a window): other threads and other processes on the shared machine do not count.
#pragma once

#include <ctime>

inline double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
