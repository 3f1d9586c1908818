/*
 * Runs a test's work in a forked process and exchanges lines with it over two pipes, one for each
 * direction. The child talks through a Channel and sends the work's result as its last line; the
 * parent reads with Next, answers with Send and collects the end with Finish. End of file on a
 * pipe is how either side learns that the other is gone.
 */
#include "support/db/Workstation.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <stdexcept>

namespace velta::testing {

namespace {

void WriteAll(int fd, const std::string& text) {
    std::size_t at = 0;
    // A pipe may take only part of the text, so the loop goes on from the first byte not yet
    // written.
    while (at < text.size()) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        at += static_cast<std::size_t>(n);
    }
}

}  // namespace

void Workstation::Channel::Tell(const std::string& line) const {
    WriteAll(out_, line + "\n");
}

std::string Workstation::Channel::Wait() const {
    std::string line;
    char c = 0;
    while (true) {
        // Reading single bytes leaves the following lines in the pipe for the next call, as a
        // Channel keeps no buffer.
        const ssize_t n = read(in_, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            return line;
        line += c;
    }
}

Workstation::Workstation(std::function<std::string(const Channel&)> work) {
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Each process closes the ends it does not use: a writing end left open here would keep
        // Wait from ever seeing the end of file.
        close(up[0]);
        close(down[1]);
        const Channel channel(up[1], down[0]);
        std::string last;
        try {
            last = work(channel);
        } catch (const std::exception& e) {
            last = std::string("error: ") + e.what();
        } catch (...) {
            last = "error: unknown";
        }
        channel.Tell(last);
        _exit(0);
    }
    close(up[1]);
    close(down[0]);
    in_ = up[0];
    out_ = down[1];
}

void Workstation::Send(const std::string& line) {
    WriteAll(out_, line + "\n");
}

Workstation::~Workstation() {
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (in_ >= 0)
        close(in_);
    if (out_ >= 0)
        close(out_);
}

std::string Workstation::Next() {
    while (true) {
        // One read may bring several lines: from "a\nb\n" this call answers "a" and "b\n" stays
        // for the next.
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            last_ = line;
            return line;
        }
        char chunk[4096];
        const ssize_t n = read(in_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            eof_ = true;
            std::string rest = std::move(buffer_);
            buffer_.clear();
            if (!rest.empty())
                last_ = rest;
            return rest;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string Workstation::Finish() {
    if (!ended_) {
        if (out_ >= 0) {
            close(out_);  // a Wait() of the workstation answers "" from here on
            out_ = -1;
        }
        // Reading to the end first keeps the child from blocking on a full pipe while waitpid
        // waits for it.
        while (!eof_)
            Next();
        int status = 0;
        waitpid(pid_, &status, 0);
        // Keeps the destructor from killing and awaiting a process id that is already reaped.
        ended_ = true;
    }
    return last_;
}

}  // namespace velta::testing
