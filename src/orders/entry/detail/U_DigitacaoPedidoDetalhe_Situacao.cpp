// The situation of the order detail and the state of its screen: the
// detail's own situation query, the colour of the situation text, which
// controls an open, closed, billed or cancelled order leaves usable, the
// header panel heights, the commission tab and the child orders of a
// chain-store distribution.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/global/Controls.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// The colour of the detail's situation text; clNone leaves it as it is.
Color CorSituacao(const std::string& situacao) {
    const auto rgb = [](int r, int g, int b) {
        return static_cast<Color>(r | (g << 8) | (b << 16));
    };
    const std::pair<const char*, Color> cores[] = {
        {"Pendente", rgb(30, 144, 255)},     {"Incompleto", rgb(255, 0, 0)},
        {"Em Expedição", rgb(60, 179, 113)}, {"Expedido", rgb(0, 128, 0)},
        {"Aprovado", rgb(0, 0, 255)},        {"Cancelado", rgb(140, 0, 140)},
        {"Faturado", rgb(128, 128, 128)},    {"Reprovado", rgb(255, 111, 40)}};
    for (const auto& [texto, cor] : cores)
        if (situacao == texto)
            return cor;
    return clNone;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::MontaSituacao() {
    Q_BuscaSituacao.SQL().Clear();
    Q_BuscaSituacao.SQL().Add(
        "SELECT /*PRG#270*/"
        "       CASE WHEN Y.FECHADO = 1 AND Y.SITUACAO = 'E' AND Y.QUANTIA_ITENS > 0"
        "             AND (Y.PEDIDO_MIX = 0 OR (Y.PEDIDO_MIX = 1 AND Y.FECHADO = 1))"
        "             AND (Y.VALOR_TOTAL >= Y.PEDIDO_MINIMO OR Y.CORTE_AUTOMATICO_PEDIDO = 1)"
        "            THEN 'Pendente'"
        "            WHEN Y.SITUACAO <> 'C'"
        "             AND (Y.FECHADO = 0 OR Y.QUANTIA_ITENS = 0"
        "                  OR (Y.VALOR_TOTAL < Y.PEDIDO_MINIMO AND Y.CORTE_AUTOMATICO_PEDIDO = 0)"
        "                  OR Y.SITUACAO_SINTEGRA = 'N')"
        "            THEN 'Incompleto'"
        "            WHEN Y.SITUACAO = 'A' AND (Y.QUANTIDADE_EXPEDIDO <> 0 OR Y.QUANTIDADE_PESO <> "
        "0)"
        "             AND Y.QUANTIA_ITENS = Y.COUNT_EXPEDIDO AND Y.VALOR_TOTAL >= Y.PEDIDO_MINIMO"
        "            THEN 'Em Expedição'"
        "            WHEN Y.SITUACAO = 'A' AND Y.QUANTIA_ITENS = Y.COUNT_EXPEDIDO"
        "             AND Y.VALOR_TOTAL >= Y.PEDIDO_MINIMO THEN 'Expedido'"
        "            WHEN Y.SITUACAO = 'A' THEN 'Aprovado'"
        "            WHEN Y.SITUACAO = 'C' THEN 'Cancelado'"
        "            WHEN Y.SITUACAO = 'F' THEN 'Faturado'"
        "            WHEN Y.SITUACAO = 'R' THEN 'Reprovado'"
        "       END SITUACAO_PED,"
        "       CASE WHEN Y.SITUACAO = 'C' THEN 'CANCELADO'"
        "            WHEN Y.NOTA_SAIDA > 0 OR Y.V_PEDIDO_PLATAFORMA = 1"
        "              OR (Y.DESCONTO_ESPECIAL = 100 AND Y.SITUACAO = 'F') THEN 'FATURADO'"
        "            WHEN Y.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'"
        "            ELSE 'EXPEDIDO' END CONDICAO_PEDIDO"
        "  FROM (SELECT P.SITUACAO, P.SITUACAO_SINTEGRA, P.SEQUENCIAL_ROMANEIO, "
        "P.DESCONTO_ESPECIAL,"
        "               NVL(P.FECHADO, 0) FECHADO,"
        "               NVL(PAR.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,"
        "               (SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA N"
        "                 WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,"
        "               CASE WHEN P.PEDIDO_PLATAFORMA = 1 AND EXISTS (SELECT 1"
        "                      FROM VELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO D"
        "                     WHERE D.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END"
        "               V_PEDIDO_PLATAFORMA,"
        "               NVL((SELECT SUM(VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(I.EXPEDIDO,"
        "                        I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE_PESO, I.VALOR_UNITARIO,"
        "                        I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE, I.PESO_MEDIO_ESTOQUE,"
        "                        PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,"
        "                        NULL, NULL, NULL, 2))"
        "                      FROM VELTA_VEN.ITEM_PEDIDO I"
        "                      LEFT JOIN VELTA_VEN.PRODUTO PR"
        "                        ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "                     WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,"
        "               NVL((SELECT ER.PEDIDO_MINIMO FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES ER"
        "                     WHERE ER.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
        "                       AND ER.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0)"
        "               PEDIDO_MINIMO,"
        "               (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO I"
        "                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,"
        "               (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO I"
        "                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1)"
        "               COUNT_EXPEDIDO,"
        "               NVL((SELECT SUM(I.QUANTIDADE_PESO) FROM VELTA_VEN.ITEM_PEDIDO I"
        "                     WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_PESO,"
        "               NVL((SELECT SUM(I.QUANTIDADE_EXPEDIDO) FROM VELTA_VEN.ITEM_PEDIDO I"
        "                     WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0)"
        "               QUANTIDADE_EXPEDIDO,"
        "               CASE WHEN T.VARIACAO_UNIDADE_VENDIDA = 0 THEN 0"
        "                    WHEN T.VARIACAO_UNIDADE_VENDIDA = 1 AND T.TIPO_QTDE_NEGOCIADA = 'P'"
        "                    THEN 1"
        "                    WHEN T.VARIACAO_UNIDADE_VENDIDA = 1 AND T.TIPO_QTDE_NEGOCIADA <> 'P'"
        "                    THEN 0 END PEDIDO_MIX"
        "          FROM VELTA_VEN.PEDIDO P"
        "          JOIN VELTA_VEN.TABELA_PRECO T"
        "            ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
        "          LEFT JOIN VELTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
        "         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO > 0) Y");
}

void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
    db::Query& pedido = Pedido();
    Q_BuscaSituacao.Close();
    Q_BuscaSituacao.ParamByName("SEQUENCIAL_PEDIDO")
        .SetValue(pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_BuscaSituacao.Open();
    if (!Q_BuscaSituacao.IsEmpty() && PedidoEmEdicao())
        for (const char* coluna : {"SITUACAO_PED", "CONDICAO_PEDIDO"})
            if (db::Field* f = pedido.FindField(coluna);
                f && f->AsString() != Q_BuscaSituacao.FieldByName(coluna).AsString())
                f->SetValue(Q_BuscaSituacao.FieldByName(coluna).Value());
    atualizaCorSituacaoPedido();
    ajustaTelaSituacao();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    const std::string situacao = Pedido().FieldByName("SITUACAO_PED").AsString();
    const ui::Color cor = CorSituacao(situacao);
    if (cor == clNone)
        return;
    ui::Font fonte = txtSituacaoPedido.Font();
    fonte.FontColor = cor;
    txtSituacaoPedido.SetFont(fonte);
}

void TF_DigitacaoPedidoDetalhe::ajustaTelaSituacao() {
    try {
        db::Query& p = Pedido();
        const auto texto = [&p](const char* coluna) { return p.FieldByName(coluna).AsString(); };
        const auto numero = [&p](const char* coluna) {
            return oi::Numero(p.FieldByName(coluna).Value());
        };
        const std::string origem = F_DigitacaoPedido != nullptr ? F_DigitacaoPedido->origem : "CA";
        // Another screen's order, or one a transfer generated, is only viewed.
        if ((origem != "CA" && origem != "BO") || v_gerado_automatico_ordem_transferencia) {
            HabilitaControles(*this, false);
            B_Sair.SetEnabled(true);
            return;
        }
        const std::string condicao = texto("CONDICAO_PEDIDO");
        const bool filho = !p.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
        const bool distribuido = numero("DISTRIBUICAO_REDE") == 1;
        const bool aberto = numero("FECHADO") != 1 && condicao != "FATURADO" &&
                            condicao != "CANCELADO" &&
                            (numero("PEDIDO_REFATURADO") != 1 || origem == "BO");
        if (aberto) {
            // The form of an open order keeps what the opening and the header
            // fields decided (a reopen enables the form itself).
            B_FecharPedido.SetCaption("&Fechar");
            ckbDistribuicaoRede.SetEnabled(
                !filho && (!Q_Cliente.Active() || (!Q_Cliente.IsEmpty() &&
                                                   !Q_Cliente.FieldByName("CGC_MATRIZ").IsNull())));
            const bool inserindo = p.State() == db::DatasetState::Insert;
            DBEdit9.SetEnabled(inserindo);
            b_secao.SetEnabled(inserindo);
            HabilitaCondicaoPagamento();
            const bool semItens = QuantidadeItensPedido() == 0;
            DBEdit5.SetEnabled(semItens);
            B_TabelaPreco.SetEnabled(semItens);
            if (distribuido)
                ColunasDistribuicaoEditaveis(true);
        } else {
            if (numero("FECHADO") == 1) {
                B_FecharPedido.SetCaption("&Reabrir");
                HabilitaControles(*this, false);
                HabilitaControles(cxGridItens, true);
            }
            B_Sair.SetEnabled(true);
            B_FecharPedido.SetEnabled(!(condicao == "CANCELADO" && !distribuido) &&
                                      condicao != "FATURADO");
            exibeMensagem = false;
            if (oi::Existe("SELECT 1 FROM VELTA_MAT.NOTA_SAIDA NS"
                           "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = "
                           "NS.SEQUENCIAL_NOTA_SAIDA"
                           " WHERE NS.SEQUENCIAL_PEDIDO = :PEDIDO AND NF.SITUACAO = 'D'",
                           {{"PEDIDO", p.FieldByName("SEQUENCIAL_PEDIDO").Value()}})) {
                memoObservacaoPedido.SetEnabled(true);
                memoObservacaoPedido.SetReadOnly(false);
                B_Grava.SetEnabled(true);
                exibeMensagem = true;
            }
            if (distribuido)
                ColunasDistribuicaoEditaveis(false);
            if (Q_Item_Pedido.Active())
                Q_Item_PedidoAfterScroll(Q_Item_Pedido);
        }
        // The collection species: fixed when the client has only one.
        if (!p.FieldByName("ID_ESPECIE_COBRANCA").IsNull() && numero("FECHADO") == 0) {
            especie_pagamento_cliente = static_cast<int>(oi::Numero(
                oi::Valor("SELECT COUNT(DISTINCT EC.ID_ESPECIE_COBRANCA)"
                          "  FROM VELTA_FIN.ESPECIE_COBRANCA EC"
                          "  JOIN VELTA_FIN.ESPECIE_COBRANCA_CLIENTE ECC"
                          "    ON ECC.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
                          " WHERE ECC.CODIGO_CLIENTE = :CLIENTE"
                          "   AND VELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA("
                          "EC.ID_ESPECIE_COBRANCA, :CONDICAO) = 1",
                          {{"CLIENTE", p.FieldByName("CODIGO_CLIENTE").Value()},
                           {"CONDICAO", p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()}})));
            const bool livre = especie_pagamento_cliente != 1 && !filho &&
                               oi::Numero(oi::Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 0;
            DBEdit11.SetEnabled(livre);
            B_EspeciePagamento.SetEnabled(livre);
        }
        if (filho) {
            B_FecharPedido.SetEnabled(false);
            if (condicao != "FATURADO") {
                CheckBox1.SetChecked(!p.FieldByName("DATA_ENTREGA").IsNull());
                pnlDataEntrega.SetEnabled(true);
                AdrockDBDateTimeEdit1.SetEnabled(true);
            }
        }
        habilitaObservacoesFilho();
    } catch (const std::exception&) {
        // The screen keeps the state reached.
    }
}

void TF_DigitacaoPedidoDetalhe::ajustaAlturaPaineis() {
    int altura = 0;
    for (Control* c : pnlCabecalho.ControlList())
        if (auto* painel = dynamic_cast<Panel*>(c); painel && painel->Visible())
            altura = std::max(altura, painel->Top() + painel->Height());
    if (gbConsultaSefaz.Visible())
        altura = std::max(altura, 170);
    pnlCabecalho.SetHeight(std::max(altura, gbSituacaoCliente.Top() + gbSituacaoCliente.Height()));
}

bool TF_DigitacaoPedidoDetalhe::pedidoFilhoSemNotaAutorizada() {
    db::Query& p = Pedido();
    if (!p.Active() || p.IsEmpty() || p.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull())
        return false;
    return !oi::Existe(
        "SELECT 1 FROM VELTA_MAT.NOTA_SAIDA NS"
        "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA"
        " WHERE NS.SEQUENCIAL_PEDIDO = :PEDIDO AND NF.TIPO_DOCUMENTO = 1 AND NF.SITUACAO = 'A'",
        {{"PEDIDO", p.FieldByName("SEQUENCIAL_PEDIDO").Value()}});
}

// A child order's client order number is written at once, apart from the
// save (its invoice is not authorised yet).
void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    if (!pedidoFilhoSemNotaAutorizada() || p.FieldByName("PEDIDO_CLIENTE").IsNull())
        return;
    db::Params params;
    params.CreateParam("PEDIDO_CLIENTE").SetAsString(p.FieldByName("PEDIDO_CLIENTE").AsString());
    params.CreateParam("sequencial_pedido").SetValue(p.FieldByName("SEQUENCIAL_PEDIDO").Value());
    p.GetDatabase().ExecSQL(
        "BEGIN"
        "  update velta_ven.pedido"
        "     set PEDIDO_CLIENTE = :PEDIDO_CLIENTE "
        "   where sequencial_pedido = :sequencial_pedido ;"
        "  COMMIT;"
        "END;",
        params);
}

void TF_DigitacaoPedidoDetalhe::MontaAbaComissao() {
    Q_ItemComissao.SetDatabaseName("Data_Base");
    Q_ItemComissao.SQL().Add(
        "SELECT /*PRG#270*/ C.DATA_CRIACAO, C.DATA_LIBERACAO, E.DESCRICAO ESPECIE, C.OPERACAO,"
        "       C.DOCUMENTO, C.TITULO_LIBERACAO, C.VALOR_BASE, C.ALIQUOTA_COMISSAO,"
        "       C.VALOR_COMISSAO,"
        "       SUM(CASE WHEN C.OPERACAO = 'C' THEN NVL(C.VALOR_COMISSAO, 0)"
        "                ELSE -NVL(C.VALOR_COMISSAO, 0) END) OVER () VALOR_COMISSAO_TOTAL"
        "  FROM VELTA_FIN.CONTA_CORRENTE_AGENTE C"
        "  LEFT JOIN VELTA_FIN.ESPECIE_COMISSAO E ON E.ID_ESPECIE_COMISSAO = C.ID_ESPECIE_COMISSAO"
        " WHERE C.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " ORDER BY C.DATA_CRIACAO, C.ID_CONTA_CORRENTE_AGENTE");
    Q_ItemComissao.AfterOpen = [this](db::Dataset&) {
        for (const char* coluna : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
            if (db::Field* f = Q_ItemComissao.FindField(coluna))
                f->SetDisplayFormat("###,###0.00");
        lblTotalComissao.SetCaption(
            Q_ItemComissao.IsEmpty()
                ? std::string()
                : rtl::FormatFloat("###,##0.00",
                                   Q_ItemComissao.FieldByName("VALOR_COMISSAO_TOTAL").AsFloat()));
    };
    cxGridComissao.SetParent(&tabComissao);
    cxGridComissao.SetBounds(0, 24, 1170, 184);
    cxGridComissaoDBTV.SetDataSource(&DS_ItemComissao);
    cxGridComissaoDBTV.SetEditing(false);
    for (const auto& [campo, legenda] :
         {std::pair{"DATA_CRIACAO", "Data Criação"}, std::pair{"DATA_LIBERACAO", "Data Liberação"},
          std::pair{"ESPECIE", "Espécie"}, std::pair{"OPERACAO", "Operação"},
          std::pair{"DOCUMENTO", "Documento"}, std::pair{"TITULO_LIBERACAO", "Título Liberação"},
          std::pair{"VALOR_BASE", "Valor Base"}, std::pair{"ALIQUOTA_COMISSAO", "Aliquota (%)"},
          std::pair{"VALOR_COMISSAO", "Valor Comissão"}}) {
        GridColumn& coluna = cxGridComissaoDBTV.CreateColumn(std::string("cxGridComissao") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
    }
    cxGridComissao.CreateLevel(&cxGridComissaoDBTV, "cxGridComissaoLevel1");
    lblTotalComissao.SetParent(&tabComissao);
    lblTotalComissao.SetBounds(1000, 212, 160, 13);
    PageControl1.OnChange = Bind(this, &TF_DigitacaoPedidoDetalhe::PageControl1Change);
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(Component* Sender) {
    (void)Sender;
    if (PageControl1.CanFocus())
        PageControl1.SetFocus();
    // Observations of a billed order stay as billed.
    const bool faturado = !Pedido().FieldByName("DATA_FATURAMENTO").IsNull();
    memoObservacaoPedido.SetEnabled(!faturado);
    memoObservacaoCorpoNota.SetEnabled(!faturado);
    if (PageControl1.ActivePage() == &tabDistribuicaoRede)
        montaGradeDistribuicaoRede();
    if (PageControl1.ActivePage() == &tabComissao) {
        Q_ItemComissao.Close();
        Q_ItemComissao.ParamByName("SEQUENCIAL_PEDIDO")
            .SetValue(Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value());
        Q_ItemComissao.Open();
    }
    habilitaObservacoesFilho();
}

void TF_DigitacaoPedidoDetalhe::ColunasDistribuicaoEditaveis(bool editaveis) {
    for (int n = 1; n <= TF_DigitacaoPedidoDetalhesRedeLojas::kMaximoLojas; ++n)
        if (GridColumn* c =
                cxGridDistribuicaoRedeDBBTV.ColumnByFieldName("QUANTIDADE_" + std::to_string(n)))
            c->SetEditing(editaveis);
}

void TF_DigitacaoPedidoDetalhe::ajustaQuantidadeNegociada() {
    db::Query& p = Pedido();
    const bool filho = !p.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    const bool fechado = oi::Numero(p.FieldByName("FECHADO").Value()) == 1;
    gbQuantidadeNegociada.SetVisible(!filho && F_DigitacaoPedido != nullptr &&
                                     F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto);
    if (gbQuantidadeNegociada.Visible()) {
        QuantidadePrevista_OK = oi::Numero(p.FieldByName("QUANTIDADE_PREVISTA").Value()) > 0;
        btnCalcular.SetEnabled(!fechado && Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty());
        edtQuantidadePrevista.SetReadOnly(fechado);
        edtQuantidadePrevista.SetColor(fechado ? clBtnFace : clWindow);
    } else {
        QuantidadePrevista_OK = true;
    }
    B_FecharPedido.SetCaption(fechado ? "&Reabrir" : "&Fechar");
}

// A store order of a distributed chain order keeps its observations open.
void TF_DigitacaoPedidoDetalhe::habilitaObservacoesFilho() {
    if (!pedidoFilhoDistribuicao())
        return;
    for (DBMemo* m : {&memoObservacaoExpedicao, &memoObservacaoCorpoNota,
                      &memoObservacaoFaturamento, &memoObservacaoPedido}) {
        m->SetEnabled(true);
        m->SetReadOnly(false);
    }
}
