// The load assembly's candidate filters (delivery period, own orders), the
// client name both grids show, the order by a clicked title and the layout.

#include <initializer_list>

#include "framework/search/C_OrdenaTitulo.h"
#include "logistics/U_AdicionaPedidoRomaneio.h"
#include "logistics/U_AdicionaPedidoRomaneio_Comum.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;

// Changes which candidates are listed and how both grids look, without altering the load itself. A
// filter handler first puts the right SQL text into Q_Pedidos and then calls AbrePedidos, so text
// and reopening have to stay in that order. FSQLRomaneio is the text to return to when the
// delivery period is dropped. The title, name and resize handlers touch only sorting, columns and
// positions.
void TAdicionaPedidoRomaneio::CHK_FiltroDataClick(Component* Sender) {
    (void)Sender;
    const bool marcado = CHK_FiltroData.Checked();
    for (Control* c : std::initializer_list<Control*>{&EDT_DataInicial, &EDT_DataFinal, &B_Filtrar})
        c->SetEnabled(marcado);
    // Marking only proposes today for both ends of the period; the list stays as it is until
    // B_Filtrar is clicked.
    if (marcado) {
        EDT_DataInicial.SetDate(rtl::Date());
        EDT_DataFinal.SetDate(rtl::Date());
        return;
    }
    EDT_DataInicial.SetEditValue(rtl::Variant::Null());
    EDT_DataFinal.SetEditValue(rtl::Variant::Null());
    // Unmarking brings back the list without the delivery period.
    if (F_DigitacaoPedido != nullptr && Q_Pedidos.SQL().Text() != FSQLRomaneio) {
        Q_Pedidos.Close();
        Q_Pedidos.SQL().SetText(FSQLRomaneio);
        AbrePedidos();
    }
}

void TAdicionaPedidoRomaneio::B_FiltrarClick(Component* Sender) {
    (void)Sender;
    if (!CHK_FiltroData.Checked())
        return;
    Q_Pedidos.DisableControls();
    // The destructor enables the controls again on every way out, including an exception from the
    // reopening.
    struct Libera {
        db::Query& q;
        ~Libera() { q.EnableControls(); }
    } libera{Q_Pedidos};
    CopiaTextoPedidos(true);
    AbrePedidos();
}

void TAdicionaPedidoRomaneio::chkMeusPedidosClick(Component* Sender) {
    (void)Sender;
    if (F_DigitacaoPedido == nullptr)
        return;
    // The list as when the screen was shown (without a delivery period).
    CopiaTextoPedidos(false);
    AbrePedidos();
    VerificaRomaneiosAbertos();
}

void TAdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialClick(Component* Sender) {
    (void)Sender;
    const bool razao = rdgNomeSocialRazaoSocial.ItemIndex() == 1;
    for (GridTableView* v : {&viewPedidos, &viewRomaneio}) {
        // The client name has to stay at column index 5 in both grids, or this renames another
        // column.
        GridColumn& nome = v->Columns(5);
        nome.SetFieldName(razao ? "RAZAO_SOCIAL_CLIENTE" : "FANTASIA");
        nome.SetCaption(razao ? "Razão Social" : "Nome Fantasia");
    }
}

void TAdicionaPedidoRomaneio::CliqueTitulo(GridTableView& view, GridColumn& Column) {
    auto* query = dynamic_cast<db::Query*>(view.DataSet());
    if (query == nullptr || Column.FieldName().empty())
        return;
    ScopedCursor ampulheta(crHourGlass);
    OrdenaQueryPorCampo(*query, Column.FieldName(), TMarcadorWhere::SemMarcadorOrdem);
    // Sorting can leave another load order current, so the arrows are brought in line with it.
    if (query == &Q_Pedido_Romaneio)
        RomaneioLinhaAtual();
}

void TAdicionaPedidoRomaneio::FormResize(Component* Sender) {
    (void)Sender;
    // Each position builds on the one set before it. With widths 1000, 40 (pnlOrdem) and 60
    // (pnlSetas), each side gets 450, and the load's box 440.
    const int pedidos = (Width() - pnlOrdem.Width() - pnlSetas.Width()) / 2;
    gbPedidos.SetWidth(pedidos);
    pnlSetas.SetLeft(gbPedidos.Left() + pedidos);
    gbRomaneio.SetLeft(pnlSetas.Left() + pnlSetas.Width());
    gbRomaneio.SetWidth(pedidos - 10);
    pnlOrdem.SetLeft(gbRomaneio.Left() + gbRomaneio.Width());
    lblObservacoes.SetLeft(gbRomaneio.Left());
    Edit1.SetLeft(lblObservacoes.Left() + lblObservacoes.Width() + 2);
    Edit1.SetWidth(gbRomaneio.Width() - lblObservacoes.Width() - 2);
    pnlRodape.SetWidth(Width());
}
