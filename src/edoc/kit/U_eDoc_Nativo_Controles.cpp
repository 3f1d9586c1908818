// The guards around sending and billing undo: the billing day of the invoices,
// the acquirer's key of a load shipped on an acquirer's order, the retained
// ICMS-ST control, and the audit row of a fiscal reply.

#include "edoc/common/BoletosConsoles.h"
#include "edoc/common/CancelamentoCTe.h"
#include "edoc/common/ComprovantesConsoles.h"
#include "edoc/common/DataFaturamento.h"
#include "edoc/common/DesfazerFaturamento.h"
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

// Most methods here hand their arguments to functions shared with other consoles and add no logic,
// so a change of rule belongs in those functions. Two run their own query instead: the check for a
// pending acquirer's key and the lookup of an MDF-e's company and model. They treat database
// errors differently, the first logging them and the second letting them through.
void TF_eDoc_Nativo::validarDataFaturamento(Component* /*owner*/,
                                            const std::string& dataFaturamento,
                                            const std::string& dataSaida, int codigoEmpresa) {
    ValidarDataFaturamento(dataFaturamento, dataSaida, codigoEmpresa);
}

// Works on the form's own load query and billing-day fields, so their contents at the time of the
// call decide the outcome.
void TF_eDoc_Nativo::validarDataFaturamentoRomaneio() {
    ControlarDataFaturamentoRomaneio(Q_Romaneio, vParametroDataFaturamento, vDataFaturamento,
                                     vCodigoEmpresa);
}

// Tells whether the load still has an order that needs the acquirer's key. The left join keeps
// orders without a note, whose key then reads as null, and accepts a note tied to the order or,
// with no order on it, to the whole load. NVL on the order's situation matters because a null
// compared by NOT IN would drop the row.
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
        // One row is enough: with two such orders, one having its key and a closed remittance and
        // the other no note, QTDE is 1 and the answer is true. An order that has its key still
        // counts while the load's remittance has no closing date.
        return linha && linha->Field("QTDE").AsFloat() > 0;
    } catch (const std::exception& e) {
        // A failed query is logged and answers false, the same result as a load with nothing
        // pending; only the log tells them apart.
        exibirLog(MensagemErroBanco(e.what()), kCorLogErro);
        return false;
    }
}

void TF_eDoc_Nativo::recalcularControleICMSSTRetido(const std::string& notaSaida) {
    // The note arrives as text: " 123 " becomes 123, and empty or non-numeric text becomes 0
    // instead of raising.
    RecalcularControleIcmsStRetido(rtl::StrToFloatDef(rtl::Trim(notaSaida), 0));
}

void TF_eDoc_Nativo::excluirControleICMSSTRetido(double notaSaida) {
    ExcluirControleIcmsStRetido(notaSaida);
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
    return TitulosNotasBaixados();
}

int TF_eDoc_Nativo::geraDocSemValidadeFiscal(Component* /*owner*/, double id_nota_fiscal) {
    return GeraDocSemValidadeFiscal(id_nota_fiscal);
}

// Fills both output arguments and returns true only when the MDF-e exists. There is no catch here,
// so a database error reaches the caller.
bool TF_eDoc_Nativo::dadosMDFe(double& empresa, std::string& modelo, double id_mdfe) {
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT CODIGO_EMPRESA, NVL(MODELO_CODIGO_DOCUMENTO, '58') MODELO",
                  "  FROM VELTA_FIS.MDFE WHERE ID_MDFE = :ID_MDFE"}),
        p);
    // Leaving before the assignments keeps the caller's values as they were.
    if (!linha)
        return false;
    empresa = linha->Field("CODIGO_EMPRESA").AsFloat();
    // The query already replaces a null model with '58', so the text is not empty for a row that
    // lacks one.
    modelo = rtl::VarToStr(linha->Field("MODELO"));
    return true;
}

bool TF_eDoc_Nativo::romaneioComPedidoLote(double sequencial_romaneio) {
    return RomaneioComPedidoLote(sequencial_romaneio);
}
