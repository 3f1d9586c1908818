// The load detail's client credit: the "Situação do Cliente " box, the
// replicated credit history, and the credit, order and day limits checked
// before an item grows.

#include <chrono>
#include <thread>

#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;
using velta::framework::Linhas;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// Waits on the user interface's clock: a scripted run moves its clock on.
void Espera(int milissegundos) {
    // With the headless backend the wait takes no real time; its clock is simply moved on by the
    // same number of milliseconds.
    if (auto* roteiro = dynamic_cast<HeadlessBackend*>(&App().Backend())) {
        roteiro->AdvanceClock(milissegundos);
        return;
    }
    // Pending messages are handled before and after the pause, not during it, so the window
    // doesn't react while the thread sleeps.
    App().ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
    App().ProcessMessages();
}

std::string ValorPedidoExibido() {
    // The value of one order as a subquery: shipped items at their closing value, the others at
    // the value for items not yet shipped. It brings the parameter :SEQUENCIAL_PEDIDO into any
    // text that uses it. NVL turns an order without items into 0, which keeps the subtraction
    // around it from becoming null.
    return "NVL((SELECT SUM(CASE WHEN IP.EXPEDIDO = 1 THEN " + ValorFechamentoSql("IP", "PR") +
           "\n                ELSE " + ValorPedidoNaoExpedidoSql("IP", "PR") +
           " END)\n           FROM VELTA_VEN.ITEM_PEDIDO IP\n"
           "           JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
           "IP.SEQUENCIAL_PRODUTO\n"
           "          WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO), 0)";
}

// The columns every credit text shares, from client C and category tolerance.
const char* const kColunasCliente =
    "UPPER(REPLACE(REPLACE(REPLACE(TRIM(C.INSCRICAO_ESTADUAL), '.', ''), '-', ''), '/', ''))\n"
    "         INSCRICAO_ESTADUAL,\n"
    "       C.UF, C.TIPO_PESSOA, SC.DESCRICAO DESCRICAO_SITUACAO,\n"
    "       C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE,\n"
    "       NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,\n"
    "       NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM VELTA_FIN.CLIENTE M WHERE M.CGC = "
    "C.CGC_MATRIZ), 0)\n"
    "         VALOR_LIMITE_PEDIDO_REDE,\n"
    "       NVL((SELECT CP.TOLERANCIA FROM VELTA_VEN.CATEGORIA_PEDIDO CP\n"
    "             WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) "
    "TOLERANCIA,\n";

}  // namespace

// Sets the two fixed texts. The text of Q_Credito_Cliente isn't set here, because
// AtualizaCreditoCliente chooses between two of them at run time.
void TF_Faturamento_Detalhe_Romaneio::MontaDatasetsCredito() {
    Linhas(Q_Categoria.SQL(),
           {"SELECT /*PRG#270*/ CP.BLOQUEIO_POR_LIMITE, CP.NECESSITA_APROVACAO, CP.SUB_OPERACAO\n"
            "  FROM VELTA_VEN.CATEGORIA_PEDIDO CP\n"
            " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"});
    // Adds up the client's other orders issued on the same day. The current order is left out, and
    // TRUNC on both sides ignores the time. An order without a status counts as active; only 'C'
    // is skipped. A sum without GROUP BY gives one row even when nothing matches, so the reader
    // finds 0 and not an empty dataset.
    Linhas(Q_Pedidos_Dia.SQL(),
           {"SELECT /*PRG#4407*/ NVL(SUM(CASE WHEN IP.EXPEDIDO = 1 THEN " +
            ValorFechamentoSql("IP", "PR") + "\n              ELSE " +
            ValorPedidoNaoExpedidoSql("IP", "PR") +
            " END), 0) VALOR_TOTAL\n"
            "  FROM VELTA_VEN.PEDIDO P\n"
            "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
            " WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
            "   AND P.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO\n"
            "   AND TRUNC(P.DATA_EMISSAO) = TRUNC(:DATA_EMISSAO)\n"
            "   AND NVL(P.SITUACAO, 'A') <> 'C'"});
}

