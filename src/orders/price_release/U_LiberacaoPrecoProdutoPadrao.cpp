/*
 * Maintains the list of default products through a read-only grid over one joined query. Both
 * buttons write straight to LIBERACAO_PRECO_PRODUTO with statements of their own, not through the
 * dataset, and then call Recarrega, which reopens the query to show the new state. The constructor
 * only builds the controls and sets the SQL; the query is first opened by FormShow. Nothing here
 * tells the caller that the list changed, so whoever shows the form has to refresh its own rows
 * afterwards.
 */
#include "orders/price_release/U_LiberacaoPrecoProdutoPadrao.h"

#include "framework/global/Lookups.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/price_release/U_LiberacaoPreco.h"
#include "orders/price_release/U_LiberacaoPrecoProduto_Sql.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;

TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao = nullptr;

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Produtos Padrão");
    SetBounds(0, 0, 520, 420);
    Q_Produtos.SetDatabaseName("Data_Base");
    // Rows sort by the number made from what SO_NUMERO returns, cut to 50 characters, so 9 comes
    // before 10 where a text sort would reverse them; the code itself settles ties.
    Q_Produtos.SQL().SetText(
        "SELECT /*PRG #6575*/ LP.ID_LIBERACAO_PRECO_PRODUTO, P.SEQUENCIAL_PRODUTO,"
        "       P.CODIGO_PRODUTO, P.DESCRICAO"
        "  FROM VELTA_VEN.LIBERACAO_PRECO_PRODUTO LP"
        "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LP.SEQUENCIAL_PRODUTO"
        " ORDER BY TO_NUMBER(SUBSTR(VELTA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)),"
        "          P.CODIGO_PRODUTO");

    Coloca(cxGrid1, *this, 0, 37, 400, 383);
    cxGrid1DBTableView1.SetDataSource(&DS_Produtos);
    cxGrid1DBTableView1.SetKeyFieldNames("SEQUENCIAL_PRODUTO");
    cxGrid1DBTableView1.SetEditing(false);
    cxGrid1DBTableView1.SetGroupByBox(false);
    for (auto [campo, legenda, largura] :
         {std::tuple{"CODIGO_PRODUTO", "Produto", 80}, std::tuple{"DESCRICAO", "Descrição", 290}}) {
        GridColumn& coluna =
            cxGrid1DBTableView1.CreateColumn(std::string("cxGrid1DBTableView1") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
        coluna.SetWidth(largura);
    }
    cxGrid1.CreateLevel(&cxGrid1DBTableView1, "cxGrid1Level1");
    Coloca(B_Adiciona, *this, 408, 45, 104, 25);
    B_Adiciona.SetCaption("&Incluir");
    B_Adiciona.OnClick = Bind(this, &TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick);
    Coloca(B_Exclui, *this, 408, 75, 104, 25);
    B_Exclui.SetCaption("&Excluir");
    B_Exclui.OnClick = Bind(this, &TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick);
}

// The global pointer does not own the form. It is cleared only while it still points here, so
// destroying one instance cannot wipe a pointer to another.
TF_LiberacaoPrecoProdutoPadrao::~TF_LiberacaoPrecoProdutoPadrao() {
    if (F_LiberacaoPrecoProdutoPadrao == this)
        F_LiberacaoPrecoProdutoPadrao = nullptr;
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Recarrega();
}

void TF_LiberacaoPrecoProdutoPadrao::Recarrega() {
    Q_Produtos.Close();
    Q_Produtos.Open();
    // An empty list has no current row to delete, so the button's state is set again at each
    // reload.
    B_Exclui.SetEnabled(!Q_Produtos.IsEmpty());
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick(Component* Sender) {
    (void)Sender;
    const rtl::Variant codigo =
        orders::PesquisaPalavra(orders::planilha::SqlPesquisaProdutos(), 1, 2, 1);
    if (codigo.IsNullOrEmpty())
        return;
    db::Params p;
    p.CreateParam("ID").SetAsFloat(ProximoValorSequencia("VELTA_VEN.SQ_LIBERACAO_PRECO_PRODUTO"));
    p.CreateParam("CODIGO").SetValue(codigo);
    // The search returns a product code while the list stores SEQUENCIAL_PRODUTO; the INSERT with
    // SELECT turns one into the other and inserts nothing when no product has that code. Products
    // already listed are kept out by the search's SQL, not by this statement.
    Q_Produtos.GetDatabase().ExecSQL(
        "INSERT /*PRG #6575*/ INTO VELTA_VEN.LIBERACAO_PRECO_PRODUTO"
        " (ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO)"
        " SELECT :ID, P.SEQUENCIAL_PRODUTO FROM VELTA_VEN.PRODUTO P"
        "  WHERE P.CODIGO_PRODUTO = :CODIGO",
        p);
    Recarrega();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick(Component* Sender) {
    (void)Sender;
    if (!Q_Produtos.Active() || Q_Produtos.IsEmpty())
        return;
    if (MessageBox("Deseja excluir registro?", "Atenção", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    db::Params p;
    p.CreateParam("PRODUTO").SetValue(Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").Value());
    // Deletes by product and not by ID_LIBERACAO_PRECO_PRODUTO, so if a product were listed twice
    // both rows would go.
    Q_Produtos.GetDatabase().ExecSQL(
        "DELETE /*PRG #6575*/ FROM VELTA_VEN.LIBERACAO_PRECO_PRODUTO"
        " WHERE SEQUENCIAL_PRODUTO = :PRODUTO",
        p);
    Recarrega();
}

VELTA_REGISTER_FORM(TF_LiberacaoPrecoProdutoPadrao)
