#include "velta_host/HostDatabase.h"

#include <stdexcept>

#include "platform/db/ServerHandle.h"

namespace velta::host_program {

namespace {

// VELTA.VELTA_SESSION as the file names it (schema, two underscores, table).
constexpr const char* kSessionTable = "VELTA__VELTA_SESSION";

}  // namespace

std::unique_ptr<HostLink> OpenHostLink(const std::string& database) {
    if (db::NamesServer(database))
        return OpenServerLink(database);
    return OpenFileLink(database);
}

HostDatabase::HostDatabase(const std::string& path) : path_(path) {
    const bool server = db::NamesServer(path);
    // A server's database is named by its name alone: its address may
    // hold what messages never show.
    try {
        link_ = OpenHostLink(path);
        if (!link_->HasSessionTable())
            throw std::runtime_error("not a VELTA database (it has no VELTA.VELTA_SESSION)");
    } catch (const std::runtime_error& error) {
        link_.reset();
        throw std::runtime_error(
            (server ? "the server database '" + ServerDatabaseName(path) + "'" : path) + ": " +
            error.what());
    }
}

HostDatabase::~HostDatabase() = default;

sqlite3* HostDatabase::handle() const {
    return link_->FileHandle();
}

pg_conn* HostDatabase::serverHandle() const {
    return link_->ServerHandle();
}

void HostDatabase::WriteSession(const std::vector<SessionParameter>& parameters) {
    const std::string table = link_->PrivateSessionTable();
    link_->Run("BEGIN", {});
    try {
        const std::string insert =
            "INSERT INTO " + table + " (NAME, C_VALUE, N_VALUE) VALUES (?1, ?2, ?3)";
        int order = 0;
        for (const SessionParameter& parameter : parameters)
            link_->Run(insert, {"*BDE*" + parameter.name, parameter.value, ++order});
        link_->Run("COMMIT", {});
    } catch (...) {
        try {
            link_->Run("ROLLBACK", {});
        } catch (const std::runtime_error&) {
            // the first error tells what happened
        }
        throw;
    }
}

void HostDatabase::SetWebhook(const std::string& url, const std::string& user,
                              const std::string& password) {
    if (link_->Run("UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, USUARIO = ?2, SENHA = ?3 "
                   "WHERE upper(NOME) = 'TAVORONIWEBHOOKS'",
                   {url, user, password}) == 0)
        throw std::runtime_error(
            "the database has no integration API \"TavoroniWebhooks\" for the webhook");
}

bool HostDatabase::SetMultiCte(int company, const std::string& url, const std::string& token) {
    return link_->Run(
               "UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, TOKEN = ?2 "
               "WHERE ID_INTEGRACAO_API = (SELECT ID_INTEGRACAO_API_MULTI_CTE "
               "FROM VELTA_VEN__PARAMETROS WHERE CODIGO_EMPRESA = ?3)",
               {url, token, company}) > 0;
}

bool HostDatabase::SetCheckout(const std::string& url, const std::string& clientId,
                               const std::string& secret) {
    return link_->Run(
               "UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, USUARIO = ?2, SENHA = ?3 "
               "WHERE UPPER(NOME) = 'CIELO CHECKOUT'",
               {url, clientId, secret}) > 0;
}

bool HostDatabase::SetMonitoring(const std::string& url, const std::string& user,
                                 const std::string& password, const std::string& operation) {
    return link_->Run(
               "UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, USUARIO = ?2, SENHA = ?3, "
               "DOMINIO = ?4 WHERE ID_INTEGRACAO_API IN (SELECT ID_API_CARGA_TRAFEGUS "
               "FROM VELTA_VEN__PARAMETROS UNION SELECT ID_API_CARGA_PATHFIND FROM "
               "VELTA_VEN__PARAMETROS UNION SELECT ID_API_RAVEX FROM "
               "VELTA_VEN__PARAMETROS)",
               {url, user, password, operation}) > 0;
}

bool HostDatabase::SetTripService(const std::string& url, const std::string& user,
                                  const std::string& password) {
    return link_->Run(
               "UPDATE VELTA_VEN__PARAMETROS SET WEB_SERVICE_URL = ?1, WEB_SERVICE_USUARIO = "
               "?2, WEB_SERVICE_SENHA = ?3 WHERE LAYOUT_INTEGRACAO = 'R'",
               {url, user, password}) > 0;
}

bool HostDatabase::SetSafeTrace(const std::string& url, const std::string& user,
                                const std::string& password) {
    return link_->Run(
               "UPDATE VELTA_VEN__PARAMETROS SET URL_SAFE_TRACE = ?1, USUARIO_SAFE_TRACE = "
               "?2, SENHA_SAFE_TRACE = ?3 WHERE INTEGRA_SAFE_TRACE = 1",
               {url, user, password}) > 0;
}

bool HostDatabase::SetSmpService(const std::string& url, const std::string& user,
                                 const std::string& password, const std::string& token) {
    return link_->Run(
               "UPDATE VELTA_MAT__INTEGRACAO_API SET URL = ?1, USUARIO = ?2, SENHA = ?3, "
               "TOKEN = ?4 WHERE ID_INTEGRACAO_API IN (SELECT ID_API_APISUL FROM "
               "VELTA_VEN__PARAMETROS)",
               {url, user, password, token}) > 0;
}

bool HostDatabase::SetDocumentServer(int company, const std::string& host, const std::string& port,
                                     const std::string& password) {
    const bool own = link_->Run(
                         "UPDATE VELTA_NFE__PARAMETROS SET EDOC_HOST = ?1, EDOC_PORTA = ?2, "
                         "EDOC_SENHA = ?3 WHERE CODIGO_EMPRESA = ?4",
                         {host, port, password, company}) > 0;
    // The database's other companies with an account at the same server (a
    // group and no address of their own) reach it the same way.
    link_->Run(
        "UPDATE VELTA_NFE__PARAMETROS SET EDOC_HOST = ?1, EDOC_PORTA = ?2, "
        "EDOC_SENHA = ?3 WHERE CODIGO_EMPRESA <> ?4 AND EDOC_GRUPO IS NOT NULL AND "
        "EDOC_HOST IS NULL",
        {host, port, password, company});
    // The received-documents store lives at the same server: the companies
    // with an account there (a group) reach it the same way.
    link_->Run(
        "UPDATE VELTA_NFE__PARAMETROS SET XML_HOST = ?1, XML_PORTA = ?2, "
        "XML_SENHA = ?3 WHERE XML_GRUPO IS NOT NULL AND (CODIGO_EMPRESA = ?4 OR "
        "XML_HOST IS NULL)",
        {host, port, password, company});
    link_->Run(
        "UPDATE VELTA_PDV__PARAMETROS SET EDOC_HOST = ?1, EDOC_PORTA = ?2, "
        "EDOC_SENHA = ?3 WHERE EDOC_GRUPO IS NOT NULL AND EDOC_PORTA IS NULL",
        {host, port, password});
    return own;
}

bool HostDatabase::SetSatLink(const std::string& host, const std::string& port) {
    return link_->Run(
               "UPDATE VELTA_PDV__PDV SET SAT_IP = ?1, SAT_PORTA = ?2 WHERE "
               "SAT_DELIMITADOR IS NOT NULL",
               {host, port}) > 0;
}

bool HostDatabase::SetMailServer(int company, const std::string& host, const std::string& port) {
    return link_->Run(
               "UPDATE VELTA_NFE__PARAMETROS SET SERVIDOR_SMTP = ?1, PORTA_SMTP = ?2 "
               "WHERE CODIGO_EMPRESA = ?3",
               {host, port, company}) > 0;
}

bool HostDatabase::SetKitCertificate(int company, const std::string& path,
                                     const std::string& password) {
    return link_->Run(
               "UPDATE VELTA_NFE__PARAMETROS SET CAMINHO_CERTIFICADO = ?1, "
               "SENHA_CERTIFICADO = ?2 WHERE CODIGO_EMPRESA = ?3",
               {path, password, company}) > 0;
}

int HostDatabase::SessionRowCount() {
    return static_cast<int>(link_->Count(std::string("SELECT COUNT(*) FROM ") + kSessionTable +
                                         " WHERE substr(NAME, 1, 5) = '*BDE*'"));
}

}  // namespace velta::host_program
