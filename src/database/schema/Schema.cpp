#include "database/schema/Schema.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <utility>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Script.h"
#include "platform/db/ServerHandle.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::database {

namespace {

constexpr std::string_view kMarker = "--@version";

void ensureVersionTable(db::Database& db) {
    db.ExecSQL(
        "CREATE TABLE IF NOT EXISTS VELTA.VERSAO_SCHEMA (SCHEMA_NAME VARCHAR2(30) PRIMARY KEY, "
        "VERSAO NUMBER(10) NOT NULL, APLICADO_EM DATE)");
}

// The first `count` words of a statement, upper case.
std::vector<std::string> leadingWords(const std::string& statement, std::size_t count) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (words.size() < count && i < statement.size()) {
        while (i < statement.size() && std::isspace(static_cast<unsigned char>(statement[i])))
            ++i;
        std::size_t end = i;
        while (end < statement.size() &&
               !std::isspace(static_cast<unsigned char>(statement[end])) && statement[end] != '(')
            ++end;
        if (end == i)
            break;
        words.push_back(rtl::UpperCase(statement.substr(i, end - i)));
        i = end;
    }
    return words;
}

// Applies statements in order. ALTER TABLE ... ADD statements are held back
// and added together (Database::AddColumns: the engine reads its catalogue
// again once for them all instead of once per column), and so are the
// indexes that follow them (created once the columns are there); both are
// written before any other statement, which may read them. CREATE TABLE and
// CREATE SEQUENCE read no column of another table and run at once.
//
// "ALTER TABLE t ADD IF NOT EXISTS c type": several subsystems add columns
// to the same base tables; this form adds the column unless the table has it
// already (or a statement held back adds it).
//
// A column for a table that a later file creates waits until the table is
// there (with the indexes held back for it), and is then added unless it is
// added IF NOT EXISTS and the table was created with it. What still waits
// after the last file is added then, and fails.
class Applier {
public:
    Applier(db::Database& db, ColumnAdding adding) : db_(db), adding_(adding) {}

    // `where` names the statement's file and section for an error.
    void Execute(const std::string& statement, const std::string& where) {
        const std::vector<std::string> w = leadingWords(statement, 4);
        auto first = [&w](std::size_t n) { return n < w.size() ? w[n] : std::string(); };
        if (first(0) == "ALTER" && first(1) == "TABLE" && first(3) == "ADD") {
            static const std::regex add(
                R"(^\s*ALTER\s+TABLE\s+([A-Za-z0-9_.]+)\s+ADD\s+(IF\s+NOT\s+EXISTS\s+)?([A-Za-z0-9_]+)\s+([\s\S]+)$)",
                std::regex::icase);
            std::smatch m;
            if (std::regex_match(statement, m, add)) {
                Column column;
                column.table = rtl::UpperCase(m[1].str());
                column.name = rtl::UpperCase(m[3].str());
                column.ifMissing = m[2].matched;
                if (column.ifMissing && held_.count({column.table, column.name}))
                    return;
                const Found found = find(column.table, column.name);
                if (column.ifMissing && found == Found::Column)
                    return;
                column.waits = found == Found::NoTable;
                column.statement = column.ifMissing ? "ALTER TABLE " + m[1].str() + " ADD " +
                                                          m[3].str() + " " + m[4].str()
                                                    : statement;
                column.where = where;
                held_.insert({column.table, column.name});
                columns_.push_back(std::move(column));
                return;
            }
        }
        const bool creates = first(0) == "CREATE";
        const std::string what = first(1) == "UNIQUE" || first(1) == "GLOBAL" ? first(2) : first(1);
        if (creates && (what == "TABLE" || what == "TEMPORARY" || what == "SEQUENCE") &&
            rtl::UpperCase(statement).find("SELECT") == std::string::npos) {
            run(statement, where);
            return;
        }
        if (creates && what == "INDEX" && !columns_.empty()) {
            static const std::regex on(R"(\sON\s+([A-Za-z0-9_.]+))", std::regex::icase);
            std::smatch m;
            Index index{{statement, where}, ""};
            if (std::regex_search(statement, m, on))
                index.table = rtl::UpperCase(m[1].str());
            indexes_.push_back(std::move(index));
            return;
        }
        Flush();
        // A column renamed or dropped: the views held back that name it as
        // it stood are made first (a server's view then follows the rename).
        if (first(0) == "ALTER" && first(1) == "TABLE" &&
            (first(3) == "RENAME" || first(3) == "DROP"))
            makeViews();
        run(statement, where);
    }

