// The client's credit panel of the order detail and the limits that saving,
// closing and the item rules ask about: the credit limit, the per-order, the
// per-day limit. The figures come live from the finance package or
// from the replicated credit history, which a database procedure refreshes (three attempts, a pause
// after a failed one, once per opening).

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// The value of an item: shipped items by what was shipped, the others by
// what was ordered (kilos of unit products through the net weight).
std::string ValorItemSql() {
    return "CASE WHEN IP.EXPEDIDO = 1 AND IP.TIPO_UNIDADE_MEDIDA = 'U' THEN"
           "   CASE WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'"
           "        THEN DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, IP.QUANTIDADE * PR.PESO_LIQUIDO,"
           "                    IP.QUANTIDADE_PESO) * IP.VALOR_UNITARIO"
           "        ELSE DECODE(NVL(IP.QUANTIDADE_EXPEDIDO, 0), 0, IP.QUANTIDADE,"
           "                    IP.QUANTIDADE_EXPEDIDO) * IP.VALOR_UNITARIO END"
           " WHEN IP.EXPEDIDO = 1 THEN"
           "   DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, IP.QUANTIDADE, IP.QUANTIDADE_PESO)"
           "   * IP.VALOR_UNITARIO"
           " WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND PR.CODIGO_UNIDADE_MEDIDA = 'KG' THEN"
           "   IP.QUANTIDADE * PR.PESO_LIQUIDO * IP.VALOR_UNITARIO"
           " ELSE NVL(IP.QUANTIDADE, 0) * IP.VALOR_UNITARIO END";
}

const char* const kColunasCliente =
    "UPPER(REPLACE(REPLACE(REPLACE(TRIM(C.INSCRICAO_ESTADUAL), '.', ''), '-', ''), '/', ''))"
    "  INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA, C.CODIGO_CLIENTE, C.FORMA_ANALISE_CREDITO,"
    " SC.DESCRICAO DESCRICAO_SITUACAO, C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE,"
    " NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,"
    " NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM VELTA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)"
    "  VALOR_LIMITE_PEDIDO_REDE,"
    " NVL((SELECT CP.TOLERANCIA FROM VELTA_VEN.CATEGORIA_PEDIDO CP"
    "       WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) TOLERANCIA,"
    " SUBSTR(VELTA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:DATA_ENTREGA,"
    "  :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_EMPRESA), 1, 100) VENCIMENTOS,";

// The live figures of the finance package.
std::string TextoCreditoCliente() {
    return std::string(
               "SELECT /*PRG#270*/ X.*,"
               " X.VALOR_DEBITO_FINANCEIRO + X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DEBITO_TOTAL,"
               " X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO"
               "  - X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DISPONIVEL,"
               " X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO"
               "  - X.VALOR_DEBITO_PED_EXIBICAO VALOR_DISPONIVEL_EXIBICAO,"
               " ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO"
               " FROM (SELECT Y.*, Y.VALOR_CREDITO_TOTAL * Y.TOLERANCIA / 100 VALOR_TOLERANCIA_CTG"
               " FROM (SELECT ") +
           kColunasCliente +
           " NVL(VELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) VALOR_CREDITO_TOTAL,"
           " NVL(VELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) VALOR_DEBITO_FINANCEIRO,"
           " NVL(VELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0)"
           "  VALOR_DEBITO_PEDIDOS_PENDENTES,"
           " NVL(VELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0)"
           "  VALOR_DEBITO_PED_EXIBICAO"
           " FROM VELTA_FIN.CLIENTE C"
           " LEFT JOIN VELTA_FIN.SITUACAO_CLIENTE SC ON SC.ID_SITUACAO_CLIENTE = "
           "C.ID_SITUACAO_CLIENTE"
           " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) Y) X";
}

