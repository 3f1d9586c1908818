#include "platform/report/support/Spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "platform/report/support/PrintError.h"
#include "platform/report/support/PrintFolder.h"

extern char** environ;

namespace velta::report {
namespace {

// Closes a descriptor when it leaves scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = -1;
    }

private:
    int fd_;
};

std::string SystemMessage(int error) {
    return std::strerror(error);
}

void WriteAll(int fd, std::string_view data, const std::string& what) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw EPrintError("could not write to " + what + ": " + SystemMessage(errno));
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

void WriteDevice(std::string_view data, const SpoolTarget& target) {
    if (target.device.empty()) {
        throw EPrintError("no printer device is configured");
    }
    Fd fd(::open(target.device.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        throw EPrintError("could not open printer device '" + target.device +
                          "': " + SystemMessage(errno));
    }
    for (int copy = 0; copy < std::max(1, target.copies); ++copy) {
        WriteAll(fd.get(), data, "printer device '" + target.device + "'");
    }
}

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline` for poll(), at least 0.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000 * 60 * 60));
}

// Feeds `data` to the child's standard input while collecting what it writes
// to its standard output and error; a child that stops reading early does not
// raise SIGPIPE (the input is a socket written with MSG_NOSIGNAL). False when
// the deadline passed before the child closed its output.
bool Exchange(int input, int output, std::string_view data, Clock::time_point deadline,
              std::string& messages) {
    bool inputOpen = true;
    if (data.empty()) {
        ::shutdown(input, SHUT_WR);
        inputOpen = false;
    }
    char buffer[4096];
    for (;;) {
        pollfd fds[2] = {{output, POLLIN, 0}, {input, POLLOUT, 0}};
        int count = ::poll(fds, inputOpen ? 2 : 1, MillisecondsLeft(deadline));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            break;
        }
        if (count == 0 && Clock::now() >= deadline) {
            return false;
        }
        if (inputOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = ::send(input, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                data.remove_prefix(static_cast<std::size_t>(n));
            }
            if (data.empty() || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                ::shutdown(input, SHUT_WR);
                inputOpen = false;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t n = ::read(output, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            messages.append(buffer, static_cast<std::size_t>(n));
        }
    }
    return true;
}

// Waits for the child until the deadline; false (the child killed and
// reaped) when it is still running then.
bool WaitUntil(pid_t pid, int& status, Clock::time_point deadline) {
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            return true;
        }
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        ::poll(nullptr, 0, std::min(20, MillisecondsLeft(deadline)));
    }
}

void SubmitToQueue(std::string_view data, const SpoolTarget& target) {
    std::vector<std::string> args = SpoolArguments(target);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    int in[2];
    int out[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) {
        throw EPrintError("could not start the print program: " + SystemMessage(errno));
    }
    Fd inParent(in[0]), inChild(in[1]);
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw EPrintError("could not start the print program: " + SystemMessage(errno));
    }
    Fd outParent(out[0]), outChild(out[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inChild.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outChild.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outChild.get(), STDERR_FILENO);
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw EPrintError("could not start the print program '" + target.program +
                          "': " + SystemMessage(rc));
    }
    inChild.Close();
    outChild.Close();

    const Clock::time_point deadline = Clock::now() + target.timeLimit;
    std::string messages;
    const bool exchanged = Exchange(inParent.get(), outParent.get(), data, deadline, messages);
    int status = 0;
    if (!WaitUntil(pid, status, exchanged ? deadline : Clock::now()) || !exchanged) {
        std::string queue = target.queue.empty() ? "(default)" : target.queue;
        throw EPrintError(
            "print queue " + queue + " did not take the job within " +
            std::to_string(
                std::chrono::duration_cast<std::chrono::seconds>(target.timeLimit).count()) +
            " s: the print program '" + target.program + "' was stopped");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        while (!messages.empty() && (messages.back() == '\n' || messages.back() == '\r')) {
            messages.pop_back();
        }
        std::string queue = target.queue.empty() ? "(default)" : target.queue;
        throw EPrintError("print queue " + queue + " refused the job" +
                          (messages.empty() ? std::string() : ": " + messages));
    }
}

}  // namespace

std::vector<std::string> SpoolArguments(const SpoolTarget& target) {
    std::vector<std::string> args{target.program};
    if (!target.queue.empty()) {
        args.insert(args.end(), {"-d", target.queue});
    }
    if (target.raw) {
        args.insert(args.end(), {"-o", "raw"});
    }
    if (target.copies > 1) {
        args.insert(args.end(), {"-n", std::to_string(target.copies)});
    }
    if (!target.title.empty()) {
        args.insert(args.end(), {"-t", target.title});
    }
    return args;
}

bool LandsInPrintFolder(const SpoolTarget& target) {
    return !PrintFolder().empty() &&
           (target.printManager ? target.queue.empty() : !std::filesystem::exists(target.device));
}

void Spool(std::string_view data, const SpoolTarget& target, PrintFolderNames* folderNames) {
    if (LandsInPrintFolder(target)) {
        WriteToPrintFolder(PrintFolder(), data, target.title, target.picture, folderNames);
    } else if (target.printManager) {
        SubmitToQueue(data, target);
    } else {
        WriteDevice(data, target);
    }
}

}  // namespace velta::report
