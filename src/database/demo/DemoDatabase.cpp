#include "database/demo/DemoDatabase.h"

#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"

namespace velta::database::demo {

void CreateDemoDatabase(const std::string& path, const std::string& loginName,
                        const std::string& schemaTemplate, const DemoCertificate& certificate) {
    db::Database database("VeltaDemo");
    database.Params().Add("SERVER NAME=" + path);
    if (schemaTemplate.empty()) {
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
        // He sees every payable title and uses the species the demo's users use.
        database.ExecSQL(
            "UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 1 WHERE USERNAME = "
            ":username",
            params);
        database.ExecSQL(
            "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) "
            "SELECT DISTINCT ID_ESPECIE_TITULO, UPPER(:username) FROM "
            "VELTA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO <> UPPER(:username)",
            params);
        // He settles receivable titles with the settlement types the demo's
        // users have, and may cancel settlements.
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

}  // namespace velta::database::demo