namespace {

// The direct figures of the client, from the database package.
std::string TextoCreditoCliente() {
    // Each level of the select adds figures built from the level inside it. With a credit of
    // 10000, a tolerance of 5 percent, a financial debt of 3000 and pending orders of 2000, the
    // tolerance is 500, the total debt 5000 and the available value 5500. The constant note and
    // status columns give both credit texts the same set of columns, so the screen can read
    // either.
    return std::string(
               "SELECT /*PRG#4407*/ X.*,\n"
               "       X.VALOR_DEBITO_FINANCEIRO + X.VALOR_DEBITO_PEDIDOS_PENDENTES "
               "VALOR_DEBITO_TOTAL,\n"
               "       X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - "
               "X.VALOR_DEBITO_FINANCEIRO\n"
               "         - X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DISPONIVEL,\n"
               "       X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - "
               "X.VALOR_DEBITO_FINANCEIRO\n"
               "         - X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DISPONIVEL_EXIBICAO,\n"
               "       ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO\n"
               "  FROM (SELECT Y.*,\n"
               "               Y.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DEBITO_PED_EXIBICAO,\n"
               "               Y.VALOR_CREDITO_TOTAL * Y.TOLERANCIA / 100 "
               "VALOR_TOLERANCIA_CTG\n"
               // DISTINCT (one client row) keeps the client's figures in a row
               // of their own: each package function runs once, not once for
               // every column that adds it in.
               "          FROM (SELECT DISTINCT ") +
           kColunasCliente +
           "       NVL(VELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) "
           "VALOR_CREDITO_TOTAL,\n"
           "       NVL(VELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) "
           "VALOR_DEBITO_FINANCEIRO,\n"
           "       NVL(VELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0)\n"
           "         VALOR_DEBITO_PEDIDOS_PENDENTES\n"
           "                  FROM VELTA_FIN.CLIENTE C\n"
           "                  LEFT JOIN VELTA_FIN.SITUACAO_CLIENTE SC\n"
           "                         ON SC.ID_SITUACAO_CLIENTE = C.ID_SITUACAO_CLIENTE\n"
           "                 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) Y) X";
}

// The figures of the client's latest credit history row.
std::string TextoCreditoClienteRpl() {
    // The history row is picked by the newest update date and then by the highest ID on that date:
    // of ID 12 from Monday and IDs 8 and 9 from Tuesday, 9 wins. The available value comes from
    // the history and the tolerance is added: 1200 available, with 5 percent of a 10000 credit,
    // gives 1700. The total debt leaves out the order on display. A client without history still
    // yields a row, with zeros, status 0 and the outdated-limit note.
    return std::string(
               "SELECT /*PRG#4407*/ X.*,\n"
               "       X.VALOR_CREDITO_TOTAL * X.TOLERANCIA / 100 VALOR_TOLERANCIA_CTG,\n"
               "       X.DISPONIVEL_HISTORICO + X.VALOR_CREDITO_TOTAL * X.TOLERANCIA / 100 "
               "VALOR_DISPONIVEL,\n"
               "       X.DISPONIVEL_HISTORICO + X.VALOR_CREDITO_TOTAL * X.TOLERANCIA / 100\n"
               "         VALOR_DISPONIVEL_EXIBICAO\n"
               "  FROM (SELECT ") +
           kColunasCliente +
           "       NVL(H.VALOR_CREDITO, 0) VALOR_CREDITO_TOTAL,\n"
           "       NVL(H.VALOR_DEBITO_FINANCEIRO, 0) VALOR_DEBITO_FINANCEIRO,\n"
           "       NVL(H.VALOR_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,\n"
           "       NVL(H.VALOR_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PED_EXIBICAO,\n"
           "       NVL(H.VALOR_DEBITO_TOTAL, 0) - " +
           ValorPedidoExibido() +
           " VALOR_DEBITO_TOTAL,\n"
           "       NVL(H.VALOR_DISPONIVEL, 0) DISPONIVEL_HISTORICO,\n"
           "       CASE WHEN H.ID_HISTORICO_LIMITE_CREDITO IS NULL THEN 'LIMITE "
           "DESATUALIZADO!!!'\n"
           "            ELSE H.OBSERVACAO END OBSERVACAO_ATUALIZACAO,\n"
           "       NVL(H.SITUACAO, 0) SITUACAO_ATUALIZACAO\n"
           "          FROM VELTA_FIN.CLIENTE C\n"
           "          LEFT JOIN VELTA_FIN.SITUACAO_CLIENTE SC\n"
           "                 ON SC.ID_SITUACAO_CLIENTE = C.ID_SITUACAO_CLIENTE\n"
           "          LEFT JOIN VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H\n"
           "                 ON H.ID_HISTORICO_LIMITE_CREDITO =\n"
           "                    (SELECT MAX(H2.ID_HISTORICO_LIMITE_CREDITO)\n"
           "                       FROM VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H2\n"
           "                      WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
           "                        AND H2.DATA_ATUALIZACAO =\n"
           "                            (SELECT MAX(H3.DATA_ATUALIZACAO)\n"
           "                               FROM VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H3\n"
           "                              WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE))\n"
           "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X";
}

void FormataCredito(db::Dataset& d) {
    // Goes by field type and not by name, so both credit texts can share it. Integer columns get
    // two decimals too, while texts such as the state and the note are left alone.
    for (db::Field* f : d.FieldList())
        if (f->DataType() == db::FieldType::Float || f->DataType() == db::FieldType::Integer)
            f->SetDisplayFormat("#,###,###,##0.00");
}

}  // namespace

