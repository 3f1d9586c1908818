// What both consoles ask of a manifest selection.

#include "edoc/common/SelecaoMDFe.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"

using namespace velta;

// Both checks put their condition into one query and take the presence of a row as the answer: the
// first returns the manifest number from that row or nullopt, the second only whether a row came.
std::optional<std::string> MDFeComNotasPendentes(double id_mdfe, double sequencial_romaneio) {
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(sequencial_romaneio);
    // One pending invoice is enough, so ROWNUM = 1 ends the search. An invoice in 'D' with
    // FORMA_EMISSAO 2 does not count; in 'D' with 1 it does.
    const auto pendente = framework::FirstRow(
        "SELECT M.ID_MDFE, M.NUMERO_MDFE, F.NUMERO_DOCUMENTO, F.SITUACAO\n"
        "  FROM VELTA_FIS.MDFE M, VELTA_MAT.NOTA_SAIDA N, VELTA_NFE.NOTA_FISCAL F\n"
        " WHERE N.SEQUENCIAL_ROMANEIO = M.SEQUENCIAL_ROMANEIO\n"
        "   AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "   AND (((F.SITUACAO NOT IN ('A','T','C')) AND (NOT(F.SITUACAO = 'D' AND "
        "F.FORMA_EMISSAO = 2))))\n"
        "   AND M.ID_MDFE = :ID_MDFE\n"
        "   AND M.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND ROWNUM = 1",
        p);
    if (!pendente)
        return std::nullopt;
    return rtl::VarToStr(pendente->Field("NUMERO_MDFE"));
}

bool MDFeSelecionadoForaDaSituacao(const std::string& situacao) {
    db::Params p;
    p.CreateParam("SITUACAO").SetAsString(situacao);
    // NVL turns a null situation into a blank, so such a manifest counts as outside; a bare <>
    // against null would never select it.
    return framework::FirstRow(
               "SELECT M.ID_MDFE FROM VELTA_FIS.MDFE M\n"
               " WHERE M.ID_MDFE IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = "
               "1)\n"
               "   AND NVL(M.SITUACAO_MDFE, ' ') <> :SITUACAO",
               p)
        .has_value();
}
