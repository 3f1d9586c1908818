#pragma once

// A second workstation: a process of its own, forked from the test, working
// on the same database through a connection of its own while the test goes
// on with its own (one database file, or the server's database). Nothing of
// the test's connections may be used in it: the work opens its connection
// under the name "Data_Base", which the library's routines then find (the
// newest of that name) instead of the test's. It ends with _exit, never
// running the test's destructors. Start it while the test's connections
// hold no lock: a process forked while its parent holds a lock of the file
// would take that lock for its own.

#include <sys/types.h>

#include <functional>
#include <string>

namespace velta::testing {

class Workstation {
public:
    // The workstation's side: lines to the test and from it (no line breaks).
    class Channel {
    public:
        Channel(int out, int in) : out_(out), in_(in) {}
        void Tell(const std::string& line) const;
        // The next line the test sends, waiting for it ("" once the test is gone).
        std::string Wait() const;

    private:
        int out_;
        int in_;
    };

    // Starts `work` in the new process; what it returns is its last line.
    // An exception ends it with the line "error: " and the exception's text.
    explicit Workstation(std::function<std::string(const Channel&)> work);
    ~Workstation();  // waits for the process (killing it when not finished)
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    // The next line it sends, waiting for it ("" once it has ended).
    std::string Next();
    // Sends it a line (its Channel::Wait answers it).
    void Send(const std::string& line);
    // Waits for its end: its last line, the lines before it read and left.
    std::string Finish();

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    std::string last_;
    bool ended_ = false;
    bool eof_ = false;
};

}  // namespace velta::testing
