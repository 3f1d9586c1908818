// The invoice editor's items and discounts: the item actions through the
// item dialog with their audit texts, the item row rules, and the discount
// rows written at once.

#include <optional>

#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "billing/invoice_editor/U_Faturamento_Nota_Saida_Item.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/AuditLog.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// A null field becomes empty text, so an audit text can be joined from a row with gaps in it.
std::string Texto(const db::Field& f) {
    return f.IsNull() ? std::string() : f.AsString();
}

// The closing part of the audit texts built here: the database user and the date. The cast to a
// whole number cuts the time of day off the date value, e.g. 45000.75 becomes 45000.
std::string Usuario() {
    return " - Usuário: " + UsuarioBanco() + " - Data: " +
           rtl::DateToStr(static_cast<double>(static_cast<long long>(DataHoraServidor())));
}

}  // namespace

// Audits the item row the cursor stands on, so it must run before the dialog changes or deletes
// that row. The item's key is joined straight after `acao`, which is why callers end that text
// with the key's label.
void TF_Faturamento_Nota_Saida::AuditoriaItem(const std::string& acao, const std::string& tipo) {
    // Without a current row the field parts stay blank and the audit row is still written.
    const bool aberta = Q_Item_Saida.Active() && !Q_Item_Saida.IsEmpty();
    auto campo = [&](const char* nome) {
        return aberta ? Texto(Q_Item_Saida.FieldByName(nome)) : std::string();
    };
    Log_Velta = acao + campo("ID_ITEM_SAIDA_PRODUTO") + " - Quantidade: " + campo("QUANTIDADE") +
                " - Peso: " + campo("PESO") + " - Total: " + campo("VALOR_TOTAL") + Usuario();
    // Inside a save the audit row is part of it (its commit would end the
    // save half-way).
    std::optional<db::Database::BlocksKeepTransaction> manter;
    // The optional holds the guard until the method ends, past the audit write. With no
    // transaction open it stays empty.
    if (Q_Item_Saida.GetDatabase().InTransaction())
        manter.emplace(Q_Item_Saida.GetDatabase());
    GravaLogAuditoria(Log_Velta, tipo, "F_Faturamento_Nota_Saida");
}

// Adds an item in a fixed order: audit, invoice saved, item dialog, totals. The audit text
// describes the invoice, as there is no item row yet, and its total is the one before the new
// item.
void TF_Faturamento_Nota_Saida::B_AdicionaClick(Component*) {
    db::Query& nota = Nota();
    Log_Velta = "(Inclusão - Itens NF) - Nota Saída: " + Texto(nota.FieldByName("NOTA_SAIDA")) +
                " - Valor Total: " + Texto(nota.FieldByName("VALOR_TOTAL")) + Usuario();
    GravaLogAuditoria(Log_Velta, "insert", "F_Faturamento_Nota_Saida");
    // The invoice is saved before the dialog opens, because the new item row takes its invoice key
    // from sequencialNota().
    GravaNota();
    F_Faturamento_Nota_Saida_Item->NovoRegistro(Q_Item_Saida);
    Atualiza_Totais();
    if (Metodo() == "METODO_B")
        RecalculaPesoB();
}

