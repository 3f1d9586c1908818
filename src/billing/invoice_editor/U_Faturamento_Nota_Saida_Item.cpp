/*
 * Edits one item of an outbound invoice together with its weighings, the lots and weights stored
 * under it. The controls write straight into the item row held by the invoice editor, while the
 * weighings sit in a cached list owned by this dialog. Showing the dialog loads the weighings of
 * the item's key, and leaving quantity, unit price or discount recomputes the line total. Posting
 * a weighing first carries its weight difference into the invoice's net weight, then writes the
 * row to the database. On a new item, and on closing outside METODO_C, the stored weighings must
 * agree with the item's quantity.
 */
#include "billing/invoice_editor/U_Faturamento_Nota_Saida_Item.h"

#include <cmath>

#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;

namespace {

// Fields may be written only while the dataset is in edit or insert, so the handlers here test
// this before they assign or post.
bool EmEdicao(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

}  // namespace

// Binds the controls, wires the events and sets the weighing SQL; no data is read until FormShow
// opens the list. The controls are bound through the owner alone, so the dialog must be created
// with the invoice editor as its owner: the fallback in Editor() does not reach them.
TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Faturamento_Nota_Saida_Item") {
    editor_ = dynamic_cast<TF_Faturamento_Nota_Saida*>(AOwner);
    SetCaption("Detalhes Item");
    SetBounds(0, 0, 520, 560);
    db::DataSource* item = editor_ != nullptr ? &editor_->DS_Item_Saida : nullptr;
    auto liga = [item](auto& c, const char* campo) {
        c.SetDataSource(item);
        c.SetDataField(campo);
    };
    Label1.SetParent(this);
    Label1.SetCaption("Produto");
    DBEdit_Produto.SetParent(this);
    liga(DBEdit_Produto, "CODIGO_PRODUTO");
    b_produto.SetParent(this);
    b_produto.SetHint("Pesquisa Produto");
    DBEdit_Descricao.SetParent(this);
    liga(DBEdit_Descricao, "DESCRICAO_PRODUTO");
    // Display only: ProdutoExit fills the description from the product code.
    DBEdit_Descricao.SetReadOnly(true);
    DBEdit_Descricao.SetTabStop(false);
    Label2.SetParent(this);
    Label2.SetCaption("Quantidade");
    DBEdit_Quantidade.SetParent(this);
    liga(DBEdit_Quantidade, "QUANTIDADE");
    // The order of the entries matters: Valor_Total and Verifica_Pesagens also test the item
    // index, 0 for weight (P) and 1 for unit (U).
    DBRadioGroup1.SetParent(this);
    DBRadioGroup1.SetCaption("Unidade");
    DBRadioGroup1.SetColumns(2);
    DBRadioGroup1.Items().Add("Peso");
    DBRadioGroup1.Items().Add("Unidade");
    DBRadioGroup1.Values().Add("P");
    DBRadioGroup1.Values().Add("U");
    liga(DBRadioGroup1, "TIPO_UNIDADE_MEDIDA");
    struct Campo {
        Label* rotulo;
        const char* texto;
        DBEdit* edit;
        const char* campo;
    };
    for (const Campo& c :
         {Campo{&Label3, "Peso", &DBEdit_Peso, "PESO"},
          Campo{&Label4, "Valor Unitário", &DBEdit_ValorUnitario, "VALOR_UNITARIO"},
          Campo{&Label5, "Desconto", &DBEdit_Desconto, "DESCONTO"}}) {
        c.rotulo->SetParent(this);
        c.rotulo->SetCaption(c.texto);
        c.edit->SetParent(this);
        liga(*c.edit, c.campo);
    }
    // Greyed by default; FormShow gives it the window colour and enables it for a FRIG company,
    // where the weight is typed instead of weighed.
    DBEdit_Peso.SetColor(clSilver);
    Label6.SetParent(this);
    Label6.SetCaption("%");
    Label7.SetParent(this);
    Label7.SetCaption("Valor Unit. Pauta");
    DBText_Pauta.SetParent(this);
    liga(DBText_Pauta, "VALOR_UNITARIO_PAUTA");
    DBText_Pauta.SetWidth(100);
    Label8.SetParent(this);
    Label8.SetCaption("Valor Total");
    DBText_Total.SetParent(this);
    liga(DBText_Total, "VALOR_TOTAL");
    DBText_Total.SetWidth(100);

