#include "platform/os/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace velta::os {

namespace {

// Processes started here that have not been reaped yet.
std::vector<pid_t>& pendingChildren() {
    static std::vector<pid_t> children;
    return children;
}

void forget(pid_t pid) {
    auto& children = pendingChildren();
    children.erase(std::remove(children.begin(), children.end(), pid), children.end());
}

// Reaps the children that have ended. A child someone else already reaped
// (ECHILD) is forgotten as well.
void reapFinished() {
    auto& children = pendingChildren();
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        return result == pid || (result < 0 && errno == ECHILD);
    });
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The child starts with the default signal dispositions and an empty
// signal mask, whatever the host set for itself.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

}  // namespace

std::string FindProgram(std::string_view name) {
    if (name.empty())
        return {};
    const std::string program(name);
    if (program.find('/') != std::string::npos)
        return isExecutableFile(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + program;
        if (isExecutableFile(candidate))
            return candidate;
        if (colon == std::string_view::npos)
            return {};
        folders.remove_prefix(colon + 1);
    }
}

std::optional<pid_t> StartProcess(std::string_view program,
                                  const std::vector<std::string>& arguments) {
    reapFinished();
    const std::string path = FindProgram(program);
    if (path.empty())
        return std::nullopt;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    SpawnAttributes attributes;
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, attributes.get(), argv.data(), environ) != 0)
        return std::nullopt;
    pendingChildren().push_back(pid);
    return pid;
}

std::optional<int> WaitForProcess(pid_t pid, const std::function<bool()>& keepWaiting) {
    using namespace std::chrono_literals;
    while (true) {
        int status = 0;
        const pid_t result = waitpid(pid, &status, WNOHANG);
        if (result == pid) {
            forget(pid);
            if (WIFEXITED(status))
                return WEXITSTATUS(status);
            return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
        if (result < 0) {
            forget(pid);
            return std::nullopt;
        }
        if (keepWaiting && !keepWaiting())
            return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

}  // namespace velta::os
