// The demo database shows the card checkout: the card species integrated
// with the checkout API (no URL: nothing is sent), and order 64003 paid
// through its link, whose history screen lists its three events in words;
// beside it the demo's price release and moved order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "database/demo/DemoDatabase.h"
#include "integrations/Cielo.API.Checkout.h"
#include "orders/card/U_HistoricoTransacaoPagamento.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;

namespace {

// Builds a new demo database in a temporary directory, opens it and reads it back in two ways, by
// SQL through Texto and through the payment history dialog. The constructor has to create the file
// before base can open it, and the destructor closes base before the directory is removed. The
// single test changes no data, so its checks depend on the demo rows alone and not on each other.
class DemoCardOrder : public test::UiTest {
protected:
    // mkdtemp writes the final directory name over the six X characters, so modelo must be a
    // writable array and not a pointer to a literal.
    DemoCardOrder() {
        char modelo[] = "/tmp/velta-demo-cartao-XXXXXX";
        pasta = mkdtemp(modelo);
        database::demo::CreateDemoDatabase(pasta + "/demo.db", "TESTE",
                                           velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + pasta + "/demo.db");
        base.Open();
        // The G and D in a TO_CHAR mask take their separators from the session's NLS settings, so
        // this call comes before the first query.
        base.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
    }
    ~DemoCardOrder() override {
        base.Close();
        std::filesystem::remove_all(pasta);
    }
    // Returns the first column of the first row, or an empty string when there is no row, so a
    // missing demo row shows up as a text mismatch. The text is copied into t before the statement
    // is reset.
    std::string Texto(const std::string& sql) {
        db::Statement s = base.Prepare(sql);
        s.Bind({});
        std::string t = s.Step() ? std::string(s.AsText(0)) : "";
        s.Reset();
        return t;
    }
    std::string pasta;
    db::Database base{"Data_Base"};
};

TEST_F(DemoCardOrder, TheCardOrderItsHistoryTheReleaseAndTheMovedOrder) {
    // The expected text joins type CT with integration flag 1, card situation A, the link's order
    // number and a dash for the null URL. The joins are inner, so a species or API row that is
    // absent would give an empty string.
    EXPECT_EQ(Texto("SELECT E.TIPO || E.TIPO_INTEGRACAO_API || ' ' || P.CARTAO_SITUACAO || ' ' ||"
                    " P.ORDER_NUMBER_LINK || ' ' || NVL(A.URL, '-')"
                    " FROM VELTA_VEN.PEDIDO P"
                    " JOIN VELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA ="
                    " P.ID_ESPECIE_COBRANCA"
                    " JOIN VELTA_MAT.INTEGRACAO_API A ON A.ID_INTEGRACAO_API = E.ID_INTEGRACAO_API"
                    " WHERE P.NUMERO_PEDIDO = 64003"),
              "CT1 A demo-ord-64003 -");
    // 20 kg at 39,90 plus the species' 5 %: the amount a new link would ask for.
    EXPECT_EQ(Texto("SELECT TO_CHAR(VELTA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(6403),"
                    " 'fm999G990D00') FROM DUAL"),
              "837,90");
    // Without the service's address nothing is sent.
    std::string retorno;
    EXPECT_EQ(TCieloCheckout().ConsultarPagamentoCheckoutOrderNumber("6403", retorno),
              "Retorno da API vazio. Por favor verifique.");

    // The handler is registered before ShowModal because it plays the user while the dialog is
    // open.
    ui->ExpectModal("TF_HistoricoTransacaoPagamento", [](ui::Form& f) {
        auto& h = static_cast<TF_HistoricoTransacaoPagamento&>(f);
        std::string linhas;
        db::Query& q = h.Q_HistoricoTransacaoPagamento;
        for (q.First(); !q.Eof(); q.Next())
            linhas += q.FieldByName("OPERACAO").AsString() + "|" +
                      q.FieldByName("STATUS").AsString() + "|" +
                      q.FieldByName("VALOR").DisplayText() + "; ";
        // The row order is part of the check. The capture is the goods alone, 20 x 39,90 = 798,00,
        // while the two pre-authorisation rows carry the 5 % as well, 798,00 x 1,05 = 837,90.
        EXPECT_EQ(linhas,
                  "Pré-Autorização Crédito|Pendente|837,90; "
                  "Consulta Pré-Autorização|Autorizado|837,90; Captura de Valor|Pago|798,00; ");
        f.SetModalResult(ui::mrCancel);
    });
    auto* historico = new TF_HistoricoTransacaoPagamento(nullptr);
    historico->SetSequencialPedido(6403);
    historico->ShowModal();
    ui::Free(historico);

    EXPECT_EQ(Texto("SELECT PRECO_LIBERADO FROM VELTA_VEN.LIBERACAO_PRECO WHERE"
                    " ID_LIBERACAO_PRECO = 6401"),
              "37.9");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELTA_VEN.LIBERACAO_PRECO_PRODUTO"
                    " WHERE SEQUENCIAL_PRODUTO = 5011"),
              "1");
    // Texto reads one row, so the ORDER BY makes it the one with the lowest company code. In 1C0
    // that is company 1, situation C, and 0 where the moved-to company is null.
    EXPECT_EQ(Texto("SELECT CODIGO_EMPRESA || SITUACAO || NVL(CODIGO_EMPRESA_MOVIDO, 0) FROM"
                    " VELTA_VEN.PEDIDO WHERE NUMERO_PEDIDO = 64001 ORDER BY CODIGO_EMPRESA"),
              "1C0");
}

}  // namespace
