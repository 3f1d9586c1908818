// The demo's stock balance in a real (offscreen) Qt window: the order list
// searching the demo's sales region, "Est&oque" opens the dialog with the
// day's products, and the dialog passes the form guard. Its picture goes to
// <build>/test-output/ui-qt/consulta-saldo-estoque.png.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormCheck.h"
#include "QtUi.h"
#include "database/demo/DemoDatabase.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/estoque/U_DigitacaoPedidoConsultaSaldo.h"
#include "platform/db/Script.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"

namespace velta::test {
namespace {

using namespace velta::ui;

// Loads the demo data into a test database, opens the order list in a real window and checks the
// balance dialog for sales region 2001. The constructor runs the scripts statement by statement,
// the main demo data before the subsystems. The check is queued before the click and runs while
// the dialog is open, leaving its rows in local variables that are compared once the click
// returns. The list is freed in the destructor's body, before the database member is destroyed.
class ConsultaSaldoJanelaTest : public QtUiTest {
protected:
    ConsultaSaldoJanelaTest() {
        std::vector<std::string> scripts = {database::demo::DemoDataScript()};
        for (const std::string& script : database::demo::DemoSubsystemScripts())
            scripts.push_back(script);
        for (const std::string& script : scripts)
            for (const std::string& comando : db::SplitScript(script))
                banco.Db().ExecSQL(comando);
    }
    ~ConsultaSaldoJanelaTest() override {
        // Cleared only if the global still points at this list, so it is not left pointing at a
        // freed form.
        if (F_DigitacaoPedido == lista)
            F_DigitacaoPedido = nullptr;
        if (lista != nullptr)
            Free(lista);
    }
    velta::testing::TestDatabase banco;
    TF_DigitacaoPedido* lista = nullptr;
};

TEST_F(ConsultaSaldoJanelaTest, TheDemoRegionsBalanceShowsInAWindow) {
    lista = App().CreateForm<TF_DigitacaoPedido>();
    F_DigitacaoPedido = lista;
    lista->Show();
    lista->ComboCampo.Select("Região de Venda");
    lista->Word_Search.SetText("2001");
    std::vector<std::string> linhas;
    // Stays false if the dialog never opens or the callback stops early, since a failed ASSERT
    // leaves only the lambda.
    bool mostrou = false;
    WhenModal([&] {
        TF_DigitacaoPedidoConsultaSaldo* d = F_DigitacaoPedidoConsultaSaldo;
        ASSERT_NE(d, nullptr);
        Settle();
        GrabTo(*d, "consulta-saldo-estoque");
        for (const std::string& falha : CheckShownForm(backend(), *d))
            ADD_FAILURE() << falha;
        db::Query& q = d->Q_ConsultaEstoqueR;
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back(q.FieldByName("DESCRICAO_PRODUTO").AsString() + " " +
                             q.FieldByName("DISPONIVEL").DisplayText());
        mostrou = true;
        d->SetModalResult(mrCancel);
    });
    lista->B_Pesquisa_Principal.Click();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(linhas,
              (std::vector<std::string>{"005031-ALCATRA BOVINA CONGELADA CX 30KG 0,000",
                                        "005021-CONTRAFILE BOVINO RESFRIADO CX 25KG 774,500",
                                        "005011-PICANHA BOVINA RESFRIADA CX 20KG 540,000"}));
}

}  // namespace
}  // namespace velta::test
