#pragma once

#include <string_view>

namespace velta::db {
class Database;
}

namespace velta::database {

// Creates (or resets the password of) a database account in
// VELTA.USUARIO_BANCO; only the salted hash of the password is stored.
// Returns the account's id (UID in SQL).
double CreateAccount(db::Database& db, std::string_view user, std::string_view password);

}  // namespace velta::database
