// The card-payment history of an order: operations and statuses in words
// (8 and no status read "Chargeback"), the reason's meaning, and the
// detail's handler that shows it.

#include <gtest/gtest.h>

#include <string>

#include "../OrdersFixture.h"
#include "orders/card/U_HistoricoTransacaoPagamento.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

// Inserts history rows directly, opens the history form through the order detail's button handler
// and compares the displayed text, so the wording of codes is tested apart from the checkout
// client.
class CardHistoryTest : public OrdersTest {
protected:
    // One event of order `pedido`, `minutos` after midnight today.
    void Evento(int id, int pedido, const char* operacao, const char* status, const char* motivo,
                int minutos) {
        // `operacao` is quoted here, but `status` and `motivo` go in as raw SQL: pass "NULL" for a
        // null and "'05'" with its own quotes for a text.
        Exec(
            "INSERT INTO VELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO,"
            " SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO, VALOR, STATUS, MOTIVO) VALUES (" +
            std::to_string(id) + ", " + std::to_string(pedido) + ", '" + operacao +
            "', TRUNC(SYSDATE) + " + std::to_string(minutos) + " / 1440, TRUNC(SYSDATE), 1234.5, " +
            status + ", " + motivo + ")");
    }
    // The rows shown for order `pedido` as "operation|status|reason|value; ".
    static std::string Linhas(TF_HistoricoTransacaoPagamento& h) {
        // VALOR is read through DisplayText to include its display format, so 1234.5 appears as
        // "1.234,50". The loop leaves the query at its end.
        std::string texto;
        db::Query& q = h.Q_HistoricoTransacaoPagamento;
        for (q.First(); !q.Eof(); q.Next())
            texto += q.FieldByName("OPERACAO").AsString() + "|" +
                     q.FieldByName("STATUS").AsString() + "|" + q.FieldByName("MOTIVO").AsString() +
                     "|" + q.FieldByName("VALOR").DisplayText() + "; ";
        return texto;
    }
};

TEST_F(CardHistoryTest, TheOrderButtonShowsItsEventsInWords) {
    // Only reason '05' gets a meaning. The '99' used below has none, and its event must still be
    // listed, with a blank reason.
    Exec("INSERT INTO VELTA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO VALUES ('05', 'Não autorizada')");
    Pedido(1, "A", 0);
    Pedido(2, "A", 0);
    Evento(1, 1, "A", "1", "NULL", 10);
    Evento(2, 1, "V", "2", "'05'", 20);
    Evento(3, 1, "C", "8", "'99'", 30);
    Evento(4, 1, "P", "NULL", "NULL", 40);
    // Operation X has no wording, so its first column is expected empty while status 7 still reads
    // "Autorizado".
    Evento(5, 1, "X", "7", "NULL", 50);
    // Belongs to order 2 and must not appear among the five rows of order 1.
    Evento(6, 2, "F", "3", "NULL", 5);
    NoDetalhe([this](TF_DigitacaoPedidoDetalhe& d) {
        // The expectation is set before the click because the form is shown modally inside the
        // handler. The cast relies on the class name given here.
        ui->ExpectModal("TF_HistoricoTransacaoPagamento", [](ui::Form& f) {
            auto& h = static_cast<TF_HistoricoTransacaoPagamento&>(f);
            EXPECT_EQ(Linhas(h),
                      "Pré-Autorização Crédito|Pendente||1.234,50; "
                      "Captura de Valor|Pago|Não autorizada|1.234,50; "
                      "Cancelamento|Chargeback||1.234,50; "
                      "Consulta Pré-Autorização|Chargeback||1.234,50; "
                      "|Autorizado||1.234,50; ");
            f.SetModalResult(ui::mrCancel);
        });
        d.btnSituacaoPagamentoClick(&d.btnSituacaoPagamento);
    });
    // Once the handler returns, the form's global pointer must be null again.
    EXPECT_EQ(F_HistoricoTransacaoPagamento, nullptr);
}

TEST_F(CardHistoryTest, AnOrderWithoutEventsShowsNone) {
    Pedido(1, "A", 0);
    // The only event is for order 2, so an empty list proves the filter by order, not just an
    // empty table.
    Evento(1, 2, "A", "1", "NULL", 10);
    NoDetalhe([this](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectModal("TF_HistoricoTransacaoPagamento", [](ui::Form& f) {
            auto& h = static_cast<TF_HistoricoTransacaoPagamento&>(f);
            // Checked before IsEmpty, so that a query that was never opened cannot pass for one
            // without rows.
            EXPECT_TRUE(h.Q_HistoricoTransacaoPagamento.Active());
            EXPECT_TRUE(h.Q_HistoricoTransacaoPagamento.IsEmpty());
            f.SetModalResult(ui::mrCancel);
        });
        d.btnSituacaoPagamentoClick(&d.btnSituacaoPagamento);
    });
}

}  // namespace
