// The collection-guide check of a cattle purchase both consoles make.

#include "edoc/common/GuiaRecolhimento.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Variant.h"

using namespace velta;

bool PossuiGuiaRecolhimento(double idOrdemCompraGado, double codigoEmpresa) {
    db::Params e;
    e.CreateParam("EMPRESA").SetAsFloat(codigoEmpresa);
    const auto informar = framework::FirstRow(
        "SELECT /*9038*/ NVL(INFORMAR_GUIA_RECOLHIMENTO,0) INFORMAR FROM "
        "VELTA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :EMPRESA",
        e);
    if (!informar || informar->Field("INFORMAR").AsFloat() != 1)
        return false;
    db::Params o;
    o.CreateParam("ORDEM").SetAsFloat(idOrdemCompraGado);
    const auto guias = framework::FirstRow(
        "SELECT /*9038*/ COUNT(NUMERO_GUIA) GUIAS FROM VELTA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS "
        "WHERE ID_ORDEM_COMPRA_GADO = :ORDEM",
        o);
    return guias && guias->Field("GUIAS").AsFloat() > 0;
}

bool NotaPossuiGuiaRecolhimento(db::Dataset& nota, double codigoEmpresa) {
    if (nota.FieldByName("ORIGEM").AsString() != "FE")
        return false;
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA").Value());
    const auto ordem = framework::FirstRow(
        framework::SqlLines({"SELECT /*9038*/ A.ID_ORDEM_COMPRA_GADO", "  FROM VELTA_PEC.ACERTO A",
                             "  JOIN VELTA_PEC.ACERTO_NOTA_FISCAL AN",
                             "    ON AN.ID_ACERTO = A.ID_ACERTO",
                             " WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA"}),
        p);
    return ordem && !ordem->Field("ID_ORDEM_COMPRA_GADO").IsNullOrEmpty() &&
           PossuiGuiaRecolhimento(ordem->Field("ID_ORDEM_COMPRA_GADO").AsFloat(), codigoEmpresa);
}
