/*
 * Helpers for an import save: half-to-even rounding of amounts, padding of codes, a reading of the
 * grouping flag, and the parameters that describe the fiscal document model.
 * ParametrosModeloDocumento looks up one row and adds four parameters to the caller's set, and
 * AtualizaCaixasNotaEntrada runs a package procedure; the others work on their arguments alone.
 */
#include "inbound/xml_import/GravacaoImportacao.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StrUtils.h"

namespace velta::inbound {

bool LinhaAgrupada(const db::Field& agruparMaterial) {
    const std::string t = rtl::UpperCase(rtl::Trim(agruparMaterial.AsString()));
    // Any text outside this list counts as grouped, such as "1" or "S".
    return !t.empty() && t != "0" && t != "FALSE" && t != "N";
}

namespace {

// `raw` divided by `unidade`, a half to the even neighbour.
std::int64_t ArredondaPar(std::int64_t raw, std::int64_t unidade) {
    std::int64_t q = raw / unidade, r = raw % unidade;
    // C++ division truncates toward zero, so a negative remainder is moved up to make `q` the
    // floor. For -250 by 100, q = -2 and r = -50 become -3 and 50; that is a half on an odd
    // number, so the result is -2.
    if (r < 0) {
        r += unidade;
        --q;
    }
    if (2 * r > unidade || (2 * r == unidade && q % 2 != 0))
        ++q;
    return q;
}

}  // namespace

std::int64_t CentavosPares(rtl::Currency valor) {
    // Raw counts ten-thousandths, so 100 of them make a cent: 1.0050 is 10050 and gives 100, while
    // 1.0150 is 10150 and gives 102.
    return ArredondaPar(valor.Raw(), 100);
}

std::int64_t InteirosPares(rtl::Currency valor) {
    // 2.5 gives 2 and 3.5 gives 4.
    return ArredondaPar(valor.Raw(), 10000);
}

std::string TresDigitos(const std::string& codigo) {
    std::string c = rtl::Trim(codigo);
    // "7" becomes "007" and an empty code "000"; a longer code is left as it is.
    while (c.size() < 3)
        c = "0" + c;
    return c;
}

void AtualizaCaixasNotaEntrada(double sequencialNotaEntrada) {
    db::Params caixas;
    caixas.CreateParam("p_sequencial_nota_entrada").SetAsFloat(sequencialNotaEntrada);
    framework::Execute(
        "BEGIN /*PRG#1753*/ velta_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada("
        "p_sequencial_nota_entrada => :p_sequencial_nota_entrada); END;",
        caixas);
}

void ParametrosModeloDocumento(db::Params& p, const std::string& especie,
                               const db::Dataset& parametrosMateriais) {
    db::Params pm;
    pm.CreateParam("CODIGO").SetAsString(especie);
    const auto modelo = framework::FirstRow(
        "SELECT /*PRG#1753*/ ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO"
        "  FROM VELTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO_MODELO = :CODIGO",
        pm);
    // With no matching model the parameter is still created, as Null, so the caller's statement
    // finds it bound.
    p.CreateParam("ID_MODELO_DOCUMENTO_EFD")
        .SetValue(modelo ? modelo->Field("ID_MODELO_DOCUMENTO_EFD") : rtl::Variant::Null());
    const std::string codigoModelo = modelo ? rtl::VarToStr(modelo->Field("CODIGO_MODELO")) : "";
    p.CreateParam("CODIGO_MODELO_DOCUMENTO")
        .SetValue(rtl::Trim(codigoModelo).empty() ? rtl::Variant::Null()
                                                  : rtl::Variant(codigoModelo));
    // Uses the code read from the table, which is empty when no row matched. For other codes, or
    // when the parameters dataset is closed or empty, both fields are bound as Null; Active is
    // tested first so that a closed dataset is not read.
    const bool energia = codigoModelo == "06" || codigoModelo == "28" || codigoModelo == "29";
    for (const char* campo : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"})
        p.CreateParam(campo).SetValue(energia && parametrosMateriais.Active() &&
                                              !parametrosMateriais.IsEmpty()
                                          ? parametrosMateriais.FieldByName(campo).Value()
                                          : rtl::Variant::Null());
}

}  // namespace velta::inbound
