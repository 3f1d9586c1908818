/*
 * Detail form for one product line of an outbound invoice, bound to the same item dataset that the
 * invoice screen shows. Leaving the product code field looks the code up among the current load's
 * orders and fills in description, unit, open quantity, price and discount, after which the line
 * total is worked out. The search button feeds its result through that same path. Load number,
 * distribution mode and the collected lots are read from the invoice screen through Tela(). When a
 * line is committed, its lots are marked as distributed and tied to it.
 */
#include "billing/invoice_editor/U_Gera_Nota_Saida_Produto.h"

#include <cmath>

#include "billing/invoice_editor/U_Gera_Nota_Saida.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto = nullptr;

namespace {

// Null while the invoice screen does not exist; the constructor then leaves the edits without a
// data source.
TF_Gera_Nota_Saida* Tela() {
    return F_Gera_Nota_Saida;
}

// The load's order items of one product code, with what they bill.
std::string Produto(bool distribuir) {
    // Whole-load form: one row per product, added up over every order of the load. For each item
    // the shipped quantity counts, or the quantity to bill when the shipped one is null, so items
    // of 10 shipped and of null shipped with 5 to bill give 15. Order item, price and discount
    // come back as 0 because the row stands for no single order item.
    if (distribuir)
        return SqlLines(
            {"SELECT /*PRG #4486*/ 0 SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO,",
             "       MAX(PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,",
             "       SUM(NVL(I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_FATURAR)) QUANTIDADE, 0 VALOR, 0 "
             "DESCONTO,",
             "       MAX(PR.DESCRICAO) NOME, SUM(NVL(I.QUANTIDADE_PESO, 0)) PESO",
             "  FROM VELTA_VEN.ITEM_PEDIDO I",
             "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
             "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
             " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
             "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO", " GROUP BY I.SEQUENCIAL_PRODUTO"});
    // Per-item form: one row per order item, lowest sequence first, with its own price and
    // discount. Weight is the sum of the item's lots, or 0 without lots. Column names must match
    // the whole-load form, as DBEdit1Exit reads either result by name.
    return SqlLines(
        {"SELECT /*PRG #4486*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO,",
         "       PR.CODIGO_UNIDADE_MEDIDA, NVL(I.QUANTIDADE_FATURAR, 0) QUANTIDADE,",
         "       NVL(I.VALOR_UNITARIO, 0) VALOR, NVL(I.DESCONTO, 0) DESCONTO, PR.DESCRICAO NOME,",
         "       (SELECT NVL(SUM(L.PESO), 0) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
         "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) PESO",
         "  FROM VELTA_VEN.ITEM_PEDIDO I",
         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
         "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO", " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"});
}

}  // namespace

