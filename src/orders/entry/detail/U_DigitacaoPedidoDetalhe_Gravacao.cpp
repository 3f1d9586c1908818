// Saving, closing and reopening an order from its detail: "&Novo", "&Grava",
// "&Sair", the close query and close handler, the "&Fechar"/"&Reabrir"
// button with the close and reopen of the order, the automatic close of an
// order that reached a load, the collection-species check on activation and
// whether the items may still change.

#include <string>
#include <vector>

#include "framework/global/Controls.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kAdvertencia = ".:: Advertência ::.";
const char* const kConfirmacao = ".:: Confirmação ::.";
const char* const kInformacao = ".:: Informação ::.";

void Recusa(const std::string& texto, unsigned icone = MB_ICONWARNING) {
    MessageBox(texto, kAdvertencia, MB_OK | icone);
    rtl::Abort();
}

// The first row of a short-lived query, as values by column name.
std::unique_ptr<db::Query> Consulta(const std::string& sql, const rtl::Variant& pedido) {
    auto q = std::make_unique<db::Query>("Q_Consulta");
    q->SetDatabaseName("Data_Base");
    q->SQL().Add(sql);
    q->ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    q->Open();
    return q;
}

}  // namespace

// ---- save and next order, save and leave, leave ---------------------------------------

void TF_DigitacaoPedidoDetalhe::B_NovoClick(Component* Sender) {
    for (Control* c :
         std::initializer_list<Control*>{&DBEdit1, &b_representante, &DBEdit4, &B_Cliente})
        c->SetEnabled(true);
    GravandoPedido = true;
    validaPedidoMinimo();
    ValidaPedidoCliente();
    F_DigitacaoPedido->altera = false;
    if (vFiltro_digitacao_pedido == "R" && DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    else if (dbEquipeVenda.CanFocus())
        dbEquipeVenda.SetFocus();
    realiza_consulta = !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty();
    ajustaQuantidadeNegociada();
    ValidaFecharAutomatico();
    if (Pedido().FieldByName("SEQUENCIAL_ROMANEIO").IsNull() &&
        MessageBox("Fechar o pedido?", kConfirmacao, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        GeraSuperLinkCartao();
        fechaPedido();
    }
    TF_DetailGrid5::B_NovoClick(Sender);
    realiza_consulta = true;
    GravandoPedido = false;
    F_DigitacaoPedido->novo = true;
    F_DigitacaoPedido->altera = false;
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_GravaClick(Component* Sender) {
    (void)Sender;
    if (Q_ItemDistribuicaoRede.State() == db::DatasetState::Edit)
        Q_ItemDistribuicaoRede.Post();
    GravandoPedido = true;
    validaPedidoMinimo();
    ValidaPedidoCliente();
    ValidaFecharAutomatico();
    if (ModalResult() != mrNone) {
        GravandoPedido = false;
        return;  // the automatic close closed the order and the form
    }
    if (Pedido().FieldByName("SEQUENCIAL_ROMANEIO").IsNull() &&
        MessageBox("Fechar o pedido?", kConfirmacao, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        GeraSuperLinkCartao();
        fechaPedido();
    }
    if (PedidoEmEdicao() || Pedido().UpdatesPending()) {
        ExecutaOnExit();
        Grava();
    }
    Close();
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_SairClick(Component* Sender) {
    (void)Sender;
    if (pedidoFilhoDistribuicao() && F_DigitacaoPedido != nullptr) {
        db::Query& obs = F_DigitacaoPedido->Q_Observacoes;
        if (obs.State() == db::DatasetState::Edit || obs.State() == db::DatasetState::Insert) {
            obs.Post();
            obs.ApplyUpdates();
            obs.CommitUpdates();
        }
    }
    GravandoPedido = false;
    sair = true;
    Close();
}

// ---- closing the form ---------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(Component* Sender, bool& CanClose) {
    (void)Sender;
    if (F_DigitacaoPedido == nullptr || !Pedido().Active() || Pedido().IsEmpty() ||
        Pedido().State() == db::DatasetState::Insert) {
        if (Pedido().Active() && Pedido().State() == db::DatasetState::Insert)
            CanClose = true;
        return;
    }
    sair = true;
    GravandoPedido = true;
    if (Pedido().FieldByName("FECHADO").AsFloat() == 1) {
        CanClose = permiteFechar;
        return;
    }
    // Each check refuses by aborting; a check that passes lets the query go
    // on, so that none is skipped.
    try {
        validaPedidoMinimo();
        ValidaPedidoCliente();
    } catch (const rtl::EAbort&) {
        CanClose = false;
        return;
    }
    if (F_DigitacaoPedido->origem == "BO" && Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()) {
        if (Q_Item_Pedido.State() != db::DatasetState::Browse)
            Q_Item_Pedido.Cancel();
        bool zerado = false;
        for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next())
            if (Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat() <= 0) {
                zerado = true;
                break;
            }
        if (zerado) {
            if (MessageBox("Há produto(s) com valor unitário zerado! Se abandonar a tela seu "
                           "pedido será excluído. Deseja continuar?",
                           kConfirmacao, MB_YESNO | MB_ICONQUESTION) != IDYES) {
                CanClose = false;
                return;
            }
            // The order, its items and its re-invoicing links go together.
            db::Database& banco = Q_Item_Pedido.GetDatabase();
            db::Params params;
            params.CreateParam("SEQUENCIAL_PEDIDO")
                .SetValue(Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value());
            banco.ExecSQL(
                "BEGIN"
                "  DELETE /*PRG# 8339*/ FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"
                "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"
                "  DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"
                "  DELETE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"
                "  COMMIT;"
                "END;",
                params);
            exibeMensagem = false;
            Q_Item_Pedido.CancelUpdates();
            if (PedidoEmEdicao())
                Pedido().Cancel();
            Pedido().CancelUpdates();
        }
    }
    CanClose = true;
}

void TF_DigitacaoPedidoDetalhe::FormClose(Component* Sender, CloseAction& Action) {
    if (exibeMensagem)
        TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == CloseAction::caNone)
        return;
    ValidaFecharAutomatico();
    const std::string origem = F_DigitacaoPedido != nullptr ? F_DigitacaoPedido->origem : "";
    if (origem == "CA" || origem == "BO") {
        sair = true;
        if (origem == "CA")
            for (Control* c :
                 std::initializer_list<Control*>{&DBEdit1, &b_representante, &DBEdit4, &B_Cliente})
                c->SetEnabled(true);
    }
}

// ---- closing the order ----------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::fechaPedido() {
    if (Q_ItemDistribuicaoRede.State() == db::DatasetState::Edit)
        Q_ItemDistribuicaoRede.Post();
    if (PedidoEmEdicao()) {
        db::Query& pedido = Pedido();
        if (!CheckBox1.Checked() && !pedido.FieldByName("DATA_ENTREGA").IsNull())
            pedido.FieldByName("DATA_ENTREGA").Clear();
        Grava();
        EditaPedido();
        if (tabRemessaContaOrdem.TabVisible() &&
            pedido.FieldByName("CODIGO_CLIENTE_REMESSA").AsFloat() <= 0)
            Recusa(
                "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por "
                "favor verifique.");
        if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) {
            ReabreItens();
            if (Q_Item_Pedido.IsEmpty())
                Recusa("Atenção! É Necessário informar os itens do pedido.");
        }
        const bool mix = F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto;
        const double quantidadeItens = Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM").AsFloat();
        if (mix && pedido.FieldByName("QUANTIDADE_PREVISTA").AsFloat() > quantidadeItens)
            Recusa(
                "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a "
                "Quantidade Prevista para realizar o Fechamento do Pedido!",
                MB_ICONERROR);
        const bool encomenda = vProducaoSobEncomenda &&
                               Q_Item_Pedido.FieldByName("TOTAL_PRODUTO_ENCOMENDA").AsFloat() > 0;
        db::Params params;
        params.CreateParam("SEQUENCIAL_PEDIDO")
            .SetValue(pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
        params.CreateParam("SITUACAO_PRODUCAO").SetAsString(encomenda ? "PL" : "ES");
        // Validation, the mark and the distribution: all or nothing.
        pedido.GetDatabase().ExecSQL(
            "DECLARE"
            "  V_ERRO VARCHAR2(250);"
            "BEGIN"
            "  V_ERRO := VELTA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);"
            "  IF V_ERRO IS NOT NULL THEN"
            "    RAISE_APPLICATION_ERROR(-20001, V_ERRO);"
            "  END IF;"
            "  UPDATE /*PRG#270*/ VELTA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0,"
            "         SITUACAO_PRODUCAO = :SITUACAO_PRODUCAO"
            "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"
            "  VELTA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO);"
            "  COMMIT;"
            "END;",
            params);
        if (mix)
            pedido.FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(rtl::Round(quantidadeItens));
        Grava();
        EditaPedido();
        pedido.FieldByName("FECHADO").SetAsFloat(1);
        btnCalcular.SetEnabled(false);
        B_FecharPedido.SetCaption("&Reabrir");
    }
    atualizaPrecoMinimoItens();
    exibeMensagem = false;
}

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(Component* Sender) {
    db::Query& pedido = Pedido();
    if (B_FecharPedido.Caption() != "&Fechar") {
        ReabrirPedido();
    } else {
        if (pedido.FieldByName("DISTRIBUICAO_REDE").AsFloat() == 1 &&
            (Q_ItemDistribuicaoRede.State() == db::DatasetState::Edit ||
             Q_ItemDistribuicaoRede.State() == db::DatasetState::Insert))
            Q_ItemDistribuicaoRede.Post();
        FechandoPedido = true;
        try {
            validaPedidoMinimo();
            GeraSuperLinkCartao();
            fechaPedido();
        } catch (...) {
            FechandoPedido = false;
            throw;
        }
        FechandoPedido = false;
        if (pedido.FieldByName("FECHADO").AsFloat() == 1 && Sender == &B_FecharPedido) {
            if (pedido.FieldByName("DISTRIBUICAO_REDE").AsFloat() == 1) {
                const std::string situacao = F_DigitacaoPedido->SituacaoPedido(
                    pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
                if (situacao == "Pendente")
                    MessageBox(
                        "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser "
                        "Aprovado, "
                        "sendo que no momento da aprovação a distribuição será gerada "
                        "automativamente!",
                        kAdvertencia, MB_OK | MB_ICONWARNING);
                else if (situacao == "Cancelado")
                    MessageBox(
                        "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será "
                        "cancelado.",
                        kInformacao, MB_OK | MB_ICONINFORMATION);
            }
            if (gbAdicionaItensBO.Visible()) {
                db::Params params;
                params.CreateParam("SEQUENCIAL_PEDIDO")
                    .SetValue(pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
                pedido.GetDatabase().ExecSQL(
                    "UPDATE /*PRG#270*/ VELTA_VEN.BOLETIM_OCORRENCIA_DEV SET "
                    "PENDENTE_REFATURAMENTO = 1"
                    " WHERE ID_BOLETIM_OCORRENCIA_DEV = (SELECT MAX(B.ID_BOLETIM_OCORRENCIA_DEV)"
                    "         FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO B"
                    "        WHERE B.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"
                    "   AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO IT"
                    "                WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                    "                  AND IT.MODO_EMBARQUE = 'B')",
                    params);
            }
            Close();
        }
    }
    if (!Pedido().Active())
        return;
    ajustaQuantidadeNegociada();
    Q_Item_PedidoAfterScroll(Q_Item_Pedido);
    btnLiberarPrecoVenda.SetEnabled(B_FecharPedido.Caption() == "&Fechar" &&
                                    pedido.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    atualizaSituacao();
    dblkModalidadeFreteCloseUp(&dblkModalidadeFrete);
    if (FEdicaoDoRomaneio)
        B_Novo.SetEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
    if (gbAdicionaItensBO.Visible() || F_DigitacaoPedido == nullptr || !Pedido().Active() ||
        Pedido().IsEmpty() || Pedido().State() == db::DatasetState::Insert)
        return;
    auto q = Consulta(
        "SELECT /*PRG#270*/ NVL(FECHADO, 0) FECHADO, SEQUENCIAL_ROMANEIO FROM VELTA_VEN.PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value());
    if (q->IsEmpty())
        return;
    if (B_FecharPedido.Caption() == "&Fechar" &&
        q->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() > 0) {
        EditaPedido();
        B_FecharPedido.Click();
    }
}

// ---- reopening --------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ReabrirPedido() {
    db::Query& pedido = Pedido();
    if (PedidoEmEdicao()) {
        const rtl::Variant chave = pedido.FieldByName("SEQUENCIAL_PEDIDO").Value();
        const std::string numero = pedido.FieldByName("NUMERO_PEDIDO").AsString();
        const std::string aspas = "\"";
        // 1-2: the chain-distribution children.
        auto filhos = Consulta(
            "SELECT /*PRG#270*/ NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA_MOVIDO,"
            "       CODIGO_EMPRESA FROM VELTA_VEN.PEDIDO"
            " WHERE SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO ORDER BY SEQUENCIAL_PEDIDO",
            chave);
        for (filhos->First(); !filhos->Eof(); filhos->Next())
            if (!filhos->FieldByName("SEQUENCIAL_ROMANEIO").IsNull())
                Recusa("Atenção! Este pedido possui Distribuição de Rede e o pedido filho " +
                       aspas + filhos->FieldByName("NUMERO_PEDIDO").AsString() + aspas +
                       " está adicionado ao romaneio " +
                       filhos->FieldByName("SEQUENCIAL_ROMANEIO").AsString() + "." +
                       " Remova o pedido filho da carga para que seja possível reabrir o pedido "
                       "principal.");
        for (filhos->First(); !filhos->Eof(); filhos->Next())
            if (!filhos->FieldByName("CODIGO_EMPRESA_MOVIDO").IsNull())
                Recusa("Atenção! Este pedido possui Distribuição de Rede e o pedido filho " +
                       aspas + filhos->FieldByName("NUMERO_PEDIDO").AsString() + aspas +
                       " foi movido da Empresa " +
                       filhos->FieldByName("CODIGO_EMPRESA_MOVIDO").AsString() +
                       " para a empresa " + filhos->FieldByName("CODIGO_EMPRESA").AsString() +
                       ". Desfaça a movimentação inicial para que seja possível reabri-lo.");
        // 3: the user's right (no employee row: no right).
        if (rtl::VarToStr(RetornaValorCampo("VELTA_RH.FUNCIONARIO",
                                            "NVL(PERMITE_REABRIR_PEDIDO, 0)", "USERNAME", "",
                                            UsuarioBanco())) != "1")
            Recusa("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!");
        // 4: a card payment already sent to the card operator.
        Q_EspecieCobranca.Close();
        Q_EspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA")
            .SetValue(pedido.FieldByName("ID_ESPECIE_COBRANCA").Value());
        Q_EspecieCobranca.Open();
        if (!Q_EspecieCobranca.IsEmpty() &&
            Q_EspecieCobranca.FieldByName("TIPO").AsString() == "CT" &&
            !pedido.FieldByName("CARTAO_SITUACAO").AsString().empty())
            Recusa(
                "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui "
                "Pagamento por meio de Cartão de Crédito, porque já foi enviado Requisição de "
                "Pré-Autorização para a Operadora do Cartão!",
                MB_ICONERROR);
        // 5: an order of a transfer.
        auto transferencia = Consulta(
            "SELECT /*PRG#270*/ 1 FROM VELTA_PCP.ORDEM_TRANSFERENCIA"
            " WHERE TRANSF_SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
            chave);
        if (!transferencia->IsEmpty())
            Recusa("Operação não permitida! O Pedido " + numero +
                       " é proveniente de uma transferência e não pode ser alterado nesta tela.",
                   MB_ICONERROR);
        // 6: a sealed load.
        if (!gbAdicionaItensBO.Visible()) {
            auto carga = Consulta(
                "SELECT /*PRG#270*/ 1 FROM VELTA_VEN.PEDIDO P"
                "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
                " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                "   AND R.PLACA_VEICULO IS NOT NULL AND R.NUMERO_LACRE IS NOT NULL",
                chave);
            if (!carga->IsEmpty())
                Recusa("Operação não permitida! O Pedido " + numero +
                           " já teve seu romaneio encerrado ao receber o lacre.",
                       MB_ICONERROR);
        }

        db::Params params;
        params.CreateParam("SEQUENCIAL_PEDIDO").SetValue(chave);
        if (distribuicaoRedeGerada()) {
            pedido.GetDatabase().ExecSQL(
                "BEGIN"
                "  UPDATE /*PRG#270*/ VELTA_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = "
                "NULL,"
                "         SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, FECHADO = 0, SITUACAO_PRODUCAO = "
                "NULL"
                "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"
                "  VELTA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(:SEQUENCIAL_PEDIDO);"
                "  COMMIT;"
                "END;",
                params);
            pedido.FieldByName("FECHADO").SetAsFloat(0);
            pedido.FieldByName("SITUACAO").SetAsString("A");
        } else {
            // The reopen and the mark to validate again: one transaction.
            pedido.GetDatabase().ExecSQL(
                "BEGIN"
                "  UPDATE /*PRG#270*/ VELTA_VEN.PEDIDO SET FECHADO = 0, SITUACAO_PRODUCAO = NULL,"
                "         REVALIDAR_PEDIDO = 1"
                "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;"
                "  COMMIT;"
                "END;",
                params);
            pedido.FieldByName("FECHADO").SetAsFloat(0);
            if (pedido.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) {
                HabilitaControles(*this, true);
                HabilitaControles(cxGridItens, true);
                HabilitaControles(Panel2, true);
            } else {
                HabilitaControles(pnlDataEntrega, true);
            }
            EditaPedido();
        }
        btnCalcular.SetEnabled(false);
    }
    B_FecharPedido.SetCaption("&Fechar");
    exibeMensagem = true;
}

bool TF_DigitacaoPedidoDetalhe::distribuicaoRedeGerada() {
    db::Query& pedido = Pedido();
    if (!pedido.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull())
        return false;
    if (pedido.FieldByName("DISTRIBUICAO_REDE").AsFloat() != 1)
        return false;
    auto filhos = Consulta(
        "SELECT /*PRG#270*/ 1 FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = "
        ":SEQUENCIAL_PEDIDO",
        pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
    return !filhos->IsEmpty();
}

bool TF_DigitacaoPedidoDetalhe::alterarPedido() {
    db::Query& pedido = Pedido();
    const std::string origem = F_DigitacaoPedido->origem;
    auto texto = [&pedido](const char* c) { return pedido.FieldByName(c).AsString(); };
    if (!pedido.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull())
        return false;
    if (pedido.FieldByName("FECHADO").AsFloat() == 1)
        return false;
    if (texto("SITUACAO_PED") == "Faturado")
        return false;
    if (pedido.FieldByName("PEDIDO_REFATURADO").AsFloat() == 1 && origem != "BO")
        return false;
    if (texto("CONDICAO_PEDIDO") == "FATURADO")
        return false;
    if (texto("CONDICAO_PEDIDO") == "CANCELADO" && !distribuicaoRedeGerada())
        return false;
    if (origem != "CA" && origem != "BO")
        return false;
    return pedido.FieldByName("NUMERO_LACRE").IsNull();
}

// ---- activation: the collection species
// ----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FormActivate(Component* Sender) {
    TF_DetailGrid5::FormActivate(Sender);
    if (F_DigitacaoPedido == nullptr || !Pedido().Active() || Pedido().IsEmpty() ||
        Pedido().State() == db::DatasetState::Insert)
        return;
    db::Query& pedido = Pedido();
    if (F_DigitacaoPedido->Q_Parametros.Active() &&
        F_DigitacaoPedido->Q_Parametros.FieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").AsFloat() != 0)
        return;
    db::Query q("Q_EspecieAutorizada");
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(
        "SELECT /*PRG#270*/ (SELECT COUNT(1) FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE"
        "                    WHERE CODIGO_CLIENTE = :CLIENTE) CLIENTE,"
        "       (SELECT COUNT(1) FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE"
        "         WHERE CODIGO_CLIENTE = :CLIENTE AND ID_ESPECIE_COBRANCA = :ESPECIE) DO_CLIENTE,"
        "       (SELECT COUNT(1) FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES"
        "         WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE AND ID_ESPECIE_COBRANCA = :ESPECIE)"
        "         DO_AGENTE"
        "  FROM DUAL");
    q.ParamByName("CLIENTE").SetValue(pedido.FieldByName("CODIGO_CLIENTE").Value());
    q.ParamByName("ESPECIE").SetValue(pedido.FieldByName("ID_ESPECIE_COBRANCA").Value());
    q.ParamByName("REPRESENTANTE").SetValue(pedido.FieldByName("CODIGO_REPRESENTANTE").Value());
    q.Open();
    const bool autorizada = q.FieldByName("CLIENTE").AsFloat() == 0
                                ? q.FieldByName("DO_AGENTE").AsFloat() > 0
                                : q.FieldByName("DO_CLIENTE").AsFloat() > 0;
    if (autorizada)
        return;
    MessageBox("Essa Espécie Cobrança não é autorizada para este Cliente!", kAdvertencia,
               MB_OK | MB_ICONERROR);
    DBEdit11.SetEnabled(true);
    DBEdit11.SetColor(clWhite);
    if (DBEdit11.CanFocus())
        DBEdit11.SetFocus();
    B_EspeciePagamento.SetEnabled(true);
    rtl::Abort();
}
