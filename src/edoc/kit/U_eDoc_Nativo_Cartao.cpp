// The card pre-authorisations of a load's authorised invoices: before the
// batch each invoice's payment is read at the card checkout and its newest
// pre-authorisation checked (validity, status, value); after the batch, and
// after a resolve, the transaction is captured. An invoice whose check or
// capture fails goes back to processing ("P") and the next one is examined.
// A plant without the service leaves the checkout's API without address:
// nothing is examined then.

#include <memory>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "integrations/Cielo.API.Checkout.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;
using framework::SqlLines;

namespace {

// Both passes below select their rows through this one query, so the check and the capture follow
// the same rules. The ids come from key 1 of VELTA.CLAUSULA_IN, which must be filled before either
// pass starts. Each pass walks Q_VendasCartao row by row, deals with a row's failure inside the
// loop and closes the query at the end. The check asks the checkout first and then reads the
// transaction history in the database, while the capture is decided by the checkout's reply alone.
void AbreVendasCartao(db::Query& q) {
    q.Close();
    // DISTINCT covers the order as well as the invoice, so an invoice tied to two orders comes
    // back as two rows, one per order. The join on a non-null URL is what leaves the list empty
    // for a plant without the service.
    q.SQL().SetText(SqlLines(
        {"SELECT /*9038*/ DISTINCT NF.ID_NOTA_FISCAL,",
         "       NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, P.SEQUENCIAL_PEDIDO,",
         "       EC.TIPO_INTEGRACAO_API, NF.VALOR_TOTAL", "  FROM VELTA_NFE.NOTA_FISCAL NF",
         "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "  JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
         "  JOIN VELTA_MAT.INTEGRACAO_API IA ON IA.ID_INTEGRACAO_API = EC.ID_INTEGRACAO_API",
         "   AND IA.URL IS NOT NULL",
         " WHERE NF.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI",
         "                              WHERE CI.CHAVE = 1)", "   AND NF.SITUACAO = 'A'",
         "   AND EC.TIPO = 'CT'", "   AND EC.TIPO_INTEGRACAO_API = 1",
         " ORDER BY NF.ID_NOTA_FISCAL"}));
    q.Open();
}

}  // namespace

