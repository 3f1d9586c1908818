#pragma once

#include <string_view>

namespace velta::db {
class Database;
}

namespace velta::database {

// Creates (or resets the password of) a database account in
// VELTA.USUARIO_BANCO; only the salted hash of the password is stored.
// `iterations` is the cost of the hash (PBKDF2 rounds); tests may pass a small
// one. Returns the account's id (UID in SQL).
constexpr int kPasswordIterations = 100000;
double CreateAccount(db::Database& db, std::string_view user, std::string_view password,
                     int iterations = kPasswordIterations);

}  // namespace velta::database
