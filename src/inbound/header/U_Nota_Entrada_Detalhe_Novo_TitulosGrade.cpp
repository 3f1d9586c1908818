// The inbound-invoice header: the payable titles grid (the invoice's own
// titles and the part of each advance or contract it uses), the enabling of
// its buttons, and changing and deleting a title.

#include <functional>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/ListaTitulosPagar.h"
#include "inbound/header/TitulosNotaSql.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::SqlLines;

namespace {

// The union of the invoice's titles: its own (no due-date link) and the
// advances and contracts linked to it, with the part it uses.
constexpr const char* kTitulosNota[] = {
    "SELECT /*PRG #1754*/ X.* FROM (",
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.DATA_EMISSAO,",
    "       T.VALOR, T.VALOR VALOR_TITULO, SUM(T.VALOR) OVER () VALOR_TOTAL, T.VALOR_PAGO,",
    "       T.CODIGO_FORNECEDOR, T.CODIGO_EMPRESA, T.ORIGEM, T.SEQUENCIAL_TRIBUTACAO_ENTRADA,",
    "       T.SITUACAO_APROVACAO, T.CIFRA, T.MORA_DIARIA, T.MULTA, T.DESPESAS, T.ABATIMENTO,",
    "       T.DESCONTO",
    "  FROM VELTA_FIN.V_TITULO_PAGAR T",
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA VN",
    "        WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)",
    "UNION ALL",
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.DATA_EMISSAO,",
    "       T.VALOR, VN.VALOR_PAGO VALOR_TITULO, SUM(VN.VALOR_PAGO) OVER () VALOR_TOTAL,",
    "       T.VALOR_PAGO, T.CODIGO_FORNECEDOR, T.CODIGO_EMPRESA, T.ORIGEM,",
    "       T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.SITUACAO_APROVACAO, T.CIFRA, T.MORA_DIARIA,",
    "       T.MULTA, T.DESPESAS, T.ABATIMENTO, T.DESCONTO",
    "  FROM VELTA_FIN.V_TITULO_PAGAR T",
    "  JOIN VELTA_MAT.VENCIMENTOS_NOTA VN ON VN.SEQUENCIAL_TITULO_PAGAR = "
    "T.SEQUENCIAL_TITULO_PAGAR",
    " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    ") X ORDER BY X.DATA_VENCIMENTO",
};

// Joins the lines from the first pointer up to, but not including, the second. The line break
// after each one also keeps the last word of a line apart from the first of the next, as the lines
// have no trailing blanks.
std::string Linhas(const char* const* inicio, const char* const* fim) {
    std::string sql;
    for (const char* const* l = inicio; l != fim; ++l)
        sql += std::string(*l) + "\n";
    return sql;
}

}  // namespace

std::string SqlTitulosNotaEntrada() {
    return Linhas(std::begin(kTitulosNota), std::end(kTitulosNota));
}

