// The inbound-invoice header: the purchase orders the invoice delivers
// (group "Ordem Compra" of the items tab). A link is stored as soon as it
// is posted; the dialog names the order, the database can generate its
// items, and the invoice takes the linked orders' values. Also the
// invoice's weight from its items.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/OrdemCompraSql.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::Coloca;

namespace {

// Shows the links between an inbound invoice and its purchase orders, and lets the user add or
// delete them. ConfiguraOrdemCompra must run first, because it builds the grid, the SQL and the
// events that the other methods rely on. An added link goes from b_add_ordemClick through the
// dialog to Q_Ordem_Compra_EntregueBeforePost, which checks it, and then to the shared after-post
// handler, which writes it. Adding a link also recalculates the invoice's weights and total, and
// the invoice is saved before and after the dialog. The state shared by these steps is the invoice
// record from Nota() and the Q_Ordem_Compra_Entregue dataset.
const char* const kVariasOrdens =
    "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias "
    "Ordens de Compra para a mesma nota fiscal. Por favor verifique.";

void Erro(const std::string& texto) {
    MessageBox(texto, ".:: Erro ::.", MB_OK | MB_ICONERROR);
}

// PERMITE_VARIAS_ORDENS_COMPRA of the company's invoice parameters is 1.
bool PermiteVariasOrdens() {
    // The parameters are read from the dataset of the list form. If that form is missing, or its
    // dataset is closed or empty, the answer is the stricter one: a single order per invoice.
    if (F_Nota_Entrada_Novo == nullptr || !F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active() ||
        F_Nota_Entrada_Novo->Q_NotaEntradaParametro.IsEmpty())
        return false;
    const db::Field& f =
        F_Nota_Entrada_Novo->Q_NotaEntradaParametro.FieldByName("PERMITE_VARIAS_ORDENS_COMPRA");
    // Null and empty are ruled out before the number is read; of the rest only exactly 1 allows
    // several orders, so 0 or 2 does not.
    return !f.IsNull() && !f.AsString().empty() && f.AsFloat() == 1;
}

}  // namespace

