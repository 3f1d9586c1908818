// Smaller services of the order detail's header: the tabs a category shows,
// the SEFAZ check and the situation it shows, whether the order is a store
// order of a chain distribution; the commission view answers as a plant
// without that feature.

#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"

#include "platform/db/dataset/Field.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

// The export tab (export category or a foreign client) and the tab of the
// shipment note on behalf of a third party, by the order's category. A tab
// that goes away takes its data with it.
void TF_DigitacaoPedidoDetalhe::configuraAbasCategoria() {
    db::Query& p = Pedido();
    Q_Categoria.Close();
    Q_Categoria.ParamByName("sequencial_categoria_pedido")
        .SetValue(p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    Q_Categoria.Open();
    const bool categoria = !Q_Categoria.IsEmpty();
    const bool editavel = PedidoEmEdicao();
    auto limpa = [&](db::Dataset& d, const char* nome, bool editando) {
        db::Field* f = d.FindField(nome);
        if (f != nullptr && editando && !f->IsNull() && !rtl::Trim(f->AsString()).empty())
            f->Clear();
    };
    const std::string uf = v_UF_Cliente.empty() ? vUf_Cliente : v_UF_Cliente;
    const bool exportacao =
        categoria &&
        (rtl::Trim(Q_Categoria.FieldByName("SUB_OPERACAO").AsString()) == "EXP" || uf == "EX");
    Tab_Exp.SetTabVisible(exportacao);
    if (!exportacao)
        limpa(p, "SEQUENCIAL_PORTO", editavel);
    const bool remessa = categoria && Q_Categoria.FieldByName("GERAR_NOTA_REMESSA").AsFloat() == 1;
    tabRemessaContaOrdem.SetTabVisible(remessa);
    if (!remessa) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ.SetVisible(false);
        limpa(p, "CODIGO_CLIENTE_REMESSA", editavel);
        if (F_DigitacaoPedido != nullptr) {
            db::Query& obs = F_DigitacaoPedido->Q_Observacoes;
            db::Field* f = obs.Active() ? obs.FindField("OBSERVACAO_NOTA_REMESSA") : nullptr;
            if (f != nullptr && !rtl::Trim(f->AsString()).empty()) {
                if (obs.State() == db::DatasetState::Browse)
                    obs.Edit();
                f->Clear();
            }
        }
        return;
    }
    const rtl::Variant cliente = p.FieldByName("CODIGO_CLIENTE_REMESSA").Value();
    tabRemessaContaOrdemPanelSituacaoSEFAZ.SetVisible(
        !cliente.IsNullOrEmpty() &&
        orders::item::Existe("SELECT 1 FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE"
                             " WHERE CODIGO_CLIENTE = :C AND TIPO_MOTIVO = 7",
                             {{"C", cliente}}));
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

void TF_DigitacaoPedidoDetalhe::Visualiza_Comissao() {}
