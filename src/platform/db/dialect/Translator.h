#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/FieldType.h"
#include "platform/db/dialect/Tokenizer.h"

namespace velta::db::dialect {

// How a text value bound to a parameter converts before it reaches the
// engine: Oracle converts text compared with or stored into a NUMBER or DATE
// column under the session's national settings. On a server, `DateFromText`
// (TRUNC(:X), a date's TRUNC or a number's by the value) reads a text as a
// date and leaves numbers and dates as they are; `OwnKind` (TO_CHAR(:X))
// sends the value typed with its own kind, a number as a number and a text
// as a text (the server would take an untyped number as its text), and a
// date as its text in the session's date format, as Oracle writes it. On
// the file, `DateMark` binds 1 for a date value and 0 for any other: whether
// an expression of the parameter (TO_CHAR(:D + 1)) is a date, which the
// file, keeping dates as numbers, cannot tell from the value.
enum class Coercion { None, Number, Date, DateFromText, OwnKind, DateMark };

// One engine placeholder (?N is slots[N-1]).
struct Slot {
    enum class Source { Param, Local };
    Slot() = default;
    Slot(Source from, std::string slotName, Coercion conversion = Coercion::None)
        : source(from), name(std::move(slotName)), coercion(conversion) {}

    Source source = Source::Param;
    std::string name;  // the parameter's name, or the block variable's key
    Coercion coercion = Coercion::None;
    // A placeholder that is by itself the value of an INSERT ... VALUES into
    // a text column of `fitLength` characters (and used nowhere else): the
    // text bound is checked and padded as VELTA_FIT does, at bind time
    // (0: no such check).
    int fitLength = 0;
    bool fitFixed = false;  // a CHAR column: blank-padded
    std::string fitColumn;  // '"SCHEMA"."TABLE"."COLUMN"', for ORA-12899
    // On a server: the kind of what the placeholder is compared with, alone
    // or inside TRUNC, ROUND, NVL and the like (TRUNC(COL) = TRUNC(?1)),
    // the type of a Null value and of a number given for a date.
    FieldType expected = FieldType::Unknown;
};

enum class StatementKind {
    NoOp,
    Query,
    Dml,
    Ddl,
    Block,
    SetRole,
    LockTable,
    Commit,
    Rollback,
    CreateSequence,
    DropSequence,
};

struct Translation {
    StatementKind kind = StatementKind::NoOp;
    std::string sql;  // engine text (Query, Dml, Ddl, LockTable)
    std::vector<Slot> slots;
    std::vector<Slot> returningInto;          // targets of RETURNING ... INTO
    std::vector<std::string> routines;        // routines called inside the SQL (upper, qualified)
    std::vector<std::string> tableFunctions;  // TABLE(...) functions read (upper, qualified)
    std::vector<FieldType> columnHints;       // per select item; empty when unknown
    // Per select item: the placeholder (1-based) when the item is only a
    // parameter, whose bound kind then tells the column's kind; 0 otherwise.
    std::vector<int> columnSlots;
    bool usesMaster = false;
    bool takesWriteLock = false;  // LOCK TABLE, SELECT ... FOR UPDATE
    bool lockNoWait = false;      // ... NOWAIT: fail at once when the lock is taken
    std::string sequenceName;     // Create/DropSequence: "SCHEMA.NAME"
    double sequenceStart = 1;
    double sequenceIncrement = 1;
    std::vector<Token> blockTokens;  // Block
    // CREATE GLOBAL TEMPORARY TABLE: the engine name of the table and its column
    // definition "(...)"; each connection keeps its own rows in a shadow table.
    // On a PostgreSQL server the definition is "PRESERVE" or "DELETE" (what
    // ON COMMIT keeps of the rows).
    std::string temporaryTable;
    std::string temporaryDefinition;
    // On a server, the global temporary tables whose connection's copy the
    // statement reads or writes (engine names).
    std::vector<std::string> temporaryCopies;
    // The schemas of the objects named (upper case), on a PostgreSQL server.
    std::vector<std::string> serverSchemas;
    // On a server, the schemas of the master database's tables named through
    // @MASTER (upper case), which the local schemas MASTER_<schema> hold.
    std::vector<std::string> masterSchemas;
};

// Column kinds of an engine table (by upper-case column name); nullptr when
// the table does not exist.
class SchemaInfo {
public:
    virtual ~SchemaInfo() = default;
    virtual const std::map<std::string, DeclaredType>* Columns(const std::string& table) = 0;
    // The table's column names (upper case) in their declared order; empty
    // when unknown.
    virtual std::vector<std::string> ColumnOrder(const std::string& table) {
        (void)table;
        return {};
    }
    // True for a global temporary table (by its engine name), whose rows a
    // PostgreSQL server keeps in each connection's own copy.
    virtual bool IsTemporary(const std::string& table) {
        (void)table;
        return false;
    }
};

// Names visible in a PL/SQL block: variables ("V_X", "SQL%ROWCOUNT") and loop
// records ("REC", whose fields are "REC.FIELD").
class LocalScope {
public:
    virtual ~LocalScope() = default;
    virtual bool IsVariable(const std::string& upperName) const = 0;
    virtual bool IsRecord(const std::string& upperName) const = 0;
};

// The engine name of a schema-qualified object: VELTA_VEN.PEDIDO -> VELTA_VEN__PEDIDO.
std::string EngineName(std::string_view schema, std::string_view name);
// The engine function behind a database routine: VELTA.PKG_X.F -> VELTA__PKG_X__F.
std::string RoutineFunctionName(std::string_view qualifiedUpper);

// The engine a translation is for: the embedded file (the default), or a
// PostgreSQL server with orafce (schemas and sequences of its own; `$n`
// placeholders).
enum class Target { Sqlite, Postgres };

// Translates one Oracle statement (or recognises a block, whose tokens are
// kept for the block interpreter). Raises EDatabaseError naming what is not
// supported.
Translation Translate(std::string_view sql, SchemaInfo* schema);
Translation Translate(std::string_view sql, SchemaInfo* schema, Target target);
// The same for a statement already split into tokens (inside a block), with
// the block's variables turned into placeholders.
Translation TranslateTokens(std::vector<Token> tokens, SchemaInfo* schema, const LocalScope* scope,
                            Target target = Target::Sqlite);

}  // namespace velta::db::dialect
