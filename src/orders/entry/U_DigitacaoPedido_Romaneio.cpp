// The order list's way into the load assembly and the two load rules the
// assembly screens ask of it.

#include "orders/entry/U_DigitacaoPedido_Romaneio.h"

#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/RomaneioChecks.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The static lives inside the function, so it is built on first use. A registration made while
// another unit's globals are starting therefore finds it ready, whatever the order of
// initialisation. The reference returned lets the registration write into it.
AbreMontagemRomaneio& Montagem() {
    static AbreMontagemRomaneio abre = nullptr;
    return abre;
}

}  // namespace

// There is one slot: a second registration replaces the first, and null empties it.
void RegistraMontagemRomaneio(AbreMontagemRomaneio abre) {
    Montagem() = abre;
}

// Null until a registration has run, so the caller must test it before calling.
AbreMontagemRomaneio MontagemRomaneioRegistrada() {
    return Montagem();
}

bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio) {
    // Without an open, filled Q_Parametros the rule counts as off; the short circuit also keeps
    // FieldByName from being reached then.
    const bool validar = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                         Q_Parametros.FieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").AsInteger() != 0;
    return ModalidadeFreteUnicaRomaneio(pSequencialRomaneio, validar);
}

bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoCliente,
                                                           double codigoEmpresa) {
    // The callee takes the company before the client, the reverse of this method's own parameters.
    return ClienteInadimplenteLiberado(this, codigoEmpresa, codigoCliente, usuarioInclusaoRomaneio,
                                       dataInclusaoRomaneio);
}

void TF_DigitacaoPedido::B_CarregamentoClick(Component* Sender) {
    (void)Sender;
    if (!btnGerarRomaneio.Enabled())
        return;
    db::Params p;
    p.CreateParam("USUARIO").SetAsString(UsuarioBanco());
    const auto permissao = framework::FirstRow(
        "SELECT /*PRG# 0263*/ PERMITE_GERAR_ROM_TELA_PEDIDO FROM VELTA_RH.FUNCIONARIO WHERE "
        "USERNAME = TRIM(:USUARIO)",
        p);
    // Permission needs a stored 1: a missing employee row, a null or any other value refuses.
    if (!permissao || permissao->Field("PERMITE_GERAR_ROM_TELA_PEDIDO").IsNullOrEmpty() ||
        permissao->Field("PERMITE_GERAR_ROM_TELA_PEDIDO").AsFloat() != 1) {
        MessageDlg("Atenção! Usuário sem permissão para gerar romaneio! Verifique!",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    // The orders the grid shows, after its own filtering.
    LimpaClausulaIn(2);
    // Becomes true with the first key stored. If it stays false, the assembly opens without being
    // narrowed to listed orders.
    bool inseriu = false;
    if (MainTable.Active() && !MainTable.IsEmpty()) {
        GridTableView& v = view_Pedido;
        if (GridColumn* chave = v.ColumnByFieldName("SEQUENCIAL_PEDIDO")) {
            for (const GridRow& linha : v.AllRowsExpanded()) {
                // Group rows carry no order of their own.
                if (linha.kind != GridRow::Kind::Data)
                    continue;
                const rtl::Variant pedido = v.Value(linha.recordIndex, *chave);
                if (pedido.IsNullOrEmpty())
                    continue;
                InsereClausulaIn(2, rtl::Variant(pedido.AsFloat()));
                inseriu = true;
            }
        }
        MainTable.First();
    }
    const bool carregamento =
        Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
        Q_Parametros.FieldByName("UTILIZA_ORDEM_CARREGAMENTO").AsInteger() != 0;
    AbreMontagemRomaneio abre = MontagemRomaneioRegistrada();
    if (abre == nullptr) {
        MessageDlg("A montagem de romaneio não está disponível nesta versão.",
                   MsgDlgType::mtInformation, mbOK);
        return;
    }
    abre(*this, carregamento, inseriu);
    // The assembly is modal, so the search runs after it closes and shows what it changed.
    ChamadaTelaDetalhe = true;
    Pesquisa();
}
