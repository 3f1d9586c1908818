// The item dialog's stock for sale (commercial stock and sales quota) and the
// item's box and pallet reservations.
#include <memory>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/estoque/ReservaEstoque.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::item;

namespace {

// Callers place these texts at x = 8, 100 and 192, which leaves 2 between fields 90 wide.
void Texto(DBText& texto, WinControl& pai, db::DataSource& fonte, const char* campo, int x, int y) {
    texto.SetParent(&pai);
    texto.SetBounds(x, y, 90, 17);
    texto.SetDataSource(&fonte);
    texto.SetDataField(campo);
}

// The hint appears only with ShowHint set, and the buttons have no caption, so the hint is what
// tells them apart by words.
void Botao(SpeedButton& botao, WinControl& pai, const char* glifo, const char* dica, int x, int y) {
    botao.SetParent(&pai);
    botao.SetBounds(x, y, 24, 24);
    botao.SetGlyph(glifo);
    botao.SetHint(dica);
    botao.SetShowHint(true);
}

// The view's name is put before the field name because both reservation grids have columns such as
// ID_PALLET and CAMARA; the prefix keeps the component names distinct. Editing is off, as
// reservations change only through the buttons.
void Colunas(GridDBTableView& vista,
             std::initializer_list<std::pair<const char*, const char*>> cs) {
    for (const auto& [campo, legenda] : cs) {
        GridColumn& c = vista.CreateColumn(vista.Name() + campo);
        c.SetFieldName(campo);
        c.SetCaption(legenda);
        c.SetEditing(false);
    }
}

}  // namespace

