// The freight tab of the order detail: the modality chosen and whether the
// freight is charged to the client (only modalities 0 and 3 allow it).

#include <string>

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    // The combo's items begin with the modality's code.
    const std::string texto = dblkModalidadeFrete.Text();
    if (!texto.empty() && PedidoEmEdicao()) {
        const std::string codigo = rtl::Trim(texto.substr(0, texto.find(' ')));
        p.FieldByName("CODIGO_MODALIDADE_FRETE").SetAsFloat(rtl::StrToFloatDef(codigo, 0));
    }
    const double modalidade = oi::Numero(p.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    sincronizandoFrete_ = true;
    if (modalidade != 0 && modalidade != 3) {
        chkCobrarFrete.SetChecked(false);
        if (PedidoEmEdicao())
            p.FieldByName("COBRAR_FRETE_VENDA").SetAsFloat(0);
        chkCobrarFrete.SetEnabled(false);
    } else {
        // The box shows the order's column.
        chkCobrarFrete.SetChecked(oi::Numero(p.FieldByName("COBRAR_FRETE_VENDA").Value()) == 1);
        if (oi::Numero(p.FieldByName("FECHADO").Value()) == 0)
            chkCobrarFrete.SetEnabled(true);
    }
    sincronizandoFrete_ = false;
    cxDBCheckBox1PropertiesChange(&chkCobrarFrete);
}

void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    if (sincronizandoFrete_)
        return;
    if (PedidoEmEdicao() && chkCobrarFrete.Enabled())
        p.FieldByName("COBRAR_FRETE_VENDA").SetAsFloat(chkCobrarFrete.Checked() ? 1 : 0);
    const bool cobra = oi::Numero(p.FieldByName("COBRAR_FRETE_VENDA").Value()) == 1;
    if (!cobra) {
        edtValorFrete.SetReadOnly(true);
        edtValorFrete.SetColor(clBtnFace);
        if (PedidoEmEdicao() && oi::Numero(p.FieldByName("VALOR_FRETE").Value()) > 0)
            p.FieldByName("VALOR_FRETE").SetAsFloat(0);
    } else if (oi::Numero(p.FieldByName("FECHADO").Value()) == 0) {
        edtValorFrete.SetReadOnly(false);
        edtValorFrete.SetColor(clWhite);
    }
}