// The figures of the client's latest credit history row.
std::string TextoCreditoClienteRpl() {
    return std::string(
               "SELECT /*PRG#270*/ X.*,"
               " X.VALOR_CREDITO_TOTAL * X.TOLERANCIA / 100 VALOR_TOLERANCIA_CTG,"
               " X.DISPONIVEL_HISTORICO + X.VALOR_CREDITO_TOTAL * X.TOLERANCIA / 100 "
               "VALOR_DISPONIVEL,"
               " X.DISPONIVEL_HISTORICO + X.VALOR_CREDITO_TOTAL * X.TOLERANCIA / 100"
               "  VALOR_DISPONIVEL_EXIBICAO"
               " FROM (SELECT ") +
           kColunasCliente +
           " NVL(H.VALOR_CREDITO, 0) VALOR_CREDITO_TOTAL,"
           " NVL(H.VALOR_DEBITO_FINANCEIRO, 0) VALOR_DEBITO_FINANCEIRO,"
           " NVL(H.VALOR_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,"
           " NVL(H.VALOR_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PED_EXIBICAO,"
           " NVL(H.VALOR_DEBITO_TOTAL, 0) - NVL((SELECT SUM(" +
           ValorItemSql() +
           ")"
           "   FROM VELTA_VEN.ITEM_PEDIDO IP"
           "   JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
           "   JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
           "  WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
           "    AND P.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) VALOR_DEBITO_TOTAL,"
           " NVL(H.VALOR_DISPONIVEL, 0) DISPONIVEL_HISTORICO,"
           " CASE WHEN H.ID_HISTORICO_LIMITE_CREDITO IS NULL THEN 'LIMITE DESATUALIZADO!!!'"
           "      ELSE NVL(H.OBSERVACAO, 'LIMITE DESATUALIZADO!!!') END OBSERVACAO_ATUALIZACAO,"
           " NVL(H.SITUACAO, 0) SITUACAO_ATUALIZACAO"
           " FROM VELTA_FIN.CLIENTE C"
           " LEFT JOIN VELTA_FIN.SITUACAO_CLIENTE SC ON SC.ID_SITUACAO_CLIENTE = "
           "C.ID_SITUACAO_CLIENTE"
           " LEFT JOIN VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H"
           "   ON H.ID_HISTORICO_LIMITE_CREDITO ="
           "      (SELECT MAX(H2.ID_HISTORICO_LIMITE_CREDITO)"
           "         FROM VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H2"
           "        WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
           "          AND H2.DATA_ATUALIZACAO = (SELECT MAX(H3.DATA_ATUALIZACAO)"
           "                FROM VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H3"
           "               WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE))"
           " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X";
}

double N(const db::Query& q, const char* campo) {
    db::Field* f = q.FindField(campo);
    return f ? oi::Numero(f->Value()) : 0;
}

// An amount column of the row, exact (Null as 0).
rtl::Currency M(const db::Query& q, const char* campo) {
    db::Field* f = q.FindField(campo);
    return f ? rtl::CurrencyOf(f->Value()) : rtl::Currency();
}

}  // namespace

// Waits on the user interface's clock: a scripted run moves its clock on.
void TF_DigitacaoPedidoDetalhe::PausaPadrao(int milissegundos) {
    if (auto* roteiro = dynamic_cast<HeadlessBackend*>(&App().Backend())) {
        roteiro->AdvanceClock(milissegundos);
        return;
    }
    App().ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
    App().ProcessMessages();
}