// Builds both stock panels and the reservation box, and gives the queries their SQL.
// Q_Estoque_venda gets none here: its statement depends on a configuration value, and
// Estoque_Vendas writes it at each call.
void TF_DigitacaoPedidoDetalheProduto::MontaEstoque() {
    lblEstoque.SetVisible(false);
    Texto(DBText10Estoque, gbEstoqueVirtual, DS_Estoque_venda, "DISPONIVEL_CAIXA", 8, 18);
    Texto(DBText11, gbEstoqueVirtual, DS_Estoque_venda, "DISPONIVEL_PESO", 100, 18);
    Texto(DBText14, gbEstoqueVirtual, DS_Estoque_venda, "UNIDADE_MEDIDA", 192, 18);
    Botao(btnAtualizaEstoque, gbEstoqueVirtual, "refresh", "Atualizar Situação do Cliente", 260,
          14);
    // The quota panel repeats the layout of the commercial stock panel with its own source;
    // ConfiguraEstoque shows at most one of them.
    Texto(DBText16, gbEstoqueDisponibilidade, DS_Disponibilidade, "DISPONIVEL", 8, 18);
    Texto(DBText17, gbEstoqueDisponibilidade, DS_Disponibilidade, "DISPONIVEL_PESO", 100, 18);
    Texto(DBText18, gbEstoqueDisponibilidade, DS_Disponibilidade, "UNIDADE_MEDIDA", 192, 18);
    Botao(SpeedButton1, gbEstoqueDisponibilidade, "refresh", "Atualizar Situação do Cliente", 260,
          14);

    gbReservas.SetParent(&TabSheet2);
    gbReservas.SetCaption(" Reservas ");
    gbReservas.SetBounds(4, 200, 620, 180);
    Botao(btnReservaCaixa, gbReservas, "add", "Inclui Itens Pedido", 8, 16);
    Botao(btnExcluiReservaCaixa, gbReservas, "delete", "Exclui Itens Pedido", 36, 16);
    Botao(btnReservaPallet, gbReservas, "add", "Inclui Itens Pedido", 316, 16);
    Botao(btnExcluiReservaPallet, gbReservas, "delete", "Exclui Itens Pedido", 344, 16);
    DBGridReservaCaixas.SetParent(&gbReservas);
    DBGridReservaCaixas.SetBounds(8, 44, 300, 110);
    DBGridReservaCaixasView.SetDataSource(&DS_ReservaCaixa);
    Colunas(DBGridReservaCaixasView, {{"ID_LOTE_ENTRADA", "Número Caixa"},
                                      {"ID_PALLET", "Pallet"},
                                      {"CAMARA", "Câmara"},
                                      {"ENDERECO", "Endereço"}});
    DBGridReservaCaixas.CreateLevel(&DBGridReservaCaixasView, "DBGridReservaCaixasLevel1");
    DBGridResrvaPallet.SetParent(&gbReservas);
    DBGridResrvaPallet.SetBounds(316, 44, 300, 110);
    DBGridResrvaPalletView.SetDataSource(&DS_ReservaPallet);
    Colunas(DBGridResrvaPalletView, {{"ID_PALLET", "Pallet"},
                                     {"CAMARA", "Câmara"},
                                     {"ENDERECO", "Endereço"},
                                     {"QUANTIDADE", "Qtde."},
                                     {"QUANTIDADE_RESERVADA", "Reserva"}});
    DBGridResrvaPallet.CreateLevel(&DBGridResrvaPalletView, "DBGridResrvaPalletLevel1");
    // The "00" and "0" are starting captions; AtualizaDadosReserva replaces them with the item's
    // figures.
    for (auto [rotulo, legenda, x] :
         {std::tuple{&lblTotalDoITem, "Total do Ítem:", 8},
          std::tuple{&lblTotalDoITemValor, "00", 100}, std::tuple{&lblFaltam, "Faltam:", 316},
          std::tuple{&lblFaltamValor, "0", 400}}) {
        rotulo->SetParent(&gbReservas);
        rotulo->SetBounds(x, 158, 80, 15);
        rotulo->SetCaption(legenda);
    }

    // Returns the quota available for the product and the same figure as weight. A quota of 40
    // with a net weight of 2.5 shows 100; a product without a net weight shows 0, because of the
    // NVL.
    Q_Disponibilidade.SQL().Add(
        "SELECT /*PRG# 271*/ velta_ven.pkg_disponibilidade_produto.estoque_disponivel_cota("
        ":p_codigo_empresa, :p_sequencial_produto, :p_sequencial_regiao_venda,"
        " :p_sequencial_setor_venda, :p_data, :p_id_campanha_fifo) disponivel,"
        " velta_ven.pkg_disponibilidade_produto.estoque_disponivel_cota(:p_codigo_empresa,"
        " :p_sequencial_produto, :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data,"
        " :p_id_campanha_fifo) * nvl(pr.peso_liquido, 0) disponivel_peso,"
        " nvl(pr.codigo_unidade_peso, pr.codigo_unidade_medida) unidade_medida"
        " FROM velta_ven.produto pr WHERE pr.sequencial_produto = :p_sequencial_produto");
    // Joins that find where a box is stored: the address of its pallet comes first, and the lot's
    // own address serves when there is none. They are left joins, so a reserved box without pallet
    // or address stays in the list with empty columns.
    const char* const lugar =
        "  LEFT JOIN VELTA_PCP.PALLET PL ON PL.ID_PALLET = L.ID_PALLET"
        "  LEFT JOIN VELTA_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO ="
        "       NVL(PL.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)"
        "  LEFT JOIN VELTA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA";
    Q_ReservaCaixa.SQL().Add(
        std::string("SELECT /*PRG# 271*/ R.ID_ITEM_RESERVA_CAIXA, R.ID_LOTE_ENTRADA, L.ID_PALLET,"
                    " C.DESCRICAO CAMARA, E.DESCRICAO ENDERECO"
                    "  FROM VELTA_VEN.ITEM_RESERVA_CAIXA R"
                    "  JOIN VELTA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA") +
        lugar +
        " WHERE R.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"
        " ORDER BY R.ID_ITEM_RESERVA_CAIXA");
    // QUANTIDADE is what the pallet holds of this item's product, next to what is reserved of it.
    // Three lots of 10 count as 30 when FORMA_MOVIMENTACAO is 'L' and as 3 otherwise; a pallet
    // with no such lot gives 0, since MAX is then Null and the count applies.
    Q_ReservaPallet.SQL().Add(
        "SELECT /*PRG# 271*/ R.ID_ITEM_RESERVA_PALLET, R.ID_PALLET, C.DESCRICAO CAMARA,"
        " E.DESCRICAO ENDERECO, R.QUANTIDADE_RESERVADA,"
        " (SELECT CASE WHEN MAX(PR.FORMA_MOVIMENTACAO) = 'L' THEN SUM(NVL(X.QUANTIDADE, 0))"
        "              ELSE COUNT(*) END"
        "    FROM VELTA_PCP.LOTE_ENTRADA X"
        "    JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO"
        "   WHERE X.ID_PALLET = R.ID_PALLET AND X.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)"
        " QUANTIDADE"
        "  FROM VELTA_VEN.ITEM_RESERVA_PALLET R"
        "  JOIN VELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO"
        "  LEFT JOIN VELTA_PCP.PALLET PL ON PL.ID_PALLET = R.ID_PALLET"
        "  LEFT JOIN VELTA_MAT.ENDERECO_ALMOXARIFADO E"
        "    ON E.ID_ENDERECO_ALMOXARIFADO = PL.ID_ENDERECO_ALMOXARIFADO"
        "  LEFT JOIN VELTA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"
        " WHERE R.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"
        " ORDER BY R.ID_ITEM_RESERVA_PALLET");
    // A pallet counts with its reserved quantity and a box counts as one: pallets of 20 and 15
    // plus 4 boxes give 39. The NVL is needed because SUM over no rows is Null and would make the
    // whole total Null; COUNT already gives 0.
    Q_Reserva.SQL().Add(
        "SELECT /*PRG# 271*/ NVL((SELECT SUM(QUANTIDADE_RESERVADA) FROM "
        "VELTA_VEN.ITEM_RESERVA_PALLET"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO), 0) + (SELECT COUNT(*)"
        " FROM VELTA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO ="
        " :SEQUENCIAL_ITEM_PEDIDO) TOTAL_RESERVA FROM DUAL");

    btnAtualizaEstoque.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick);
    SpeedButton1.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click);
    btnReservaCaixa.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick);
    btnReservaPallet.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick);
    btnExcluiReservaCaixa.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick);
    btnExcluiReservaPallet.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick);
}

