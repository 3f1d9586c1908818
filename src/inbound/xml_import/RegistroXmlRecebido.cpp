/*
 * Reads and writes the XML register by access key. RegistroDaChave finds the register row whose id
 * GravaXmlRecebido stores beside the XML, and XmlArmazenado reads that XML back.
 */
#include "inbound/xml_import/RegistroXmlRecebido.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/StrUtils.h"

namespace velta::inbound {

// SO_NUMERO strips the punctuation in SQL, so callers must compare the result with digits only.
std::string CnpjDaEmpresa(double empresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto r = framework::FirstRow(
        "SELECT /*PRG# 1753*/ VELTA.SO_NUMERO(CGC) CNPJ FROM VELTA_FIS.EMPRESA"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    return r ? rtl::VarToStr(r->Field("CNPJ")) : std::string();
}

rtl::Variant RegistroDaChave(const std::string& chave) {
    db::Params p;
    p.CreateParam("CHAVE").SetAsString(chave);
    const auto r = framework::FirstRow(
        "SELECT /*PRG# 1753*/ ID_MDECONSULTARETORNO FROM VELTA_FIS.MDE_CONSULTARETORNO"
        " WHERE CHAVE = :CHAVE",
        p);
    return r ? r->Field("ID_MDECONSULTARETORNO") : rtl::Variant::Null();
}

// The descending order takes the row with the highest id when a key has several. No value means no
// row; a row is reported even when its text is empty.
std::optional<std::string> XmlArmazenado(const std::string& chave) {
    db::Params p;
    p.CreateParam("CHAVE").SetAsString(rtl::Trim(chave));
    const auto r = framework::FirstRow(
        "SELECT /*PRG# 1753*/ ARQUIVO_XML FROM VELTA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE"
        " ORDER BY ID_MDE_XMLNFE DESC",
        p);
    if (!r)
        return std::nullopt;
    return rtl::VarToStr(r->Field("ARQUIVO_XML"));
}

// A plain insert that does not look for an earlier row of the key. The kind is stored in upper
// case and the inclusion date comes from the database clock.
void GravaXmlRecebido(const std::string& chave, const rtl::Variant& registro,
                      const std::string& especie, const std::string& xml) {
    db::Params p;
    p.CreateParam("CHAVE").SetAsString(chave);
    p.CreateParam("ID_MDECONSULTARETORNO").SetValue(registro);
    p.CreateParam("TIPO_CONSULTA").SetAsString(rtl::UpperCase(especie));
    p.CreateParam("ARQUIVO_XML").SetAsMemo(xml);
    framework::Execute(
        "INSERT /*PRG# 1753*/ INTO VELTA_FIS.MDE_XMLNFE (CHAVE, ID_MDECONSULTARETORNO,"
        " TIPO_CONSULTA, ARQUIVO_XML, DATA_INCLUSAO)"
        " VALUES (:CHAVE, :ID_MDECONSULTARETORNO, :TIPO_CONSULTA, :ARQUIVO_XML, SYSDATE)",
        p);
}

}  // namespace velta::inbound
