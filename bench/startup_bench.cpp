// Measures, for each program given, the time from process start to its first
// top-level window being mapped on the X display, with the peak memory, the
// proportional set size (PSS) and the number of processes of the program's
// whole process tree at that moment (QtWebEngineProcess children counted
// apart as well); prints the medians and the ratios of each program to the
// baseline, the last one named. The programs' runs are interleaved.
//
//   startup_bench [-n runs] [--sign-in KEYS] PROGRAM [OTHER ...] BASELINE
//
// A program may carry arguments, separated by blanks ("qmlscene form.qml").
// With --sign-in, each run of PROGRAM then types KEYS into its first window
// ("\t" a Tab; Return is pressed after them) and measures from that Return
// to the next top-level window being mapped, with the tree's figures at that
// moment, again as ratios against the baseline's start.
//
// Needs DISPLAY. Each run starts the program in a fresh process, watches the
// map events on the root window, reads /proc and kills the tree.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double WindowTimeoutSeconds = 60;
// How long the first window is given to take focus and be drawn before it
// is typed into; outside the measured time.
constexpr auto SettleTime = std::chrono::milliseconds(1000);
constexpr uint32_t ShiftMask = XCB_MOD_MASK_SHIFT;
constexpr uint32_t KeysymTab = 0xff09;
constexpr uint32_t KeysymReturn = 0xff0d;

// Figures of a process tree at one moment.
struct Tree
{
    long peakKiB = 0; // the processes' own peaks added up
    long pssKiB = 0;
    int processes = 0;
    int webProcesses = 0;
};

struct Sample
{
    double milliseconds = 0;
    Tree tree;
};

struct Run
{
    Sample firstWindow;
    Sample signedIn;
};

std::string readFile(const std::string &path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

long statusKiB(const std::string &status, const char *key)
{
    const std::size_t at = status.find(key);
    return at == std::string::npos
        ? 0
        : std::strtol(status.c_str() + at + std::strlen(key), nullptr, 10);
}

pid_t parentOf(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos ? 0 : pid_t(std::atoi(stat.c_str() + close + 4));
}

std::vector<pid_t> allProcesses()
{
    std::vector<pid_t> pids;
    if (DIR *proc = opendir("/proc")) {
        while (dirent *entry = readdir(proc)) {
            if (const int pid = std::atoi(entry->d_name); pid > 0)
                pids.push_back(pid);
        }
        closedir(proc);
    }
    return pids;
}

std::vector<pid_t> processTree(pid_t root)
{
    const std::vector<pid_t> all = allProcesses();
    std::vector<pid_t> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (const pid_t pid : all) {
            if (parentOf(pid) == tree[i])
                tree.push_back(pid);
        }
    }
    return tree;
}

Tree measureTree(pid_t root)
{
    Tree figures;
    for (const pid_t pid : processTree(root)) {
        const std::string proc = "/proc/" + std::to_string(pid);
        figures.peakKiB += statusKiB(readFile(proc + "/status"), "VmHWM:");
        figures.pssKiB += statusKiB(readFile(proc + "/smaps_rollup"), "Pss:");
        ++figures.processes;
        if (readFile(proc + "/cmdline").find("QtWebEngineProcess") != std::string::npos)
            ++figures.webProcesses;
    }
    return figures;
}

void killTree(pid_t root)
{
    const std::vector<pid_t> tree = processTree(root);
    for (const pid_t pid : tree)
        kill(pid, SIGKILL);
    waitpid(root, nullptr, 0);
}

// The next top-level window mapped (menus and tool tips, which bypass the
// window manager, are not windows here), or 0 when none is within the timeout.
xcb_window_t waitForMap(xcb_connection_t *connection, double timeoutSeconds)
{
    const int fd = xcb_get_file_descriptor(connection);
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            xcb_window_t mapped = 0;
            if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (!map->override_redirect)
                    mapped = map->window;
            }
            std::free(event);
            if (mapped)
                return mapped;
        }
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval wait{0, 2000};
        select(fd + 1, &read, nullptr, nullptr, &wait);
    }
    return 0;
}

