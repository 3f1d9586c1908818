// Header rules of the order detail that belong to other screens' work: the
// client credit panel and limits, the commercial-field rules, the delivery,
// discount and freight tabs, the card payment link, the chain-store
// distribution children. Each answers as a plant that has the feature
// switched off: no limit exceeded, no link to create, nothing to show; the
// caption of "&Fechar"/"&Reabrir" and the situation shown follow the order.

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

// Without the minimum-value rule the check passes and lets the caller go on.
bool TF_DigitacaoPedidoDetalhe::validaPedidoMinimo() {
    return false;
}

// A client of a chain (head office known, its limits not ignored) may have
// its order distributed over the chain's stores, unless the order is itself
// a store's order.
void TF_DigitacaoPedidoDetalhe::exibeLimitesRede() {
    const bool rede = Q_Cliente.Active() && !Q_Cliente.IsEmpty() &&
                      !Q_Cliente.FieldByName("CGC_MATRIZ").IsNull() &&
                      !rtl::Trim(Q_Cliente.FieldByName("CGC_MATRIZ").AsString()).empty() &&
                      Q_Cliente.FieldByName("IGNORAR_LIMITE_CREDITO_MATRIZ").AsFloat() != 1;
    dbSaldoR.SetVisible(rede);
    if (rede) {
        ckbDistribuicaoRede.SetEnabled(Pedido().FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    } else {
        ckbDistribuicaoRede.SetEnabled(false);
        ckbDistribuicaoRede.SetChecked(false);
    }
}

void TF_DigitacaoPedidoDetalhe::ajustaPainelSituacaoCliente() {}

void TF_DigitacaoPedidoDetalhe::configuraAbasCategoria() {
    const bool remessa = Pedido().FieldByName("GERAR_NOTA_REMESSA").AsFloat() == 1;
    tabRemessaContaOrdem.SetTabVisible(remessa);
}

bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) {
    if (!ConsultaSefazAtiva("PEDIDO", Pedido().FieldByName("ID_ENTIDADE_CLIENTE").AsFloat(),
                            Pedido().FieldByName("CODIGO_EMPRESA").AsFloat()))
        return false;
    if (categoriaPedido == 0)
        return true;
    return rtl::VarToStr(
               RetornaValorCampo("VELTA_VEN.CATEGORIA_PEDIDO", "NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1)",
                                 "SEQUENCIAL_CATEGORIA_PEDIDO", "", categoriaPedido)) == "1";
}

void TF_DigitacaoPedidoDetalhe::mostraSituacaoSefaz(const std::string& situacao) {
    std::string texto = "Não foi possível consultar...";
    if (situacao == "F")
        texto = "HABILITADO PELO USUÁRIO";
    else if (situacao == "H")
        texto = "HABILITADO";
    else if (situacao == "B")
        texto = "NÃO HABILITADO - VENDA BLOQUEADA!";
    if (db::Field* f = Pedido().FindField("DESCRICAO_SITUACAO_SINTEGRA"))
        if (PedidoEmEdicao())
            f->SetAsString(texto);
    btnHabilitaPedido.SetEnabled(situacao == "N");
}

bool TF_DigitacaoPedidoDetalhe::pedidoFilhoDistribuicao() {
    if (F_DigitacaoPedido == nullptr || !Pedido().Active() || Pedido().IsEmpty())
        return false;
    const rtl::Variant origem = Pedido().FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").Value();
    if (origem.IsNullOrEmpty())
        return false;
    return rtl::VarToStr(RetornaValorCampo("VELTA_VEN.PEDIDO", "NVL(DISTRIBUICAO_REDE, 0)",
                                           "SEQUENCIAL_PEDIDO", "", origem)) == "1";
}

// No card link: the species of the order has no card-checkout integration.
void TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {}

void TF_DigitacaoPedidoDetalhe::Visualiza_Comissao() {}
