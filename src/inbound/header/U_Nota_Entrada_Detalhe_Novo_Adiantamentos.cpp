// The inbound-invoice header: the supplier's advances applied to the invoice
// before its title is made (those of a delivered purchase order at once,
// the others chosen), and the client's open receivables offset against it.

#include <string>

#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "inbound/financial/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;

namespace {

// Total already applied to the invoice by its linked payments. It is queried afresh at every call,
// so it includes what the previous link has just recorded.
rtl::Currency AplicadoNaNota(const rtl::Variant& nota) {
    return MoedaNota(
        "SELECT /*PRG #1754*/ SUM(VALOR_PAGO) FROM VELTA_MAT.VENCIMENTOS_NOTA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        {{"NOTA", nota}});
}

}  // namespace

// Applies advances in two rounds: those of the delivered purchase orders without asking, then the
// dialog for the user's choice if something is still missing. The dialog is created even when it
// is not shown, because the first round works on its list of advances.
void TF_Nota_Entrada_Detalhe_Novo::AplicaAdiantamentos(rtl::Currency total) {
    db::Dataset& nota = Nota();
    const rtl::Variant chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Owned<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento> dialogo(
        Create<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(this));
    // The invoice key and the list have to be in place before the automatic round, which goes
    // through the query opened here.
    dialogo->vSequencialNotaEntrada = chave;
    dialogo->Abre(nota.FieldByName("CGC_FORNECEDOR").Value(),
                  nota.FieldByName("CODIGO_EMPRESA").Value());
    // Reopened so that the round goes through the orders this invoice has now, not those read when
    // the form was shown.
    Q_Ordem_Compra_Entregue.Close();
    Q_Ordem_Compra_Entregue.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
    Q_Ordem_Compra_Entregue.Open();
    vinculaAdiantamentosOrdemCompra(dialogo->Q_Titulo_Adiantamento,
                                    rtl::CurrencyOf(nota.FieldByName("VALOR_TOTAL").Value()));
    // The amount is measured again after the automatic round. With a total of 1000 and 600 applied
    // the dialog opens if there are advances to list; with 1000 applied it does not.
    if (AplicadoNaNota(chave) < total && !dialogo->Q_Titulo_Adiantamento.IsEmpty())
        dialogo->ShowModal();
}

// Links at most one advance for each delivered order row and tells the user about each one. The
// query must come in open; it goes back unfiltered.
void TF_Nota_Entrada_Detalhe_Novo::vinculaAdiantamentosOrdemCompra(db::Query& adiantamentos,
                                                                   rtl::Currency total) {
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    for (Q_Ordem_Compra_Entregue.First(); !Q_Ordem_Compra_Entregue.Eof();
         Q_Ordem_Compra_Entregue.Next()) {
        // Checked for each order because every link raises the amount. With a total of 1000, an
        // order reached at 700 is still tried, while one reached at 1000 is passed over; the loop
        // then just runs to its end.
        if (AplicadoNaNota(chave) >= total)
            continue;
        const std::string ano = Q_Ordem_Compra_Entregue.FieldByName("ANO_ORDEM_COMPRA").AsString();
        const std::string numero =
            Q_Ordem_Compra_Entregue.FieldByName("NUMERO_ORDEM_COMPRA").AsString();
        // Year and number go into the filter without quotes, as in ANO_ORDEM_COMPRA = 2020 and
        // NUMERO_ORDEM_COMPRA = 15, so both have to be filled in and numeric.
        adiantamentos.SetFilter("ANO_ORDEM_COMPRA = " + ano +
                                " and NUMERO_ORDEM_COMPRA = " + numero);
        adiantamentos.SetFiltered(true);
        // Only an advance with a settlement date is linked, that is, one already paid. The test
        // looks at the row the filter stops on.
        if (!adiantamentos.IsEmpty() && !adiantamentos.FieldByName("DATA_BAIXA").IsNull()) {
            // Title and number are kept before the link is made, since the message further down
            // still needs them.
            const rtl::Variant titulo =
                adiantamentos.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
            const std::string numeroTitulo = adiantamentos.FieldByName("NUMERO_TITULO").AsString();
            VinculaTituloNotaEntrada(titulo, chave);
            // The message shows what was recorded for this invoice and title, which need not be
            // the full value of the advance.
            const rtl::Currency valor = MoedaNota(
                "SELECT /*PRG #1754*/ SUM(VALOR_PAGO) VALOR_ADIANTAMENTO"
                "  FROM VELTA_MAT.VENCIMENTOS_NOTA"
                " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND SEQUENCIAL_TITULO_PAGAR = :TITULO",
                {{"NOTA", chave}, {"TITULO", titulo}});
            MessageBox("Atenção! Adiantamento gerado a partir da Ordem de Compra " + ano + "/" +
                           numero + " incluído automaticamente.\rTítulo: " + numeroTitulo +
                           " Valor Compensado: " + rtl::FormatFloat("0.00", valor.ToDouble()),
                       ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        }
        // The filter comes off and the list is read again, so the next order searches all the
        // advances as they stand after this link.
        adiantamentos.SetFiltered(false);
        adiantamentos.Close();
        adiantamentos.Open();
    }
}

// Step 9 of the add action.
void TF_Nota_Entrada_Detalhe_Novo::OfereceCompensacoes() {
    db::Dataset& nota = Nota();
    // Kept in a member because VinculaCompensacoes tests it later, when the title exists; this
    // method therefore has to run first for the invoice.
    Utiliza_Compensacao_ = NumeroNota(
        "SELECT /*PRG #1754*/ NVL(UTILIZA_COMPENSACAO_FINANCEIRA, 0) FROM VELTA_FIN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :EMPRESA",
        {{"EMPRESA", EmpresaAtual()}});
    // Reset before any of the returns below, so that an answer given for an earlier invoice does
    // not count for this one.
    InseriuCompensacao = false;
    if (Numero(nota.FieldByName("DEVOLUCAO").Value()) != 0)
        return;
    // Clears list 3, the one VinculaCompensacoes reads as chave = 3, so receivables chosen earlier
    // are not tied to this invoice's title.
    LimpaClausulaIn(3);
    if (Utiliza_Compensacao_ != 1)
        return;
    // The supplier as a client: the client of the supplier's entity.
    const db::Field* proprio = nota.FindField("CODIGO_CLIENTE_FORNECEDOR");
    // The invoice's own column is preferred when the dataset has it and it is filled. Otherwise
    // the client is searched by the entity shared with the supplier; if clients 12 and 30 share
    // it, MIN picks 12.
    const rtl::Variant cliente =
        proprio != nullptr && !proprio->IsNull()
            ? proprio->Value()
            : ValorNota(
                  "SELECT /*PRG #1754*/ MIN(C.CODIGO_CLIENTE) FROM VELTA_FIN.CLIENTE C"
                  "  JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE"
                  " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR",
                  {{"FORNECEDOR", nota.FieldByName("CODIGO_FORNECEDOR").Value()}});
    if (cliente.IsNullOrEmpty())
        return;
    // Only positive balances are added, so a negative one does not hide an open title: 300 and
    // -300 give 300, and the question is asked.
    const rtl::Currency aberto = MoedaNota(
        "SELECT /*PRG #1754*/ SUM(X.VALOR_ABERTO) FROM (SELECT"
        " VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO"
        " FROM VELTA_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = :CLIENTE AND T.DATA_BAIXA IS "
        "NULL) X"
        " WHERE X.VALOR_ABERTO > 0",
        {{"CLIENTE", cliente}});
    if (aberto <= rtl::Currency())
        return;
    if (MessageBox("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Owned<TF_Nota_Entrada_Detalhe_Titulos_Compensacao> dialogo(
        Create<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>(this));
    dialogo->SetCaption("Adicionar Títulos a Receber");
    dialogo->vSequencialNotaEntrada = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // The dialog appears only if Abre returns true. InseriuCompensacao stays false when it does
    // not, which later sends VinculaCompensacoes down its other path.
    if (dialogo->Abre(cliente, nota.FieldByName("CODIGO_EMPRESA").Value(),
                      nota.FieldByName("CODIGO_INDICE").Value())) {
        dialogo->ShowModal();
        InseriuCompensacao = dialogo->InseriuCompensacao;
    }
}

// Step 18 of the add action: the offsets recorded for the invoice go with
// the title (a further title shares the invoice's offsets).
void TF_Nota_Entrada_Detalhe_Novo::VinculaCompensacoes(const rtl::Variant& titulo) {
    // Relies on the value read by OfereceCompensacoes in an earlier step.
    if (Utiliza_Compensacao_ != 1)
        return;
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Without a title there is nothing to link, but the grid at the end is still refreshed.
    if (!titulo.IsNullOrEmpty()) {
        // If receivables were chosen in this inclusion, their rows already exist and just receive
        // the title. Otherwise the invoice's offsets are copied to the title, provided it has none
        // yet; that check keeps a second call from duplicating them.
        if (InseriuCompensacao) {
            ExecutaNota(
                "update /*PRG #1754*/ velta_mat.nota_entrada_compensacao c"
                "   set sequencial_titulo_pagar = :TITULO"
                " where c.sequencial_nota_entrada = :NOTA"
                "   and c.sequencial_titulo_receber in (select numero from velta.clausula_in"
                "                                        where chave = 3)",
                {{"TITULO", titulo}, {"NOTA", chave}});
        } else if (!LinhaNota("SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.NOTA_ENTRADA_COMPENSACAO"
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND SEQUENCIAL_TITULO_PAGAR "
                              "= :TITULO",
                              {{"NOTA", chave}, {"TITULO", titulo}})) {
            // With receivables 10 and 11 already recorded under title 500, title 501 gets two new
            // rows, one for each. DISTINCT keeps a receivable repeated under several titles from
            // being copied more than once. It sits in an inner query because Oracle does not
            // accept NEXTVAL in a SELECT DISTINCT.
            ExecutaNota(
                "INSERT /*PRG #1754*/ INTO VELTA_MAT.NOTA_ENTRADA_COMPENSACAO"
                " (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER,"
                "  SEQUENCIAL_TITULO_PAGAR)"
                " SELECT VELTA_MAT.SQ_NOTA_ENTRADA_COMPENSACAO.NEXTVAL, :NOTA, "
                "X.SEQUENCIAL_TITULO_RECEBER,"
                " :TITULO FROM (SELECT DISTINCT C.SEQUENCIAL_TITULO_RECEBER"
                " FROM VELTA_MAT.NOTA_ENTRADA_COMPENSACAO C WHERE C.SEQUENCIAL_NOTA_ENTRADA = "
                ":NOTA) X",
                {{"NOTA", chave}, {"TITULO", titulo}});
        }
    }
    // Refreshes the offsets only if they are already loaded or their tab is visible.
    if (Q_Titulo_Compensacao.Active() || TabSheetCompensacao.TabVisible())
        ReabreComNota(Q_Titulo_Compensacao, "SEQUENCIAL_NOTA_ENTRADA");
}