// Gives the datasets their SQL, builds the two grids and ties the buttons to their handlers. It
// opens no dataset: the queries run later, when AbreTitulos, AbreCompensacoes or a click handler
// sets the invoice key, so this setup must come before those.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraTitulos() {
    Q_Titulo_Pagar.SQL().SetText(SqlTitulosNotaEntrada());
    Q_Titulo_Pagar.SetCachedUpdates(true);
    // The rows come from a union, which cannot be deleted from directly, so the update object
    // supplies the statement. The OLD_ prefix binds the key as it was when the row was read.
    Upd_Titulo_Pagar.DeleteSQL().SetText(
        "delete from VELTA_FIN.TITULO_PAGAR where SEQUENCIAL_TITULO_PAGAR = "
        ":OLD_SEQUENCIAL_TITULO_PAGAR");
    Q_Titulo_Pagar.SetUpdateObject(&Upd_Titulo_Pagar);
    // The formats are set after each opening, when the fields exist. A column that is not found is
    // passed over.
    Q_Titulo_Pagar.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_TOTAL", "DESPESAS",
                              "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA"})
            if (db::Field* f = d.FindField(c))
                f->SetDisplayFormat(",0.00");
    };
    // Moving to another row sets the buttons again, since what may be done depends on the title.
    Q_Titulo_Pagar.AfterScroll = [this](db::Dataset& d) { Q_Titulo_PagarAfterScroll(d); };
    grd_Titulo_Pagar.ClearColumns();
    grd_Titulo_Pagar.AddColumn("DATA_VENCIMENTO", "Vencimento", 90);
    grd_Titulo_Pagar.AddColumn("NUMERO_TITULO", "Título", 120);
    grd_Titulo_Pagar.AddColumn("CIFRA", "Moeda", 50);
    grd_Titulo_Pagar.AddColumn("MORA_DIARIA", "Mora Diária", 80);
    grd_Titulo_Pagar.AddColumn("MULTA", "Multa", 80);
    // The column shows the part of the title that this invoice uses, not the title's full value.
    grd_Titulo_Pagar.AddColumn("VALOR_TITULO", "Valor", 100);
    // A double click does the same as the change button, so it has to respect that button's
    // enabled state.
    grd_Titulo_Pagar.OnDblClick = [this](Component*) {
        if (b_modifica_vencimento.Enabled())
            b_modifica_vencimentoClick(&b_modifica_vencimento);
    };
    b_add_vencimento.SetHint("Adiciona um novo registro");
    b_add_vencimento.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick);
    b_modifica_vencimento.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick);
    b_exclui_vencimento.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick);

    // The flag is 1 only when the category is freight, the carrier has a rule and the
    // configuration uses freight closing. The outer joins keep the invoice's row when the supplier
    // is not a carrier, and the flag is then 0. A rule with three instalments gives three rows
    // with the same flag, so the handlers can read it from the first row.
    Q_VerificaTransportadora.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ CASE WHEN NVL(C.FRETE, 0) = 1",
        "            AND NVL(T.ID_TRANSP_PARAMETROS_REGRAS, 0) > 0",
        "            AND NVL(CS.UTILIZA_FECHAMENTO_FIN_FRETE, 0) = 1 THEN 1 ELSE 0 END",
        "       GERA_TITULO_FRETE_AUTO,",
        "       P.NUMERO, P.PERCENTUAL, P.DIAS_VENCIMENTO,",
        "       NVL(T.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,",
        "       (SELECT MAX(U.NUMERO) FROM VELTA_VEN.TRANSP_PARAMETROS_PARCELAS U",
        "         WHERE U.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS) "
        "ULTIMA_PARCELA",
        "  FROM VELTA_MAT.NOTA_ENTRADA N",
        "  JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
        "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
        "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE",
        "  LEFT JOIN VELTA_VEN.TRANSP_PARAMETROS_PARCELAS P",
        "    ON P.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS",
        "  CROSS JOIN VELTA.CONFIG_VELTA CS",
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        " ORDER BY P.NUMERO",
    }));
    Q_Empenho.SQL().SetText(
        "SELECT /*PRG #1754*/ CODIGO_EMPENHO FROM VELTA_MAT.FORNECEDOR"
        " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    // The earliest due date is worked out in the query itself; a null minimum counts as 0 days and
    // gives the entry date.
    Q_ParametrosFinanceiro.SQL().SetText(
        "SELECT /*PRG #1754*/ DIAS_MINIMO_VENCIMENTO, APROVA_TITULO_FECHAMENTO_NOTA,"
        " PERMITE_APROVACAO_CRIADOR,"
        " :DATA_ENTRADA + NVL(DIAS_MINIMO_VENCIMENTO, 0) DATA_VENCIMENTO"
        " FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_BO.SQL().SetText(
        "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.SEQUENCIAL_PEDIDO"
        " FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // MAX without a grouping returns one row with null when nothing matches. The HAVING clause
    // drops that row, so an empty dataset means that there is no contractual rate.
    Q_TaxaDescontoContratual.SQL().SetText(
        "SELECT /*PRG #1754*/ MAX(I.DESCONTO_CONTRATUAL) DESCONTO_CONTRATUAL"
        " FROM VELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO IN (SELECT B.SEQUENCIAL_PEDIDO"
        " FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
        " HAVING MAX(I.DESCONTO_CONTRATUAL) IS NOT NULL");
    // Q_Ordem_Compra_Entregue is the purchase-order group's dataset (its
    // year and number in order; U_..._OrdemCompra.cpp).
    Q_Titulo_Compensacao.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ DISTINCT R.SEQUENCIAL_TITULO_RECEBER, R.NUMERO_TITULO,",
        "       R.DATA_EMISSAO, R.DATA_VENCIMENTO, R.VALOR, R.MORA_DIARIA, R.MULTA, I.CIFRA,",
        "       VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER) "
        "VALOR_ABERTO,",
        // What the offset's settlement netted of the receivable: each of
        // its receipts in that transaction counted once.
        "       NVL((SELECT SUM(X.VALOR_LIQUIDO) FROM (",
        "          SELECT DISTINCT RF.ID_RECEBIMENTO_FATURA, RF.SEQUENCIAL_TITULO_RECEBER,",
        "                 RF.ID_TRANSACAO_LIQUIDACAO, RF.VALOR_LIQUIDO",
        "            FROM VELTA_FIN.RECEBIMENTO_FATURA RF",
        "            JOIN VELTA_FIN.TRANSACAO_TITULO_RECEBER TTR",
        "              ON TTR.ID_TRANSACAO_LIQUIDACAO = RF.ID_TRANSACAO_LIQUIDACAO",
        "             AND TTR.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER",
        "            JOIN VELTA_FIN.TRANSACAO_RECEBER_PAGAR TRP",
        "              ON TRP.ID_TRANSACAO_LIQUIDACAO = RF.ID_TRANSACAO_LIQUIDACAO",
        "             AND TRP.SEQUENCIAL_RECEBIMENTO_FATURA = RF.ID_RECEBIMENTO_FATURA) X",
        "        WHERE X.SEQUENCIAL_TITULO_RECEBER = C.SEQUENCIAL_TITULO_RECEBER",
        "          AND X.ID_TRANSACAO_LIQUIDACAO = C.ID_TRANSACAO_LIQUIDACAO), 0)",
        "         VALOR_COMPENSADO",
        "  FROM VELTA_MAT.NOTA_ENTRADA_COMPENSACAO C",
        "  JOIN VELTA_FIN.TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = "
        "C.SEQUENCIAL_TITULO_RECEBER",
        "  LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = R.CODIGO_INDICE",
        " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        " ORDER BY R.DATA_VENCIMENTO",
    }));
    // Unlike the titles grid, this one names columns that its query must supply, so they are
    // fetched by FieldByName without a test for a missing one.
    Q_Titulo_Compensacao.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "MULTA", "MORA_DIARIA", "VALOR_COMPENSADO"})
            d.FieldByName(c).SetDisplayFormat(",0.00");
    };
    TabSheetCompensacao.SetPageControl(&PageControl1);
    TabSheetCompensacao.SetCaption(" Título a Receber Compensados ");
    // The tab starts hidden and is shown only by AbreCompensacoes. The delete handler takes its
    // visibility as the sign that the offsets are in use.
    TabSheetCompensacao.SetTabVisible(false);
    view_TitulosCompensados.SetParent(&TabSheetCompensacao);
    view_TitulosCompensados.SetAlign(Align::alClient);
    view_TitulosCompensados.SetDataSource(&DS_Titulo_Compensacao);
    view_TitulosCompensados.SetReadOnly(true);
    // Holds the dataset column, the heading and the width, in the order in which AddColumn takes
    // them.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"DATA_VENCIMENTO", "Vencimento", 80},
          Coluna{"SEQUENCIAL_TITULO_RECEBER", "Chave", 70}, Coluna{"NUMERO_TITULO", "Título", 90},
          Coluna{"VALOR_ABERTO", "Valor Aberto", 90}, Coluna{"VALOR", "Valor", 90},
          Coluna{"MORA_DIARIA", "Mora Diária", 80}, Coluna{"MULTA", "Multa", 80},
          Coluna{"CIFRA", "Moeda", 50}, Coluna{"VALOR_COMPENSADO", "Valor Compensado", 100}})
        view_TitulosCompensados.AddColumn(c.campo, c.titulo, c.largura);
}