void TF_eDoc_Nativo::consultarVendasCartao() {
    AbreVendasCartao(Q_VendasCartao);
    // With no row to examine the checkout object is not even created.
    if (Q_VendasCartao.IsEmpty()) {
        Q_VendasCartao.Close();
        return;
    }
    auto checkout = std::make_unique<TCieloCheckout>();
    // The text is set once and only the parameter changes per order. The sort puts the newest
    // entry first, the higher id winning between equal dates, and the loop reads just that first
    // row. EXPIRADA is worked out with the database's clock; a null validity date makes the
    // comparison unknown and so yields 0, not expired.
    Q_HistoricoTransacaoCartao.SQL().SetText(SqlLines(
        {"SELECT /*9038*/ H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,",
         "       CASE H.STATUS WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado'",
         "            WHEN 4 THEN 'Expirado' WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado'",
         "            WHEN 7 THEN 'Autorizado' ELSE 'Chargeback' END DESCRICAO_STATUS,",
         "       CASE WHEN SYSDATE > H.VIGENCIA_AUTORIZACAO THEN 1 ELSE 0 END EXPIRADA",
         "  FROM VELTA_VEN.HISTORICO_TRANSACAO_CARTAO H",
         " WHERE H.SEQUENCIAL_PEDIDO = :sequencial_pedido", "   AND H.OPERACAO = 'F'",
         " ORDER BY H.DATA DESC, H.ID_HISTORICO_TRANSACAO_CARTAO DESC"}));
    for (; !Q_VendasCartao.Eof(); Q_VendasCartao.Next()) {
        // Both values are read before the try block so that the catch below still knows which
        // invoice to put back.
        const double nota = Q_VendasCartao.FieldByName("ID_NOTA_FISCAL").AsFloat();
        const std::string pedido = Q_VendasCartao.FieldByName("SEQUENCIAL_PEDIDO").AsString();
        try {
            exibirLog("Integração Vendas Cartão - Consultando Pagamento ..." +
                          Q_VendasCartao.FieldByName("DOCUMENTO").AsString(),
                      kCorLogPadrao);
            std::string json;
            const std::string resposta =
                checkout->ConsultarPagamentoCheckoutOrderNumber(pedido, json);
            // A reply other than "OK" is raised with its own text as the message, so a refusal by
            // the checkout and a database error end in the same catch.
            if (resposta != "OK")
                throw rtl::Exception(resposta);
            // This close also covers a previous row that raised an exception after the open and so
            // skipped the close at the end of the try block.
            Q_HistoricoTransacaoCartao.Close();
            Q_HistoricoTransacaoCartao.ParamByName("sequencial_pedido").SetAsString(pedido);
            Q_HistoricoTransacaoCartao.Open();
            const db::Query& h = Q_HistoricoTransacaoCartao;
            // An order without history gets status 0, which is neither 2 nor 7; it therefore falls
            // into the status branch and is logged with empty parentheses.
            const int status = h.IsEmpty() ? 0 : h.FieldByName("STATUS").AsInteger();
            const std::string prefixo =
                "A Pré Autorização do Cartão de Crédito do Pedido " + pedido;
            // Expiry is tested before the status, so even an entry with status 2 or 7 is turned
            // back once its validity has passed.
            if (!h.IsEmpty() && h.FieldByName("EXPIRADA").AsInteger() == 1) {
                setarNFeProcessamento(nota);
                exibirLog(prefixo + " expirou!", kCorLogErro);
            } else if (status != 2 && status != 7) {
                setarNFeProcessamento(nota);
                exibirLog(prefixo + " está com status (" +
                              (h.IsEmpty() ? std::string()
                                           : h.FieldByName("DESCRICAO_STATUS").AsString()) +
                              ")",
                          kCorLogErro);
            } else if (Q_VendasCartao.FieldByName("VALOR_TOTAL").AsFloat() >
                       h.FieldByName("VALOR").AsFloat() + 0.000001) {
                // The small margin keeps floating-point noise from rejecting equal amounts: an
                // invoice of 100.00 against 100.00 passes, while 100.01 exceeds 100.000001 and is
                // turned back.
                setarNFeProcessamento(nota);
                exibirLog("O Valor da Nota Fiscal (" +
                              rtl::FormatFloat(
                                  "#,##0.00", Q_VendasCartao.FieldByName("VALOR_TOTAL").AsFloat()) +
                              ") ultrapassa o valor Pré Autorizado no Cartão de Crédito (" +
                              rtl::FormatFloat("#,##0.00", h.FieldByName("VALOR").AsFloat()) + ")",
                          kCorLogErro);
            }
            Q_HistoricoTransacaoCartao.Close();
        } catch (const std::exception& e) {
            setarNFeProcessamento(nota);
            exibirLog(MensagemErroBanco(e.what()), kCorLogErro);
        }
    }
    Q_VendasCartao.Close();
}

// The list is queried afresh, and its filter on situation 'A' means that an invoice the check
// moved to "P" is captured only if it has become authorised again by then.
void TF_eDoc_Nativo::capturarVendasCartao() {
    AbreVendasCartao(Q_VendasCartao);
    if (Q_VendasCartao.IsEmpty()) {
        Q_VendasCartao.Close();
        return;
    }
    auto checkout = std::make_unique<TCieloCheckout>();
    for (; !Q_VendasCartao.Eof(); Q_VendasCartao.Next()) {
        const double nota = Q_VendasCartao.FieldByName("ID_NOTA_FISCAL").AsFloat();
        try {
            exibirLog("Integração Vendas Cartão - Atualizando valor da transação ..." +
                          Q_VendasCartao.FieldByName("DOCUMENTO").AsString(),
                      kCorLogPadrao);
            std::string json;
            const std::string resposta = checkout->CapturarTransacao(
                Q_VendasCartao.FieldByName("SEQUENCIAL_PEDIDO").AsString(), json);
            // Raising here skips the success line below, so an invoice is logged either as
            // captured or with its error.
            if (resposta != "OK")
                throw rtl::Exception(resposta);
            exibirLog("Integração Vendas Cartão - Transação OK", kCorLogSucesso);
        } catch (const std::exception& e) {
            setarNFeProcessamento(nota);
            exibirLog(MensagemErroBanco(e.what()), kCorLogErro);
        }
    }
    Q_VendasCartao.Close();
}
