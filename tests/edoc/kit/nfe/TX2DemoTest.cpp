// Every invoice of the demo database that the kit console can still send
// (typing or processing, of a company with NF-e parameters) gets a TX2 text
// the kit turns into schema-valid NF-e XML.

#include <gtest/gtest.h>
#include <filesystem>

#include "database/demo/DemoDatabase.h"
#include "database/packages/Packages.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

// Builds the demo database in a temporary folder, lists the invoices to try, then takes each
// through two steps: the console writes its TX2 text and the kit converts that text to XML. An
// exception from either step counts as a failure of that invoice alone, and the loop goes on. Two
// invoices also have their XML searched for content of their own. The console is created once and
// serves the whole list.
TEST(TX2Demo, EveryInvoiceStillToSendMakesSchemaValidXml) {
    ScriptedUi ui;
    testing::TempFolder pasta;
    setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
    const std::string caminho = pasta.Path() + "/demo.db";
    database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    database::RegisterPackages();
    // Set TX2_DEMO_COPY to a path to keep the database for inspection. The copy is made before the
    // connection below opens, and replaces a file already there.
    if (const char* copia = std::getenv("TX2_DEMO_COPY"))
        std::filesystem::copy_file(caminho, copia,
                                   std::filesystem::copy_options::overwrite_existing);
    db::Database base("Data_Base");
    base.Params().Add("SERVER NAME=" + caminho);
    base.Open();
    // The list is read in full and the statement closed before the console starts working on the
    // invoices.
    std::vector<std::pair<int, int>> notas;  // invoice, company
    {
        // A null status counts as D and a null model as 55. EXISTS keeps an invoice to one row
        // even if the view has several for it.
        db::Statement s = base.Prepare(
            "SELECT NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA FROM VELTA_NFE.NOTA_FISCAL NF"
            " WHERE NVL(NF.SITUACAO, 'D') IN ('D', 'P') AND EXISTS (SELECT 1 FROM"
            " VELTA_NFE.VW_NFE2 N WHERE N.ID_NOTA = NF.ID_NOTA_FISCAL)"
            " AND NVL(NF.MODELO, '55') = '55' AND EXISTS (SELECT 1 FROM VELTA_NFE.PARAMETROS P"
            " WHERE P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA) ORDER BY 1");
        s.Bind(db::Params());
        while (s.Step())
            notas.emplace_back(static_cast<int>(s.Value(0).AsInteger()),
                               static_cast<int>(s.Value(1).AsInteger()));
        s.Reset();
    }
    // With no invoices the loop would check nothing and the test would pass.
    ASSERT_FALSE(notas.empty());
    IImplementsEdoc* gerenciador = criarGerenciadorEdoc(0, 1);
    auto* console = dynamic_cast<TF_eDoc_Nativo*>(gerenciador);
    ASSERT_NE(console, nullptr);
    fiscalkit::NfeBuilder kit(fiscalkit::NfeSchemaFolder(""));
    for (const auto& [id, empresa] : notas) {
        // A new TNFe for each invoice, so no text carries over from the one before.
        TNFe nfe;
        nfe.id_nota = id;
        try {
            console->gerarTX2NFe(nfe);
            const std::string xml = kit.Convert(nfe.NFe->Text());
            // The cattle bought under the early-slaughter incentive of MS.
            if (id == 4601) {
                EXPECT_NE(
                    xml.find("<obsCont xCampo=\"Precoce_MS\"><xTexto>MS-2026/004601</xTexto>"),
                    std::string::npos)
                    << xml;
            }
            // The return of indirect-export goods names the NF-e behind them.
            if (id == 13501) {
                EXPECT_NE(xml.find("<refNFe>35261261585865000151550010000051011300051015</refNFe>"),
                          std::string::npos)
                    << xml;
            }
        } catch (const std::exception& e) {
            // Names the company as well, since the NF-e parameters are kept by company.
            ADD_FAILURE() << "invoice " << id << " of company " << empresa << ": " << e.what();
        }
    }
    ui::App().ProcessMessages();
    // The console is freed while base, which leaves scope only at the end of the test, is still
    // open.
    if (F_eDoc_Nativo != nullptr)
        ui::Free(F_eDoc_Nativo);
    // The variable belongs to the whole process, and later tests would otherwise see this test's
    // folder.
    unsetenv("VELTA_KIT_DIR");
}

}  // namespace
}  // namespace velta::test
