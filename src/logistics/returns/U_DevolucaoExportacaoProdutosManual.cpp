#include "logistics/returns/U_DevolucaoExportacaoProdutosManual.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DevolucaoExportacaoProdutosManual* F_DevolucaoExportacaoProdutosManual = nullptr;

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(Component* AOwner,
                                                                           std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Exportação dos Produtos Expedidos - Manual");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 620, 420);
    lblPedido.SetParent(this);
    lblPedido.SetCaption("Pedido");
    lblPedido.SetBounds(8, 44, 60, 13);
    edtPedido.SetParent(this);
    edtPedido.SetBounds(8, 60, 100, 21);
    edtPedido.SetDecimals(0);
    edtPedido.OnExit = Bind(this, &TF_DevolucaoExportacaoProdutosManual::edtPedidoExit);
    B_PesquisaPedido.SetParent(this);
    B_PesquisaPedido.SetBounds(112, 60, 21, 21);
    B_PesquisaPedido.SetGlyph("search");
    B_PesquisaPedido.OnClick =
        Bind(this, &TF_DevolucaoExportacaoProdutosManual::B_PesquisaPedidoClick);
    lblCliente.SetParent(this);
    lblCliente.SetBounds(140, 64, 400, 13);
    lblCliente.SetCaption("");

    Q_Itens.SetDatabaseName("Data_Base");
    Q_Itens.SQL().Add(
        "SELECT /* PRG #5123 */ P.CODIGO_PRODUTO, NVL(P.DESCRICAO, P.NOME) DESCRICAO,"
        "       I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO,"
        "       I.QUANTIDADE_FATURAR"
        "  FROM VELTA_VEN.ITEM_PEDIDO I"
        "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " ORDER BY P.CODIGO_PRODUTO");
    UPD_Itens.ModifySQL().Add(
        "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,"
        " QUANTIDADE_PESO = :QUANTIDADE_PESO, QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    Q_Itens.SetUpdateObject(&UPD_Itens);
    Q_Itens.AfterOpen = [this](db::Dataset&) {
        for (const char* f : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
            Q_Itens.FieldByName(f).SetDisplayFormat(",0.00");
    };
    // Rows are never added here.
    Q_Itens.AfterInsert = [this](db::Dataset&) { Q_Itens.Cancel(); };

    DBGrid1.SetParent(this);
    DBGrid1.SetBounds(8, 92, 600, 290);
    DBGrid1.SetDataSource(&DS_Itens);
    DBGrid1.AddColumn("CODIGO_PRODUTO", "Código", 70).ReadOnly = true;
    DBGrid1.AddColumn("DESCRICAO", "Produto", 300).ReadOnly = true;
    DBGrid1.AddColumn("QUANTIDADE_EXPEDIDO", "Quantidade", 90);
    DBGrid1.AddColumn("QUANTIDADE_PESO", "Peso", 90);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
}

TF_DevolucaoExportacaoProdutosManual::~TF_DevolucaoExportacaoProdutosManual() {
    if (F_DevolucaoExportacaoProdutosManual == this)
        F_DevolucaoExportacaoProdutosManual = nullptr;
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    const auto linha = framework::FirstRow(
        "SELECT /* PRG #5123 */ MIN(NUMERO) PEDIDO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0");
    const rtl::Variant pedido = linha ? linha->Field("PEDIDO") : rtl::Variant::Null();
    edtPedido.SetValue(pedido.IsNull() ? 0 : pedido.AsFloat());
    edtPedidoExit(&edtPedido);
}

void TF_DevolucaoExportacaoProdutosManual::GravaEdicao() {
    if (Q_Itens.Active() && (Q_Itens.State() == db::DatasetState::Edit))
        Q_Itens.Post();
}

void TF_DevolucaoExportacaoProdutosManual::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    (void)Action;
    GravaEdicao();
}

void TF_DevolucaoExportacaoProdutosManual::B_PesquisaPedidoClick(Component* Sender) {
    if (F_PesquisaGlobal2 == nullptr)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    const rtl::Variant escolhido = F_PesquisaGlobal2->Open(
        "SELECT /* PRG #5123 */ P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\","
        "       C.RAZAO_SOCIAL \"Cliente\""
        "  FROM VELTA_VEN.PEDIDO P"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)",
        1, 1, 4, pgStyle::pgWordSearch);
    if (escolhido.IsNull())
        return;
    edtPedido.SetValue(escolhido.AsFloat());
    edtPedidoExit(Sender);
}

void TF_DevolucaoExportacaoProdutosManual::edtPedidoExit(Component* Sender) {
    (void)Sender;
    GravaEdicao();
    const double pedido = edtPedido.Value();
    if (pedido == 0)
        return;
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedido);
    const auto linha = framework::FirstRow(
        "SELECT /* PRG #5123 */ C.RAZAO_SOCIAL FROM VELTA_VEN.PEDIDO P"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
        p);
    if (!linha)
        return;
    lblCliente.SetCaption(linha->Field("RAZAO_SOCIAL").AsString());
    Q_Itens.Close();
    Q_Itens.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    Q_Itens.Open();
}

VELTA_REGISTER_FORM(TF_DevolucaoExportacaoProdutosManual)