void TF_DigitacaoPedidoDetalhe::atualizaCreditoCliente() {
    ajustaPainelSituacaoCliente();
    Q_Credito_Cliente.Close();
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE")
        .SetValue(Pedido().FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Cliente.ParamByName("CODIGO_EMPRESA")
        .SetValue(Pedido().FieldByName("CODIGO_EMPRESA").Value());
    Q_Cliente.Open();
    if (Q_Cliente.IsEmpty())
        return;
    const bool historico = oi::Numero(vUtilizaLimiteCreditoRpl) == 1;
    Q_Credito_Cliente.SQL().Clear();
    Q_Credito_Cliente.SQL().Add(historico ? TextoCreditoClienteRpl() : TextoCreditoCliente());
    try {
        if (historico && !vExecutouAtualizacaoLimiteCredCliente &&
            !rtl::Trim(Pedido().FieldByName("CODIGO_ENTIDADE_CLIENTE").AsString()).empty())
            prcAtualizaHistCreditoCliente();
    } catch (...) {
        vExecutouAtualizacaoLimiteCredCliente = true;
        AbreCreditoCliente();
        throw;
    }
    if (historico)
        vExecutouAtualizacaoLimiteCredCliente = true;
    AbreCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::AbreCreditoCliente() {
    db::Query& p = Pedido();
    Q_Credito_Cliente.Close();
    Q_Credito_Cliente.ParamByName("DATA_ENTREGA").SetValue(p.FieldByName("DATA_ENTREGA").Value());
    Q_Credito_Cliente.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .SetValue(p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
    Q_Credito_Cliente.ParamByName("CODIGO_EMPRESA")
        .SetValue(p.FieldByName("CODIGO_EMPRESA").Value());
    Q_Credito_Cliente.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .SetValue(p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    Q_Credito_Cliente.ParamByName("CODIGO_CLIENTE")
        .SetValue(Q_Cliente.FieldByName("CODIGO_CLIENTE").Value());
    if (db::Param* seq = Q_Credito_Cliente.Params().FindParam("SEQUENCIAL_PEDIDO"))
        seq->SetAsFloat(oi::Numero(p.FieldByName("SEQUENCIAL_PEDIDO").Value()));
    Q_Credito_Cliente.Open();
    Q_Credito_ClienteAfterOpen(Q_Credito_Cliente);
}

// The history procedure, three attempts at most. Only a transaction the
// attempt opened itself is committed: the caller's pending work is not.
void TF_DigitacaoPedidoDetalhe::prcAtualizaHistCreditoCliente() {
    db::Query procedimento("prcAtualizaHistCreditoCliente");
    procedimento.SetDatabaseName("Data_Base");
    procedimento.SQL().Add(
        "BEGIN VELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(:P_CODIGO_CLIENTE, :P_EMPRESA_LOCAL,"
        " :P_ATUALIZOU); END;");
    procedimento.ParamByName("P_CODIGO_CLIENTE")
        .SetValue(Q_Cliente.FieldByName("CODIGO_CLIENTE").Value());
    procedimento.ParamByName("P_EMPRESA_LOCAL")
        .SetValue(Pedido().FieldByName("CODIGO_EMPRESA").Value());
    procedimento.ParamByName("P_ATUALIZOU").SetAsFloat(0);
    procedimento.ParamByName("P_ATUALIZOU").direction = db::ParamDirection::Output;
    db::Database& banco = procedimento.GetDatabase();
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        const bool propria = !banco.InTransaction();
        bool atualizou = false;
        try {
            if (propria)
                banco.StartTransaction();
            procedimento.ExecSQL();
            atualizou = oi::Numero(procedimento.ParamByName("P_ATUALIZOU").value) == 1;
            if (propria && banco.InTransaction())
                banco.Commit();
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception&) {
            if (propria && banco.InTransaction())
                banco.Rollback();
            PausaPadrao(1000);
            continue;
        }
        if (atualizou)
            break;
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen(db::Dataset& DataSet) {
    for (const char* campo :
         {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL",
          "VALOR_CREDITO_TOTAL", "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO",
          "VALOR_DEBITO_FINANCEIRO", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_PEDIDOS_PENDENTES",
          "VALOR_DEBITO_PED_EXIBICAO"})
        if (db::Field* f = DataSet.FindField(campo))
            f->SetDisplayFormat("#,###,###,##0.00");
    if (DataSet.IsEmpty())
        return;
    ui::Font fonte = dbObsAtualizacaoLimiteCredito.Font();
    fonte.FontColor = N(Q_Credito_Cliente, "SITUACAO_ATUALIZACAO") == 0 ? clRed : clBlack;
    dbObsAtualizacaoLimiteCredito.SetFont(fonte);
    const bool semSaldo = N(Q_Credito_Cliente, "VALOR_DISPONIVEL") <= 0;
    for (DBText* saldo : {&dbSaldoC, &dbSaldoR}) {
        ui::Font f = saldo->Font();
        f.FontColor = semSaldo ? clRed : clNavy;
        saldo->SetFont(f);
    }
    const bool historico = oi::Numero(vUtilizaLimiteCreditoRpl) == 1;
    const bool analiseExterna = N(Q_Credito_Cliente, "FORMA_ANALISE_CREDITO") == 2;
    pnlLogoAnaliseCredito.SetVisible(analiseExterna);
    if (analiseExterna) {
        // The credit of such a client is analysed outside: its provider's
        // logo instead of the refresh and the credit request.
        Q_LogoAnaliseCredito.Close();
        Q_LogoAnaliseCredito.ParamByName("CODIGO_CLIENTE")
            .SetValue(Q_Credito_Cliente.FieldByName("CODIGO_CLIENTE").Value());
        Q_LogoAnaliseCredito.Open();
        if (Q_LogoAnaliseCredito.IsEmpty() ||
            Q_LogoAnaliseCredito.FieldByName("SUPPLIER_LOGOTIPO").IsNull())
            imgFoto.ClearPicture();
        else
            imgFoto.SetPicture(Q_LogoAnaliseCredito.FieldByName("SUPPLIER_LOGOTIPO").AsString());
        dbObsAtualizacaoLimiteCredito.SetVisible(false);
        btnAtualizaLimiteCredito.SetVisible(false);
        B_SolicitaCredito.SetVisible(false);
        return;
    }
    imgFoto.ClearPicture();
    if (historico) {
        dbObsAtualizacaoLimiteCredito.SetVisible(true);
        btnAtualizaLimiteCredito.SetVisible(true);
    }
    AjustaBotaoSolicitaCredito();
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(bool atualizaItem,
                                                         rtl::Currency valorPendente) {
    if (Pedido().FieldByName("TIPO_ESPECIE_COBRANCA").AsString() == "CT")
        return false;
    if (!Q_Credito_Cliente.Active() || oi::Numero(vUtilizaLimiteCreditoRpl) == 0)
        atualizaCreditoCliente();
    if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty())
        return false;
    const rtl::Currency disponivel = M(Q_Credito_Cliente, "VALOR_DISPONIVEL");
    if (atualizaItem && Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()) {
        if (db::Field* f = Q_Item_Pedido.FindField("LIMITE_CREDITO_CLIENTE")) {
            if (Q_Item_Pedido.State() == db::DatasetState::Browse)
                Q_Item_Pedido.Edit();
            f->SetAsFloat(disponivel.ToDouble());
        }
    }
    const std::vector<rtl::Variant> categoria = oi::Linha(
        "SELECT NVL(BLOQUEIO_POR_LIMITE, 0) FROM VELTA_VEN.CATEGORIA_PEDIDO"
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", Pedido().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value()}});
    return !categoria.empty() && oi::Numero(categoria[0]) == 1 &&
           N(Q_Credito_Cliente, "BLOQUEIO_LIMITE_CLIENTE") == 1 && valorPendente > disponivel;
}

std::string TF_DigitacaoPedidoDetalhe::LimiteCreditoUltrapassado(rtl::Currency valor,
                                                                 bool atualizaItem) {
    if (UltrapassouLimiteCredito(atualizaItem, valor))
        return "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !";
    const bool porDia = Q_Cliente.Active() && !Q_Cliente.IsEmpty() &&
                        Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D";
    if (!porDia && UltrapassouLimitePedido(valor))
        return "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !";
    if (porDia && UltrapassouLimiteDia(valor))
        return "Valor do Pedido Ultrapassou o limite por Dia do Cliente !";
    return {};
}

rtl::Currency TF_DigitacaoPedidoDetalhe::LimitePedidoCliente() {
    const rtl::Currency zero;
    try {
        if (!Q_Credito_Cliente.Active())
            atualizaCreditoCliente();
        if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty())
            return zero;
        const rtl::Currency proprio = M(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO");
        if (proprio > zero)
            return proprio;
        if (proprio < zero)
            return zero;
        const rtl::Currency rede = M(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE");
        return rede > zero ? rede : zero;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        return zero;  // limits that cannot be read impose none
    }
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(rtl::Currency valorPendente) {
    if (Pedido().FieldByName("TIPO_ESPECIE_COBRANCA").AsString() == "CT")
        return false;
    const rtl::Currency limite = LimitePedidoCliente();
    if (limite <= rtl::Currency())
        return false;
    return rtl::CurrencyOf(Pedido().FieldByName("VALOR_TOTAL").Value()) + valorPendente > limite;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(rtl::Currency valorPendente) {
    db::Query& p = Pedido();
    const rtl::Currency zero;
    const rtl::Currency limite = LimitePedidoCliente();
    if (limite <= zero || !Q_Cliente.Active() || Q_Cliente.IsEmpty())
        return false;
    const double limiteRede =
        Q_Credito_Cliente.Active() ? N(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE") : 0;
    const rtl::Variant emissao =
        p.FieldByName("DATA_EMISSAO").IsNull()
            ? rtl::Variant::Null()
            : rtl::Variant::FromDateTime(rtl::Int(p.FieldByName("DATA_EMISSAO").AsDateTime()));
    const rtl::Currency doDia = rtl::CurrencyOf(oi::Valor(
        "SELECT /*PRG#270*/ NVL(SUM(ROUND(NVL(" + ValorItemSql() +
            ", 0), 2)), 0)"
            "  FROM VELTA_VEN.PEDIDO P"
            "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
            " WHERE TRUNC(P.DATA_EMISSAO) = :P_DATA_EMISSAO"
            "   AND P.SEQUENCIAL_PEDIDO <> :P_SEQUENCIAL_PEDIDO AND NVL(P.SITUACAO, 'A') <> 'C'"
            "   AND ((NVL(:LIMITE_REDE, 0) = 0 AND P.CODIGO_CLIENTE = :P_CODIGO_CLIENTE)"
            "     OR (NVL(:LIMITE_REDE, 0) > 0 AND P.CODIGO_CLIENTE IN ("
            "         SELECT F.CODIGO_CLIENTE FROM VELTA_FIN.CLIENTE F, VELTA_FIN.CLIENTE X"
            "          WHERE X.CODIGO_CLIENTE = :P_CODIGO_CLIENTE"
            "            AND ((F.CGC_MATRIZ = X.CGC_MATRIZ AND F.CGC <> X.CGC_MATRIZ)"
            "                 OR F.CGC = X.CGC_MATRIZ))))",
        {{"P_DATA_EMISSAO", emissao},
         {"P_SEQUENCIAL_PEDIDO", p.FieldByName("SEQUENCIAL_PEDIDO").Value()},
         {"LIMITE_REDE", limiteRede},
         {"P_CODIGO_CLIENTE", Q_Cliente.FieldByName("CODIGO_CLIENTE").Value()}}));
    const rtl::Currency restante = limite - doDia;
    const rtl::Currency pedido =
        rtl::CurrencyOf(p.FieldByName("VALOR_TOTAL").Value()) + valorPendente;
    // A day limit that the other orders of the day already reached is
    // exceeded by any further value.
    if (restante <= zero)
        return pedido > zero;
    return pedido > restante;
}

void TF_DigitacaoPedidoDetalhe::registraOcorrenciaCliente(const std::string& historico,
                                                          double codigoCliente) {
    db::Params params;
    params.CreateParam("CLIENTE").SetAsFloat(codigoCliente);
    params.CreateParam("HISTORICO").SetAsString(historico);
    velta::framework::DataBase().ExecSQL(
        "INSERT INTO VELTA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE,"
        " DATA, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO)"
        " VALUES (VELTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, 'O', 0, :HISTORICO,"
        " SYSDATE, USER)",
        params);
}

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(Component* Sender) {
    (void)Sender;
    if (MessageBox("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com "
                   "a Matriz?",
                   ".:: Atenção ::.", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    if (rtl::Trim(Pedido().FieldByName("CODIGO_CLIENTE").AsString()).empty()) {
        MessageBox("É necessário informar o cliente para poder atualizar a Situação !!",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        if (DBEdit4.CanFocus())
            DBEdit4.SetFocus();
        return;
    }
    if (vExecutouAtualizacaoLimiteCredCliente &&
        MessageBox("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente "
                   "atualizar os dados novamente?",
                   ".:: Atenção ::.", MB_YESNO | MB_ICONWARNING) == IDYES)
        vExecutouAtualizacaoLimiteCredCliente = false;
    atualizaCreditoCliente();
}

// ---- the panel ----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::MontaPainelCredito() {
    using namespace velta::orders::tela;
    db::DataSource* credito = &DsQ_Credito_Cliente;
    db::DataSource* pedido =
        F_DigitacaoPedido != nullptr ? &F_DigitacaoPedido->DS_MainTable : nullptr;
    Legenda(lblColunaCliente, gbSituacaoCliente, "Cliente", 110, 14, 90);
    Legenda(lblColunaRede, gbSituacaoCliente, "Rede", 204, 14, 90);
    lblColunaRede.SetVisible(false);
    // Each row: its caption, the client's figure and the chain's.
    struct Linha {
        Label* rotulo;
        const char* texto;
        DBText* cliente;
        const char* campoCliente;
        DBText* rede;
        const char* campoRede;
    };
    const Linha linhas[] = {
        {&Label20, "Limite p/ Pedido", &dbLimitePedidoC, "VALOR_LIMITE_PEDIDO", &dbLimitePedidoR,
         "VALOR_LIMITE_PEDIDO_REDE"},
        {&lblLimiteCredito, "Limite Crédito", &dbLimiteCreditoC, "VALOR_CREDITO_TOTAL",
         &dbLimiteCreditoR, "VALOR_CREDITO_TOTAL"},
        {&lblTolerancia, "Tolerância Categ.", &dbTolLimiteCreditoC, "VALOR_TOLERANCIA_CTG",
         &dbTolLimiteCreditoR, "VALOR_TOLERANCIA_CTG"},
        {&lblDebito, "Débito", &dbDebitoC, "VALOR_DEBITO_FINANCEIRO", &dbDebitoR,
         "VALOR_DEBITO_FINANCEIRO"},
        {&lblPedidosPendentes, "Pedidos Pendentes", &dbPedPendenteC, "VALOR_DEBITO_PED_EXIBICAO",
         &dbPedPendenteR, "VALOR_DEBITO_PED_EXIBICAO"},
        {&lblSaldo, "Saldo", &dbSaldoC, "VALOR_DISPONIVEL_EXIBICAO", &dbSaldoR, "VALOR_DISPONIVEL"},
        {&lblSituacaoCliente, "Situação Cliente", &DBText6, "DESCRICAO_SITUACAO", nullptr,
         nullptr}};
    int topo = 30;
    for (const Linha& l : linhas) {
        Legenda(*l.rotulo, gbSituacaoCliente, l.texto, 8, topo + 1, 100);
        Titulo(*l.cliente, gbSituacaoCliente, credito, l.campoCliente, 110, topo,
               l.rede != nullptr ? 90 : 186);
        if (l.rede != nullptr) {
            Titulo(*l.rede, gbSituacaoCliente, credito, l.campoRede, 204, topo, 90);
            l.rede->SetVisible(false);
        }
        topo += 16;
    }
    Coloca(dbObsAtualizacaoLimiteCredito, gbSituacaoCliente, 300, 30, 320, 46);
    Coloca(btnAtualizaLimiteCredito, gbSituacaoCliente, 626, 30, 23, 22);
    Coloca(pnlLogoAnaliseCredito, gbSituacaoCliente, 300, 30, 349, 46);
    pnlLogoAnaliseCredito.SetBevelOuter(BevelCut::bvNone);
    pnlLogoAnaliseCredito.SetVisible(false);
    Coloca(imgFoto, pnlLogoAnaliseCredito, 0, 0, 349, 46);
    imgFoto.SetCenter(true);
    imgFoto.SetProportional(true);
    Q_LogoAnaliseCredito.SetDatabaseName("Data_Base");
    Q_LogoAnaliseCredito.SQL().Add(
        "SELECT /*PRG#270*/ T.SUPPLIER_LOGOTIPO FROM VELTA_FIN.CLIENTE C"
        "  JOIN VELTA_FIN.TIPO_ANALISE_CREDITO T"
        "    ON T.ID_TIPO_ANALISE_CREDITO = NVL(C.FORMA_ANALISE_CREDITO, 0)"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND T.ID_TIPO_ANALISE_CREDITO = 2");
    Coloca(pnlSituacaoPagamento, gbSituacaoCliente, 8, topo + 4, 640, 24);
    Coloca(pnlVencimentos, gbSituacaoCliente, 8, topo + 4, 640, 18);
    pnlVencimentos.SetBevelOuter(BevelCut::bvNone);
    Legenda(lblVencimentos, pnlVencimentos, "Vencimentos", 0, 2, 80);
    Titulo(dbVencimentos, pnlVencimentos, credito, "VENCIMENTOS", 84, 0, 330);
    Legenda(lblMinimoParcela, pnlVencimentos, "Mínimo Parcela", 420, 2, 90);
    Titulo(dbMinimoParcela, pnlVencimentos, pedido, "DESCR_VALOR_MIN_PARCELA", 514, 0, 126);
    ajustaPainelSituacaoCliente();
}

// A client of a chain (head office known, its limits not ignored) shows the
// chain's figures instead of its own (its own debit stays), and may have its
// order distributed over the chain's stores unless the order is itself a
// store's order.
void TF_DigitacaoPedidoDetalhe::exibeLimitesRede() {
    const bool rede = Q_Cliente.Active() && !Q_Cliente.IsEmpty() &&
                      !Q_Cliente.FieldByName("CGC_MATRIZ").IsNull() &&
                      !rtl::Trim(Q_Cliente.FieldByName("CGC_MATRIZ").AsString()).empty() &&
                      Q_Cliente.FieldByName("IGNORAR_LIMITE_CREDITO_MATRIZ").AsFloat() != 1;
    for (DBText* r : {&dbLimitePedidoR, &dbLimiteCreditoR, &dbTolLimiteCreditoR, &dbDebitoR,
                      &dbSaldoR, &dbPedPendenteR})
        r->SetVisible(rede);
    lblColunaRede.SetVisible(rede);
    for (DBText* c :
         {&dbLimiteCreditoC, &dbTolLimiteCreditoC, &dbSaldoC, &dbLimitePedidoC, &dbPedPendenteC})
        c->SetVisible(!rede);
    if (rede) {
        ckbDistribuicaoRede.SetEnabled(Pedido().FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    } else {
        ckbDistribuicaoRede.SetEnabled(false);
        ckbDistribuicaoRede.SetChecked(false);
    }
}

// The payment situation and the due dates stack under the figures; the
// group and the header grow with them.
void TF_DigitacaoPedidoDetalhe::ajustaPainelSituacaoCliente() {
    int topo = lblSituacaoCliente.Top() + 19;
    for (Panel* painel : {&pnlSituacaoPagamento, &pnlVencimentos}) {
        if (!painel->Visible())
            continue;
        painel->SetTop(topo);
        topo += painel->Height();
    }
    gbSituacaoCliente.SetHeight(topo + 6);
    ajustaAlturaPaineis();
}

// ---- the minimum order value of the collection species ------------------------------------

// The agent's minimum order value for the order's collection species. It
// refuses by aborting; when it passes it answers false and lets the caller go
// on (a client with species of its own is never held to it).
bool TF_DigitacaoPedidoDetalhe::validaPedidoMinimo() {
    exibeMensagem = true;
    if (especie_pagamento_cliente != 0)
        return false;
    db::Query& p = Pedido();
    const rtl::Variant pedido = p.FieldByName("SEQUENCIAL_PEDIDO").Value();
    const double expedidosVazios = oi::Numero(
        oi::Valor("SELECT /*PRG#270*/ COUNT(*)QTD_ITEM_EXPEDIDO FROM VELTA_VEN.ITEM_PEDIDO"
                  " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND EXPEDIDO = 1"
                  "   AND QUANTIDADE_EXPEDIDO = 0",
                  {{"SEQUENCIAL_PEDIDO", pedido}}));
    const std::vector<rtl::Variant> especie = oi::Linha(
        "SELECT /*PRG# 0263*/ PEDIDO_MINIMO FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES"
        " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"
        "   AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
        {{"ID_ESPECIE_COBRANCA", p.FieldByName("ID_ESPECIE_COBRANCA").Value()},
         {"CODIGO_REPRESENTANTE", p.FieldByName("CODIGO_REPRESENTANTE").Value()}});
    const bool semItens = !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty();
    if ((especie.empty() || semItens) && expedidosVazios == 0)
        return false;
    const rtl::Currency minimo = especie.empty() ? rtl::Currency() : rtl::CurrencyOf(especie[0]);
    const rtl::Currency total =
        semItens ? rtl::Currency()
                 : rtl::CurrencyOf(Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL_PEDIDO").Value());
    if (minimo > total && expedidosVazios == 0 && (GravandoPedido || FechandoPedido)) {
        exibeMensagem = false;
        const std::string texto = "O Valor do pedido está abaixo do valor mínimo ( " +
                                  rtl::FormatCurr("##,###,##0.00", minimo.ToDouble()) +
                                  " ) para a Espécie Pagamento ( " +
                                  p.FieldByName("ID_ESPECIE_COBRANCA").AsString() + " )!";
        if (!sair) {
            MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
            GravandoPedido = permiteFechar = FechandoPedido = false;
            rtl::Abort();
        }
        if (MessageBox(texto + "\nDeseja continuar digitando o pedido?", ".:: Advertência ::.",
                       MB_OKCANCEL | MB_ICONERROR) != IDCANCEL) {
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            rtl::Abort();
        }
        // The user gives the order up: its items go at once.
        db::Params itens;
        itens.CreateParam("SEQUENCIAL_PEDIDO").SetValue(pedido);
        {
            db::Database::Savepoint ponto(p.GetDatabase());
            p.GetDatabase().ExecSQL(
                "BEGIN DELETE /*PRG#270*/ FROM VELTA_VEN.ITEM_PEDIDO"
                " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; END;",
                itens);
            ponto.Keep();
        }
        Q_Item_Pedido.Close();
        Q_Item_Pedido.Open();
        permiteFechar = true;
        FechandoPedido = false;
        return false;
    }
    if (PedidoEmEdicao() && !sair) {
        Grava();
        EditaPedido();
    }
    permiteFechar = true;
    // Leaving with typed changes still asks about them: nothing saved them.
    if (!sair)
        exibeMensagem = false;
    return false;
}
