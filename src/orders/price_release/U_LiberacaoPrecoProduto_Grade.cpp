// The batch sheet's product grid: its columns, the validations of the code
// and quantity columns, the keys that append rows, the hint of the focused
// column, the "Rede" tick and the default product list.

#include <string>

#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/price_release/U_LiberacaoPreco.h"
#include "orders/price_release/U_LiberacaoPrecoProduto.h"
#include "orders/price_release/U_LiberacaoPrecoProdutoPadrao.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;

namespace {

const char* const kDicaVendaLiberada =
    "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar "
    "bloqueada na tabela de preço";

// The column validations write other fields of the row, which a dataset accepts only in these two
// states.
bool EmEdicao(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

// Keeps a flag set while a column's validation writes the row.
class Validando {
public:
    explicit Validando(bool& flag) : flag_(flag) { flag_ = true; }
    // Resetting in the destructor also covers a validation that ends in an exception, such as the
    // abort raised while buscaProdutoPlanilha posts a row without a code. Otherwise the flag would
    // stay set and the validations of both columns would return at once from then on.
    ~Validando() { flag_ = false; }
    Validando(const Validando&) = delete;
    Validando& operator=(const Validando&) = delete;

private:
    bool& flag_;
};

}  // namespace

// Creates the columns from one table, then finds single columns by field name to give them a
// button or a check box. A field renamed in the table has to be renamed in those lookups too,
// because their result is dereferenced directly.
void TF_LiberacaoPrecoProduto::MontaGrade() {
    Coloca(GroupBox1, *this, 0, 149, 900, 381);
    GroupBox1.SetAlign(Align::alClient);
    GroupBox1.SetCaption(" Produtos ");
    Coloca(cxGrid1, GroupBox1, 6, 16, 770, 358);
    cxGrid1.SetPopupMenu(&PopupMenu1);
    DTVProduto.SetDataSource(&DS_Produtos);
    DTVProduto.SetKeyFieldNames("SEQUENCIAL_PRODUTO");
    DTVProduto.SetGroupByBox(false);
    // With column sorting off, the rows stay in the order the query gives them.
    DTVProduto.SetColumnSorting(false);
    struct Coluna {
        const char* campo;
        const char* legenda;
        int largura;
        bool edita;
        const char* formato;
    };
    // DESCRICAO and PRECO_ANTERIOR are not editable because the code fills them:
    // buscaProdutoPlanilha sets both from the product code, and the weight validation can set the
    // price again.
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Código", 70, true, ""},
                            Coluna{"DESCRICAO", "Descrição", 190, false, ""},
                            Coluna{"PESO_MINIMO_LIBERACAO", "Peso Mínimo", 80, true, "###,##0.000"},
                            Coluna{"PRECO_ANTERIOR", "Preço Tabela", 80, false, ",0.00"},
                            Coluna{"PRECO_LIBERADO", "Preço Liberado", 95, true, ",0.00"},
                            Coluna{"VENDA_LIBERADA", "Forçar Venda Liberada", 135, true, ""},
                            Coluna{"ALTERA_COMISSAO", "", 24, true, ""},
                            Coluna{"COMISSAO", "Comissão", 60, true, ",0.00"}}) {
        GridColumn& coluna = DTVProduto.CreateColumn(std::string("DTVProduto") + c.campo);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetWidth(c.largura);
        coluna.SetEditing(c.edita);
        if (*c.formato)
            coluna.SetDisplayFormat(c.formato);
    }
    GridColumn& codigo = *DTVProduto.ColumnByFieldName("CODIGO_PRODUTO");
    codigo.SetEditor(ColumnEditor::ButtonEdit);
    codigo.SetButtonCount(1);
    codigo.OnButtonClick = [this](GridColumn& c, int botao) {
        DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(&c, botao);
    };
    for (const char* campo : {"VENDA_LIBERADA", "ALTERA_COMISSAO"})
        DTVProduto.ColumnByFieldName(campo)->SetCheckBox(1, 0);
    // Refreshes the hint after a mouse click; FormKeyUp does the same for moves made with the
    // keyboard.
    DTVProduto.OnCellClick = [this](GridTableView&, GridColumn&) {
        DTVProdutoFocusedItemChanged();
    };
    DTVProduto.OnCellDblClick = [this](GridTableView&, GridColumn&) {
        SpeedButton8Click(&SpeedButton8);
    };
    cxGrid1.CreateLevel(&DTVProduto, "cxGrid1Level1");

    Coloca(B_Adiciona, GroupBox1, 786, 20, 104, 25);
    B_Adiciona.SetCaption("&Incluir");
    B_Adiciona.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::B_AdicionaClick);
    Coloca(B_Exclui, GroupBox1, 786, 50, 104, 25);
    B_Exclui.SetCaption("&Excluir");
    B_Exclui.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::B_ExcluiClick);
    Coloca(b_produtos, GroupBox1, 786, 80, 104, 25);
    b_produtos.SetCaption("Produtos Padrão");
    b_produtos.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::b_produtosClick);
    // Adding starts disabled here and on the menu item below. The search button of the code column
    // also tests B_Adiciona, so this state blocks that way in as well.
    B_Adiciona.SetEnabled(false);
    B_Exclui.SetEnabled(false);

    Incluir1.SetCaption("&Incluir");
    Incluir1.SetShortCut(ShortCut(VK_INSERT, ssCtrl));
    Incluir1.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::B_AdicionaClick);
    Incluir1.SetEnabled(false);
    // On any row, default products included: their matching releases go.
    Excluir1.SetCaption("&Excluir");
    Excluir1.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    Excluir1.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::B_ExcluiClick);
    N1.SetCaption("-");
    ProdutosPadrao1.SetCaption("&Produtos Padrão");
    ProdutosPadrao1.OnClick = Bind(this, &TF_LiberacaoPrecoProduto::b_produtosClick);
    for (MenuItem* m : {&Incluir1, &Excluir1, &N1, &ProdutosPadrao1})
        PopupMenu1.Add(m);
}

