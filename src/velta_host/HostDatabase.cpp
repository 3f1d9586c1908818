#include "velta_host/HostDatabase.h"

#include <sqlite3.h>

#include <initializer_list>
#include <stdexcept>
#include <variant>

namespace velta::host_program {

namespace {

// VELTA.VELTA_SESSION as the engine names it (schema, two underscores, table).
constexpr const char* kSessionTable = "VELTA__VELTA_SESSION";

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A text or a number given to one of the statements below.
using Value = std::variant<std::string, int>;

// Runs one statement with its values bound in order; the rows it changed.
int Run(sqlite3* db, const char* sql, std::initializer_list<Value> values) {
    Statement statement(db, sql);
    int position = 0;
    for (const Value& value : values) {
        ++position;
        if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(statement.get(), position, text->c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int(statement.get(), position, std::get<int>(value));
    }
    if (sqlite3_step(statement.get()) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    return sqlite3_changes(db);
}

}  // namespace

HostDatabase::HostDatabase(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error(path + ": " + reason);
    }
    try {
        Statement check(db_, std::string("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                         "AND upper(name) = '") +
                                 kSessionTable + "'");
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(db_));
        if (sqlite3_column_int(check.get(), 0) == 0)
            throw std::runtime_error("not a VELTA database (it has no VELTA.VELTA_SESSION)");
    } catch (const std::runtime_error& error) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error(path + ": " + error.what());
    }
}

HostDatabase::~HostDatabase() {
    sqlite3_close(db_);
}

void HostDatabase::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw std::runtime_error(reason);
    }
}

void HostDatabase::WriteSession(const std::vector<SessionParameter>& parameters) {
    Exec("BEGIN");
    try {
        Statement insert(db_, std::string("INSERT INTO ") + kSessionTable +
                                  " (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)");
        int order = 0;
        for (const SessionParameter& parameter : parameters) {
            const std::string name = "*BDE*" + parameter.name;
            sqlite3_reset(insert.get());
            sqlite3_bind_text(insert.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 2, parameter.value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert.get(), 3, ++order);
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db_));
        }
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void HostDatabase::SetWebhook(const std::string& url, const std::string& user,
                              const std::string& password) {
    if (Run(db_,
            "UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, USUARIO = ?2, SENHA = ?3 "
            "WHERE upper(NOME) = 'TAVORONIWEBHOOKS'",
            {url, user, password}) == 0)
        throw std::runtime_error(
            "the database has no integration API \"TavoroniWebhooks\" for the webhook");
}

bool HostDatabase::SetMultiCte(int company, const std::string& url, const std::string& token) {
    return Run(db_,
               "UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, TOKEN = ?2 "
               "WHERE ID_INTEGRACAO_API = (SELECT ID_INTEGRACAO_API_MULTI_CTE "
               "FROM VELTA_VEN__PARAMETROS WHERE CODIGO_EMPRESA = ?3)",
               {url, token, company}) > 0;
}

bool HostDatabase::SetCheckout(const std::string& url, const std::string& clientId,
                               const std::string& secret) {
    return Run(db_,
               "UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, USUARIO = ?2, SENHA = ?3 "
               "WHERE UPPER(NOME) = 'CIELO CHECKOUT'",
               {url, clientId, secret}) > 0;
}

bool HostDatabase::SetMonitoring(const std::string& url, const std::string& user,
                                 const std::string& password, const std::string& operation) {
    return Run(db_,
               "UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, USUARIO = ?2, SENHA = ?3, "
               "DOMINIO = ?4 WHERE ID_INTEGRACAO_API IN (SELECT ID_API_CARGA_TRAFEGUS "
               "FROM VELTA_VEN__PARAMETROS UNION SELECT ID_API_CARGA_PATHFIND FROM "
               "VELTA_VEN__PARAMETROS UNION SELECT ID_API_RAVEX FROM "
               "VELTA_VEN__PARAMETROS)",
               {url, user, password, operation}) > 0;
}

bool HostDatabase::SetTripService(const std::string& url, const std::string& user,
                                  const std::string& password) {
    return Run(db_,
               "UPDATE VELTA_VEN__PARAMETROS SET WEB_SERVICE_URL = ?1, WEB_SERVICE_USUARIO = "
               "?2, WEB_SERVICE_SENHA = ?3 WHERE LAYOUT_INTEGRACAO = 'R'",
               {url, user, password}) > 0;
}