// Reads the clients of the load again and names the limit labels after the first one. The query
// sorts by each client's lowest order, so the first row belongs to the earliest order of the load.
void TF_Faturamento_Detalhe_Romaneio::AbreClientes() {
    Q_Cliente.Close();
    Q_Cliente.ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    Q_Cliente.Open();
    if (Q_Cliente.IsEmpty())
        return;
    const std::string tipo = Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString();
    // Any other type gives no caption, and the labels then keep the text they already had.
    const char* legenda = tipo == "P"   ? "Limite p/ Pedido"
                          : tipo == "D" ? "Limite p/ Dia"
                                        : nullptr;
    if (legenda != nullptr) {
        lblLimiteCliente.SetCaption(legenda);
        lblLimiteRede.SetCaption(legenda);
    }
}

// Loads the credit figures for the client of the current item. The query is closed first, so every
// early return leaves it closed; callers recognise "no figures" by testing Active().
void TF_Faturamento_Detalhe_Romaneio::AtualizaCreditoCliente() {
    Q_Credito_Cliente.Close();
    db::Query& i = Q_Item_Pedido;
    if (!i.Active() || i.IsEmpty())
        return;
    const rtl::Variant cliente = i.FieldByName("CODIGO_CLIENTE").Value();
    // A client that isn't in the register has no credit to show, and the query stays closed.
    if (RetornaValorCampo("VELTA_FIN.CLIENTE", "CODIGO_CLIENTE", "CODIGO_CLIENTE", "", cliente)
            .IsNull())
        return;
    // The parameter decides the source: 1 takes the replicated history, any other value the direct
    // figures from the database package.
    if (Numero(vUtilizaLimiteCreditoRpl) == 1) {
        Linhas(Q_Credito_Cliente.SQL(), {TextoCreditoClienteRpl()});
        // The refresh can take seconds when it fails, so it isn't repeated on each call; while the
        // flag is set, the history is read as it stands.
        if (!vExecutouAtualizacaoLimiteCredCliente && !Vazio(cliente))
            AtualizaHistoricoCredito(cliente, i.FieldByName("CODIGO_EMPRESA").Value());
        // Set even if the refresh was skipped or gave up, so a failing procedure doesn't slow down
        // every further call.
        vExecutouAtualizacaoLimiteCredCliente = true;
    } else {
        Linhas(Q_Credito_Cliente.SQL(), {TextoCreditoCliente()});
    }
    // Parameters are filled after the text is set, because they belong to the text just chosen.
    Q_Credito_Cliente.ParamByName("CODIGO_CLIENTE").SetValue(cliente);
    // Only the history text contains this parameter. FindParam returns null for the direct text,
    // where ParamByName would fail.
    if (db::Param* p = Q_Credito_Cliente.Params().FindParam("SEQUENCIAL_PEDIDO"))
        p->SetAsFloat(Numero(i.FieldByName("SEQUENCIAL_PEDIDO").Value()));
    Q_Credito_Cliente.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .SetValue(i.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    // Assigned before Open so that the formats are already in place when the fields of this
    // opening appear.
    Q_Credito_Cliente.AfterOpen = FormataCredito;
    Q_Credito_Cliente.Open();
}

// Asks the database to refresh the client's credit history, in up to three tries. Failures are not
// reported to the caller; the screen then works with the history row that exists.
void TF_Faturamento_Detalhe_Romaneio::AtualizaHistoricoCredito(const rtl::Variant& cliente,
                                                               const rtl::Variant& empresa) {
    db::Query procedimento;
    Prepara(
        procedimento,
        {"BEGIN", "  VELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(:P_CODIGO_CLIENTE, :P_EMPRESA_LOCAL,",
         "                                          :P_ATUALIZOU);", "END;"},
        {{"P_CODIGO_CLIENTE", cliente}, {"P_EMPRESA_LOCAL", empresa}});
    // The procedure answers through this parameter, so it has to be marked as output before the
    // first execution.
    procedimento.ParamByName("P_ATUALIZOU").direction = db::ParamDirection::Output;
    db::Database& banco = procedimento.GetDatabase();
    // A try ends the loop only when the procedure answers 1. Another answer leads straight to the
    // next try, while an exception waits a second first; three exceptions in a row therefore cost
    // about three seconds.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        // Only a transaction of its own is committed, never the caller's.
        const bool propria = !banco.InTransaction();
        try {
            if (propria)
                banco.StartTransaction();
            procedimento.ExecSQL();
            if (propria && banco.InTransaction())
                banco.Commit();
        } catch (const std::exception&) {
            // Rolled back before the wait, so the method's own transaction doesn't hold locks
            // while it sleeps. A transaction opened by the caller is left for the caller to end.
            if (propria && banco.InTransaction())
                banco.Rollback();
            Espera(1000);
            continue;
        }
        if (Numero(procedimento.ParamByName("P_ATUALIZOU").value) == 1)
            break;
    }
}