    // Adds the columns held back, then the indexes; unless `last`, those for
    // a table not created yet wait for it.
    void Flush(bool last = false) {
        std::vector<Column> ready;
        std::vector<Column> waiting;
        std::set<std::string> missing;  // the tables still to be created
        for (Column& column : columns_) {
            if (column.waits) {
                const Found found =
                    missing.count(column.table) ? Found::NoTable : find(column.table, column.name);
                if (found == Found::NoTable && !last) {
                    missing.insert(column.table);
                    waiting.push_back(std::move(column));
                    continue;
                }
                if (found == Found::Column && column.ifMissing)
                    continue;  // the table was created with it
            }
            ready.push_back(std::move(column));
        }
        columns_ = std::move(waiting);
        held_.clear();
        for (const Column& column : columns_)
            held_.insert({column.table, column.name});
        addColumns(ready);
        std::vector<Index> indexes = std::move(indexes_);
        indexes_.clear();
        for (Index& index : indexes) {
            if (missing.count(index.table))
                indexes_.push_back(std::move(index));
            else
                run(index.statement, index.where);
        }
    }

private:
    struct Held {
        std::string statement;
        std::string where;
    };
    struct Column : Held {
        std::string table;  // upper case
        std::string name;   // upper case
        bool ifMissing = false;
        bool waits = false;  // the table was not there yet when it was held
    };
    struct Index : Held {
        std::string table;  // upper case
    };

    void addColumns(const std::vector<Column>& columns) {
        if (columns.empty())
            return;
        if (adding_ == ColumnAdding::OneByOne) {
            for (const auto& column : columns)
                run(column.statement, column.where);
            return;
        }
        std::vector<std::string> statements;
        statements.reserve(columns.size());
        for (const auto& column : columns)
            statements.push_back(column.statement);
        std::size_t failed = 0;
        try {
            db_.AddColumns(statements, &failed);
        } catch (const rtl::Exception& e) {
            const std::string where = failed < columns.size() ? columns[failed].where : "?";
            throw rtl::EDatabaseError(where + ": " + e.Message());
        }
    }

    // What the database has of `table`.`column`.
    enum class Found { NoTable, NoColumn, Column };
    Found find(const std::string& table, const std::string& column) {
        try {
            db_.Prepare("SELECT " + column + " FROM " + table + " WHERE 1 = 0");
            return Found::Column;
        } catch (const rtl::EDatabaseError& e) {
            return e.Message().rfind("ORA-00942", 0) == 0 ? Found::NoTable : Found::NoColumn;
        }
    }

    void run(const std::string& statement, const std::string& where) {
        try {
            db_.ExecSQL(statement);
        } catch (const rtl::Exception& e) {
            if (namesWhatComesLater(statement, e.Message())) {
                views_.push_back({statement, where});
                return;
            }
            throw rtl::EDatabaseError(where + ": " + e.Message());
        }
    }

