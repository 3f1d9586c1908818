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

namespace {

// Writes a number into the order only when it holds another one (an empty
// column counts as 0), so that showing a stored order leaves it unchanged.
void GravaNumero(db::Field& campo, double valor) {
    if (campo.IsNull() ? valor != 0 : oi::Numero(campo.Value()) != valor)
        campo.SetAsFloat(valor);
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    // The combo's items begin with the modality's code.
    const std::string texto = dblkModalidadeFrete.Text();
    if (!texto.empty() && PedidoEmEdicao()) {
        const std::string codigo = rtl::Trim(texto.substr(0, texto.find(' ')));
        db::Field& modalidade = p.FieldByName("CODIGO_MODALIDADE_FRETE");
        const double escolhida = rtl::StrToFloatDef(codigo, 0);
        if (modalidade.IsNull() || oi::Numero(modalidade.Value()) != escolhida)
            modalidade.SetAsFloat(escolhida);
    }
    const double modalidade = oi::Numero(p.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    sincronizandoFrete_ = true;
    if (modalidade != 0 && modalidade != 3) {
        chkCobrarFrete.SetChecked(false);
        if (PedidoEmEdicao())
            GravaNumero(p.FieldByName("COBRAR_FRETE_VENDA"), 0);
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
        GravaNumero(p.FieldByName("COBRAR_FRETE_VENDA"), chkCobrarFrete.Checked() ? 1 : 0);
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