// Sends key presses to one window, as the keyboard would.
class Keyboard
{
public:
    explicit Keyboard(xcb_connection_t *connection)
        : m_Connection(connection)
    {
        const xcb_setup_t *setup = xcb_get_setup(connection);
        m_First = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, m_First, count), nullptr);
        if (!reply)
            return;
        m_PerCode = reply->keysyms_per_keycode;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
        m_Keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
        std::free(reply);
    }

    // Gives the window the keyboard focus, as a window manager would, then
    // types each character of the text (Latin-1, "\t" for Tab) and Return.
    bool typeLine(xcb_window_t window, const std::string &text)
    {
        xcb_set_input_focus(m_Connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(m_Connection);
        std::this_thread::sleep_for(SettleTime);
        for (const char c : text) {
            if (!press(window, c == '\t' ? KeysymTab : uint32_t(static_cast<unsigned char>(c))))
                return false;
        }
        return press(window, KeysymReturn);
    }

private:
    bool press(xcb_window_t window, uint32_t keysym)
    {
        // Column 0 of a key is its plain symbol, column 1 its shifted one.
        for (std::size_t i = 0; m_PerCode && i < m_Keysyms.size(); ++i) {
            const std::size_t column = i % m_PerCode;
            if (m_Keysyms[i] != keysym || column > 1)
                continue;
            const auto code = xcb_keycode_t(m_First + i / m_PerCode);
            const uint16_t state = column == 1 ? ShiftMask : 0;
            send(window, XCB_KEY_PRESS, code, state);
            send(window, XCB_KEY_RELEASE, code, state);
            xcb_flush(m_Connection);
            return true;
        }
        std::fprintf(stderr, "no key gives the symbol 0x%x\n", keysym);
        return false;
    }

    void send(xcb_window_t window, uint8_t type, xcb_keycode_t code, uint16_t state)
    {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = code;
        event.time = XCB_CURRENT_TIME;
        event.root = xcb_setup_roots_iterator(xcb_get_setup(m_Connection)).data->root;
        event.event = window;
        event.child = XCB_NONE;
        event.state = state;
        event.same_screen = 1;
        xcb_send_event(m_Connection, 0, window, XCB_EVENT_MASK_KEY_PRESS,
                       reinterpret_cast<const char *>(&event));
    }

    xcb_connection_t *m_Connection;
    xcb_keycode_t m_First = 0;
    int m_PerCode = 0;
    std::vector<xcb_keysym_t> m_Keysyms;
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each run starts on a profile of its own, so no run finds what an earlier
// one stored (a remembered user name, a settings copy).
bool runOnce(xcb_connection_t *connection, const char *program, const char *signInKeys, Run &run)
{
    char home[] = "/tmp/pellam-bench-XXXXXX";
    if (!mkdtemp(home))
        return false;
    const auto start = Clock::now();
    std::vector<std::string> words;
    std::istringstream command(program);
    for (std::string word; command >> word;)
        words.push_back(word);
    std::vector<char *> arguments;
    for (std::string &word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home, 1);
        execv(arguments.front(), arguments.data());
        _exit(127);
    }
    const xcb_window_t first = waitForMap(connection, WindowTimeoutSeconds);
    run.firstWindow = {millisecondsSince(start), measureTree(pid)};
    bool shown = first != 0;
    if (shown && signInKeys) {
        Keyboard keyboard(connection);
        shown = keyboard.typeLine(first, signInKeys);
        const auto returnPressed = Clock::now();
        shown = shown && waitForMap(connection, WindowTimeoutSeconds) != 0;
        run.signedIn = {millisecondsSince(returnPressed), measureTree(pid)};
    }
    killTree(pid);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return shown;
}

template<typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The medians of one stage over the runs.
Sample medianOf(const std::vector<Run> &runs, Sample Run::*stage)
{
    std::vector<double> times;
    std::vector<long> memory;
    std::vector<long> pss;
    std::vector<int> processes;
    std::vector<int> webProcesses;
    for (const Run &run : runs) {
        const Sample &sample = run.*stage;
        times.push_back(sample.milliseconds);
        memory.push_back(sample.tree.peakKiB);
        pss.push_back(sample.tree.pssKiB);
        processes.push_back(sample.tree.processes);
        webProcesses.push_back(sample.tree.webProcesses);
    }
    return {median(times), {median(memory), median(pss), median(processes), median(webProcesses)}};
}

void print(const char *label, const Sample &sample, const Sample &baseline, int runs)
{
    std::printf("%-50s %8.1f ms  tree peak %8ld KiB  PSS %8ld KiB  %d processes (%d "
                "QtWebEngineProcess)  (median of %d)\n",
                label, sample.milliseconds, sample.tree.peakKiB, sample.tree.pssKiB,
                sample.tree.processes, sample.tree.webProcesses, runs);
    if (&sample != &baseline)
        std::printf("  ratio to the baseline's first window: time %.2fx, peak memory %.2fx, "
                    "PSS %.2fx, processes %.2fx\n",
                    sample.milliseconds / baseline.milliseconds,
                    double(sample.tree.peakKiB) / double(baseline.tree.peakKiB),
                    double(sample.tree.pssKiB) / double(baseline.tree.pssKiB),
                    double(sample.tree.processes) / double(baseline.tree.processes));
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 5;
    const char *signInKeys = nullptr;
    std::vector<const char *> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--sign-in") == 0 && i + 1 < argc)
            signInKeys = argv[++i];
        else
            programs.push_back(argv[i]);
    }
    if (programs.size() < 2) {
        std::fprintf(stderr, "usage: %s [-n runs] [--sign-in KEYS] PROGRAM [OTHER ...] BASELINE\n",
                     argv[0]);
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

    // Interleaved, so a change in the machine's load reaches every program alike.
    std::vector<std::vector<Run>> measured(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Run run;
            const char *keys = p == 0 ? signInKeys : nullptr;
            if (!runOnce(connection, programs[p], keys, run)) {
                std::fprintf(stderr, "%s showed no %s window\n", programs[p],
                             keys ? "first or second" : "first");
                return 1;
            }
            measured[p].push_back(run);
        }
    }
    const Sample baseline = medianOf(measured.back(), &Run::firstWindow);
    print((std::string(programs.back()) + ": first window").c_str(), baseline, baseline, runs);
    for (std::size_t p = 0; p + 1 < programs.size(); ++p) {
        const Sample program = medianOf(measured[p], &Run::firstWindow);
        print((std::string(programs[p]) + ": first window").c_str(), program, baseline, runs);
    }
    if (signInKeys) {
        const Sample signedIn = medianOf(measured[0], &Run::signedIn);
        print((std::string(programs[0]) + ": Return -> next window").c_str(), signedIn, baseline,
              runs);
    }
    xcb_disconnect(connection);
    return 0;
}
