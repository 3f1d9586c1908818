#include "database/demo/DemoDatabase.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "database/Accounts.h"
#include "database/packages/Packages.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Script.h"
#include "platform/db/ServerHandle.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"

namespace velta::database::demo {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDemoTemplateLogin = "TESTE";

// What a demo database is made of: the schema template, the login, the
// demo scripts and the day (its dates count from the day it is made).
std::string DemoKey(const std::string& loginName, const std::string& schemaTemplate) {
    std::error_code error;
    std::string made =
        loginName + '\n' + std::to_string(fs::file_size(schemaTemplate, error)) + '\n' +
        std::to_string(fs::last_write_time(schemaTemplate, error).time_since_epoch().count()) +
        '\n' + std::to_string(SchemaFingerprint()) + '\n' + DemoDataScript();
    for (const std::string& script : DemoSubsystemScripts())
        made += script;
    return rtl::FormatDateTime("yyyymmdd", rtl::Now()) + "-" +
           std::to_string(std::hash<std::string>{}(made));
}

fs::path DemoTemplatePath(const std::string& schemaTemplate) {
    return fs::path(schemaTemplate).parent_path() / "demo-template.db";
}

std::string ReadKey(const fs::path& file) {
    std::ifstream in(file);
    std::string key;
    std::getline(in, key);
    return key;
}

// The build's demo template, when it was made from this schema template
// for this login today (else empty: the database is made here). A database
// on a server, or one with a certificate's signed XML, is always made here.
fs::path UsableDemoTemplate(const std::string& path, const std::string& loginName,
                            const std::string& schemaTemplate, const DemoCertificate& certificate) {
    std::error_code error;
    if (schemaTemplate.empty() || loginName != kDemoTemplateLogin || !certificate.pkcs12.empty() ||
        db::NamesServer(path) || !fs::is_regular_file(schemaTemplate, error))
        return {};
    const fs::path demo = DemoTemplatePath(schemaTemplate);
    if (!fs::is_regular_file(demo, error) ||
        ReadKey(demo.string() + ".key") != DemoKey(loginName, schemaTemplate))
        return {};
    return demo;
}

void MakeDemoDatabase(const std::string& path, const std::string& loginName,
                      const std::string& schemaTemplate, const DemoCertificate& certificate);

}  // namespace

void WriteDemoTemplate(const std::string& schemaTemplate) {
    const fs::path demo = DemoTemplatePath(schemaTemplate);
    const std::string partial = demo.string() + ".part";
    std::error_code error;
    fs::remove(partial, error);
    fs::remove(demo.string() + ".key", error);
    MakeDemoDatabase(partial, kDemoTemplateLogin, schemaTemplate, {});
    fs::rename(partial, demo);
    std::ofstream key(demo.string() + ".key", std::ios::trunc);
    key << DemoKey(kDemoTemplateLogin, schemaTemplate) << '\n';
    if (!key.flush())
        throw rtl::EDatabaseError("cannot write the demo template's key beside " + demo.string());
}

void CreateDemoDatabase(const std::string& path, const std::string& loginName,
                        const std::string& schemaTemplate, const DemoCertificate& certificate) {
    const fs::path demo = UsableDemoTemplate(path, loginName, schemaTemplate, certificate);
    if (demo.empty()) {
        MakeDemoDatabase(path, loginName, schemaTemplate, certificate);
        return;
    }
    // A copy of the build's demo template; a file that is there already is
    // refused, as ever. The database routines are there as for a database
    // made here.
    RegisterPackages();
    db::Database copy("VeltaDemo");
    copy.Params().Add("SERVER NAME=" + path);
    copy.CreateFrom(demo.string());
    copy.Close();
}

namespace {

void MakeDemoDatabase(const std::string& path, const std::string& loginName,
                      const std::string& schemaTemplate, const DemoCertificate& certificate) {
    db::Database database("VeltaDemo");
    database.Params().Add("SERVER NAME=" + path);
    // A server's database copies a schema template of the same server (a
    // database named `schemaTemplate`), never a file's: with the build's
    // template file the schema is applied there.
    std::error_code error;
    const bool applied = schemaTemplate.empty() ||
                         (db::NamesServer(path) && fs::is_regular_file(schemaTemplate, error));
    if (applied) {
        database.Create();
        ApplySchema(database);
    } else {
        CreateFromSchemaTemplate(database, schemaTemplate);
    }
    database.StartTransaction();
    try {
        for (const std::string& statement : db::SplitScript(DemoDataScript()))
            database.ExecSQL(statement);
        for (const std::string& script : DemoSubsystemScripts())
            for (const std::string& statement : db::SplitScript(script))
                database.ExecSQL(statement);
        // The person who runs the demo is one of its users.
        db::Params params;
        params.CreateParam("username").SetAsString(loginName);
        database.ExecSQL(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "CTE_PERMITIR_FATURAR, NO_INSERT, NO_UPDATE, NO_DELETE, VISUALIZAR_PEDIDOS, "
            "ALTERAR_PEDIDOS, CANCELAR_PEDIDO, PERMITE_REABRIR_PEDIDO) "
            "SELECT VELTA_RH.SQ_FUNCIONARIO.NEXTVAL, 'Usuário da demonstração', :username, "
            "1, 0, 0, 0, 1, 1, 1, 1 FROM DUAL",
            params);
        // Every user of the demo, the one just added among them, sees the
        // receivable and payable titles, uses the title species and the
        // settlement types the demo's users use; he may cancel settlements.
        database.ExecSQL(
            "UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1,"
            " VISUALIZAR_TITULO_PAGAR = 1 WHERE USERNAME IS NOT NULL");
        database.ExecSQL(
            "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) "
            "SELECT DISTINCT ID_ESPECIE_TITULO, UPPER(:username) FROM "
            "VELTA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO <> UPPER(:username)",
            params);
        database.ExecSQL(
            "INSERT INTO VELTA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USERNAME) "
            "SELECT DISTINCT CODIGO_TIPO_BAIXA, UPPER(:username) FROM "
            "VELTA_FIN.TIPO_BAIXA_USUARIO WHERE USERNAME <> UPPER(:username)",
            params);
        database.ExecSQL(
            "UPDATE VELTA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1 WHERE USERNAME = :username",
            params);
        // Every user gets a database account, as a plant's users have.
        std::vector<std::string> users;
        {
            db::Statement list = database.Prepare(
                "SELECT DISTINCT UPPER(USERNAME) FROM VELTA_RH.FUNCIONARIO WHERE USERNAME IS NOT "
                "NULL ORDER BY 1");
            list.Bind({});
            while (list.Step())
                users.emplace_back(list.AsText(0));
        }
        for (const std::string& user : users)
            CreateAccount(database, user, kDemoPassword);
        if (!certificate.pkcs12.empty())
            StoreAuthorisedNfeXml(database, certificate);
        database.Commit();
    } catch (...) {
        database.Rollback();
        throw;
    }
    database.Close();
}

}  // namespace

}  // namespace velta::database::demo
