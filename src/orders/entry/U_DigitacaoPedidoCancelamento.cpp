/*
 * Asks the user for a cancellation reason and cancels one sales order through the database
 * package. The order key is read from pedido on confirmation, so it must be set by then, and
 * cancelado holds the outcome. An order with a card payment link has that payment cancelled first,
 * and the order itself is cancelled only if this succeeds.
 */
#include "orders/entry/U_DigitacaoPedidoCancelamento.h"

#include <string>

#include "framework/search/C_Filter.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/card/U_PagamentoCartaoPedido.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;

TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento = nullptr;

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Motivo Cancelamento Pedido");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 420, 130);
    MontaBotaoBarra(ToolBar1, btnConfirmar, "&Confirmar", "Confirmar o Cancelamento");
    btnConfirmar.OnClick = Bind(this, &TF_DigitacaoPedidoCancelamento::btnConfirmarClick);
    B_Sair.SetHint("Fechar tela");
    Legenda(lblMotivo, *this, "Motivo", 8, 50, 60);
    Coloca(cmbMotivo, *this, 8, 66, 390, 21);
    cmbMotivo.SetListSource(&DS_Motivo);
    cmbMotivo.SetKeyField("SEQUENCIAL_MOTIVO_CANCELAMENTO");
    cmbMotivo.SetListField("DESCRICAO");
    // Key 0 is a blank row that sorts first and stands for no choice: FormShow selects it and
    // btnConfirmarClick refuses it. Reason 1 is kept out of the list, so it cannot be picked here.
    Q_Motivo.SQL().SetText(
        "SELECT /*PRG#263*/ 0 SEQUENCIAL_MOTIVO_CANCELAMENTO, ' ' DESCRICAO FROM DUAL"
        " UNION ALL"
        " SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO FROM VELTA_VEN.MOTIVO_CANCELAMENTO"
        "  WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1"
        " ORDER BY 1");
    // The outer join keeps an order without a charge species; its TIPO is then null, which
    // cancelaPagamentoCartao treats as not a card.
    Q_Pedido.SQL().SetText(
        "SELECT /*PRG#263*/ P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO,"
        "       NVL(E.TIPO_INTEGRACAO_API, 0) TIPO_INTEGRACAO_API"
        "  FROM VELTA_VEN.PEDIDO P"
        "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO");
}

TF_DigitacaoPedidoCancelamento::~TF_DigitacaoPedidoCancelamento() {
    // Another instance may own the global pointer by now, so only its own registration is cleared.
    if (F_DigitacaoPedidoCancelamento == this)
        F_DigitacaoPedidoCancelamento = nullptr;
}

void TF_DigitacaoPedidoCancelamento::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Resets the result on each show, so an earlier cancellation is not reported again if the user
    // just closes the form.
    cancelado = false;
    Q_Motivo.Close();
    Q_Motivo.Open();
    cmbMotivo.SetKeyValue(0);
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick(Component* Sender) {
    (void)Sender;
    const rtl::Variant motivo = cmbMotivo.KeyValue();
    if (motivo.IsNullOrEmpty() || motivo.AsFloat() == 0) {
        MessageBox("É Necessário Informar o Motivo de Cancelamento!", ".:: Atenção ::.",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    // The key is a double; format "0" turns 1234 into "1234" with no decimals. On false the order
    // stays untouched and cancelado false, but the form still closes.
    if (cancelaPagamentoCartao(rtl::FormatFloat("0", pedido))) {
        db::Params p;
        p.CreateParam("PEDIDO").SetAsFloat(pedido);
        p.CreateParam("DATA").SetAsDateTime(DataHoraServidor());
        p.CreateParam("MOTIVO").SetValue(motivo);
        // The block commits by itself, ending the transaction of its session. An exception here
        // skips the next line, so cancelado stays false.
        framework::Execute(
            "BEGIN VELTA_VEN.PKG_PEDIDO.CANCELAR(:PEDIDO, :DATA, :MOTIVO); COMMIT; END;", p);
        cancelado = true;
    }
    Close();
}

// True means the order may be cancelled, also when there is nothing to undo: TIPO "CT" with
// integration 1 but a blank ID_LINK returns true without calling the card service.
bool TF_DigitacaoPedidoCancelamento::cancelaPagamentoCartao(const std::string& sequencialPedido) {
    Q_Pedido.Close();
    Q_Pedido.ParamByName("PEDIDO").SetAsString(sequencialPedido);
    Q_Pedido.Open();
    if (Q_Pedido.IsEmpty() || Q_Pedido.FieldByName("TIPO").AsString() != "CT")
        return true;
    // A card species without the checkout integration has no link to undo:
    // the order is cancelled like any order without one.
    if (Q_Pedido.FieldByName("TIPO_INTEGRACAO_API").AsFloat() != 1)
        return true;
    if (rtl::Trim(Q_Pedido.FieldByName("ID_LINK").AsString()).empty())
        return true;
    return velta::orders::CancelaPagamentoCartaoPedido(
        sequencialPedido, Q_Pedido.FieldByName("ORDER_NUMBER_LINK").AsString());
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoCancelamento)