void TF_Faturamento_Nota_Saida::B_ModificaClick(Component*) {
    if (!Q_Item_Saida.Active() || Q_Item_Saida.IsEmpty())
        return;
    // Written before the dialog opens, so the audit holds the quantity, weight and total as they
    // were before the change.
    AuditoriaItem("(Alteração - Itens NF) - ID Item Saida Produto: ", "update");
    F_Faturamento_Nota_Saida_Item->AlteraRegistro(Q_Item_Saida);
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::B_ExcluiClick(Component*) {
    if (!Q_Item_Saida.Active() || Q_Item_Saida.IsEmpty())
        return;
    AuditoriaItem("(Exclusão - Itens NF [Antes]) - ID Item Saida Produto: ", "delete");
    // The key is kept in the member before the delete, since it can no longer be read from the row
    // once that is gone.
    item_saida = Q_Item_Saida.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat();
    F_Faturamento_Nota_Saida_Item->ExcluiRegistro(Q_Item_Saida);
    Atualiza_Totais();
    if (Metodo() == "METODO_B")
        RecalculaPesoB();
}

// Runs the weight calculation in the database and then reloads the invoice list, which would
// otherwise go on showing the values it had read earlier.
void TF_Faturamento_Nota_Saida::RecalculaPesoB() {
    // During an item's save the block's commit would end the save half-way:
    // the recalculation then joins the save.
    std::optional<db::Database::BlocksKeepTransaction> manter;
    if (Q_Item_Saida.GetDatabase().InTransaction())
        manter.emplace(Q_Item_Saida.GetDatabase());
    db::Params p;
    p.CreateParam("SEQUENCIAL").SetAsFloat(sequencialNota());
    framework::Execute(SqlLines({"Begin ", "VELTA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL); ",
                                 "Commit; ", "End; "}),
                       p);
    // Without the list screen the calculation has still run; just the reload is left out.
    if (TF_Nota_Faturada* t = Tela()) {
        db::Query& nota = t->Q_Nota_Fiscal;
        // Closing the query loses the cursor, so the key is taken first and used to find the same
        // invoice after the reopen.
        const rtl::Variant chave = nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
        const bool editando = nota.State() == db::DatasetState::Edit;
        // In any other state, such as an insert in progress, the query is left as it is, because
        // closing it would lose the new row.
        if (nota.State() == db::DatasetState::Browse || editando) {
            // An open edit is cancelled before the close and started again on the reloaded row.
            // Field changes not posted by then are dropped.
            if (editando)
                nota.Cancel();
            nota.Close();
            nota.Open();
            nota.Locate("SEQUENCIAL_NOTA_SAIDA", chave);
            if (editando)
                nota.Edit();
        }
    }
}

// Gives a new item its key, its invoice and its starting values. The key is drawn from the
// sequence at insert, so an abandoned item leaves a gap in the numbers.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterInsert() {
    db::Query& q = Q_Item_Saida;
    q.FieldByName("ID_ITEM_SAIDA_PRODUTO")
        .SetAsFloat(ProximoValorSequencia("velta_ven.sq_item_saida_produto"));
    q.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(sequencialNota());
    for (const char* campo : {"VALOR_UNITARIO", "QUANTIDADE", "DESCONTO"})
        q.FieldByName(campo).SetAsFloat(0);
    q.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("P");
    q.FieldByName("DESCRICAO_TIPO_UNIDADE").SetAsString("Peso");
    // METODO_B items start as unit items with zero weight, replacing the weight default set just
    // above. The unit's description is derived again from the code in Q_Item_SaidaBeforePost.
    if (Metodo() == "METODO_B") {
        q.FieldByName("PESO").SetAsFloat(0);
        q.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("U");
    }
}

