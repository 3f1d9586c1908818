// Smaller services of the order detail's header: the tabs a category shows,
// the SEFAZ check and the situation it shows, whether the order is a store
// order of a chain distribution; the commission view answers as a plant
// without that feature.

#include <string>

#include "framework/U_VELTA/CommercialChecks.h"
#include "framework/U_VELTA/Lookups.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "platform/db/dataset/Field.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

void TF_DigitacaoPedidoDetalhe::configuraAbasCategoria() {
    // Only the value 1 shows the tab; with any other value it is hidden, so a call after the
    // column changes brings the two back in line.
    const bool remessa = Pedido().FieldByName("GERAR_NOTA_REMESSA").AsFloat() == 1;
    tabRemessaContaOrdem.SetTabVisible(remessa);
}

// Two switches have to agree: the one for this client and company, asked first, and then the
// category's own. A category of 0 skips the second, so the first decides alone.
bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) {
    if (!ConsultaSefazAtiva("PEDIDO", Pedido().FieldByName("ID_ENTIDADE_CLIENTE").AsFloat(),
                            Pedido().FieldByName("CODIGO_EMPRESA").AsFloat()))
        return false;
    if (categoriaPedido == 0)
        return true;
    // NVL counts an unset column as 1, so a category takes part unless its column holds another
    // value.
    return rtl::VarToStr(
               RetornaValorCampo("VELTA_VEN.CATEGORIA_PEDIDO", "NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1)",
                                 "SEQUENCIAL_CATEGORIA_PEDIDO", "", categoriaPedido)) == "1";
}

void TF_DigitacaoPedidoDetalhe::mostraSituacaoSefaz(const std::string& situacao) {
    std::string texto = "Não foi possível consultar...";
    // Codes without a branch here, the empty one included, keep the first text.
    if (situacao == "F")
        texto = "HABILITADO PELO USUÁRIO";
    else if (situacao == "H")
        texto = "HABILITADO";
    else if (situacao == "B")
        texto = "NÃO HABILITADO - VENDA BLOQUEADA!";
    // FindField rather than FieldByName, as a missing column is allowed for; the text is stored
    // only while the order is being edited.
    if (db::Field* f = Pedido().FindField("DESCRICAO_SITUACAO_SINTEGRA"))
        if (PedidoEmEdicao())
            f->SetAsString(texto);
    btnHabilitaPedido.SetEnabled(situacao == "N");
}

// The answer comes from the order named as origin, not from this order's own DISTRIBUICAO_REDE.
// Without a current row there is nothing to read, hence the early exit.
bool TF_DigitacaoPedidoDetalhe::pedidoFilhoDistribuicao() {
    if (F_DigitacaoPedido == nullptr || !Pedido().Active() || Pedido().IsEmpty())
        return false;
    const rtl::Variant origem = Pedido().FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").Value();
    if (origem.IsNullOrEmpty())
        return false;
    return rtl::VarToStr(RetornaValorCampo("VELTA_VEN.PEDIDO", "NVL(DISTRIBUICAO_REDE, 0)",
                                           "SEQUENCIAL_PEDIDO", "", origem)) == "1";
}

void TF_DigitacaoPedidoDetalhe::Visualiza_Comissao() {}
