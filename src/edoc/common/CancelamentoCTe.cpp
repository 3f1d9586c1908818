// The database side of a CT-e cancellation.

#include "edoc/common/CancelamentoCTe.h"

#include "edoc/common/ControlesConsoles.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// Each statement in this unit binds the CT-e as :ID_CTE through this helper. Functions that need
// more binds take the returned Params and add to it, so the name has to stay the same as in their
// SQL.
db::Params IdCancelamentoCTe(double id_cte) {
    db::Params p;
    p.CreateParam("ID_CTE").SetAsFloat(id_cte);
    return p;
}

}  // namespace

// The outer joins keep the CT-e row even when its issuer, company or state is not found; CNPJ or
// FUSO then come back null. An empty result therefore means that no CT-e has this id, a case
// CTeCancelavel refuses.
std::optional<framework::Row> CTeParaCancelar(double id_cte) {
    return framework::FirstRow(
        SqlLines({"SELECT /*9038*/ T.ID_CTE, T.JUSTIFICATIVA_CANCELAMENTO, T.DATA_CANCELAMENTO,",
                  "       T.SITUACAO, T.CHAVE_ACESSO, E.CPF_CNPJ CNPJ,",
                  "       NVL(T.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_CTE,",
                  "       UF.FUSO_HORARIO FUSO, T.NUMERO_PROTOCOLO PROTOCOLO",
                  "  FROM VELTA_FIS.CTE T",
                  "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.EMITENTE_ID_ENTIDADE",
                  "  LEFT JOIN VELTA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
                  "  LEFT JOIN VELTA_MAT.ESTADO UF ON UF.UF = EM.UF", " WHERE T.ID_CTE = :ID_CTE"}),
        IdCancelamentoCTe(id_cte));
}

// The checks stop at the first refusal, so the user sees one warning at a time, and the row
// already in memory is judged before the two lookups. `cte` must be the row of `id_cte`: the
// situation comes from the row, the other checks go by the id.
bool CTeCancelavel(double id_cte, const std::optional<framework::Row>& cte) {
    auto aviso = [](const std::string& texto) {
        MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
        return false;
    };
    // The empty row is tested first because Field may only be reached through a filled optional. A
    // CT-e that was not found gets the same warning as one that is not authorised.
    if (!cte || rtl::VarToStr(cte->Field("SITUACAO")) != "A")
        return aviso("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!");
    if (const auto mdfe = MDFeVinculado(0, id_cte))
        return aviso(
            "Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a "
            "situação \"" +
            *mdfe + "\"!");
    if (CTeComTituloRecebido(id_cte))
        return aviso(
            "Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por "
            "favor cancele a baixa do Titulo se quiser continuar o Cancelamento!\"");
    return true;
}

// One title with a received value is enough. With two titles, one at 0 and one at 150, QTDE is 1
// and the answer is true.
bool CTeComTituloRecebido(double id_cte) {
    const auto linha =
        framework::FirstRow(SqlLines({"SELECT COUNT(1) QTDE FROM VELTA_FIS.CTE_TITULO_RECEBER CT",
                                      " WHERE CT.ID_CTE = :ID_CTE",
                                      "   AND VELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS("
                                      "CT.SEQUENCIAL_TITULO_RECEBER) > 0"}),
                            IdCancelamentoCTe(id_cte));
    return linha && linha->Field("QTDE").AsFloat() > 0;
}

// The answer 0 covers a null flag, a CT-e without a matching category (the inner join drops it)
// and an unknown id, so callers cannot tell these apart.
double DocumentoEmitidoForaSistemaCTe(double id_cte) {
    const auto linha = framework::FirstRow(
        "SELECT nvl(ct.documento_emitido_fora_sistema,0) documento_emitido_fora_sistema\n"
        "  FROM VELTA_FIS.CTE C\n"
        "  JOIN VELTA_FIS.CATEGORIA_CTE CT ON CT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE\n"
        " WHERE C.ID_CTE = :ID_CTE",
        IdCancelamentoCTe(id_cte));
    return linha ? linha->Field("DOCUMENTO_EMITIDO_FORA_SISTEMA").AsFloat() : 0;
}

void CancelarCTeNoBanco(double id_cte, rtl::TDateTime data_cancelamento) {
    db::Params p = IdCancelamentoCTe(id_cte);
    p.CreateParam("DATA").SetAsDateTime(data_cancelamento);
    try {
        framework::Execute(
            SqlLines({"BEGIN", "  VELTA_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, :DATA, 'C');", "END;"}),
            p);
    } catch (const std::exception& e) {
        // Only the wording and the exception type change here. Nothing is rolled back, so the
        // caller that owns the transaction has to undo it.
        throw rtl::Exception(MensagemErroBanco(e.what()));
    }
}

// This is a plain update that does not go through the package, and it leaves DATA_CANCELAMENTO as
// it was. Database errors reach the caller untranslated, unlike in CancelarCTeNoBanco.
void GravarCTeCanceladoForaSistema(double id_cte, const std::string& justificativa) {
    db::Params c = IdCancelamentoCTe(id_cte);
    c.CreateParam("JUSTIFICATIVA").SetAsString(justificativa);
    framework::Execute(
        SqlLines({"UPDATE VELTA_FIS.CTE SET SITUACAO = 'C',",
                  "       JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,",
                  "       USUARIO_CANCELAMENTO = TRIM(USER)", " WHERE ID_CTE = :ID_CTE"}),
        c);
}
