// The demo database against the SEFAZ simulator as scripts/run starts it:
// the invoice left in processing with its receipt is settled by "Resolve".

#include <gtest/gtest.h>

#include <cstdlib>

#include "EnvioFixture.h"
#include "database/demo/DemoDatabase.h"
#include "framework/U_VELTA/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Uses a complete demo database in a temporary folder, with the simulator's files and the company
// certificate's test PKI beside it.
class EnvioDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        velta::database::demo::CreateDemoDatabase(pasta / "demo.db", "TESTE");
        base.Params().Add("SERVER NAME=" + (pasta / "demo.db"));
        base.Open();
        base.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
        // The simulator writes its configuration into the folder that VELTA_KIT_DIR names below;
        // both are in place before the console is created.
        local = std::make_unique<SefazLocal>(pasta.Path(), pki);
        local->sim.ScriptRecipientCode("07526557000100", "110");
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        db::Params p;
        // The password given here must equal the SENHA_CERTIFICADO stored by the update below.
        p.CreateParam("CAMINHO").SetAsString(
            pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "demo-senha"));
        base.ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO, SENHA_CERTIFICADO "
            "= 'demo-senha' WHERE CODIGO_EMPRESA = 1",
            p);
        console = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
        console->FNumeroTentativas = 0;
    }
    // The console goes first, while the database and simulator, which are members, still exist.
    // Clearing the variable keeps later tests in the process from seeing this folder.
    void TearDown() override {
        ui::Free(console);
        unsetenv("VELTA_KIT_DIR");
    }
    // An invoice that does not exist reads as an empty string, so a status check on it fails
    // instead of crashing.
    std::string Coluna(int id, const std::string& coluna) {
        db::Statement s = base.Prepare(
            "SELECT " + coluna +
            " FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        s.Bind(db::Params());
        const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
        s.Reset();
        return v;
    }
    db::Query& Seleciona(int id) {
        LimpaClausulaIn(1);
        InsereClausulaIn(1, id);
        console->Q_NFeSelecionada.Close();
        console->Q_NFeSelecionada.Open();
        return console->Q_NFeSelecionada;
    }

    ScriptedUi ui;
    // Declared before the members that keep files in it: members are destroyed in reverse order,
    // so the simulator and the database are gone before the folder is.
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki{pasta.Path()};
    db::Database base{"Data_Base"};
    std::unique_ptr<SefazLocal> local;
    TF_eDoc_Nativo* console = nullptr;
};

}  // namespace

TEST_F(EnvioDemoTest, TheInvoiceLeftInProcessingWithItsReceiptIsSettledByResolve) {
    // Both values come from the demo data, not from SetUp; if that data changes, the test fails
    // here, before the resolve step.
    EXPECT_EQ(Coluna(2002, "SITUACAO"), "P");
    EXPECT_FALSE(Coluna(2002, "NUMERO_RECIBO").empty());
    // Unknown at SEFAZ: back to typing.
    console->resolverNFeFacade(Seleciona(2002));
    EXPECT_EQ(Coluna(2002, "SITUACAO"), "D");
    // Log writes colour, bar, text, so this is a last line of colour 0 with no text.
    EXPECT_EQ(Log(*console).back(), "0|");
}