TF_Gera_Nota_Saida_Produto::TF_Gera_Nota_Saida_Produto(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Gera_Nota_Saida_Produto") {
    SetCaption("Detalhes do Produto");
    SetBounds(0, 0, 460, 200);
    // The edits share the invoice screen's data source, so they show and change the current row of
    // its item grid.
    db::DataSource* fonte = Tela() != nullptr ? &Tela()->DS_Item_Saida : nullptr;
    struct Campo {
        Label* rotulo;
        const char* texto;
        DBEdit* edit;
        const char* campo;
        int top, width;
    };
    // The last two numbers of each row are the edit's top and width; the label sits 4 lower to
    // line up with the text, so the product row at 48 has its label at 52.
    for (const Campo& c :
         {Campo{&Label1, "Produto", &DBEdit1, "CODIGO_PRODUTO", 48, 80},
          Campo{&Label2, "Descrição", &DBEdit4, "DESCRICAO", 76, 300},
          Campo{&Label3, "Quantidade", &DBEdit2, "QUANTIDADE", 104, 80},
          Campo{&Label4, "Valor Unitário", &DBEdit3, "VALOR_UNITARIO", 132, 100}}) {
        c.rotulo->SetParent(this);
        c.rotulo->SetCaption(c.texto);
        c.rotulo->SetBounds(8, c.top + 4, 90, 13);
        c.edit->SetParent(this);
        c.edit->SetBounds(104, c.top, c.width, 21);
        c.edit->SetDataSource(fonte);
        c.edit->SetDataField(c.campo);
    }
    // The description is filled from the product lookup, so it is neither typed nor a tab stop.
    DBEdit4.SetReadOnly(true);
    DBEdit4.SetTabStop(false);
    b_produto.SetParent(this);
    b_produto.SetBounds(188, 48, 23, 21);
    b_produto.SetHint("Pesquisa Produto");
    b_produto.OnClick = Bind(this, &TF_Gera_Nota_Saida_Produto::b_produtoClick);
    DBEdit1.OnExit = Bind(this, &TF_Gera_Nota_Saida_Produto::DBEdit1Exit);
    // F3 acts as the search button; zeroing the key marks it as handled.
    DBEdit1.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == VK_F3) {
            Key = 0;
            b_produto.Click();
        }
    };
    // The total is written only during an edit, so merely tabbing through the fields leaves the
    // row alone.
    DBEdit2.OnExit = [this](Component*) {
        if (Editando())
            Valor_Total();
    };
    DBEdit3.OnExit = DBEdit2.OnExit;
    FirstTabField = &DBEdit1;

    // Quantity of the product already on any invoice of the load; NVL turns "none yet" into 0 so
    // the subtraction in DBEdit1Exit works.
    Q_Produto_Nota.SQL().SetText(SqlLines(
        {"SELECT /*PRG #4486*/ NVL(SUM(S.QUANTIDADE), 0) QUANTIDADE",
         "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO S",
         "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
         " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND S.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"}));
    Q_ValorPauta.SQL().SetText(
        SqlLines({"SELECT /*PRG #4486*/ IP.PRECO FROM VELTA_VEN.ITEM_PRECO IP",
                  "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                  " WHERE IP.SEQUENCIAL_TABELA_PRECO = :numero_tabela",
                  "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"}));
    Q_Produto.SQL().SetText(Produto(false));
    // Serves as a holder for the whole-load SQL, which AbreProduto copies into Q_Produto.
    Q_ProdutoDistribuir.SQL().SetText(Produto(true));
}

void TF_Gera_Nota_Saida_Produto::FormCreate(Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    FirstTabField = &DBEdit1;
    OnCommit = [this](bool exclusao) { MarcaLotesDistribuidos(exclusao); };
}

void TF_Gera_Nota_Saida_Produto::B_SairClick(Component* Sender) {
    // Must be set before the base handler runs, so that a focus change while leaving makes
    // DBEdit1Exit return without a lookup or an error message.
    sair = true;
    TF_DetailGrid2::B_SairClick(Sender);
}

// Returns whether the load contains the product code, and leaves Q_Produto open on the first row
// for the caller to read.
bool TF_Gera_Nota_Saida_Produto::AbreProduto(const rtl::Variant& codigo) {
    Q_Produto.Close();
    if (Tela()->Distribuir())
        Q_Produto.SQL().SetText(Q_ProdutoDistribuir.SQL().Text());
    Q_Produto.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Tela()->Romaneio());
    Q_Produto.ParamByName("CODIGO_PRODUTO").SetValue(codigo);
    Q_Produto.Open();
    return !Q_Produto.IsEmpty();
}

