// "&Habilitar Pedido": the release of an order whose client could not be
// confirmed at the tax authority's registry ("N"), by a user with the right,
// a supervisor's login and a written reason. The reason's occurrence row and
// the save of the order are one transaction.

#include <string>

#include "framework/U_Login_Confirmacao.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/entry/detail/U_MotivoSintegra.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    const std::string situacao = p.FieldByName("SITUACAO_SINTEGRA").AsString();
    if (situacao == "B" || situacao == "H" || situacao == "F") {
        oi::Aviso("Não é possivel Habilitar o pedido por que o pedido esta com a situação: " +
                  p.FieldByName("DESCRICAO_SITUACAO_SINTEGRA").AsString());
        return;
    }
    if (oi::Numero(oi::Valor("SELECT LIBERA_PEDIDO_SEM_SINTEGRA FROM VELTA_RH.FUNCIONARIO"
                             " WHERE USERNAME = TRIM(USER)",
                             {})) != 1) {
        oi::Aviso("Usuário sem permissão para Habilitar o Pedido");
        rtl::Abort();
    }
    bool conectou = false;
    F_Login_Confirmacao = Create<TF_Login_Confirmacao>(this);
    try {
        F_Login_Confirmacao->ShowModal();
        conectou = F_Login_Confirmacao->conectou;
    } catch (...) {
        Free(F_Login_Confirmacao);
        F_Login_Confirmacao = nullptr;
        throw;
    }
    Free(F_Login_Confirmacao);
    F_Login_Confirmacao = nullptr;
    if (!conectou)
        return;

    F_MotivoSintegra = Create<TF_MotivoSintegra>(this);
    bool confirmou = false;
    std::string motivo;
    try {
        F_MotivoSintegra->ShowModal();
        confirmou = F_MotivoSintegra->ok;
        motivo = F_MotivoSintegra->Memo1.Text();
    } catch (...) {
        Free(F_MotivoSintegra);
        throw;
    }
    Free(F_MotivoSintegra);

    if (!PedidoEmEdicao())
        EditaPedido();
    if (!confirmou) {
        // Nothing changed: the order is saved as it stands.
        Grava();
        EditaPedido();
        return;
    }
    db::Database& banco = p.GetDatabase();
    const bool propria = !banco.InTransaction();
    try {
        if (propria)
            banco.StartTransaction();
        p.FieldByName("SITUACAO_SINTEGRA").SetAsString("F");
        registraOcorrenciaCliente(motivo, oi::Numero(p.FieldByName("CODIGO_CLIENTE").Value()));
        Grava();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        if (!PedidoEmEdicao())
            EditaPedido();
        p.FieldByName("SITUACAO_SINTEGRA").SetAsString("N");
        mostraSituacaoSefaz("N");
        throw;
    }
    EditaPedido();
    mostraSituacaoSefaz("F");
}
