#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// first_map SETTLE_MS PROGRAM [ARGS...]: starts PROGRAM on the X display of
// $DISPLAY, waits for its first window to be mapped, lets it run SETTLE_MS
// more (its first paint), then ends it and prints three figures: the
// milliseconds from the start to the map, the milliseconds of processor time
// its threads had used by then, and its peak resident memory in kB. The map
// is seen as the server's event, so the program needs no hook of its own.
// The processor time stands when a loaded machine makes the wall time vary.

namespace {

// The processor time of every thread of `pid` so far, from the scheduler's
// own account (the first figure of each task's schedstat, in nanoseconds).
// A thread that has already ended is no longer listed, and not counted.
double CpuMs(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        double taskNs = 0;
        if (stat >> taskNs) ns += taskNs;
    }
    return ns / 1e6;
}

int Fail(const char* what) {
    std::fprintf(stderr, "first_map: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) return Fail("usage: first_map SETTLE_MS PROGRAM [ARGS...]");
    char* end = nullptr;
    const long settleMs = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || settleMs < 0)
        return Fail("SETTLE_MS must be a whole number of milliseconds");

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) return Fail("cannot connect to the X display of $DISPLAY");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_request_check(x,
                          xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask)))
        return Fail("cannot watch the root window");

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return Fail("cannot fork");
    if (child == 0) {
        execv(argv[2], argv + 2);
        std::perror(argv[2]);
        _exit(127);
    }

    // Events are read as they come; the program ending or a minute passing
    // without a map ends the wait.
    double mapMs = -1;
    double cpuMs = -1;
    pollfd display{xcb_get_file_descriptor(x), POLLIN, 0};
    while (mapMs < 0 && std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return Fail("the program ended before it mapped a window");
        poll(&display, 1, 10);
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && mapMs < 0) {
                mapMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                  start)
                            .count();
                cpuMs = CpuMs(child);
            }
            std::free(event);
        }
        if (xcb_connection_has_error(x)) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(x);
    if (mapMs < 0) return Fail("no window was mapped within a minute");
    std::printf("%.2f %.2f %ld\n", mapMs, cpuMs, usage.ru_maxrss);
    return 0;
}
