// Kestrune start-up measurement — starts a program on the X display and reports how long it
// took until its first top-level window was mapped, the CPU time its main thread had spent by
// then (which load on a shared machine does not inflate), and how much memory it holds once
// the window has had time to paint. Output: "wall-milliseconds cpu-milliseconds kilobytes".
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// How long the window is given to paint before the memory is read.
constexpr auto SettleTime = std::chrono::milliseconds(500);

// The resident set of a process in kilobytes, 0 when it cannot be read.
long residentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// The CPU time the main thread of a process has run, in milliseconds; -1 when unknown.
double mainThreadCpuMilliseconds(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = -1e6;
    schedstat >> nanoseconds;
    return nanoseconds / 1e6;
}

void stop(pid_t child)
{
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: mapwatch PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "mapwatch: no X display\n");
        return 1;
    }
    // Every window mapped as a child of the root is reported to us.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("mapwatch: exec");
        _exit(127);
    }
    double milliseconds = -1;
    double cpuMilliseconds = -1;
    while (milliseconds < 0) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_wait_for_event(connection), &std::free);
        if (!event) {
            stop(child);
            std::fprintf(stderr, "mapwatch: the X connection broke\n");
            return 1;
        }
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        // Menus and tool tips map override-redirect windows; the main window is not one.
        if (reinterpret_cast<xcb_map_notify_event_t *>(event.get())->override_redirect)
            continue;
        milliseconds = std::chrono::duration<double, std::milli>(
                           std::chrono::steady_clock::now() - started)
                           .count();
        cpuMilliseconds = mainThreadCpuMilliseconds(child);
    }
    std::this_thread::sleep_for(SettleTime);
    const long kilobytes = residentKilobytes(child);
    stop(child);
    xcb_disconnect(connection);
    std::printf("%.1f %.1f %ld\n", milliseconds, cpuMilliseconds, kilobytes);
    return 0;
}