// Looks the typed code up and fills the row. The flag keeps the writes of buscaProdutoPlanilha,
// its clearing of the code included, from starting this validation again. An empty code is ignored
// here and left to Q_ProdutosBeforePost, which drops the row.
void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesValidate(db::Field& Sender) {
    if (validando_ || !EmEdicao(Q_Produtos) || Sender.IsNull() || Sender.AsString().empty())
        return;
    Validando v(validando_);
    buscaProdutoPlanilha();
}

// Fetches the table price again for the new minimum weight, but only when
// v_variacao_unidade_vendida is 1. A null weight is priced as 0, and when no price is found
// PRECO_ANTERIOR keeps its value. The result matters for the save, since Q_ProdutosBeforePost
// compares it with the released price.
void TF_LiberacaoPrecoProduto::DTVProdutoPESO_MINIMO_LIBERACAOPropertiesValidate(
    db::Field& Sender) {
    if (validando_ || v_variacao_unidade_vendida != 1 || !EmEdicao(Q_Produtos))
        return;
    Validando v(validando_);
    const double quantidade = Sender.IsNull() ? 0 : Sender.AsFloat();
    const orders::PrecoTabelaLiberacao preco = orders::consultaPrecoTabela(
        v_sequencial_tabela_preco, Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").Value(),
        v_sequencial_condicao_pagamento, quantidade);
    if (preco.encontrado)
        Q_Produtos.FieldByName("PRECO_ANTERIOR").SetAsFloat(preco.preco.ToDouble());
}

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged() {
    const GridColumn* coluna = DTVProduto.FocusedColumn();
    Panel1.SetCaption(
        coluna != nullptr && coluna->FieldName() == "VENDA_LIBERADA" ? kDicaVendaLiberada : "");
}

// Tab or Enter on COMISSAO, the last column built by MontaGrade, saves a row being inserted and
// opens the next one with the focus on the first visible column. The Post runs the checks of
// Q_ProdutosBeforePost; when one of them aborts, Append is not reached. Rows in the Edit state are
// not posted here.
void TF_LiberacaoPrecoProduto::FormKeyUp(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    const GridColumn* coluna = DTVProduto.FocusedColumn();
    if ((Key == VK_TAB || Key == VK_RETURN) && coluna != nullptr &&
        coluna->FieldName() == "COMISSAO" && Q_Produtos.Active() &&
        Q_Produtos.State() == db::DatasetState::Insert) {
        Q_Produtos.Post();
        Q_Produtos.Append();
        const std::vector<GridColumn*> colunas = DTVProduto.VisibleColumns();
        if (!colunas.empty())
            DTVProduto.SetFocusedColumn(colunas.front());
    }
    DTVProdutoFocusedItemChanged();
}

void TF_LiberacaoPrecoProduto::CheckBox1Click(Component* Sender) {
    (void)Sender;
    if (!Q_Produtos.Active())
        return;
    // The weight is locked while the tick is on, and also whenever liberaAcordoQuantidade_ is
    // false. This agrees with GravaLiberacao, which stores a null weight for a ticked sheet
    // whatever the cell holds.
    Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO")
        .SetReadOnly(CheckBox1.Checked() || !liberaAcordoQuantidade_);
}

void TF_LiberacaoPrecoProduto::b_produtosClick(Component* Sender) {
    (void)Sender;
    PostaPendente();
    Owned<TF_LiberacaoPrecoProdutoPadrao> padrao(Create<TF_LiberacaoPrecoProdutoPadrao>(this));
    F_LiberacaoPrecoProdutoPadrao = padrao.get();
    padrao->ShowModal();
    // The dialog is destroyed before b_executeClick runs, and its destructor sets the global
    // pointer back to null, so that call cannot meet a dangling pointer. The call is made whether
    // or not the list changed, because no result of the dialog is read.
    padrao.reset();
    b_executeClick(&b_execute);
}