void TF_Gera_Nota_Saida_Produto::DBEdit1Exit(Component* Sender) {
    (void)Sender;
    if (sair || MainTable == nullptr || !Editando())
        return;
    db::Field& codigo = MainTable->FieldByName("CODIGO_PRODUTO");
    if (codigo.IsNull() || codigo.AsFloat() == 0)
        return;
    // A line that already has a quantity keeps its values, so passing through the code field again
    // does not overwrite them.
    if (MainTable->FieldByName("QUANTIDADE").AsFloat() != 0)
        return;
    const rtl::Variant tabela = ValorConfiguracao("tabela_pauta");
    Q_ValorPauta.Close();
    Q_ValorPauta.ParamByName("numero_tabela").SetValue(tabela);
    Q_ValorPauta.ParamByName("CODIGO_PRODUTO").SetValue(codigo.Value());
    Q_ValorPauta.Open();
    // The lookup comes before any write to the item, so an unknown code leaves the other fields as
    // they were and returns focus to the code.
    if (!AbreProduto(codigo.Value())) {
        MessageDlg("Este produto não pertence a este pedido! ", MsgDlgType::mtError, mbOK);
        if (DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        return;
    }
    Q_Produto_Nota.Close();
    Q_Produto_Nota.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Tela()->Romaneio());
    Q_Produto_Nota.ParamByName("SEQUENCIAL_PRODUTO")
        .SetValue(Q_Produto.FieldByName("SEQUENCIAL_PRODUTO").Value());
    Q_Produto_Nota.Open();
    db::Query& item = *MainTable;
    item.FieldByName("DESCRICAO").SetValue(Q_Produto.FieldByName("NOME").Value());
    item.FieldByName("SEQUENCIAL_PRODUTO")
        .SetValue(Q_Produto.FieldByName("SEQUENCIAL_PRODUTO").Value());
    item.FieldByName("TIPO_UNIDADE_MEDIDA")
        .SetAsString(Q_Produto.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() == "KG" ? "P" : "U");
    // Proposes what is still to be invoiced: 120 in the lookup row less 80 already on the load's
    // invoices gives 40.
    item.FieldByName("QUANTIDADE")
        .SetAsFloat(Q_Produto.FieldByName("QUANTIDADE").AsFloat() -
                    Q_Produto_Nota.FieldByName("QUANTIDADE").AsFloat());
    // The table price needs the box ticked, a configured table number other than 0 and a price row
    // for the product. A blank or non-numeric setting converts to 0 and so falls back to the
    // lookup row's price.
    const bool pauta = Tela()->cbPauta.Checked() &&
                       rtl::StrToFloatDef(rtl::VarToStr(tabela), 0) != 0 && !Q_ValorPauta.IsEmpty();
    item.FieldByName("VALOR_UNITARIO")
        .SetAsFloat(pauta ? Q_ValorPauta.FieldByName("PRECO").AsFloat()
                          : Q_Produto.FieldByName("VALOR").AsFloat());
    item.FieldByName("DESCONTO").SetAsFloat(Q_Produto.FieldByName("DESCONTO").AsFloat());
    item.FieldByName("SEQUENCIAL_ITEM_PEDIDO")
        .SetValue(Q_Produto.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    Valor_Total();
}

void TF_Gera_Nota_Saida_Produto::b_produtoClick(Component* Sender) {
    (void)Sender;
    if (F_PesquisaGlobal2 == nullptr || MainTable == nullptr)
        return;
    const rtl::Variant codigo = F_PesquisaGlobal2->Open(
        SqlLines({"SELECT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\",",
                  "       SUM(I.QUANTIDADE_FATURAR) \"Quantidade\"",
                  "  FROM VELTA_VEN.ITEM_PEDIDO I",
                  "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
                  "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                  " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                  " GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO"}),
        1, 1, 1, pgStyle::pgWordSearch, [this] {
            db::Params p;
            p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(Tela()->Romaneio());
            return p;
        }());
    if (codigo.IsNullOrEmpty())
        return;
    // The row has to be in edit before the code is written, and DBEdit1Exit does nothing outside
    // an edit.
    if (!Editando())
        Altera();
    MainTable->FieldByName("CODIGO_PRODUTO").SetValue(codigo);
    DBEdit1Exit(&DBEdit1);
}

void TF_Gera_Nota_Saida_Produto::Valor_Total() {
    if (MainTable == nullptr)
        return;
    db::Query& item = *MainTable;
    // Unit "U" is charged by quantity, anything else by weight. A price of 2.50 and a weight of
    // 10.25 make 25.625, stored as 25.62.
    const double medida = item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U"
                              ? item.FieldByName("QUANTIDADE").AsFloat()
                              : item.FieldByName("PESO").AsFloat();
    // Rounded once to the cent, a half to the even one.
    item.FieldByName("VALOR_TOTAL")
        .SetAsFloat(rtl::CurrencyOf(item.FieldByName("VALOR_UNITARIO").Value())
                        .Times({medida}, 0, 2)
                        .ToDouble());
}

// Runs from OnCommit and skips deletions. Each lot in the invoice screen's lotes_item gets the
// flag and the id of the invoice line held in item_saida_produto, so both must still belong to the
// line just committed. An empty list updates nothing.
void TF_Gera_Nota_Saida_Produto::MarcaLotesDistribuidos(bool Exclusao) {
    if (Exclusao || Tela() == nullptr)
        return;
    for (double lote : Tela()->lotes_item) {
        db::Params p;
        p.CreateParam("item").SetAsFloat(Tela()->item_saida_produto);
        p.CreateParam("lote").SetAsFloat(lote);
        framework::Execute(
            "BEGIN UPDATE /*PRG #4486*/ velta_ven.item_pedido_lote SET distribuido = 1, "
            "id_item_saida_produto = :item WHERE id_item_pedido_lote = :lote; END;",
            p);
    }
}

VELTA_REGISTER_FORM(TF_Gera_Nota_Saida_Produto)
