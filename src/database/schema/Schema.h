#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velta::db {
class Database;
}

namespace velta::database {

// One schema's DDL file (src/database/schema/<SCHEMA>.sql), compiled in.
struct SchemaFile {
    const char* schema;
    const char* text;
};

// Every schema file, VELTA first, then by name.
const std::vector<SchemaFile>& SchemaFiles();

// A "--@version N" section of a schema file and its statements.
struct SchemaSection {
    int version = 0;
    std::vector<std::string> statements;
};

// The sections of a file in order; raises EDatabaseError when the versions
// do not grow.
std::vector<SchemaSection> ParseSchemaFile(std::string_view text);

// Brings the database up to the compiled schema: for each file, the sections
// newer than the version recorded for that schema run in order and the new
// version is recorded, all in one transaction (a failure leaves the database
// as it was). A new database is built from version 1; an existing one is
// upgraded, never rebuilt; running it again changes nothing. Registers the
// database packages too. Returns the number of sections applied.
//
// The column additions held back are added together (Database::AddColumns);
// ColumnAdding::OneByOne runs each on its own instead, in the same order (the
// way to compare the two: same statements, same order, same catalogue). An
// addition to a table that a later file creates waits until it is created;
// one IF NOT EXISTS then adds nothing when the table was created with it.
enum class ColumnAdding { Together, OneByOne };
int ApplySchema(db::Database& db);
int ApplySchema(db::Database& db, const std::vector<SchemaFile>& files,
                ColumnAdding adding = ColumnAdding::Together);

// The version recorded for `schema` (0 when none).
int SchemaVersion(db::Database& db, std::string_view schema);

// A fingerprint of the compiled schema files (their names and texts).
std::uint32_t SchemaFingerprint();
// The name of the schema template's database on a PostgreSQL server
// (velta_schema_<fingerprint>, in hexadecimal): a server's template carries
// its fingerprint in its name.
std::string ServerSchemaTemplateName();

// The schema template: a database file with the compiled schema applied and
// nothing else, stamped with the schema's fingerprint. New databases are
// copies of it, made in a moment instead of applying the schema again.
//
// Writes the template to `file` (replaced when it exists).
void WriteSchemaTemplate(const std::string& file);
// Creates `db` (its SERVER NAME: a new file, or ":memory:") as a copy of the
// template `file`, connects and registers the database packages. Raises
// EDatabaseError when the template was made from other schema files than
// those compiled in: it is stale and must be made again. On a server `file`
// is the server's template database (ServerSchemaTemplateName).
void CreateFromSchemaTemplate(db::Database& db, const std::string& file);

}  // namespace velta::database
