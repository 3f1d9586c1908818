#pragma once

// velta-host --add-user: the database accounts that the library's log-ins
// (the supervisor confirmation) are checked against.

#include <cstdio>
#include <string>

namespace velta::host_program {

// The password of the new account: asked twice on the terminal without
// echo when standard input is one, else read as one line from it. Raises
// std::runtime_error when it is empty, the two answers differ or nothing
// could be read. Prompts go to `prompts`.
std::string ReadNewPassword(const std::string& user, std::FILE* prompts);

// Creates the account (or gives it the new password) in the VELTA database
// at `path`, which must exist; only a salted hash is stored.
void AddUser(const std::string& path, const std::string& user, const std::string& password);

}  // namespace velta::host_program
