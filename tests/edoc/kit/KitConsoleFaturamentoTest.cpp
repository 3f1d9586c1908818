// The billing console's eDoc opens the kit console on the ticked loads: the
// load page alone, the invoices in typing and processing ticked; the console
// frees itself and key 14 is empty afterwards.

#include <gtest/gtest.h>

#include <cstdlib>

#include "../../billing/ConsoleFixture.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/ui/Application.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

// Runs the real billing console against a kit folder and company of its own. SetUp leaves one
// load, 701, holding one invoice each in D, P and A, so a single pass shows which situations come
// ticked.
class FaturamentoEdocTest : public ConsoleTest {
protected:
    void SetUp() override {
        // Set before a console is created, and unset in TearDown so that later tests don't see a
        // deleted folder.
        setenv("VELTA_KIT_DIR", kit.Path().c_str(), 1);
        Empresa(1, "Frigorífico Teste", "FRIG", "UTILIZA_NFE = 1");
        Exec("UPDATE VELTA_FIS.EMPRESA SET CGC = '11.222.333/0001-81', UF = 'SP'");
        Exec(
            "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
            "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', '9', 'DEMO', "
            "'velta', 'segredo', '|')");
        db::Params p;
        p.CreateParam("CAMINHO").SetAsString(
            pki.CompanyPkcs12("FRIGORIFICO TESTE", "11222333000181", "senha-pfx"));
        Db().ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO, SENHA_CERTIFICADO = "
            "'senha-pfx'",
            p);
        Romaneio(701, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L1'");
        Pedido(7011, 701, "F");
        Pedido(7012, 701, "F");
        Pedido(7013, 701, "F");
        Nota(7011, 7011, 701, "I", "D");
        Nota(7012, 7012, 701, "I", "P");
        Nota(7013, 7013, 701, "I", "A");
        Exec("UPDATE VELTA_VEN.ROMANEIO SET SITUACAO = 'F'");
    }
    void TearDown() override {
        // The kit console is released through the message queue, so the queue is drained before
        // the base fixture takes down what the console uses.
        ui::App().ProcessMessages();
        ConsoleTest::TearDown();
        unsetenv("VELTA_KIT_DIR");
    }
    velta::testing::TempFolder kit;
    // Declared after kit because its initialiser reads kit.Path(), and members are built in
    // declaration order.
    velta::testing::TestPki pki{kit.Path()};
};

}  // namespace

TEST_F(FaturamentoEdocTest, EdocOpensTheKitConsoleOnTheLoadAlone) {
    Abre();
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                               &console->cbFaturados, &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    ui::GridTableView& v = console->cxGrid1DBTableView1;
    ASSERT_EQ(v.RecordCount(), 1);
    v.ClickCell(0, *v.ColumnByFieldName("SELECAO_EDOC"));
    // The handler is registered first and runs inside the click on b_eDoc, while the form is open;
    // B_Sair must close it or the click would not return.
    ui->ExpectModal("TF_eDoc_Nativo", [](ui::Form& form) {
        auto& f = dynamic_cast<TF_eDoc_Nativo&>(form);
        EXPECT_TRUE(f.TabSheetRomaneio.TabVisible());
        EXPECT_FALSE(f.TabSheetNFe.TabVisible());
        std::string marcas;
        // Joins situation and mark row by row: D ticked, P ticked and A unticked give "D1P1A0", so
        // row order counts too.
        for (f.Q_Romaneio.First(); !f.Q_Romaneio.Eof(); f.Q_Romaneio.Next())
            marcas += f.Q_Romaneio.FieldByName("SITUACAO").AsString() +
                      f.Q_Romaneio.FieldByName("SEL").AsString();
        EXPECT_EQ(marcas, "D1P1A0");
        Click(f.B_Sair);
    });
    Click(console->b_eDoc);
    ui.Verify();
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14").AsInteger(), 0);
    // The global pointer becomes null once the queued release has run, so it is checked after this
    // call.
    ui::App().ProcessMessages();
    EXPECT_EQ(F_eDoc_Nativo, nullptr);
}