    GroupBox1.SetParent(this);
    GroupBox1.SetCaption("Pesagens");
    Panel_Pesagens.SetParent(&GroupBox1);
    Panel_Pesagens.SetHeight(34);
    for (auto [b, texto] :
         {std::pair{&B_AdicionaPesagem, "Adiciona"}, std::pair{&B_ModificaPesagem, "Modifica"},
          std::pair{&B_ExcluiPesagem, "Exclui"}}) {
        b->SetParent(&Panel_Pesagens);
        b->SetCaption(texto);
    }
    DBGrid1.SetParent(&GroupBox1);
    DBGrid1.SetHeight(120);
    DBGrid1.SetDataSource(&DS_Item_Lote);
    DBGrid1.AddColumn("ID_LOTE", "Lote", 100);
    DBGrid1.AddColumn("PESO", "Peso", 100).DisplayFormat = ",0.000";

    b_produto.OnClick = Bind(this, &TF_Faturamento_Nota_Saida_Item::b_produtoClick);
    DBEdit_Produto.OnExit = Bind(this, &TF_Faturamento_Nota_Saida_Item::ProdutoExit);
    // F3 in the product field acts as a click on the search button; the key is zeroed so that it
    // is not handled a second time.
    DBEdit_Produto.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == VK_F3) {
            Key = 0;
            b_produto.Click();
        }
    };
    for (DBEdit* e : {&DBEdit_Quantidade, &DBEdit_ValorUnitario, &DBEdit_Desconto})
        e->OnExit = [this](Component*) { Valor_Total(); };
    DBRadioGroup1.OnClick = [this](Component*) { Valor_Total(); };
    B_AdicionaPesagem.OnClick = Bind(this, &TF_Faturamento_Nota_Saida_Item::B_AdicionaPesagemClick);
    B_ModificaPesagem.OnClick = Bind(this, &TF_Faturamento_Nota_Saida_Item::B_ModificaPesagemClick);
    B_ExcluiPesagem.OnClick = Bind(this, &TF_Faturamento_Nota_Saida_Item::B_ExcluiPesagemClick);

    // The parent key column is aliased to ID_ITEM_SAIDA_PRODUTO, and the insert and update
    // statements take their parameter under that alias. Renaming it in one place breaks the
    // others, as well as the assignment in AfterInsert.
    Q_Item_Lote.SQL().SetText(SqlLines(
        {"SELECT /*PRG#4494*/ i.ID_ITEM_SAIDA_PRODUTO_LOTE,",
         "       i.SEQUENCIAL_ITEM_SAIDA_PRODUTO ID_ITEM_SAIDA_PRODUTO, i.ID_LOTE, i.PESO,",
         "       i.NUMERO_CAIXA, i.DATA_PRODUCAO", "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE i",
         " WHERE i.SEQUENCIAL_ITEM_SAIDA_PRODUTO = :id_item_saida_produto",
         " ORDER BY i.ID_ITEM_SAIDA_PRODUTO_LOTE"}));
    Upd_Item_Lote.InsertSQL().SetText(SqlLines(
        {"INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE,",
         "       SEQUENCIAL_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO)",
         "VALUES (:ID_ITEM_SAIDA_PRODUTO_LOTE, :ID_ITEM_SAIDA_PRODUTO, :ID_LOTE, :PESO,",
         "        :NUMERO_CAIXA, :DATA_PRODUCAO)"}));
    // The row is found by the OLD_ value of the key because the statement also sets the key
    // itself.
    Upd_Item_Lote.ModifySQL().SetText(SqlLines(
        {"UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
         "   SET ID_ITEM_SAIDA_PRODUTO_LOTE = :ID_ITEM_SAIDA_PRODUTO_LOTE,",
         "       SEQUENCIAL_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO, ID_LOTE = :ID_LOTE,",
         "       PESO = :PESO, NUMERO_CAIXA = :NUMERO_CAIXA, DATA_PRODUCAO = :DATA_PRODUCAO",
         " WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE"}));
    Upd_Item_Lote.DeleteSQL().SetText(
        SqlLines({"DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                  " WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE"}));
    Q_Item_Lote.SetUpdateObject(&Upd_Item_Lote);
    // With cached updates a Post or Delete changes only the local list; GravaPesagem is what sends
    // the change to the database.
    Q_Item_Lote.SetCachedUpdates(true);
    // A new weighing takes its key from the sequence and its parent from the current item at once,
    // so both are set before the user types. The previous weight is 0, which makes the whole
    // weight count as the difference when the row is posted.
    Q_Item_Lote.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE")
            .SetAsFloat(ProximoValorSequencia("velta_ven.sq_item_saida_produto_lote"));
        if (db::Query* item = Item())
            d.FieldByName("ID_ITEM_SAIDA_PRODUTO")
                .SetValue(item->FieldByName("ID_ITEM_SAIDA_PRODUTO").Value());
        pesoAnterior_ = 0;
    };
    // Remembers the weight before the change, since BeforePost sees only the new one.
    Q_Item_Lote.AfterEdit = [this](db::Dataset& d) {
        pesoAnterior_ = d.FieldByName("PESO").AsFloat();
    };
    // Only the difference goes to the invoice: a weighing changed from 12.5 to 11 lowers the net
    // weight by 1.5, a new one of 12.5 raises it by 12.5.
    Q_Item_Lote.BeforePost = [this](db::Dataset& d) {
        AjustaPesoNota(d.FieldByName("PESO").AsFloat() - pesoAnterior_);
    };
    Q_Item_Lote.AfterPost = [this](db::Dataset&) { GravaPesagem(); };
}

// The global pointer is cleared only when it still points to this dialog, so destroying one
// instance leaves another one registered.
TF_Faturamento_Nota_Saida_Item::~TF_Faturamento_Nota_Saida_Item() {
    if (F_Faturamento_Nota_Saida_Item == this)
        F_Faturamento_Nota_Saida_Item = nullptr;
}

// Prefers the owner and falls back to the global editor, which may be null as well; callers have
// to allow for that.
TF_Faturamento_Nota_Saida* TF_Faturamento_Nota_Saida_Item::Editor() const {
    return editor_ != nullptr ? editor_ : F_Faturamento_Nota_Saida;
}

// The item row belongs to the editor: this is its list, positioned on the item being edited, and
// null when there is no editor.
db::Query* TF_Faturamento_Nota_Saida_Item::Item() const {
    return Editor() != nullptr ? &Editor()->Q_Item_Saida : nullptr;
}

// Adapts the dialog to the company and to whether the item is new, then loads its weighings.
void TF_Faturamento_Nota_Saida_Item::FormShow(Component* Sender) {
    db::Query* item = Item();
    // FrigOuSoap also accepts SOAP, so the line of business is asked again: only FRIG loses the
    // weighings box and gets the editable weight.
    const bool frig =
        Editor() != nullptr && Editor()->FrigOuSoap() &&
        RamoAtividadeEmpresa(Editor()->Nota().FieldByName("CODIGO_EMPRESA").AsFloat()) == "FRIG";
    GroupBox1.SetVisible(!frig);
    if (frig) {
        SetHeight(218);
        DBEdit_Peso.SetEnabled(true);
        DBEdit_Peso.SetColor(clWindow);
    }
    // An item opened for modification keeps its product, so the first field is then the quantity;
    // the product can be chosen only while the item is being inserted.
    const bool existente = item != nullptr && item->State() == db::DatasetState::Edit;
    DBEdit_Produto.SetEnabled(!existente);
    DBEdit_Produto.SetColor(existente ? clMenu : clWindow);
    b_produto.SetEnabled(!existente);
    FirstTabField = existente ? static_cast<WinControl*>(&DBEdit_Quantidade) : &DBEdit_Produto;
    TF_DetailGrid2::FormShow(Sender);
    Q_Item_Lote.Close();
    // The list must be closed and opened again for a new key to take effect; 0 stands in when
    // there is no open item.
    Q_Item_Lote.ParamByName("id_item_saida_produto")
        .SetValue(item != nullptr && item->Active()
                      ? item->FieldByName("ID_ITEM_SAIDA_PRODUTO").Value()
                      : rtl::Variant(0));
    Q_Item_Lote.Open();
    // The discount is hidden but stays bound, so a value already in DESCONTO still enters
    // Valor_Total.
    for (Control* c : std::initializer_list<Control*>{&Label5, &Label6, &DBEdit_Desconto})
        c->SetVisible(false);
}

// Lets the user pick a product by description and puts its code into the item. A cancelled search
// returns an empty code and leaves the item untouched.
void TF_Faturamento_Nota_Saida_Item::b_produtoClick(Component*) {
    db::Query* item = Item();
    if (F_PesquisaGlobal == nullptr || item == nullptr)
        return;
    std::string sql =
        SqlLines({"SELECT /*PRG#4494*/ descricao \"Descrição\", Codigo_Produto \"Código\"",
                  "  FROM VELTA_VEN.PRODUTO", " WHERE descricao like :wordsearch "});
    const double pedido = Editor()->Nota().FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    // Outside METODO_C, an invoice with an order offers only products that appear in that order;
    // without an order the whole product table is searched.
    if (Editor()->Metodo() != "METODO_C" && pedido != 0)
        sql += SqlLines({" AND EXISTS (select 1 from velta_ven.item_pedido i ",
                         "              where i.sequencial_produto = produto.sequencial_produto ",
                         "                and i.sequencial_pedido = :SEQUENCIAL_PEDIDO )"});
    F_PesquisaGlobal->Query.SQL().SetText(sql);
    // The parameter exists only if the order condition was added above, hence the lookup that may
    // find nothing.
    if (db::Param* p = F_PesquisaGlobal->Query.Params().FindParam("SEQUENCIAL_PEDIDO"))
        p->SetAsFloat(pedido);
    // The second column, the product code, is the one returned.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNullOrEmpty())
        return;
    if (!EmEdicao(*item))
        item->Edit();
    item->FieldByName("CODIGO_PRODUTO").SetValue(codigo);
    // Setting the field from code does not leave the edit, so the exit handler is called directly
    // to refresh the description.
    ProdutoExit(&DBEdit_Produto);
}

void TF_Faturamento_Nota_Saida_Item::ProdutoExit(Component*) {
    db::Query* item = Item();
    if (item == nullptr || !EmEdicao(*item))
        return;
    item->FieldByName("DESCRICAO_PRODUTO")
        .SetValue(RetornaValorCampo("VELTA_VEN.Produto", "Descricao", "Codigo_Produto", "",
                                    item->FieldByName("CODIGO_PRODUTO").Value()));
}

// Recomputes VALOR_TOTAL from the item's fields; it does nothing while the item is only being
// browsed, since the assignment needs edit or insert.
void TF_Faturamento_Nota_Saida_Item::Valor_Total() {
    db::Query* item = Item();
    if (item == nullptr || !EmEdicao(*item))
        return;
    const double q = item->FieldByName("QUANTIDADE").AsFloat();
    const double w = item->FieldByName("PESO").AsFloat();
    const rtl::Currency v = rtl::CurrencyOf(item->FieldByName("VALOR_UNITARIO").Value());
    const double d = item->FieldByName("DESCONTO").AsFloat();
    const bool frig =
        RamoAtividadeEmpresa(Editor()->Nota().FieldByName("CODIGO_EMPRESA").AsFloat()) == "FRIG";
    // Either the stored unit or the selected radio button is enough to count the item as sold by
    // weight.
    const bool peso = item->FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "P" ||
                      DBRadioGroup1.ItemIndex() == 0;
    // PESO is the measure only for FRIG items sold by weight; elsewhere QUANTIDADE itself holds
    // the weight. With quantity 3, weight 12.5, price 8.00 and no discount, a FRIG item by weight
    // gives 100.00 and by unit 24.00. On rounding, 2.5 at 1.05 is 2.625 and becomes 2.62.
    const double medida = frig && peso ? w : q;
    // Less the discount, rounded once to the cent with a half to the even one.
    item->FieldByName("VALOR_TOTAL").SetAsFloat(v.Times({medida}, d, 2).ToDouble());
}

// Adds a signed difference to the invoice's net weight. The invoice row is put into edit if needed
// and left there, not posted, so saving it remains with the editor. A zero difference returns
// early and does not open the row for editing.
void TF_Faturamento_Nota_Saida_Item::AjustaPesoNota(double diferenca) {
    if (Editor() == nullptr || diferenca == 0)
        return;
    db::Query& nota = Editor()->Nota();
    if (!nota.Active() || nota.IsEmpty())
        return;
    if (!EmEdicao(nota))
        nota.Edit();
    nota.FieldByName("PESO_LIQUIDO")
        .SetAsFloat(nota.FieldByName("PESO_LIQUIDO").AsFloat() + diferenca);
}

// Sends the cached weighing changes to the database. It opens a transaction only when none is
// running; inside a caller's transaction, commit and rollback stay with the caller. On failure the
// cached change is dropped and the error goes on to whoever posted or deleted.
void TF_Faturamento_Nota_Saida_Item::GravaPesagem() {
    db::Database& banco = Q_Item_Lote.GetDatabase();
    const bool propria = !banco.InTransaction();
    try {
        if (propria)
            banco.StartTransaction();
        Q_Item_Lote.ApplyUpdates();
        if (propria)
            banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        Q_Item_Lote.CancelUpdates();
        throw;
    }
    // Reached only after the changes were applied; it clears them from the cache so that the next
    // call does not send them again.
    Q_Item_Lote.CommitUpdates();
}

// Finishes a weighing still being typed in the grid; its Post also runs the net weight adjustment
// and the database write.
void TF_Faturamento_Nota_Saida_Item::PostaPesagem() {
    if (EmEdicao(Q_Item_Lote))
        Q_Item_Lote.Post();
}

void TF_Faturamento_Nota_Saida_Item::B_AdicionaPesagemClick(Component*) {
    // Moving the focus to the grid makes the edit being left run its exit handler, so the line
    // total is current before the item is saved.
    if (DBGrid1.CanFocus())
        DBGrid1.SetFocus();
    db::Query* item = Item();
    if (item != nullptr && EmEdicao(*item)) {
        // The item is saved first so that the weighing refers to a stored row, then reopened for
        // editing. The list is queried again with the item's key because it may have been opened
        // before the item had been stored.
        Grava();
        item->Edit();
        Q_Item_Lote.Close();
        Q_Item_Lote.ParamByName("id_item_saida_produto")
            .SetValue(item->FieldByName("ID_ITEM_SAIDA_PRODUTO").Value());
        Q_Item_Lote.Open();
    }
    Q_Item_Lote.Append();
}

void TF_Faturamento_Nota_Saida_Item::B_ModificaPesagemClick(Component*) {
    if (Q_Item_Lote.IsEmpty())
        return;
    if (DBGrid1.CanFocus())
        DBGrid1.SetFocus();
    Q_Item_Lote.Edit();
}

void TF_Faturamento_Nota_Saida_Item::B_ExcluiPesagemClick(Component*) {
    if (Q_Item_Lote.IsEmpty())
        return;
    if (MessageBox("Deseja excluir registro?", ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    // The weight is read before the Delete, after which the current row is another one or none.
    const double peso = Q_Item_Lote.FieldByName("PESO").AsFloat();
    Q_Item_Lote.Delete();
    try {
        GravaPesagem();
    } catch (const rtl::Exception&) {
        return;  // the weighing is back, the net weight unchanged
    }
    // Deleting fires neither BeforePost nor AfterPost, so the write and the weight adjustment are
    // done by hand here, the adjustment only once the delete has been stored.
    AjustaPesoNota(-peso);
}

// Compares the stored weighings with the item's quantity and returns false, after a message, when
// they differ. An item without weighings passes. The totals come from the database, not from the
// grid, so callers post a pending weighing first.
bool TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {
    db::Query* item = Item();
    if (item == nullptr || !item->Active() || !Q_Item_Lote.Active() || Q_Item_Lote.IsEmpty())
        return true;
    if (DBEdit_Produto.Enabled() && DBEdit_Produto.CanFocus())
        DBEdit_Produto.SetFocus();
    const rtl::Variant id = item->FieldByName("ID_ITEM_SAIDA_PRODUTO").Value();
    // By unit each weighing row counts as one piece; by weight the weights are summed.
    const bool unidade = DBRadioGroup1.ItemIndex() == 1;
    const double pesado =
        RetornaValorCampo("VELTA_VEN.Item_Saida_Produto_Lote", unidade ? "COUNT(1)" : "SUM(Peso)",
                          "Sequencial_Item_Saida_Produto", "", id)
            .AsFloat();
    const double quantidade = item->FieldByName("QUANTIDADE").AsFloat();
    const char* formato = unidade ? ",0" : ",0.000";
    const std::string pesagens = rtl::FormatFloat(formato, pesado);
    // The formatted texts are compared rather than the numbers, which ignores differences beyond
    // the third decimal: 10.0004 and 10 both read as 10.000. By unit the quantity is cut to a
    // whole number, so 12.7 is compared as 12.
    const std::string itens = rtl::FormatFloat(
        formato, unidade ? static_cast<double>(static_cast<long long>(quantidade)) : quantidade);
    if (pesagens == itens)
        return true;
    MessageBox("O total de pesagens ( " + pesagens + " ), não confere com a quantidade do item ( " +
                   itens + " ) !",
               ".:: Advertência ::.", MB_OK | MB_ICONERROR);
    // The item goes back into edit so that the user can correct the quantity at once.
    if (!EmEdicao(*item))
        item->Edit();
    return false;
}

// The base class moves on to a new item only after the current one agrees with its weighings;
// posting comes first so that the last weighing typed is counted.
void TF_Faturamento_Nota_Saida_Item::B_NovoClick(Component* Sender) {
    PostaPesagem();
    if (!Verifica_Pesagens())
        return;
    TF_DetailGrid2::B_NovoClick(Sender);
}

// The base class decides first, and a close it refuses ends here. A mismatch in the weighings then
// also keeps the dialog open, except under METODO_C, where they are not checked.
void TF_Faturamento_Nota_Saida_Item::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == CloseAction::caNone)
        return;
    PostaPesagem();
    if (Editor() != nullptr && Editor()->Metodo() != "METODO_C" && !Verifica_Pesagens()) {
        Action = CloseAction::caNone;
        return;
    }
    if (db::Query* item = Item()) {
        // The item list is reloaded only when nothing is being edited, as closing it would lose a
        // pending change.
        if (item->State() == db::DatasetState::Browse) {
            // The key is kept because reopening loses the position; with an empty list there is no
            // row to return to.
            const rtl::Variant chave = item->IsEmpty()
                                           ? rtl::Variant::Null()
                                           : item->FieldByName("ID_ITEM_SAIDA_PRODUTO").Value();
            item->Close();
            item->Open();
            if (!chave.IsNullOrEmpty())
                item->Locate("ID_ITEM_SAIDA_PRODUTO", chave);
        }
    }
}

VELTA_REGISTER_FORM(TF_Faturamento_Nota_Saida_Item)