// Runs the titles query again for the current invoice. The handlers call it after their changes
// because those are written by other datasets or by direct statements, which this dataset does not
// see.
void TF_Nota_Entrada_Detalhe_Novo::AbreTitulos() {
    ReabreComNota(Q_Titulo_Pagar, "SEQUENCIAL_NOTA_ENTRADA");
}

// Sets the change and delete buttons for the current row. Without a main table, or when the
// situation is F, it returns without touching them, so they keep the state they already had.
void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterScroll(db::Dataset& d) {
    if (MainTable == nullptr || Situacao() == "F")
        return;
    // In the list's approval mode no title is changed or deleted here.
    const bool aprovacao =
        F_Nota_Entrada_Novo != nullptr && F_Nota_Entrada_Novo->v_AprovacaoTituloPagar;
    // With no row to act on, or in approval mode, both buttons go off before any field of the row
    // is read.
    if (aprovacao || !d.Active() || d.IsEmpty()) {
        b_modifica_vencimento.SetEnabled(false);
        b_exclui_vencimento.SetEnabled(false);
        return;
    }
    b_modifica_vencimento.SetEnabled(v_credito_icms_ativo_permanente == 0);
    // A title that comes from a tax row can be changed but not deleted from the grid, so deletion
    // also needs an empty tax key. For an ordinary title the two buttons follow the same rule.
    b_exclui_vencimento.SetEnabled(v_credito_icms_ativo_permanente == 0 &&
                                   d.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull());
}