// Completes the row from the product code. The product key comes first because the price and tax
// lookups below bind it.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost() {
    db::Query& q = Q_Item_Saida;
    q.FieldByName("SEQUENCIAL_PRODUTO")
        .SetValue(RetornaValorCampo("VELTA_VEN.Produto", "Sequencial_Produto", "Codigo_Produto", "",
                                    q.FieldByName("CODIGO_PRODUTO").Value()));
    // Anything but "U" reads as "Peso", the same rule as the DECODE in the item list's SQL.
    q.FieldByName("DESCRICAO_TIPO_UNIDADE")
        .SetAsString(q.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U" ? "Unidade" : "Peso");
    const rtl::Variant produto = q.FieldByName("SEQUENCIAL_PRODUTO").Value();
    // The reference price is looked up only while it is null. When no price is found 0 is stored,
    // which is not null, so the next post does not search again.
    if (q.FieldByName("VALOR_UNITARIO_PAUTA").IsNull()) {
        db::Params p;
        p.CreateParam("produto").SetValue(produto);
        // Of several positive prices the one with the lowest SEQUENCIAL_ITEM_PRECO is taken,
        // through the ORDER BY and the first row.
        const auto preco = framework::FirstRow(
            SqlLines({"SELECT /*PRG#4493*/ I.PRECO FROM VELTA_VEN.ITEM_PRECO I",
                      " WHERE I.SEQUENCIAL_PRODUTO = :produto",
                      "   AND I.SEQUENCIAL_TABELA_PRECO = (SELECT C.TABELA_PAUTA FROM "
                      "VELTA.CONFIG_VELTA C)",
                      "   AND I.PRECO > 0", " ORDER BY I.SEQUENCIAL_ITEM_PRECO"}),
            p);
        q.FieldByName("VALOR_UNITARIO_PAUTA").SetAsFloat(preco ? preco->values[0].AsFloat() : 0);
    }
    // One missing value is enough to reload all three, so the operation code and both rates come
    // from the same tax group row.
    if (q.FieldByName("CODIGO_NATUREZA_OPERACAO").IsNull() ||
        q.FieldByName("ALIQUOTA_ICMS").IsNull() || q.FieldByName("ALIQUOTA_REDUCAO").IsNull()) {
        db::Query& nota = Nota();
        db::Params p;
        p.CreateParam("produto").SetValue(produto);
        p.CreateParam("categoria")
            .SetValue(nota.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
        p.CreateParam("cliente").SetValue(nota.FieldByName("CODIGO_CLIENTE").Value());
        // The row is chosen by the product's tax group, the invoice's order category and the
        // region of the customer's state. Null rates arrive as 0, so they count as filled on later
        // posts.
        const auto grupo = framework::FirstRow(
            SqlLines({"SELECT /*PRG#4493*/ G.CODIGO_NATUREZA_OPERACAO, NVL(G.ALIQUOTA_ICMS, 0),",
                      "       NVL(G.ALIQUOTA_REDUCAO, 0)", "  FROM VELTA_VEN.ITEM_GRUPO_ICMS G",
                      "  JOIN VELTA_VEN.PRODUTO P ON P.ID_GRUPO_ICMS = G.ID_GRUPO_ICMS",
                      " WHERE P.SEQUENCIAL_PRODUTO = :produto",
                      "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria",
                      "   AND G.DESTINO = (SELECT E.CODIGO_REGIAO_UF FROM VELTA_MAT.ESTADO E",
                      "                     JOIN VELTA_FIN.CLIENTE C ON C.UF = E.UF",
                      "                    WHERE C.CODIGO_CLIENTE = :cliente)"}),
            p);
        if (!grupo) {
            MessageBox("Grupo Icms não encontrado para o produto!", ".:: Informação ::.",
                       MB_OK | MB_ICONINFORMATION);
            // Abort leaves by an exception, so the item is not posted without its tax data.
            rtl::Abort();
        }
        q.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(grupo->values[0]);
        q.FieldByName("ALIQUOTA_ICMS").SetValue(grupo->values[1]);
        q.FieldByName("ALIQUOTA_REDUCAO").SetValue(grupo->values[2]);
    }
}

// ---- discounts

void TF_Faturamento_Nota_Saida::B_AdicionaDescontoClick(Component*) {
    if (DBGrid2.CanFocus())
        DBGrid2.SetFocus();
    // As with items, the invoice is saved first: the appended row takes its key in
    // Q_Desconto_NotaAfterInsert.
    GravaNota();
    Q_Desconto_Nota.Append();
}

void TF_Faturamento_Nota_Saida::B_ModificaDescontoClick(Component*) {
    if (Q_Desconto_Nota.IsEmpty())
        return;
    if (DBGrid2.CanFocus())
        DBGrid2.SetFocus();
    Q_Desconto_Nota.Edit();
}

void TF_Faturamento_Nota_Saida::B_ExcluiDescontoClick(Component*) {
    if (Q_Desconto_Nota.IsEmpty())
        return;
    if (MessageBox("Deseja excluir registro?", ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) ==
        IDYES) {
        Q_Desconto_Nota.Delete();
        // Delete changes just the cached rows; this call sends the deletion to the database.
        GravaDesconto();
    }
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::Q_Desconto_NotaAfterInsert() {
    db::Query& q = Q_Desconto_Nota;
    q.FieldByName("ID_NOTA_SAIDA_DESCONTO")
        .SetAsFloat(ProximoValorSequencia("velta_mat.sq_nota_saida_desconto"));
    q.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(sequencialNota());
    q.FieldByName("TIPO").SetAsString("PR");
    q.FieldByName("DESCRICAO_TIPO").SetAsString("Promocional");
}

// The reverse of the item's unit: here the stored code follows the description, e.g. "Especial"
// gives "ES". The description itself is not a column of the table.
void TF_Faturamento_Nota_Saida::Q_Desconto_NotaBeforePost() {
    db::Query& q = Q_Desconto_Nota;
    const std::string d = q.FieldByName("DESCRICAO_TIPO").AsString();
    q.FieldByName("TIPO").SetAsString(d == "Promocional" ? "PR"
                                      : d == "Especial"  ? "ES"
                                      : d == "Concedido" ? "CO"
                                                         : "TR");
}

// Writes the cached discount changes. It opens and commits its own transaction when none is
// running; otherwise it joins the running one and leaves the commit to whoever began it.
void TF_Faturamento_Nota_Saida::GravaDesconto() {
    db::Database& banco = Q_Desconto_Nota.GetDatabase();
    const bool propria = !banco.InTransaction();
    try {
        if (propria)
            banco.StartTransaction();
        Q_Desconto_Nota.ApplyUpdates();
        if (propria)
            banco.Commit();
    } catch (...) {
        // Only a transaction begun here is rolled back. It is tested again because the failure may
        // have come from StartTransaction itself.
        if (propria && banco.InTransaction())
            banco.Rollback();
        Q_Desconto_Nota.CancelUpdates();
        return;
    }
    // The cache is cleared last, once the write has succeeded; in a joined transaction the
    // database commit may still be to come.
    Q_Desconto_Nota.CommitUpdates();
}