// Moves the existing controls into the items tab and wires them. The events are set here in code,
// so an action added to the group needs its handler here too.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraOrdemCompra() {
    GroupBox1.SetParent(&TabSheetItens);
    GroupBox1.SetAlign(Align::alRight);
    GroupBox1.SetWidth(340);
    GroupBox1.SetCaption("Ordem Compra");
    pnlOrdemCompra.SetParent(&GroupBox1);
    pnlOrdemCompra.SetAlign(Align::alTop);
    pnlOrdemCompra.SetHeight(33);
    // The two buttons fill the panel with gaps of 4: the first spans 4 to 128 and the second
    // starts at 132, while 4 + 25 + 4 gives the panel height of 33.
    Coloca(b_add_ordem, pnlOrdemCompra, 4, 4, 124, 25);
    b_add_ordem.SetCaption("Adiciona registro ");
    Coloca(b_exclui_ordem, pnlOrdemCompra, 132, 4, 124, 25);
    b_exclui_ordem.SetCaption("Exclui registro ");
    b_add_ordem.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick);
    b_exclui_ordem.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick);
    view_OC.SetParent(&GroupBox1);
    view_OC.SetAlign(Align::alClient);
    view_OC.SetDataSource(&DS_Ordem_Compra_Entregue);
    // Rows are not typed into the grid; they come from the dialog opened by b_add_ordemClick,
    // whose post runs the checks in BeforePost.
    view_OC.SetReadOnly(true);
    view_OC.AddColumn("ANO_ORDEM_COMPRA", "Ano", 40);
    view_OC.AddColumn("NUMERO_ORDEM_COMPRA", "Número", 60);
    view_OC.AddColumn("CODIGO_EMPENHO", "Conta Contábil", 90);
    view_OC.AddColumn("PRAZO_PAGAMENTO", "Prazo Pagamento", 130);
    AdicionaOC.SetCaption("Adiciona");
    AdicionaOC.SetShortCut(ShortCut(VK_INSERT, 0));
    // The menu item has its own shortcut, so it tests the button's state itself; disabling the
    // button is then enough to block both ways in.
    AdicionaOC.OnClick = [this](Component*) {
        if (b_add_ordem.Enabled())
            b_add_ordemClick(&b_add_ordem);
    };
    // Modifica is hidden and disabled, which leaves this menu with adding and deleting a link.
    ModificaOC.SetCaption("Modifica");
    ModificaOC.SetVisible(false);
    ModificaOC.SetEnabled(false);
    ExcluiOC.SetCaption("Exclui");
    ExcluiOC.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    ExcluiOC.OnClick = [this](Component*) {
        if (b_exclui_ordem.Enabled())
            b_exclui_ordemClick(&b_exclui_ordem);
    };
    for (MenuItem* m : {&AdicionaOC, &ModificaOC, &ExcluiOC})
        PopupMenuOC.Items().Add(m);
    view_OC.SetPopupMenu(&PopupMenuOC);

    // PrazoPagamento supplies a column and JuncoesPrazoPagamento the joins behind it, so both must
    // receive the same alias as the view in FROM.
    Q_Ordem_Compra_Entregue.SQL().SetText(
        "SELECT /*PRG #1754*/ V.*, " + inbound::PrazoPagamento("V") +
        " FROM VELTA_MAT.V_ORDEM_COMPRA_ENTREGUE V" + inbound::JuncoesPrazoPagamento("V") +
        " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " ORDER BY V.ANO_ORDEM_COMPRA, V.NUMERO_ORDEM_COMPRA");
    // The rows are read from a view but written to the ORDEM_COMPRA_ENTREGUE table through this
    // update object. Just the three key columns are stored; the other columns shown come from the
    // view or its joins.
    Upd_Ordem_Compra_Entregue.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA,"
        " NUMERO_ORDEM_COMPRA) VALUES (:SEQUENCIAL_NOTA_ENTRADA, :ANO_ORDEM_COMPRA,"
        " :NUMERO_ORDEM_COMPRA)");
    // The OLD_ parameters carry the values from before the edit. They are needed in WHERE because
    // the columns being set are the same ones that identify the row.
    Upd_Ordem_Compra_Entregue.ModifySQL().SetText(
        "UPDATE VELTA_MAT.ORDEM_COMPRA_ENTREGUE SET SEQUENCIAL_NOTA_ENTRADA ="
        " :SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA ="
        " :NUMERO_ORDEM_COMPRA WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"
        " AND ANO_ORDEM_COMPRA = :OLD_ANO_ORDEM_COMPRA"
        " AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA");
    Upd_Ordem_Compra_Entregue.DeleteSQL().SetText(
        "DELETE FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"
        " AND ANO_ORDEM_COMPRA = :OLD_ANO_ORDEM_COMPRA"
        " AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA");
    Q_Ordem_Compra_Entregue.SetUpdateObject(&Upd_Ordem_Compra_Entregue);
    // With cached updates a post or delete stays in memory until ApplyUpdates runs, so the
    // handlers assigned to AfterPost and AfterDelete are what bring the change to the database.
    Q_Ordem_Compra_Entregue.SetCachedUpdates(true);
    Q_Ordem_Compra_Entregue.AfterOpen = [this](db::Dataset& d) {
        if (db::Field* f = d.FindField("VALOR_TOTAL"))
            f->SetDisplayFormat("###,###,##0.00");
    };
    // A new row takes the invoice's key at once, since the dialog user does not supply it and the
    // insert statement needs it.
    Q_Ordem_Compra_Entregue.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    };
    Q_Ordem_Compra_Entregue.BeforePost = [this](db::Dataset& d) {
        Q_Ordem_Compra_EntregueBeforePost(d);
    };
    // Each posted or deleted link is written at once.
    const auto grava = [this](db::Dataset&) {
        // ApplyUpdates must come first: it sends the cached changes, and CommitUpdates then drops
        // them from the cache so that the next post does not send them again.
        Q_Ordem_Compra_Entregue.ApplyUpdates();
        Q_Ordem_Compra_Entregue.CommitUpdates();
    };
    // An Abort in BeforePost stops the post, so a refused link does not reach this handler.
    Q_Ordem_Compra_Entregue.AfterPost = grava;
    Q_Ordem_Compra_Entregue.AfterDelete = grava;
}

// The head office's CNPJ wins when the record has one, otherwise the supplier's own. The
// CGC_MATRIZ column may be absent from the dataset, hence FindField; blanks alone count as empty.
std::string TF_Nota_Entrada_Detalhe_Novo::cnpjGrupoFornecedor() const {
    const db::Dataset& nota = Nota();
    const db::Field* matriz = nota.FindField("CGC_MATRIZ");
    if (matriz != nullptr && !rtl::Trim(matriz->AsString()).empty())
        return matriz->AsString();
    return nota.FieldByName("CGC_FORNECEDOR").AsString();
}