// Loads the commercial stock of a product. The query is closed before the visibility test, so a
// hidden panel keeps no figures of an earlier product.
void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const std::string& produto) {
    Q_Estoque_venda.Close();
    if (!gbEstoqueVirtual.Visible())
        return;
    // Numero turns a missing setting into 0, which leads to the last branch with its empty row
    // set.
    const int versao = static_cast<int>(Numero(ValorConfiguracao("VERSAO_ESTOQUE_COMERCIAL")));
    // Add appends to the text, so without Clear a second call would join two statements.
    Q_Estoque_venda.SQL().Clear();
    // The branches must return the same column names, because the bound texts and the display
    // formats below use them whatever the version. Version 1 asks by company and warehouse up to
    // today; version 2 asks by warehouse and also takes the shipping date.
    if (versao == 1)
        Q_Estoque_venda.SQL().Add(
            "SELECT /*PRG# 271*/ S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA,"
            " S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO,"
            " NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA"
            " FROM VELTA_VEN.PRODUTO PR, TABLE(VELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL("
            ":CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO, (SELECT X.CODIGO_MATERIAL FROM"
            " VELTA_VEN.PRODUTO X WHERE X.CODIGO_PRODUTO = :CODIGO_PRODUTO), TRUNC(SYSDATE))) S"
            " WHERE S.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"
            " AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO");
    else if (versao == 2)
        Q_Estoque_venda.SQL().Add(
            "SELECT /*PRG# 271*/ S.QUANTIDADE_DISPONIVEL DISPONIVEL_CAIXA,"
            " S.PESO_DISPONIVEL DISPONIVEL_PESO,"
            " NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA"
            " FROM VELTA_VEN.PRODUTO PR,"
            " TABLE(velta_mat.pkg_saldo_estoque.ppl_saldo_comercial_disponivel("
            ":CODIGO_ALMOXARIFADO, (SELECT X.CODIGO_MATERIAL FROM VELTA_VEN.PRODUTO X"
            " WHERE X.CODIGO_PRODUTO = :CODIGO_PRODUTO), TRUNC(SYSDATE), :DATA_EMBARQUE)) S"
            " WHERE S.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"
            " AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND :CODIGO_EMPRESA IS NOT NULL");
    else  // no commercial stock in this installation: an empty row set
        Q_Estoque_venda.SQL().Add(
            "SELECT 0 DISPONIVEL_CAIXA, 0 DISPONIVEL_PESO, '' UNIDADE_MEDIDA FROM DUAL WHERE 1 = "
            "0");
    // The statements differ in their parameters: DATA_EMBARQUE exists only in version 2 and the
    // empty row set has none at all. Looking each one up lets the same calls below serve every
    // branch. Version 2 names the company only in a test, so an order without a company yields no
    // rows.
    auto param = [this](const char* nome, const rtl::Variant& v) {
        if (db::Param* p = Q_Estoque_venda.Params().FindParam(nome))
            p->SetValue(v);
    };
    param("CODIGO_EMPRESA", CampoPedido("CODIGO_EMPRESA"));
    param("CODIGO_ALMOXARIFADO", Codigo_Almoxarifado);
    param("CODIGO_PRODUTO", produto);
    // The shipping date falls back to the delivery date and then to today. Int drops the time of
    // day, which is the fraction of the date value: 45000.75 becomes 45000, midnight of the same
    // day.
    rtl::Variant embarque = CampoPedido("DATA_EMBARQUE");
    if (embarque.IsNullOrEmpty())
        embarque = CampoPedido("DATA_ENTREGA");
    if (embarque.IsNullOrEmpty())
        embarque = rtl::Variant::FromDateTime(rtl::Int(rtl::Now()));
    param("DATA_EMBARQUE", embarque);
    Q_Estoque_venda.Open();
    // Set after Open, when the fields exist; the format shows three decimals and thousands
    // separators.
    for (const char* campo : {"DISPONIVEL_CAIXA", "DISPONIVEL_PESO"})
        Q_Estoque_venda.FieldByName(campo).SetDisplayFormat(",0.000");
}