// Applies two invoice-wide rules to the title buttons. The value 2 in vObrigatorioTituloPagar
// turns off all three and takes precedence. An expense contract then allows only changes, and only
// if there is a title. In other cases the buttons are left as they are.
void TF_Nota_Entrada_Detalhe_Novo::controlaBotoesTitulosPagar() {
    if (vObrigatorioTituloPagar == 2) {
        for (Button* b : {&b_add_vencimento, &b_modifica_vencimento, &b_exclui_vencimento})
            b->SetEnabled(false);
        return;
    }
    if (contrato_despesa != 1)
        return;
    const bool titulos = Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty();
    b_add_vencimento.SetEnabled(false);
    b_modifica_vencimento.SetEnabled(titulos && v_credito_icms_ativo_permanente == 0);
    b_exclui_vencimento.SetEnabled(false);
}

// Checks the button and the dataset itself, since it can also be called by a double click on the
// grid. The change is made by the payables list's own action, after the detail form has been told
// whether the invoice counts as closed.
void TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick(Component*) {
    if (!b_modifica_vencimento.Enabled() || !Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty())
        return;
    flag = "Modifica";
    importacaoXMLEmAndamento = false;
    {
        // The inner block ends this object's life before the titles are reopened. If it does not
        // find the title, the user is told that he has no right to change it.
        ListaTitulosPagar l(Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value(), false);
        if (l.Achou()) {
            TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
            TravaNovoEOrigem(detalhe);
            const std::string situacao = Situacao();
            // Situations that begin with C, F or R count as closed. For the others, an invoice
            // with automatic freight titles is treated as closed too. The form's flag is assigned
            // on both branches, so a value from an earlier opening cannot carry over.
            if (!situacao.empty() &&
                (situacao[0] == 'C' || situacao[0] == 'F' || situacao[0] == 'R')) {
                detalhe.v_nota_entrada_fechado = true;
            } else {
                Q_VerificaTransportadora.Close();
                Q_VerificaTransportadora.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
                    .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
                Q_VerificaTransportadora.Open();
                detalhe.v_nota_entrada_fechado =
                    !Q_VerificaTransportadora.IsEmpty() &&
                    Numero(
                        Q_VerificaTransportadora.FieldByName("GERA_TITULO_FRETE_AUTO").Value()) ==
                        1;
            }
            l.Lista().B_AlteraClick(&l.Lista().B_Altera);
        } else {
            MessageBox("Usuário não possui direitos para alterar este vencimento !",
                       ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        }
    }
    AbreTitulos();
}

// Takes one of three routes. With automatic freight, the invoice's own titles go together and its
// advances and contracts are unlinked; otherwise an advance or contract is only unlinked, and any
// other title is deleted through the payables detail. The freight test comes first, so there the
// origin of the selected title does not matter.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick(Component*) {
    if (!b_exclui_vencimento.Enabled() || !Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty())
        return;
    // The button stays off while the deletion runs, so that another click cannot start a second
    // one.
    b_exclui_vencimento.SetEnabled(false);
    // The destructor runs on each way out, including the early return and an exception, so the
    // button cannot be left off by accident. It looks at the dataset as it is at that moment: once
    // the last title is gone, the button stays disabled.
    struct Reabilita {
        TF_Nota_Entrada_Detalhe_Novo& f;
        ~Reabilita() {
            f.b_exclui_vencimento.SetEnabled(f.Q_Titulo_Pagar.Active() &&
                                             !f.Q_Titulo_Pagar.IsEmpty() &&
                                             f.v_credito_icms_ativo_permanente == 0);
        }
    } reabilita{*this};
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // The key and the origin are copied now, because later steps delete the row or reopen the
    // dataset and the current row is then another one.
    const rtl::Variant titulo = Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    const std::string origem = Q_Titulo_Pagar.FieldByName("ORIGEM").AsString();
    Q_VerificaTransportadora.Close();
    Q_VerificaTransportadora.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
    Q_VerificaTransportadora.Open();
    db::Database& base = framework::DataBase();
    if (!Q_VerificaTransportadora.IsEmpty() &&
        Numero(Q_VerificaTransportadora.FieldByName("GERA_TITULO_FRETE_AUTO").Value()) != 0) {
        // 1. Every own title goes, advances and contracts are unlinked, at once.
        db::Database::Savepoint ponto(base);
        // The order of the four statements matters. Links to advances and contracts go first, then
        // those titles lose the invoice key; otherwise the last statement, which deletes the
        // invoice's titles without links, would reach them. Cost rows go before the titles because
        // they are found through them. A title that still has a link in VENCIMENTOS_NOTA is kept.
        ExecutaNota(
            "BEGIN"
            " DELETE /*PRG #1754*/ FROM VELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA ="
            " :SEQUENCIAL_NOTA_ENTRADA AND SEQUENCIAL_TITULO_PAGAR IN (SELECT "
            "T.SEQUENCIAL_TITULO_PAGAR"
            " FROM VELTA_FIN.TITULO_PAGAR T WHERE T.ORIGEM IN ('A', 'T'));"
            " UPDATE VELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND ORIGEM IN ('A', 'T');"
            " DELETE FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN"
            " (SELECT T.SEQUENCIAL_TITULO_PAGAR FROM VELTA_FIN.TITULO_PAGAR T"
            " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
            " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA VN"
            " WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR));"
            " DELETE FROM VELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA ="
            " :SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA VN"
            " WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR);"
            " END;",
            {{"SEQUENCIAL_NOTA_ENTRADA", chave}});
        // Reached only when the whole block has run; an exception leaves before it.
        ponto.Keep();
        AbreTitulos();
    } else if (origem == "A" || origem == "T") {
        // 2.
        if (origem == "A" && MessageBox("Deseja DESVINCULAR o título de adiantamento da Nota?",
                                        ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        db::Database::Savepoint ponto(base);
        // The title itself stays and only loses its tie to the invoice. The link row is removed
        // only if the title's supplier in the database is still the one shown in the grid.
        ExecutaNota(
            "BEGIN Update /*PRG #1754*/ Velta_Fin.Titulo_Pagar set sequencial_nota_entrada = null"
            " where sequencial_titulo_pagar = :TITULO;"
            " delete from velta_mat.vencimentos_nota where sequencial_nota_entrada = :NOTA"
            " and sequencial_titulo_pagar = :TITULO"
            " and (SELECT codigo_fornecedor FROM velta_fin.titulo_pagar WHERE"
            " sequencial_titulo_pagar = :TITULO) = :FORNECEDOR; END;",
            {{"TITULO", titulo},
             {"NOTA", chave},
             {"FORNECEDOR", Q_Titulo_Pagar.FieldByName("CODIGO_FORNECEDOR").Value()}});
        ponto.Keep();
        AbreTitulos();
    } else {
        // 3. The invoice's own title; the withheld-tax titles follow in the
        // same transaction.
        const rtl::Variant tributacao =
            Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").Value();
        const rtl::Variant empresa = Q_Titulo_Pagar.FieldByName("CODIGO_EMPRESA").Value();
        // Removes the title's cost rows only if the title no longer exists, so a deletion that was
        // refused or given up leaves them in place. It then has the package update the tax titles,
        // using the values copied before the row could disappear.
        const auto recalcula = [&] {
            ExecutaNota(
                "BEGIN DELETE /*PRG #1754*/ FROM VELTA_FIN.CUSTO_TITULO_PAGAR"
                " WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO AND NOT EXISTS (SELECT 1 FROM"
                " VELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :TITULO);"
                " velta_fin.pkg_titulo_pagar.atualizaimpostotitulodatapgto("
                ":p_sequencial_nota_entrada,:p_seq_tributacao_entrada,:p_codigo_empresa);"
                " END;",
                {{"TITULO", titulo},
                 {"p_sequencial_nota_entrada", chave},
                 {"p_seq_tributacao_entrada", tributacao},
                 {"p_codigo_empresa", empresa}});
        };
        // Tells whether the commit callback has already done the recalculation. If it has, the
        // work was part of the deletion's own commit and is not repeated below.
        bool recalculou = false;
        {
            ListaTitulosPagar l(titulo, false);
            if (l.Achou()) {
                l.Lista().v_origem = "O";
                TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
                // The callback refers to local variables of this handler, so it must not stay on
                // the form once the block ends. The earlier callback is put back after a normal
                // return and also before an exception is passed on.
                const std::function<void(bool)> antes = detalhe.OnCommit;
                detalhe.OnCommit = [&](bool) {
                    recalcula();
                    recalculou = true;
                };
                try {
                    detalhe.ExcluiRegistro(Q_Titulo_Pagar);
                } catch (...) {
                    detalhe.OnCommit = antes;
                    throw;
                }
                detalhe.OnCommit = antes;
            } else {
                MessageBox("Usuário não possui direitos para excluir este vencimento !",
                           ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
            }
        }
        // Covers the cases in which the callback did not run: the title was not found, or the
        // deletion ended without a commit. The cost rows of a title that still exists are not
        // touched then.
        if (!recalculou)
            recalcula();
        AbreTitulos();
        habilitaDesabilitaCampos();
    }
    // The offsets are read again only if their tab is in use. An advance whose unlinking was
    // declined has already returned and does not get here.
    if (TabSheetCompensacao.TabVisible())
        ReabreComNota(Q_Titulo_Compensacao, "SEQUENCIAL_NOTA_ENTRADA");
}

// Offsets apply only if the invoice's company uses them and the invoice is not marked as a return.
// In other cases the tab is hidden and the dataset closed, so that rows loaded for an earlier
// invoice do not remain.
void TF_Nota_Entrada_Detalhe_Novo::AbreCompensacoes() {
    db::Dataset& nota = Nota();
    const bool compensa = NumeroNota(
                              "SELECT /*PRG #1754*/ NVL(UTILIZA_COMPENSACAO_FINANCEIRA, 0)"
                              "  FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                              {{"EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()}}) == 1 &&
                          Numero(nota.FieldByName("DEVOLUCAO").Value()) == 0;
    TabSheetCompensacao.SetTabVisible(compensa);
    if (compensa)
        ReabreComNota(Q_Titulo_Compensacao, "SEQUENCIAL_NOTA_ENTRADA");
    else
        Q_Titulo_Compensacao.Close();
}
