// Starts a program and reports, in microseconds, how long it took to map its
// window whose title holds the given text, then its peak resident memory in KiB once it has
// run half a second longer. The X server tells us of the map, so nothing
// polls: a poller takes the CPU from the program it is timing.
// Usage: map_time TITLE PROGRAM [ARGS...]   (DISPLAY names the server)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A window that has not shown by then never will: a wrong title, say.
constexpr std::chrono::seconds kPatience{10};

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t *connection, const char *name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::string Title(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t netWmName,
                  xcb_atom_t utf8) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, netWmName, utf8, 0, 1024), nullptr),
        &std::free);
    if (!reply) {
        return {};
    }
    return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// Starts the program, its output silenced, found on PATH as a shell would.
// Returns its pid, or -1 with errno set where it could not be started.
pid_t Launch(char **argv) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv);
        const int error = errno;
        // Should even this fail, the program is reported as having ended.
        [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    // The program's start closes the pipe unwritten; a failed one says why.
    int error = 0;
    const bool failed = pid > 0 && read(report[0], &error, sizeof error) == sizeof error;
    close(report[0]);
    if (failed) {
        waitpid(pid, nullptr, 0);
        errno = error;
        return -1;
    }
    return pid;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_time TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "map_time: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    const pid_t pid = Launch(argv + 2);
    if (pid < 0) {
        std::fprintf(stderr, "map_time: cannot start %s: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    long long mappedMicroseconds = -1;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mappedMicroseconds < 0) {
        const Reply<xcb_generic_event_t> event(xcb_poll_for_event(connection), &std::free);
        if (!event) {
            if (xcb_connection_has_error(connection)) {
                std::fprintf(stderr, "map_time: lost the display\n");
                kill(pid, SIGKILL);
                return 1;
            }
            // Woken by the next event, or now and then to see whether the
            // program gave up before showing anything.
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "map_time: %s ended without showing \"%s\"\n", argv[2],
                             title.c_str());
                return 1;
            }
            if (Clock::now() - start > kPatience) {
                std::fprintf(stderr, "map_time: %s showed no \"%s\" within %lld s\n", argv[2],
                             title.c_str(), static_cast<long long>(kPatience.count()));
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return 1;
            }
            poll(&display, 1, 100);
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
            continue;
        }
        const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
        if (!map->override_redirect &&
            Title(connection, map->window, netWmName, utf8).find(title) != std::string::npos) {
            mappedMicroseconds =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        }
    }
    xcb_disconnect(connection);

    // Half a second more: the window has painted, as a user would see it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::perror("map_time: wait");
        return 1;
    }
    std::printf("%lld %ld\n", mappedMicroseconds, usage.ru_maxrss);
    return 0;
}
