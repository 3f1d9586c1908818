#pragma once

#include <string>
#include <vector>

namespace velta::db::engine::pg {

class Connection;

// The master database of @MASTER on a server: another PostgreSQL database
// (on this server or another), reached through the standard link of the
// server, postgres_fdw. The database keeps, once for all its connections:
// - the foreign server VELTA_MASTER, with the host, port and database of the
//   master's address (MASTER DATABASE), and the login's user mapping for it
//   with the address's user (never a password: a master that asks for one
//   gets it from the plant's administrator, in the server's own user
//   mapping);
// - for each schema of the master named through @MASTER, the local schema
//   MASTER_<schema> with the master's tables of that schema as foreign
//   tables (IMPORT FOREIGN SCHEMA): what a statement reads or writes there
//   it reads or writes at the master, inside the statement's transaction;
// - PUBLIC.VELTA_MASTER_NEXTVAL and _CURRVAL: the master's sequences, through
//   dblink on the same foreign server (a sequence cannot be read through a
//   foreign table).
// A master whose tables change after their import is imported again once
// the schema MASTER_<schema> is dropped.
//
// Sets up what `schemas` (upper case) need on `setup`, a connection of its
// own to the local database (committing at once): under an advisory lock, so
// that two connections set it up once. Raises ORA-02019 with the server's
// reason when the link cannot be made (the login may not create extensions).
void EnsureMasterLink(Connection& setup, const std::string& masterAddress,
                      const std::vector<std::string>& schemas);

// The local schema of the master's schema `schema` (upper case).
std::string MasterSchema(const std::string& schema);

}  // namespace velta::db::engine::pg
