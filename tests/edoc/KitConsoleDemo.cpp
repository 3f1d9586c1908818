/*
 * Builds a working console environment on a demo database and takes it down again. SetUp opens the
 * database and selects company 1, brings up the local simulator, writes the CT-e and MDF-e
 * configurations beside its servers file and stores the certificate's path in the company's
 * parameters. Coluna then reads what ended up in the database, while Recebidos reads what reached
 * the simulator.
 */
#include "KitConsoleDemo.h"

#include <cstdlib>

#include "database/demo/DemoDatabase.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"

namespace velta::test {

void KitConsoleDemo::SetUp() {
    database::demo::CreateDemoDatabase(pasta / "demo.db", "TESTE",
                                       velta::testing::SchemaTemplate());
    base.Params().Add("SERVER NAME=" + (pasta / "demo.db"));
    base.Open();
    base.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
    local = std::make_unique<SefazLocal>(pasta.Path(), pki);
    // Both files share this text and differ in section, XML folder key and schema subfolder. The /
    // binds tighter than +, so the folder path is joined before it enters the text.
    auto configuracao = [&](const std::string& arquivo, const std::string& secao,
                            const std::string& pastaXml, const std::string& esquemas) {
        testing::WriteFileText(pasta / arquivo,
                               "[" + secao +
                                   "]\nAmbiente=2\nArquivoServidores=servidores.ini\n"
                                   "CertificadosConfiaveis=" +
                                   pki.CaPem() + "\n" + pastaXml + "=" + pasta / "xml" +
                                   "\nDiretorioEsquemas=" + Esquemas() + "/" + esquemas +
                                   "\nTempoLimite=2\n");
    };
    configuracao("cteConfig.ini", "CTe", "DiretorioXmlTomadorServico", "cte_v4_0");
    configuracao("mdfeConfig.ini", "MDFe", "DiretorioXmlDestinatario", "mdfe_v3_0");
    setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
    db::Params p;
    p.CreateParam("CAMINHO").SetAsString(
        pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "demo-senha"));
    // The password in this statement must equal the one given to CompanyPkcs12 above, or the
    // stored certificate cannot be opened.
    base.ExecSQL(
        "UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO, SENHA_CERTIFICADO = "
        "'demo-senha', EDOC_HOST = '127.0.0.1', EDOC_PORTA = '9', EDOC_GRUPO = 'DEMO', "
        "EDOC_USUARIO = 'velta', EDOC_SENHA = 'segredo' WHERE CODIGO_EMPRESA = 1",
        p);
}

void KitConsoleDemo::TearDown() {
    ui::App().ProcessMessages();
    if (F_eDoc_Nativo != nullptr)
        ui::Free(F_eDoc_Nativo);
    unsetenv("VELTA_KIT_DIR");
    UiTest::TearDown();
    // The simulator goes last, so it outlives the console and the base teardown.
    local.reset();
}

std::string KitConsoleDemo::Coluna(const std::string& tabela, const std::string& id, int valor,
                                   const std::string& coluna) {
    // Only the value is bound; table and column names are joined into the SQL. No matching row
    // gives an empty string.
    db::Params p;
    p.CreateParam("VALOR").SetAsInteger(valor);
    db::Statement s =
        base.Prepare("SELECT " + coluna + " FROM " + tabela + " WHERE " + id + " = :VALOR");
    s.Bind(p);
    const std::string texto = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
    s.Reset();
    return texto;
}

std::vector<std::string> KitConsoleDemo::Recebidos(const std::string& servico) {
    std::vector<std::string> xmls;
    for (const auto& r : local->sim.Requests())
        if (r.service == servico)
            xmls.push_back(fiscalkit::DecompressMessage(r.body));
    return xmls;
}

}  // namespace velta::test
