// The order detail's credit-limit request for the order's client and its
// card-payment history.

#include "framework/global/Lookups.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/card/U_HistoricoTransacaoPagamento.h"
#include "orders/credit/U_Solicita_Alteracao_Limite_Credito.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

void TF_DigitacaoPedidoDetalhe::AjustaBotaoSolicitaCredito() {
    Q_ValidaBotaoSolicitaCredito.Close();
    Q_ValidaBotaoSolicitaCredito.SQL().SetText(
        "SELECT /*PRG#270*/ NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,"
        "       NVL((SELECT MAX(AC.SOLICITAR_CREDITO) FROM VELTA_VEN.PERMISSAO_ANALISE_CREDITO AC"
        "             WHERE AC.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND AC.USUARIO = TRIM(USER)),"
        "           0) SOLICITAR_CREDITO"
        "  FROM VELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_ValidaBotaoSolicitaCredito.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    Q_ValidaBotaoSolicitaCredito.Open();
    const bool vazio = Q_ValidaBotaoSolicitaCredito.IsEmpty();
    const bool ativo =
        !vazio &&
        Q_ValidaBotaoSolicitaCredito.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsFloat() == 1;
    const bool permite =
        !vazio && Q_ValidaBotaoSolicitaCredito.FieldByName("SOLICITAR_CREDITO").AsFloat() == 1;
    Q_ValidaBotaoSolicitaCredito.Close();
    B_SolicitaCredito.SetCaption("Solicitar &Crédito");
    // A client analysed outside (its provider's logo shown) asks no credit here.
    B_SolicitaCredito.SetVisible(ativo && !pnlLogoAnaliseCredito.Visible());
    B_SolicitaCredito.SetEnabled(permite);
    B_SolicitaCredito.SetHint(permite ? "Criar Solicitação de Crédito"
                                      : "Você não possui permissão para Solicitar Crédito!");
    B_SolicitaCredito.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick);
}

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(Component* Sender) {
    (void)Sender;
    db::Query& pedido = Pedido();
    if (pedido.FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull()) {
        oi::Informacao("É Necessário Selecionar um Cliente Para Solicitar Crédito");
        if (DBEdit4.CanFocus())
            DBEdit4.SetFocus();
        rtl::Abort();
    }
    const double cliente = pedido.FieldByName("CODIGO_CLIENTE").AsFloat();
    auto* lista = Create<TF_Solicita_Alteracao_Limite_Credito>(&App());
    F_Solicita_Alteracao_Limite_Credito = lista;
    try {
        if (F_Solicita_Alteracao_Limite_Credito_Detalhe != nullptr)
            F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente("PD", cliente);
    } catch (...) {
        Free(lista);
        throw;
    }
    Free(lista);
}

void TF_DigitacaoPedidoDetalhe::MontaHistoricoPagamento() {
    orders::tela::Pesquisa(btnSituacaoPagamento, pnlSituacaoPagamento, 612, 1,
                           "Consultar Histórico das Transações de Pagamento");
    btnSituacaoPagamento.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick);
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(Component* Sender) {
    (void)Sender;
    auto* historico = Create<TF_HistoricoTransacaoPagamento>(nullptr);
    F_HistoricoTransacaoPagamento = historico;
    try {
        historico->SetSequencialPedido(Pedido().FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        historico->ShowModal();
    } catch (...) {
        Free(historico);
        throw;
    }
    Free(historico);
}
