// The manual transfer of shipped quantities: the order comes from key 0 of
// the key list, a typed quantity is also the quantity to bill, an order that
// does not exist leaves the list as it was; the wizard offers the dialog only
// with the METODO_E billing calculation.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "logistics/returns/U_DevolucaoExportacaoProdutosManual.h"
#include "logistics/returns/U_DevolucaoMercadoria.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// The database member is built before the constructor body runs, so the inserts find it ready.
// They leave order 5 of client 10 with one item: 10 ordered, nothing shipped and no weight.
class ManualTransferTest : public UiTest {
protected:
    ManualTransferTest() {
        for (const char* sql :
             {"INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (10, 'Mercado')",
              "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO)"
              " VALUES (1, '101', 'Costela')",
              "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,"
              " CODIGO_CLIENTE) VALUES (5, 5, 1, 10)",
              "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
              " SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO)"
              " VALUES (51, 5, 1, 10, 0, 0)"})
            base_.Db().ExecSQL(sql);
    }
    double Numero(const std::string& sql) {
        db::Statement s = base_.Db().Prepare(sql);
        s.Bind(db::Params());
        // A query without rows gives -1, which can't be mistaken for a stored quantity of 0.
        const double v = s.Step() ? s.Value(0).AsFloat() : -1;
        s.Reset();
        return v;
    }
    void Abre(const std::function<void(TF_DevolucaoExportacaoProdutosManual&)>& acao) {
        auto* d = ui::App().CreateForm<TF_DevolucaoExportacaoProdutosManual>();
        // The expectation is registered before ShowModal, which runs the callback while the dialog
        // is open. Closing the form inside it ends the modal call; the form is freed only after
        // that.
        ui->ExpectModal("TF_DevolucaoExportacaoProdutosManual", [&](ui::Form& f) {
            acao(static_cast<TF_DevolucaoExportacaoProdutosManual&>(f));
            f.Close();
        });
        d->ShowModal();
        ui::Free(d);
    }

    velta::testing::TestDatabase base_;
};

TEST_F(ManualTransferTest, WithoutAnOrderInTheKeyListTheListIsEmpty) {
    Abre([](TF_DevolucaoExportacaoProdutosManual& d) {
        EXPECT_EQ(d.edtPedido.Value(), 0);
        // Accepts a query never opened as well as one opened without rows; Active is tested first
        // so IsEmpty is asked only of an open query.
        EXPECT_FALSE(d.Q_Itens.Active() && !d.Q_Itens.IsEmpty());
    });
}

TEST_F(ManualTransferTest, ATypedQuantityIsShippedAndBilledAndAnUnknownOrderKeepsTheList) {
    // The key list row must exist before the dialog is created, as the order number is taken from
    // it.
    base_.Db().ExecSQL("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 5)");
    Abre([&](TF_DevolucaoExportacaoProdutosManual& d) {
        EXPECT_EQ(d.edtPedido.Value(), 5);
        EXPECT_EQ(d.lblCliente.Caption(), "Mercado");
        ASSERT_EQ(d.Q_Itens.RecordCount(), 1);
        // No Post is called in the test; the queries after the dialog has closed show that the
        // typed values were stored all the same.
        d.Q_Itens.Edit();
        d.Q_Itens.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(8);
        d.Q_Itens.FieldByName("QUANTIDADE_PESO").SetAsFloat(161.5);
        d.edtPedido.SetValue(999);
        // Setting the value doesn't stand for leaving the field, so the exit handler is called
        // directly. Order 999 doesn't exist, and the client and the single item of order 5 stay on
        // show.
        d.edtPedidoExit(&d.edtPedido);
        EXPECT_EQ(d.lblCliente.Caption(), "Mercado");
        EXPECT_EQ(d.Q_Itens.RecordCount(), 1);
    });
    // The test never typed this quantity: it follows the 8 shipped, not the 10 ordered.
    EXPECT_EQ(Numero("SELECT QUANTIDADE_FATURAR FROM VELTA_VEN.ITEM_PEDIDO"), 8);
    EXPECT_EQ(Numero("SELECT QUANTIDADE_PESO FROM VELTA_VEN.ITEM_PEDIDO"), 161.5);
}

TEST_F(ManualTransferTest, TheWizardOffersItOnlyWithTheMetodoEBilling) {
    ContextoDevolucao contexto;
    contexto.operacaoDevolucao = 1;
    for (const auto& [calculo, visivel] :
         {std::pair{"METODO_E", true}, std::pair{"METODO_A", false}}) {
        // The setting is changed before the wizard is built, and each pass builds a new one, so no
        // button state carries over from METODO_E to METODO_A.
        base_.Db().ExecSQL(std::string("UPDATE VELTA.CONFIG_VELTA SET CALCULO_FATURAMENTO = '") +
                           calculo + "'");
        TF_DevolucaoMercadoriaAssistente w(nullptr);
        // Assigned before advancing; the context is declared outside the loop and outlives both
        // wizards.
        w.contexto = &contexto;
        w.AvancarClick(4);
        EXPECT_EQ(w.Notebook1.ActivePageIndex(), 8);
        EXPECT_EQ(w.B_ExportacaoManual.Visible(), visivel) << calculo;
        // The other export button stays enabled under both calculations; only the manual one
        // depends on the setting.
        EXPECT_TRUE(w.B_ExportacaoProdutos.Enabled());
    }
}

}  // namespace