bool HostDatabase::SetSafeTrace(const std::string& url, const std::string& user,
                                const std::string& password) {
    return Run(db_,
               "UPDATE VELTA_VEN__PARAMETROS SET URL_SAFE_TRACE = ?1, USUARIO_SAFE_TRACE = "
               "?2, SENHA_SAFE_TRACE = ?3 WHERE INTEGRA_SAFE_TRACE = 1",
               {url, user, password}) > 0;
}

bool HostDatabase::SetSmpService(const std::string& url, const std::string& user,
                                 const std::string& password, const std::string& token) {
    return Run(db_,
               "UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, USUARIO = ?2, SENHA = ?3, "
               "TOKEN = ?4 WHERE ID_INTEGRACAO_API IN (SELECT ID_API_APISUL FROM "
               "VELTA_VEN__PARAMETROS)",
               {url, user, password, token}) > 0;
}

bool HostDatabase::SetDocumentServer(int company, const std::string& host, const std::string& port,
                                     const std::string& password) {
    const bool own = Run(db_,
                         "UPDATE VELTA_NFE__PARAMETROS SET EDOC_HOST = ?1, EDOC_PORTA = ?2, "
                         "EDOC_SENHA = ?3 WHERE CODIGO_EMPRESA = ?4",
                         {host, port, password, company}) > 0;
    // The database's other companies with an account at the same server (a
    // group and no address of their own) reach it the same way.
    Run(db_,
        "UPDATE VELTA_NFE__PARAMETROS SET EDOC_HOST = ?1, EDOC_PORTA = ?2, "
        "EDOC_SENHA = ?3 WHERE CODIGO_EMPRESA <> ?4 AND EDOC_GRUPO IS NOT NULL AND "
        "EDOC_HOST IS NULL",
        {host, port, password, company});
    // The received-documents store lives at the same server: the companies
    // with an account there (a group) reach it the same way.
    Run(db_,
        "UPDATE VELTA_NFE__PARAMETROS SET XML_HOST = ?1, XML_PORTA = ?2, "
        "XML_SENHA = ?3 WHERE XML_GRUPO IS NOT NULL AND (CODIGO_EMPRESA = ?4 OR "
        "XML_HOST IS NULL)",
        {host, port, password, company});
    Run(db_,
        "UPDATE VELTA_PDV__PARAMETROS SET EDOC_HOST = ?1, EDOC_PORTA = ?2, "
        "EDOC_SENHA = ?3 WHERE EDOC_GRUPO IS NOT NULL AND EDOC_PORTA IS NULL",
        {host, port, password});
    return own;
}

bool HostDatabase::SetSatLink(const std::string& host, const std::string& port) {
    return Run(db_,
               "UPDATE VELTA_PDV__PDV SET SAT_IP = ?1, SAT_PORTA = ?2 WHERE "
               "SAT_DELIMITADOR IS NOT NULL",
               {host, port}) > 0;
}

bool HostDatabase::SetMailServer(int company, const std::string& host, const std::string& port) {
    return Run(db_,
               "UPDATE VELTA_NFE__PARAMETROS SET SERVIDOR_SMTP = ?1, PORTA_SMTP = ?2 "
               "WHERE CODIGO_EMPRESA = ?3",
               {host, port, company}) > 0;
}

bool HostDatabase::SetKitCertificate(int company, const std::string& path,
                                     const std::string& password) {
    return Run(db_,
               "UPDATE VELTA_NFE__PARAMETROS SET CAMINHO_CERTIFICADO = ?1, "
               "SENHA_CERTIFICADO = ?2 WHERE CODIGO_EMPRESA = ?3",
               {path, password, company}) > 0;
}

int HostDatabase::SessionRowCount() {
    Statement count(db_, std::string("SELECT COUNT(*) FROM ") + kSessionTable +
                             " WHERE substr(NAME, 1, 5) = '*BDE*'");
    if (sqlite3_step(count.get()) != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db_));
    return sqlite3_column_int(count.get(), 0);
}

}  // namespace velta::host_program
