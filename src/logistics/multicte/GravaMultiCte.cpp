/*
 * Stores returned CT-es in their integration rows, one UPDATE per document, with all values bound
 * as parameters. DataServico turns the service's date text into a database value, and the
 * situation name is reduced to its letter on the way.
 */
#include "logistics/multicte/GravaMultiCte.h"

#include "framework/global/DataBaseAccess.h"
#include "logistics/multicte/MultiCteSituacoes.h"
#include "logistics/multicte/RespostaMultiCte.h"
#include "platform/db/Params.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace velta::logistics::multicte {

rtl::Variant DataServico(const std::string& texto, bool soDia) {
    if (texto.empty())
        return rtl::Variant::Null();
    std::string t = texto;
    // "2024-03-05T14:07:09.123" becomes "05/03/2024 14:07:09"; with fewer than 19 characters only
    // the date is kept. The length is tested first so that positions 4 and 7 exist. Other text
    // goes to StrToDateTime unchanged.
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-')
        t = t.substr(8, 2) + "/" + t.substr(5, 2) + "/" + t.substr(0, 4) +
            (t.size() >= 19 ? " " + t.substr(11, 8) : "");
    const rtl::TDateTime valor = rtl::StrToDateTime(t);
    return rtl::Variant(soDia ? rtl::DateOf(valor) : valor);
}

void GravaCTesRetornados(const std::vector<TCTeRetorno>& ctes) {
    const std::string sql = framework::SqlLines(
        {"UPDATE /*PRG# 9520*/ VELTA_VEN.ITEM_MULTICTE",
         "   SET CTE_NUMERO = :CTE_NUMERO, CTE_SERIE = :CTE_SERIE,",
         "       CTE_CHAVE_ACESSO = :CTE_CHAVE_ACESSO,",
         "       CTE_DATA_EMISSAO = :CTE_DATA_EMISSAO, CTE_SITUACAO = :CTE_SITUACAO,",
         "       CTE_XML = :CTE_XML, CTE_PDF = :CTE_PDF",
         " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO"});
    for (const TCTeRetorno& c : ctes) {
        // The protocol is the only key of the UPDATE, so a document without one has no row to
        // address.
        if (c.protocolosPedidos.empty())
            continue;
        db::Params p;
        p.CreateParam("PROTOCOLO_INTEGRACAO")
            .SetAsFloat(static_cast<double>(c.protocolosPedidos[0]));
        p.CreateParam("CTE_NUMERO").SetAsFloat(static_cast<double>(c.numero));
        p.CreateParam("CTE_SERIE").SetAsFloat(static_cast<double>(c.serie));
        p.CreateParam("CTE_CHAVE_ACESSO").SetAsString(c.chave);
        // The time of day is dropped; an empty date is stored as Null.
        p.CreateParam("CTE_DATA_EMISSAO").SetValue(DataServico(c.dataEmissao, true));
        p.CreateParam("CTE_SITUACAO").SetAsString(LetraSituacaoCTe(c.situacao));
        p.CreateParam("CTE_XML").SetAsMemo(c.xml);
        // When decoding yields no value, an empty blob is bound.
        p.CreateParam("CTE_PDF").SetAsBlob(rtl::DecodeBase64(c.pdfBase64).value_or(std::string()));
        framework::Execute(sql, p);
    }
}

}  // namespace velta::logistics::multicte
