#include "database/schema/Schema.h"

#include <cstdlib>
#include <regex>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Script.h"
#include "platform/rtl/Exceptions.h"

namespace velta::database {

namespace {

constexpr std::string_view kMarker = "--@version";

void ensureVersionTable(db::Database& db) {
    db.ExecSQL(
        "CREATE TABLE IF NOT EXISTS VELTA.VERSAO_SCHEMA (SCHEMA_NAME VARCHAR2(30) PRIMARY KEY, "
        "VERSAO NUMBER(10) NOT NULL, APLICADO_EM DATE)");
}

// "ALTER TABLE t ADD IF NOT EXISTS c type": several subsystems add columns
// to the same base tables; this form adds the column unless the table has it
// already. Any other statement runs as it stands.
void execute(db::Database& db, const std::string& statement) {
    static const std::regex addIfMissing(
        R"(^\s*ALTER\s+TABLE\s+([A-Za-z0-9_.]+)\s+ADD\s+IF\s+NOT\s+EXISTS\s+([A-Za-z0-9_]+)\s+([\s\S]+)$)",
        std::regex::icase);
    std::smatch m;
    if (!std::regex_match(statement, m, addIfMissing)) {
        db.ExecSQL(statement);
        return;
    }
    try {
        db.Prepare("SELECT " + m[2].str() + " FROM " + m[1].str() + " WHERE 1 = 0");
        return;
    } catch (const rtl::EDatabaseError&) {
    }
    db.ExecSQL("ALTER TABLE " + m[1].str() + " ADD " + m[2].str() + " " + m[3].str());
}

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

int ApplySchema(db::Database& db, const std::vector<SchemaFile>& files) {
    RegisterPackages();
    int applied = 0;
    // One transaction for the whole run: a failure leaves the database as it was.
    db.StartTransaction();
    const SchemaFile* current = nullptr;
    int currentVersion = 0;
    try {
        for (const SchemaFile& file : files) {
            current = &file;
            const int recorded = SchemaVersion(db, file.schema);
            for (const SchemaSection& section : ParseSchemaFile(file.text)) {
                if (section.version <= recorded)
                    continue;
                currentVersion = section.version;
                for (const auto& statement : section.statements)
                    execute(db, statement);
                db::Params p;
                p.CreateParam("S").SetAsString(file.schema);
                p.CreateParam("V").SetAsInteger(section.version);
                if (db.ExecSQL("UPDATE VELTA.VERSAO_SCHEMA SET VERSAO = :V, APLICADO_EM = SYSDATE "
                               "WHERE SCHEMA_NAME = :S",
                               p) == 0)
                    db.ExecSQL(
                        "INSERT INTO VELTA.VERSAO_SCHEMA (SCHEMA_NAME, VERSAO, APLICADO_EM) "
                        "VALUES (:S, :V, SYSDATE)",
                        p);
                ++applied;
            }
        }
        db.Commit();
    } catch (const rtl::Exception& e) {
        db.Rollback();
        throw rtl::EDatabaseError("Schema " + std::string(current ? current->schema : "?") +
                                  " version " + std::to_string(currentVersion) + ": " +
                                  e.Message());
    }
    return applied;
}

}  // namespace velta::database
