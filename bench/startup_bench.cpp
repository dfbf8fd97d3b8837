// Measures, for each program given, the time from process start to its first
// top-level window being mapped on the X display, and the peak resident
// memory at that moment; prints the medians and the ratio of the first
// program to the second.
//
//   startup_bench [-n runs] PROGRAM BASELINE
//
// Needs DISPLAY. Each run starts the program in a fresh process, waits for the
// map event on the root window, reads VmHWM from /proc and kills it.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample
{
    double milliseconds = 0;
    long peakKiB = 0;
};

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

bool waitForMap(xcb_connection_t *connection, double timeoutSeconds)
{
    const int fd = xcb_get_file_descriptor(connection);
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval wait{0, 2000};
        select(fd + 1, &read, nullptr, nullptr, &wait);
    }
    return false;
}

bool runOnce(xcb_connection_t *connection, const char *program, Sample &sample)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    const bool mapped = waitForMap(connection, 60);
    sample.milliseconds
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
    sample.peakKiB = peakResidentKiB(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return mapped;
}

template<typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 5;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: %s [-n runs] PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    double medianMs[2];
    long medianKiB[2];
    for (int p = 0; p < 2; ++p) {
        const char *program = argv[first + p];
        std::vector<double> times;
        std::vector<long> memory;
        for (int i = 0; i < runs; ++i) {
            Sample sample;
            if (!runOnce(connection, program, sample)) {
                std::fprintf(stderr, "%s showed no window\n", program);
                return 1;
            }
            times.push_back(sample.milliseconds);
            memory.push_back(sample.peakKiB);
        }
        medianMs[p] = median(times);
        medianKiB[p] = median(memory);
        std::printf("%-40s first window %8.1f ms   peak RSS %8ld KiB   (median of %d)\n", program,
                    medianMs[p], medianKiB[p], runs);
    }
    std::printf("ratio: start-up %.2fx, peak memory %.2fx\n", medianMs[0] / medianMs[1],
                double(medianKiB[0]) / double(medianKiB[1]));
    xcb_disconnect(connection);
    return 0;
}
