#include "velta_host/AddUser.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <stdexcept>

#include "database/Accounts.h"
#include "platform/db/Database.h"
#include "velta_host/HostDatabase.h"

namespace velta::host_program {

namespace {

// Echo off on the terminal while it lives.
class NoEcho {
public:
    NoEcho() {
        if (::tcgetattr(STDIN_FILENO, &saved_) != 0)
            return;
        termios quiet = saved_;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        quiet.c_lflag |= ECHONL;
        active_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~NoEcho() {
        if (active_)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

std::string ReadLine() {
    std::string line;
    if (!std::getline(std::cin, line) && line.empty())
        throw std::runtime_error("no password was given");
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

}  // namespace

std::string ReadNewPassword(const std::string& user, std::FILE* prompts) {
    std::string password;
    if (::isatty(STDIN_FILENO)) {
        const NoEcho quiet;
        std::fprintf(prompts, "Password for %s: ", user.c_str());
        std::fflush(prompts);
        password = ReadLine();
        std::fprintf(prompts, "Password again: ");
        std::fflush(prompts);
        const std::string again = ReadLine();
        if (again != password)
            throw std::runtime_error("the two passwords differ; nothing was changed");
    } else {
        password = ReadLine();
    }
    if (password.empty())
        throw std::runtime_error("an empty password is not accepted; nothing was changed");
    return password;
}

void AddUser(const std::string& path, const std::string& user, const std::string& password) {
    { const HostDatabase check(path); }  // an existing VELTA database, or a clear error
    db::Database database("VeltaAccounts");
    database.Params().Add("SERVER NAME=" + path);
    database.Open();
    database::CreateAccount(database, user, password);
    database.Close();
}

}  // namespace velta::host_program