    // A view that names a table or a column that a later file makes: the
    // embedded engine reads a view's names when the view is used, a database
    // server when it is made. Such a view is made after every file.
    static bool namesWhatComesLater(const std::string& statement, const std::string& error) {
        const std::vector<std::string> w = leadingWords(statement, 4);
        const bool view = w.size() >= 2 && w[0] == "CREATE" &&
                          (w[1] == "VIEW" || (w.size() >= 4 && w[3] == "VIEW"));
        return view && (error.rfind("ORA-00942", 0) == 0 || error.rfind("ORA-00904", 0) == 0);
    }

public:
    // Makes the views held back, each once what it names is there.
    void FinishViews() {
        const std::string first = makeViews();
        if (!views_.empty())
            throw rtl::EDatabaseError(first);
    }

private:
    // Makes the views held back that can be made now; the first failure of
    // the last round ("" when none is left).
    std::string makeViews() {
        std::string first;
        while (!views_.empty()) {
            std::vector<Held> left;
            first.clear();
            for (const Held& view : views_) {
                try {
                    db_.ExecSQL(view.statement);
                } catch (const rtl::Exception& e) {
                    if (first.empty())
                        first = view.where + ": " + e.Message();
                    left.push_back(view);
                }
            }
            const bool progress = left.size() < views_.size();
            views_ = std::move(left);
            if (!progress)
                break;
        }
        return first;
    }

private:
    db::Database& db_;
    ColumnAdding adding_;
    std::vector<Column> columns_;
    std::vector<Index> indexes_;
    std::vector<Held> views_;  // made after every file (FinishViews)
    std::set<std::pair<std::string, std::string>> held_;
};

}  // namespace

// The next "--@version" that starts a line, from `from` on.
std::size_t findMarker(std::string_view text, std::size_t from) {
    for (std::size_t pos = text.find(kMarker, from); pos != std::string_view::npos;
         pos = text.find(kMarker, pos + 1)) {
        if (pos == 0 || text[pos - 1] == '\n')
            return pos;
    }
    return std::string_view::npos;
}

std::vector<SchemaSection> ParseSchemaFile(std::string_view text) {
    std::vector<SchemaSection> sections;
    std::size_t pos = findMarker(text, 0);
    while (pos != std::string_view::npos) {
        const std::size_t lineEnd = text.find('\n', pos);
        const std::string number(
            text.substr(pos + kMarker.size(), lineEnd == std::string_view::npos
                                                  ? std::string_view::npos
                                                  : lineEnd - pos - kMarker.size()));
        SchemaSection section;
        section.version = std::atoi(number.c_str());
        if (section.version <= 0 ||
            (!sections.empty() && section.version <= sections.back().version))
            throw rtl::EDatabaseError("Schema file: version" + number + " out of order");
        const std::size_t bodyStart = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        const std::size_t next = findMarker(text, bodyStart);
        section.statements = db::SplitScript(text.substr(
            bodyStart, next == std::string_view::npos ? std::string_view::npos : next - bodyStart));
        sections.push_back(std::move(section));
        pos = next;
    }
    return sections;
}

int SchemaVersion(db::Database& db, std::string_view schema) {
    ensureVersionTable(db);
    db::Statement st = db.Prepare("SELECT VERSAO FROM VELTA.VERSAO_SCHEMA WHERE SCHEMA_NAME = :S");
    db::Params p;
    p.CreateParam("S").SetAsString(schema);
    st.Bind(p);
    return st.Step() ? static_cast<int>(st.AsInt64(0)) : 0;
}

int ApplySchema(db::Database& db) {
    return ApplySchema(db, SchemaFiles());
}

int ApplySchema(db::Database& db, const std::vector<SchemaFile>& files, ColumnAdding adding) {
    RegisterPackages();
    int applied = 0;
    // One transaction for the whole run: a failure leaves the database as it was.
    db.StartTransaction();
    try {
        ensureVersionTable(db);
        Applier applier(db, adding);
        // The versions reached, recorded at the end (the version table is
        // read before each file and is not among the tables a file changes).
        std::vector<std::pair<std::string, int>> reached;
        for (const SchemaFile& file : files) {
            const int recorded = SchemaVersion(db, file.schema);
            int last = recorded;
            for (const SchemaSection& section : ParseSchemaFile(file.text)) {
                if (section.version <= recorded)
                    continue;
                const std::string where = "Schema " + std::string(file.schema) + " version " +
                                          std::to_string(section.version);
                for (const auto& statement : section.statements)
                    applier.Execute(statement, where);
                last = section.version;
                ++applied;
            }
            if (last != recorded)
                reached.emplace_back(file.schema, last);
        }
        applier.Flush(true);
        applier.FinishViews();
        for (const auto& [schema, version] : reached) {
            db::Params p;
            p.CreateParam("S").SetAsString(schema);
            p.CreateParam("V").SetAsInteger(version);
            if (db.ExecSQL("UPDATE VELTA.VERSAO_SCHEMA SET VERSAO = :V, APLICADO_EM = SYSDATE "
                           "WHERE SCHEMA_NAME = :S",
                           p) == 0)
                db.ExecSQL(
                    "INSERT INTO VELTA.VERSAO_SCHEMA (SCHEMA_NAME, VERSAO, APLICADO_EM) "
                    "VALUES (:S, :V, SYSDATE)",
                    p);
        }
        db.Commit();
    } catch (const rtl::Exception& e) {
        db.Rollback();
        throw rtl::EDatabaseError(e.Message());
    }
    return applied;
}

