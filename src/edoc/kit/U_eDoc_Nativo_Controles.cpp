// The guards around sending and billing undo: the billing day of the invoices,
// the acquirer's key of a load shipped on an acquirer's order, the retained
// ICMS-ST control, and the audit row of a fiscal reply.

#include "edoc/common/CancelamentoCTe.h"
#include "edoc/common/ComprovantesConsoles.h"
#include "edoc/common/DataFaturamento.h"
#include "edoc/common/LogConsole.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

void TF_eDoc_Nativo::validarDataFaturamento(Component* /*owner*/,
                                            const std::string& dataFaturamento,
                                            const std::string& dataSaida, int codigoEmpresa) {
    ValidarDataFaturamento(dataFaturamento, dataSaida, codigoEmpresa);
}

void TF_eDoc_Nativo::validarDataFaturamentoRomaneio() {
    ControlarDataFaturamentoRomaneio(Q_Romaneio, vParametroDataFaturamento, vDataFaturamento,
                                     vCodigoEmpresa);
}

bool TF_eDoc_Nativo::remessaContaOrdemPendente(double sequencialRomaneio) {
    try {
        db::Params p;
        p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(sequencialRomaneio);
        // An order whose category asks for the acquirer's sale-note key and
        // has no such note at all lacks the key as much as one left blank.
        const auto linha = framework::FirstRow(
            SqlLines(
                {"SELECT COUNT(1) QTDE", "  FROM VELTA_VEN.PEDIDO P",
                 "  JOIN VELTA_VEN.CATEGORIA_PEDIDO C",
                 "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                 "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
                 "  LEFT JOIN VELTA_VEN.NOTA_VENDA_ADQUIRENTE N",
                 "    ON (N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO OR",
                 "        (N.SEQUENCIAL_PEDIDO IS NULL AND",
                 "         N.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO))",
                 " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                 "   AND NVL(P.SITUACAO, ' ') NOT IN ('C', 'R')",
                 "   AND NVL(C.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) = 1",
                 "   AND (N.CHAVE_ACESSO_NOTA_VENDA IS NULL OR",
                 "        R.DATA_FECHAMENTO_REMESSA IS NULL)"}),
            p);
        return linha && linha->Field("QTDE").AsFloat() > 0;
    } catch (const std::exception& e) {
        exibirLog(MensagemErroBanco(e.what()), kCorLogErro);
        return false;
    }
}

void TF_eDoc_Nativo::recalcularControleICMSSTRetido(const std::string& notaSaida) {
    const double nota = rtl::StrToFloatDef(rtl::Trim(notaSaida), 0);
    db::Query controles;
    controles.SetDatabaseName("Data_Base");
    controles.SQL().Add(SqlLines(
        {"SELECT C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL,",
         "       (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM VELTA_MAT.ITEM_ENTRADA I",
         "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
         "           AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL) QUANTIDADE",
         "  FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO C",
         " WHERE C.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA", " ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"}));
    controles.ParamByName("NOTA_SAIDA").SetAsFloat(nota);
    controles.Open();
    if (controles.IsEmpty() || !(controles.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat() > 0))
        return;
    for (; !controles.Eof(); controles.Next()) {
        db::Params q;
        q.CreateParam("ENTRADA").SetValue(controles.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        q.CreateParam("MATERIAL").SetValue(controles.FieldByName("CODIGO_MATERIAL").Value());
        q.CreateParam("NOTA_SAIDA").SetAsFloat(nota);
        const auto outras =
            framework::FirstRow(SqlLines({"SELECT MIN(ID_CONTROLE_ICMSST_RETIDO) PRIMEIRO,",
                                          "       NVL(SUM(UNIDADES_UTILIZADAS), 0) UTILIZADAS",
                                          "  FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO",
                                          " WHERE SEQUENCIAL_NOTA_ENTRADA = :ENTRADA",
                                          "   AND CODIGO_MATERIAL = :MATERIAL",
                                          "   AND NVL(SEQUENCIAL_NOTA_SAIDA, -1) <> :NOTA_SAIDA"}),
                                q);
        if (!outras || outras->Field("PRIMEIRO").IsNull())
            continue;
        const double disponiveis =
            controles.FieldByName("QUANTIDADE").AsFloat() - outras->Field("UTILIZADAS").AsFloat();
        if (!(disponiveis > 0))
            continue;
        db::Params u;
        u.CreateParam("DISPONIVEIS").SetAsFloat(disponiveis);
        u.CreateParam("ID").SetValue(outras->Field("PRIMEIRO"));
        framework::Execute(
            "UPDATE VELTA_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = :DISPONIVEIS"
            " WHERE ID_CONTROLE_ICMSST_RETIDO = :ID",
            u);
    }
}

void TF_eDoc_Nativo::excluirControleICMSSTRetido(double notaSaida) {
    db::Params p;
    p.CreateParam("P_NOTA_SAIDA").SetAsFloat(notaSaida);
    framework::Execute(
        SqlLines({"BEGIN",
                  " DELETE FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = "
                  ":P_NOTA_SAIDA;",
                  "END;"}),
        p);
}

void TF_eDoc_Nativo::Registra_Log_Retorno(const std::string& form, const std::string& action,
                                          const std::string& observacao) {
    RegistrarLogRetorno(form, action, observacao);
}

// ---- yes/no checks of cancellations, printing and sending ----------------------

bool TF_eDoc_Nativo::cteComTituloRecebido(double id_cte) {
    return CTeComTituloRecebido(id_cte);
}

bool TF_eDoc_Nativo::titulosNotasBaixados() {
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT COUNT(1) QTDE FROM VELTA_FIN.TITULO_RECEBER TR",
                  "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
                  "    ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
                  " WHERE RT.SEQUENCIAL_NOTA_SAIDA IN",
                  "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 9)",
                  "   AND TR.DATA_BAIXA IS NULL"}));
    return !linha || linha->Field("QTDE").AsFloat() == 0;
}

int TF_eDoc_Nativo::geraDocSemValidadeFiscal(Component* /*owner*/, double id_nota_fiscal) {
    return GeraDocSemValidadeFiscal(id_nota_fiscal);
}

bool TF_eDoc_Nativo::dadosMDFe(double& empresa, std::string& modelo, double id_mdfe) {
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT CODIGO_EMPRESA, NVL(MODELO_CODIGO_DOCUMENTO, '58') MODELO",
                  "  FROM VELTA_FIS.MDFE WHERE ID_MDFE = :ID_MDFE"}),
        p);
    if (!linha)
        return false;
    empresa = linha->Field("CODIGO_EMPRESA").AsFloat();
    modelo = rtl::VarToStr(linha->Field("MODELO"));
    return true;
}

bool TF_eDoc_Nativo::romaneioComPedidoLote(double sequencial_romaneio) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(sequencial_romaneio);
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT COUNT(1) QTDE", "  FROM VELTA_VEN.PEDIDO P",
                  "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
                  "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                  "  JOIN VELTA_VEN.ITEM_PEDIDO_LOTE IL",
                  "    ON IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
                  "  JOIN VELTA_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = IL.SEQUENCIAL_PRODUTO",
                  "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL",
                  "  JOIN VELTA_FIS.TIPO_ITEM_EFD T ON T.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD",
                  " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                  "   AND EXISTS (SELECT 1 FROM VELTA_VEN.CONTA_CORRENTE_PRODUTO CC",
                  "                WHERE CC.SEQUENCIAL_PRODUTO = IL.SEQUENCIAL_PRODUTO)"}),
        p);
    return linha && linha->Field("QTDE").AsFloat() > 0;
}