// Reads the setting from the invoice's category. Null, empty or a value other than 1 means that
// the issue dates are not compared.
bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra() {
    const rtl::Variant v =
        RetornaValorCampo("VELTA_MAT.CATEGORIA_NOTA_ENTRADA", "VALIDAR_EMISSAO_ORDEM_COMPRA",
                          "SEQUENCIAL_CATEGORIA_ENTRADA", "",
                          Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    return !v.IsNullOrEmpty() && v.AsFloat() == 1;
}

// The dialog runs between two saves of the invoice. Each Grava is followed by Edit, so that the
// user returns to a record still open for changes.
void TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick(Component*) {
    if (!b_add_ordem.Enabled() || F_Nota_Entrada_Detalhe_Ordem_Novo == nullptr)
        return;
    db::Dataset& nota = Nota();
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The question comes up just when the invoice already has items. Answering no aborts here,
    // before the invoice is saved or the dialog opened.
    if (framework::FirstRow("SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.ITEM_ENTRADA I"
                            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                            p) &&
        MessageBox("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        rtl::Abort();
    if (!Editando())
        nota.Edit();
    Grava();
    nota.Edit();
    // An early refusal that spares the user the dialog, based on the links already loaded.
    // BeforePost repeats the rule against the database.
    if (!PermiteVariasOrdens() && Q_Ordem_Compra_Entregue.Active() &&
        !Q_Ordem_Compra_Entregue.IsEmpty()) {
        Erro(kVariasOrdens);
        rtl::Abort();
    }
    ReabreComNota(Q_Ordem_Compra_Entregue, "SEQUENCIAL_NOTA_ENTRADA");
    F_Nota_Entrada_Detalhe_Ordem_Novo->NovoRegistro(Q_Ordem_Compra_Entregue);
    // The weights come from the stored items, so they are calculated after the dialog, which may
    // have had items generated.
    PesoNota();
    // The edit state is tested again before the following steps, because they write to the invoice
    // and a previous call may have closed the edit.
    if (!Editando())
        nota.Edit();
    DBEdit7Exit(&DBEdit7);
    Valor_Total();
    if (!Editando())
        nota.Edit();
    Grava();
    nota.Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick(Component*) {
    if (!b_exclui_ordem.Enabled() || F_Nota_Entrada_Detalhe_Ordem_Novo == nullptr ||
        !Q_Ordem_Compra_Entregue.Active() || Q_Ordem_Compra_Entregue.IsEmpty())
        return;
    // The dialog form is pointed at this dataset before it is asked to delete. The deletion is
    // then written by the AfterDelete handler.
    F_Nota_Entrada_Detalhe_Ordem_Novo->MainTable = &Q_Ordem_Compra_Entregue;
    F_Nota_Entrada_Detalhe_Ordem_Novo->ExcluiRegistro(Q_Ordem_Compra_Entregue);
}

// The link names an order of the invoice's supplier group, issued no later
// than the invoice when the category asks; one order only unless the
// company allows several.
void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueBeforePost(db::Dataset& d) {
    db::Dataset& nota = Nota();
    const bool temNumero = !d.FieldByName("NUMERO_ORDEM").IsNull();
    // The rule is checked in the database, not in the rows on screen. With no stored link the
    // first order passes; with one stored, a further new order finds it and is refused.
    if (!PermiteVariasOrdens() && temNumero) {
        db::Params p;
        p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        if (framework::FirstRow("SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.V_ORDEM_COMPRA_ENTREGUE V" +
                                    inbound::JuncoesPrazoPagamento("V") +
                                    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                                p)) {
            Erro(kVariasOrdens);
            rtl::Abort();
        }
    }
    // Without an order number the post is cancelled with no message.
    if (!temNumero)
        rtl::Abort();
    db::Params o;
    // The user gives NUMERO_ORDEM, but the link is stored by NUMERO_ORDEM_COMPRA and
    // ANO_ORDEM_COMPRA, so this lookup translates one into the other. FORNECEDOR is the value for
    // the supplier group fragment placed in the SQL.
    o.CreateParam("NUMERO_ORDEM").SetValue(d.FieldByName("NUMERO_ORDEM").Value());
    o.CreateParam("FORNECEDOR").SetAsString(cnpjGrupoFornecedor());
    // If several orders of the group share the number, the first by year and then by number is
    // taken: 2021/40 comes before 2022/12.
    const auto ordem = framework::FirstRow(
        "SELECT /*PRG #1754*/ OC.NUMERO_ORDEM_COMPRA, OC.ANO_ORDEM_COMPRA, OC.CODIGO_EMPENHO,"
        " OC.DATA_EMISSAO, " +
            inbound::PrazoPagamento("OC") + " FROM VELTA_MAT.ORDEM_COMPRA OC" +
            inbound::JuncoesPrazoPagamento("OC") +
            " WHERE TRIM(OC.NUMERO_ORDEM) = TRIM(:NUMERO_ORDEM) AND OC.CODIGO_FORNECEDOR IN (" +
            inbound::GrupoFornecedorSql() +
            ") ORDER BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA",
        o);
    if (!ordem) {
        Erro("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !");
        rtl::Abort();
    }
    // The number and year are what the insert statement stores; the account and payment term just
    // let the grid show the new row complete. A column missing from the dataset is skipped.
    for (const char* c :
         {"NUMERO_ORDEM_COMPRA", "ANO_ORDEM_COMPRA", "CODIGO_EMPENHO", "PRAZO_PAGAMENTO"})
        if (db::Field* f = d.FindField(c))
            f->SetValue(ordem->Field(c));
    const db::Field& emissao = nota.FieldByName("DATA_EMISSAO");
    const rtl::Variant emissaoOrdem = ordem->Field("DATA_EMISSAO");
    // The dates are compared as numbers and equality passes: an order issued on the 10th suits an
    // invoice of the 10th, one issued on the 11th does not. If either date is null there is no
    // comparison.
    if (validar_emissao_compra() && !emissao.IsNull() && !emissaoOrdem.IsNull() &&
        emissao.AsFloat() < emissaoOrdem.AsFloat()) {
        Erro("A emissão da ordem compra (" + ordem->Field("DATA_EMISSAO").AsString() +
             ") não pode ser maior que a emissão da nota (" + emissao.AsString() + ") !");
        rtl::Abort();
    }
}

// Net weight: kilograms as they are, other units by the product's weight
// (unless it ships by quantity); gross: net plus the packaging tares.
void TF_Nota_Entrada_Detalhe_Novo::PesoNota() {
    db::Dataset& nota = Nota();
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // For the net weight, 100 KG counts as 100. Another unit with 10 boxes and a product weight of
    // 2.5 gives 25, and the plain quantity stands in when the box quantity is null. When
    // APURACAO_QUANTIDADE_EXPEDIDA is not 0, a quantity of 8 counts as 8. The sums have no GROUP
    // BY, so an invoice without items still returns a row, with zeros.
    const auto peso = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(SUM(X.LIQUIDO), 0) LIQUIDO, NVL(SUM(X.LIQUIDO + X.TARA), 0)"
        " BRUTO FROM (SELECT CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.QUANTIDADE, 0)"
        " WHEN NVL(PR.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0"
        " THEN NVL(I.QUANTIDADE_CAIXA, NVL(I.QUANTIDADE, 0)) * NVL(PR.PESO_LIQUIDO, 0)"
        " ELSE NVL(I.QUANTIDADE, 0) END LIQUIDO,"
        " NVL(PR.QUANTIDADE_EMBALAGEM, 1) * NVL(PR.EMBALAGEM_INDIVIDUAL, 0) + NVL(EM.PESO, 0)"
        " + NVL(PR.EMBALAGEM_COLETIVA, 0) TARA"
        " FROM VELTA_MAT.ITEM_ENTRADA I"
        " JOIN VELTA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
        " LEFT JOIN VELTA_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PR.ID_EMBALAGEM"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA) X",
        p);
    // The fields can be written in edit state alone. The record is left in edit, and saving it is
    // up to the caller.
    if (!Editando())
        nota.Edit();
    nota.FieldByName("PESO_LIQUIDO").SetAsFloat(peso ? peso->Field("LIQUIDO").AsFloat() : 0);
    nota.FieldByName("PESO_BRUTO").SetAsFloat(peso ? peso->Field("BRUTO").AsFloat() : 0);
}
