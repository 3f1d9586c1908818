#include "orders/entry/detail/U_DigitacaoPedidoDetalheReservaCaixa.h"

#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "orders/estoque/ReservaEstoque.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
namespace estoque = velta::orders::estoque;

TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet = nullptr;

TSelecaoReserva::TSelecaoReserva(Component* AOwner, std::string name, const std::string& legenda,
                                 const std::string& pesquisa, std::string sql, std::string filtro,
                                 const char* chave)
    : TF_DetailGrid5(AOwner, std::move(name)), filtro_(std::move(filtro)), chave_(chave) {
    SetCaption(legenda);
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 760, 460);
    B_Novo.SetVisible(false);
    B_Grava.SetCaption("&Reservar");
    pnlPesquisa.SetParent(this);
    pnlPesquisa.SetAlign(Align::alTop);
    pnlPesquisa.SetHeight(36);
    edtPesquisa.SetParent(&pnlPesquisa);
    edtPesquisa.SetBounds(8, 8, 200, 21);
    btnPesquisar.SetParent(&pnlPesquisa);
    btnPesquisar.SetBounds(214, 6, 120, 25);
    btnPesquisar.SetCaption(pesquisa);
    btnSelecionarTodos.SetParent(&pnlPesquisa);
    btnSelecionarTodos.SetBounds(340, 6, 120, 25);
    btnSelecionarTodos.SetCaption("Selecionar Todos");
    btnDesmarcarTodos.SetParent(&pnlPesquisa);
    btnDesmarcarTodos.SetBounds(466, 6, 120, 25);
    btnDesmarcarTodos.SetCaption("Desmarcar Todos");
    cxGrid1.SetParent(this);
    cxGrid1.SetAlign(Align::alClient);
    cxGrid1DBTableView1.SetDataSource(&DS_Selecao);
    cxGrid1DBTableView1.SetKeyFieldNames(chave);
    cxGrid1.CreateLevel(&cxGrid1DBTableView1, "cxGrid1Level1");
    Q_Selecao.SetDatabaseName("Data_Base");
    Q_Selecao.SetCachedUpdates(true);
    Q_Selecao.SetUpdateObject(&Upd_Selecao);  // no statements: marks are never written
    SQL_Original = std::move(sql);
    Q_Selecao.SQL().Add(SQL_Original + estoque::kOrdemSelecao);
    btnPesquisar.OnClick = Bind(this, &TSelecaoReserva::btnPesquisarClick);
    btnSelecionarTodos.OnClick = [this](Component*) { MarcaTodos(1); };
    btnDesmarcarTodos.OnClick = [this](Component*) { MarcaTodos(0); };
    edtPesquisa.OnKeyPress = [this](Component*, KeyChar& key) {
        if (key == '\r') {
            key = 0;
            btnPesquisar.Click();
        }
    };
}

void TSelecaoReserva::Abre() {
    Q_Selecao.Close();
    const std::string texto = rtl::Trim(edtPesquisa.Text());
    Q_Selecao.SQL().Clear();
    Q_Selecao.SQL().Add(SQL_Original + (texto.empty() ? std::string() : filtro_) +
                        estoque::kOrdemSelecao);
    Q_Selecao.ParamByName("SEQUENCIAL_PRODUTO").SetValue(sequencial_produto);
    if (!texto.empty())
        Q_Selecao.ParamByName("PESQUISA").SetValue("%" + texto + "%");
    Q_Selecao.Open();
}

void TSelecaoReserva::btnPesquisarClick(Component* Sender) {
    (void)Sender;
    Abre();
}

void TSelecaoReserva::MarcaTodos(int marca) {
    if (!Q_Selecao.Active())
        return;
    Q_Selecao.DisableControls();
    for (Q_Selecao.First(); !Q_Selecao.Eof(); Q_Selecao.Next()) {
        Q_Selecao.Edit();
        Q_Selecao.FieldByName("SELECIONADO").SetAsInteger(marca);
        Q_Selecao.Post();
    }
    Q_Selecao.First();
    Q_Selecao.EnableControls();
}

void TSelecaoReserva::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    (void)Action;
}

namespace {

void Colunas(GridDBTableView& vista,
             std::initializer_list<std::pair<const char*, const char*>> cs) {
    for (const auto& [campo, legenda] : cs) {
        GridColumn& c = vista.CreateColumn(vista.Name() + campo);
        c.SetFieldName(campo);
        c.SetCaption(legenda);
        c.SetEditing(std::string(campo) == "SELECIONADO");
    }
}

// The marked rows' column `coluna`, in the list's order.
template <class F>
void Marcados(db::Query& q, F&& cada) {
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("SELECIONADO").AsInteger() == 1)
            cada(q);
    q.EnableControls();
}

