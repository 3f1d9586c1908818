#include "inbound/xml_import/GravacaoImportacao.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StrUtils.h"

namespace velta::inbound {

bool LinhaAgrupada(const db::Field& agruparMaterial) {
    const std::string t = rtl::UpperCase(rtl::Trim(agruparMaterial.AsString()));
    return !t.empty() && t != "0" && t != "FALSE" && t != "N";
}

std::int64_t CentavosPares(rtl::Currency valor) {
    const std::int64_t raw = valor.Raw();
    std::int64_t q = raw / 100, r = raw % 100;
    if (r < 0) {
        r += 100;
        --q;
    }
    if (r > 50 || (r == 50 && q % 2 != 0))
        ++q;
    return q;
}

void ParametrosModeloDocumento(db::Params& p, const std::string& especie,
                               const db::Dataset& parametrosMateriais) {
    db::Params pm;
    pm.CreateParam("CODIGO").SetAsString(especie);
    const auto modelo = framework::FirstRow(
        "SELECT /*PRG#1753*/ ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO"
        "  FROM VELTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO_MODELO = :CODIGO",
        pm);
    p.CreateParam("ID_MODELO_DOCUMENTO_EFD")
        .SetValue(modelo ? modelo->Field("ID_MODELO_DOCUMENTO_EFD") : rtl::Variant::Null());
    const std::string codigoModelo = modelo ? rtl::VarToStr(modelo->Field("CODIGO_MODELO")) : "";
    p.CreateParam("CODIGO_MODELO_DOCUMENTO")
        .SetValue(rtl::Trim(codigoModelo).empty() ? rtl::Variant::Null()
                                                  : rtl::Variant(codigoModelo));
    const bool energia = codigoModelo == "06" || codigoModelo == "28" || codigoModelo == "29";
    for (const char* campo : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"})
        p.CreateParam(campo).SetValue(energia && parametrosMateriais.Active() &&
                                              !parametrosMateriais.IsEmpty()
                                          ? parametrosMateriais.FieldByName(campo).Value()
                                          : rtl::Variant::Null());
}

}  // namespace velta::inbound
