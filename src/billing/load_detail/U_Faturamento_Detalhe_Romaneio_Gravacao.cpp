// The load detail's save and close: the form's own checks, then the base
// form's save of the console's load row (whose rules run on its post).

#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

void PostaSeEditando(db::Dataset& d) {
    if (d.Active() &&
        (d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert))
        d.Post();
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::B_GravaClick(Component* Sender) {
    db::Query& r = Romaneio();
    const std::string layout = Q_Parametros.Active()
                                   ? Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").AsString()
                                   : std::string();
    const bool rota = r.FindField("POLYLINE_ROTEIRIZADOR") != nullptr &&
                      !Vazio(r.FieldByName("POLYLINE_ROTEIRIZADOR").Value());
    // 1, 2. Trip monitoring needs the carrier and the driver.
    if (layout == "T" && rtl::Trim(DBEdit2.Text()).empty() && rota) {
        Aviso(
            "Atenção! É Necessário selecionar a Transportadora para a utilização do "
            "Monitoramento de Viagens Trafegus!");
        return;
    }
    if (layout == "T" && rtl::Trim(DBEdit8.Text()).empty() && rota) {
        Aviso(
            "Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de "
            "Viagens Trafegus!");
        return;
    }
    // 3. Freight by the issuer: driver, vehicle and carrier are required.
    const std::string modalidade = std::to_string(vCodigoModalidadeFrete);
    if (Q_Parametros.Active() &&
        Numero(Q_Parametros.FieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").Value()) == 1 &&
        (modalidade[0] == '0' || modalidade[0] == '3')) {
        for (const char* campo :
             {"CODIGO_MOTORISTA", "CODIGO_VEICULO", "SEQUENCIAL_TRANSPORTADORA"}) {
            if (Numero(r.FieldByName(campo).Value()) == 0) {
                MessageBox(
                    "Atenção!\nO Frete deste Romaneio está configurado como \"Emitente \"\nNeste "
                    "caso, os campos, Motorista, Veículo e Transportadora são Obrigatórios. "
                    "Verifique!",
                    "Atenção", MB_ICONEXCLAMATION);
                return;
            }
        }
    }
    // 4. A real edit is being saved.
    Console().grava_romaneio = true;
    // 5. Certificates.
    GravaCertificados();
    // 6. Pending edits of the pages.
    if (TabPedidoSemLeitor.TabVisible())
        PostaSeEditando(Q_Item_Pedido);
    if (TabPedidoSemLeitorLomberica.TabVisible())
        PostaSeEditando(Q_ItensSemLeitorLomberica);
    if (tabRemessaContaOrdem.TabVisible())
        PostaSeEditando(Q_NotaVendaAdquirente);
    // 7. The items without reader again, the base form's save and close.
    AtualizaItensSemLeitorLomberica();
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Faturamento_Detalhe_Romaneio::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == CloseAction::caNone)
        return;
    PostaSeEditando(Q_Item_Pedido);
    PostaSeEditando(Q_PedidoFrete);
    cPedidoFrete.reset();
    DBEditPlaca.SetEditMask("");
}