// Shows one of the two credit boxes, never both. The network box needs a head office on the client
// and the client not marked to ignore the head office's limit.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraPainelCredito() {
    db::Query& i = Q_Item_Pedido;
    const bool rede = !Vazio(i.FieldByName("CGC_MATRIZ").Value()) &&
                      Numero(i.FieldByName("IGNORAR_LIMITE_CREDITO_MATRIZ").Value()) != 1;
    pnlCreditoRede.SetVisible(rede);
    pnlCreditoCliente.SetVisible(!rede);
}

// Tells whether the pending value goes beyond the client's available credit. Without credit
// figures or without a category row the answer is false, so missing data doesn't hold up the item.
bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteCredito(rtl::Currency valorPendente) {
    if (!Q_Credito_Cliente.Active()) {
        // A closed query is first filled for the client of the current item; it may still be
        // closed afterwards, which the next test catches.
        AtualizaCreditoCliente();
    } else if (Numero(vUtilizaLimiteCreditoRpl) == 0) {
        // The direct figures change with each order, so they are read again for every check. The
        // replicated ones stay as loaded.
        Q_Credito_Cliente.Close();
        Q_Credito_Cliente.Open();
    }
    if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty())
        return false;
    Q_Categoria.Close();
    Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .SetValue(Q_Item_Pedido.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    Q_Categoria.Open();
    // Three things must hold together: the category blocks by limit, the client blocks by limit,
    // and the value is above what is available. With 500.00 available, 500.00 still passes and
    // 500.01 exceeds it.
    return !Q_Categoria.IsEmpty() &&
           Numero(Q_Categoria.FieldByName("BLOQUEIO_POR_LIMITE").Value()) == 1 &&
           Numero(Q_Credito_Cliente.FieldByName("BLOQUEIO_LIMITE_CLIENTE").Value()) == 1 &&
           valorPendente >
               rtl::CurrencyOf(Q_Credito_Cliente.FieldByName("VALOR_DISPONIVEL").Value());
}