// Loads the sales quota for the order's company, region and issue date. The product comes from the
// dialog's sequencial_produto and not from the item row, so that member must be set before the
// call.
void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade() {
    Q_Disponibilidade.Close();
    Q_Disponibilidade.ParamByName("p_codigo_empresa").SetValue(CampoPedido("CODIGO_EMPRESA"));
    Q_Disponibilidade.ParamByName("p_sequencial_produto").SetValue(sequencial_produto);
    Q_Disponibilidade.ParamByName("p_sequencial_regiao_venda")
        .SetValue(CampoPedido("SEQUENCIAL_REGIAO_VENDA"));
    // The order carries only the region, so the sector is looked up from it. An order without a
    // region, or one not found in the table, passes Null.
    Q_Disponibilidade.ParamByName("p_sequencial_setor_venda")
        .SetValue(Valor("SELECT SEQUENCIAL_SETOR_VENDA FROM VELTA_FIN.REGIAO_VENDA"
                        " WHERE ID_REGIAO_VENDA = :REGIAO",
                        {{"REGIAO", CampoPedido("SEQUENCIAL_REGIAO_VENDA")}}));
    Q_Disponibilidade.ParamByName("p_data").SetValue(CampoPedido("DATA_EMISSAO"));
    // Null for an item outside a FIFO campaign.
    Q_Disponibilidade.ParamByName("p_id_campanha_fifo")
        .SetValue(CampoItem(*this, "ID_CAMPANHA_FIFO"));
    Q_Disponibilidade.Open();
    for (const char* campo : {"DISPONIVEL", "DISPONIVEL_PESO"})
        Q_Disponibilidade.FieldByName(campo).SetDisplayFormat(",0.000");
}

// Chooses the stock panel. A saved item whose MODO_EMBARQUE is not "L" shows neither; otherwise
// the quota panel appears when the order's detail form validates the quota, and the commercial
// stock panel when it does not.
void TF_DigitacaoPedidoDetalheProduto::ConfiguraEstoque() {
    TF_DigitacaoPedidoDetalhe* detalhe = F_DigitacaoPedidoDetalhe;
    // Without the detail form the quota counts as not validated, which leads to the commercial
    // stock panel.
    const bool cota = detalhe && detalhe->vValidarCotaEstoqueComercial;
    if (!Inserindo() && TextoItem(*this, "MODO_EMBARQUE") != "L") {
        gbEstoqueVirtual.SetVisible(false);
        gbEstoqueDisponibilidade.SetVisible(false);
    } else {
        gbEstoqueDisponibilidade.SetVisible(cota);
        gbEstoqueVirtual.SetVisible(!cota);
    }
    // This follows the visibility settings because Estoque_Vendas returns early when its panel is
    // hidden. While inserting, the query is just closed, so the panel starts without figures.
    if (Inserindo()) {
        Q_Estoque_venda.Close();
    } else {
        Estoque_Vendas(TextoItem(*this, "CODIGO_PRODUTO"));
        if (db::Field* q = MainTable->FindField("QUANTIDADE"))
            q->SetDisplayFormat("###,###,##0.000");
    }
}

// Whole units of the item still without a reservation. A quantity of 50.8 counts as 50, and with
// 39 reserved 11 are left. The result is negative when more is reserved than ordered, and a closed
// Q_Reserva counts as nothing reserved.
double TF_DigitacaoPedidoDetalheProduto::FaltamReservar() {
    const double reservado = Q_Reserva.Active() && !Q_Reserva.IsEmpty()
                                 ? Numero(Q_Reserva.FieldByName("TOTAL_RESERVA").Value())
                                 : 0;
    return rtl::Int(NumeroItem(*this, "QUANTIDADE")) - reservado;
}