std::uint32_t SchemaFingerprint() {
    // FNV-1a over every file's name and text, each ended by a zero byte.
    std::uint32_t hash = 2166136261u;
    auto add = [&hash](const char* text) {
        for (const char* c = text;; ++c) {
            hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
            if (!*c)
                break;
        }
    };
    for (const SchemaFile& file : SchemaFiles()) {
        add(file.schema);
        add(file.text);
    }
    return hash;
}

namespace {

// The fingerprint is kept in the file's header (the engine's user version).
std::uint32_t storedFingerprint(db::Database& db) {
    sqlite3* h = db.Handle();
    sqlite3_stmt* s = nullptr;
    std::uint32_t value = 0;
    if (sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        value = static_cast<std::uint32_t>(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    return value;
}

}  // namespace

void WriteSchemaTemplate(const std::string& file) {
    namespace fs = std::filesystem;
    // Built beside the target and moved into place, so that a reader never
    // finds half a template.
    const std::string work = file + ".work";
    const std::string copy = file + ".new";
    std::error_code ignored;
    fs::remove(work, ignored);
    fs::remove(work + "-wal", ignored);
    fs::remove(work + "-shm", ignored);
    fs::remove(copy, ignored);
    {
        db::Database db("SchemaTemplate");
        db.Params().SetValue("SERVER NAME", work);
        db.Create();
        ApplySchema(db);
        const std::string stamp = "PRAGMA user_version = " +
                                  std::to_string(static_cast<std::int32_t>(SchemaFingerprint()));
        if (sqlite3_exec(db.Handle(), stamp.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw rtl::EDatabaseError("Schema template: cannot stamp '" + work + "'");
        db.SaveCopy(copy);
    }
    fs::remove(work, ignored);
    fs::remove(work + "-wal", ignored);
    fs::remove(work + "-shm", ignored);
    std::error_code error;
    fs::rename(copy, file, error);
    if (error)
        throw rtl::EDatabaseError("Schema template: cannot write '" + file + "' (" +
                                  error.message() + ")");
}

std::string ServerSchemaTemplateName() {
    char name[40];
    std::snprintf(name, sizeof name, "velta_schema_%08x", SchemaFingerprint());
    return name;
}

void CreateFromSchemaTemplate(db::Database& db, const std::string& file) {
    RegisterPackages();
    if (db::NamesServer(db.Params().Values("SERVER NAME"))) {
        if (file != ServerSchemaTemplateName())
            throw rtl::EDatabaseError("The schema template '" + file +
                                      "' was made from other schema files than these: it is "
                                      "stale and must be made again (build the schema template)");
        db.CreateFrom(file);
        return;
    }
    db.CreateFrom(file);
    if (storedFingerprint(db) != SchemaFingerprint()) {
        const std::string path = db.Params().Values("SERVER NAME");
        db.Close();
        std::error_code ignored;
        if (path != ":memory:")
            std::filesystem::remove(path, ignored);
        throw rtl::EDatabaseError("The schema template '" + file +
                                  "' was made from other schema files than these: it is stale "
                                  "and must be made again (build the schema template)");
    }
}

}  // namespace velta::database