namespace {

// The client's limit per order; 0 when it cannot be read.
rtl::Currency LimitePedido(TF_Faturamento_Detalhe_Romaneio& f) {
    try {
        // Loads the credit on demand, so the limit checks don't depend on the credit box having
        // been opened before.
        if (!f.Q_Credito_Cliente.Active())
            f.AtualizaCreditoCliente();
        if (!f.Q_Credito_Cliente.Active() || f.Q_Credito_Cliente.IsEmpty())
            return {};
        // This is the client's own limit; the head office's figure is in VALOR_LIMITE_PEDIDO_REDE
        // and isn't used here.
        return rtl::CurrencyOf(f.Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO").Value());
    } catch (const std::exception&) {
        // Both callers take zero as "no limit", so an error while reading lets the item through
        // instead of stopping the work.
        return {};
    }
}

}  // namespace

bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimitePedido(rtl::Currency valorPendente) {
    (void)valorPendente;
    // One limit value serves both the order check and the day check; the client's limit type is
    // not looked at in either method.
    const rtl::Currency limite = LimitePedido(*this);
    if (limite <= rtl::Currency())
        return false;
    // The order's total comes from the current item row. A total equal to the limit is accepted:
    // with a limit of 1000.00, the check turns true from 1000.01 on.
    return limite <
           rtl::CurrencyOf(Q_Item_Pedido.FieldByName("VALOR_TOTAL_PEDIDO_FECHAMENTO").Value());
}

// Checks the same limit against everything the client bought on the order's issue date. The
// client, order and date all come from the current item row, so an item must be current.
bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteDia(rtl::Currency valorPendente) {
    db::Query& i = Q_Item_Pedido;
    // Closed and opened for each check, because other orders of the day may have changed since the
    // last one.
    Q_Pedidos_Dia.Close();
    Q_Pedidos_Dia.ParamByName("CODIGO_CLIENTE").SetValue(i.FieldByName("CODIGO_CLIENTE").Value());
    Q_Pedidos_Dia.ParamByName("SEQUENCIAL_PEDIDO")
        .SetValue(i.FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Pedidos_Dia.ParamByName("DATA_EMISSAO").SetValue(i.FieldByName("DATA_EMISSAO").Value());
    Q_Pedidos_Dia.Open();
    const rtl::Currency limite = LimitePedido(*this);
    // No day limit: nothing to check.
    if (limite <= rtl::Currency())
        return false;
    // What the client's other orders of that day leave over; it turns negative when they already
    // exceed the limit.
    const rtl::Currency saldo =
        limite - rtl::CurrencyOf(Q_Pedidos_Dia.FieldByName("VALOR_TOTAL").Value());
    // With a limit of 5000 and 3200 in other orders, 1800 is left. A load total of 1500 plus 400
    // pending makes 1900, so the limit is exceeded; with 300 pending it is exactly reached and
    // still accepted.
    return saldo < valorTotalRomaneio_ + valorPendente;
}