// Reloads both lists and the total for the current item, then the labels. Call it after any change
// to the reservations, as the lists do not follow the tables by themselves.
void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    const rtl::Variant item = CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO");
    // The loop works because these queries share the same parameter name. Q_Reserva has to be open
    // again before FaltamReservar, which reads its total.
    for (db::Query* q : {&Q_ReservaPallet, &Q_ReservaCaixa, &Q_Reserva}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(item);
        q->Open();
    }
    const double faltam = FaltamReservar();
    // Shows "0" when nothing is missing or too much is reserved, so a negative rest never appears;
    // 7 is shown as "07", since the format asks for at least two digits.
    lblFaltamValor.SetCaption(faltam < 1 ? std::string("0") : rtl::FormatFloat("00", faltam));
    lblTotalDoITemValor.SetCaption(
        rtl::FormatFloat("00", rtl::Int(NumeroItem(*this, "QUANTIDADE"))));
}

void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick(Component* Sender) {
    (void)Sender;
    Estoque_Vendas(TextoItem(*this, "CODIGO_PRODUTO"));
}

// Sets no parameter, so it asks again with those of the last AbreDisponibilidade; a change to the
// order or item since then needs that method instead.
void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    Q_Disponibilidade.Close();
    Q_Disponibilidade.Open();
}

namespace {

// Runs a reservation dialog modally for the item's product. T needs a sequencial_produto member
// and an Abre method, and the product is set first because Abre is called right after it. The
// global points to the dialog while it is shown.
template <class T>
void AbreSelecao(TF_DigitacaoPedidoDetalheProduto& dialogo, T*& global) {
    std::unique_ptr<T, ComponentDeleter> selecao(Create<T>(&dialogo));
    global = selecao.get();
    selecao->sequencial_produto = NumeroItem(dialogo, "SEQUENCIAL_PRODUTO");
    selecao->Abre();
    try {
        selecao->ShowModal();
    } catch (...) {
        // Cleared here as well, since the unique_ptr releases the dialog when the exception leaves
        // the function.
        global = nullptr;
        throw;
    }
    global = nullptr;
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick(Component* Sender) {
    (void)Sender;
    // The type of the global pointer decides which dialog is created, so no template argument is
    // written.
    AbreSelecao(*this, F_DigitacaoPedidoDetalheReservaCaixa);
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick(Component* Sender) {
    (void)Sender;
    AbreSelecao(*this, F_DigitacaoPedidoDetalheReservaPallet);
}

// Removes the box on the current grid row from the reservation, after a confirmation; with no row
// there is nothing to ask.
void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick(Component* Sender) {
    (void)Sender;
    if (!Q_ReservaCaixa.Active() || Q_ReservaCaixa.IsEmpty())
        return;
    // Any answer other than Yes, closing the box included, keeps the reservation.
    if (MessageBox("Deseja excluir a Caixa da reserva?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    db::Params p;
    p.CreateParam("ID").SetValue(Q_ReservaCaixa.FieldByName("ID_ITEM_RESERVA_CAIXA").Value());
    // The delete goes straight to the table by key and not through the grid's query, so the reload
    // after it is what takes the row off the screen and raises the missing count by one.
    framework::DataBase().ExecSQL(
        "DELETE /*PRG# 271*/ FROM VELTA_VEN.ITEM_RESERVA_CAIXA WHERE ID_ITEM_RESERVA_CAIXA = :ID",
        p);
    AtualizaDadosReserva();
}

// Works like the box version, but the row stands for all that the item reserves on that pallet:
// deleting one with 15 reserved lowers the reserved total by 15.
void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick(Component* Sender) {
    (void)Sender;
    if (!Q_ReservaPallet.Active() || Q_ReservaPallet.IsEmpty())
        return;
    if (MessageBox("Deseja excluir o Pallet da reserva?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    db::Params p;
    p.CreateParam("ID").SetValue(Q_ReservaPallet.FieldByName("ID_ITEM_RESERVA_PALLET").Value());
    framework::DataBase().ExecSQL(
        "DELETE /*PRG# 271*/ FROM VELTA_VEN.ITEM_RESERVA_PALLET WHERE ID_ITEM_RESERVA_PALLET = :ID",
        p);
    // Refreshes the box list too, because the total and the missing count depend on both kinds of
    // reservation.
    AtualizaDadosReserva();
}