double ItemAtual() {
    TF_DigitacaoPedidoDetalheProduto* d = F_DigitacaoPedidoDetalheProduto;
    if (!d || !d->MainTable || !d->MainTable->Active())
        return 0;
    return d->MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
}

}  // namespace

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(Component* AOwner,
                                                                             std::string name)
    : TSelecaoReserva(AOwner, std::move(name), "Detalhe - Seleção de Caixas", "&Pesquisar Caixa",
                      estoque::SqlCaixas(), estoque::FiltroCaixas(), "ID_LOTE_ENTRADA") {
    Colunas(cxGrid1DBTableView1, {{"SELECIONADO", ""},
                                  {"NUMERO_CAIXA", "Caixa"},
                                  {"ID_PALLET", "Pallet"},
                                  {"CAMARA", "Câmara"},
                                  {"ENDERECO", "Endereço"},
                                  {"DATA_PRODUCAO", "Data Produção"},
                                  {"DATA_VALIDADE", " Data Validade"}});
}

TF_DigitacaoPedidoDetalheReservaCaixa::~TF_DigitacaoPedidoDetalheReservaCaixa() {
    if (F_DigitacaoPedidoDetalheReservaCaixa == this)
        F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
}

void TF_DigitacaoPedidoDetalheReservaCaixa::B_GravaClick(Component* Sender) {
    (void)Sender;
    if (MessageBox("Deseja incluir as Caixas selecionados na reserva?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<double> caixas;
    Marcados(Q_Selecao,
             [&](db::Query& q) { caixas.push_back(q.FieldByName("ID_LOTE_ENTRADA").AsFloat()); });
    estoque::ReservaCaixas(framework::DataBase(), ItemAtual(), caixas);
    if (F_DigitacaoPedidoDetalheProduto)
        F_DigitacaoPedidoDetalheProduto->AtualizaDadosReserva();
    Close();
}

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(Component* AOwner,
                                                                               std::string name)
    : TSelecaoReserva(AOwner, std::move(name), "Detalhe - Seleção de Pallet", "&Pesquisar Pallet",
                      estoque::SqlPallets(), estoque::FiltroPallets(), "ID_PALLET") {
    Colunas(cxGrid1DBTableView1, {{"SELECIONADO", ""},
                                  {"ID_PALLET", "Pallet"},
                                  {"CAMARA", "Câmara"},
                                  {"ENDERECO", "Endereço"},
                                  {"DATA_PRODUCAO", "Menor Data Produção"},
                                  {"DATA_VALIDADE", "Menor Data Validade"},
                                  {"QUANTIDADE", "Disponível"}});
}

TF_DigitacaoPedidoDetalheReservaPallet::~TF_DigitacaoPedidoDetalheReservaPallet() {
    if (F_DigitacaoPedidoDetalheReservaPallet == this)
        F_DigitacaoPedidoDetalheReservaPallet = nullptr;
}

void TF_DigitacaoPedidoDetalheReservaPallet::B_GravaClick(Component* Sender) {
    (void)Sender;
    if (MessageBox("Deseja incluir os Pallet's selecionados na reserva?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<estoque::PalletEscolhido> pallets;
    Marcados(Q_Selecao, [&](db::Query& q) {
        pallets.push_back(
            {q.FieldByName("ID_PALLET").AsFloat(), q.FieldByName("QUANTIDADE").AsFloat()});
    });
    TF_DigitacaoPedidoDetalheProduto* item = F_DigitacaoPedidoDetalheProduto;
    struct Fecha {
        TF_DigitacaoPedidoDetalheReservaPallet& f;
        ~Fecha() {
            try {
                if (F_DigitacaoPedidoDetalheProduto)
                    F_DigitacaoPedidoDetalheProduto->AtualizaDadosReserva();
            } catch (...) {
            }
            f.Close();
        }
    } fecha{*this};
    const double faltam = item ? item->FaltamReservar() : 0;
    estoque::ReservaPallets(framework::DataBase(), ItemAtual(), faltam, pallets);
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoDetalheReservaCaixa)
VELTA_REGISTER_FORM(TF_DigitacaoPedidoDetalheReservaPallet)
