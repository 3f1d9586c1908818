/*
 * Reads the fields the register needs out of a parsed NF-e or CT-e process document, by fixed
 * element paths from its root. LeDadosXmlRecebido and ChaveDoDocumento judge the kind by the
 * document itself, whereas CnpjTomador and ConfereXmlRecebido go by the kind the caller passes,
 * compared without regard to case. ConfereXmlRecebido hands both the parsed tree and the raw text
 * to the shared schema and signature check. The functions keep no state between calls.
 */
#include "inbound/xml_import/DadosXmlRecebido.h"

#include <libxml/parser.h>

#include "inbound/xml_import/ConfereDocumentoRecebido.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::inbound {

namespace {

// Gives -1 for a piece that is no number, which the range tests in DataHoraIso then turn down.
// `inicio` must not lie past the end of the text, since substr would throw; the length test in
// DataHoraIso sees to that.
int Numero(const std::string& t, std::size_t inicio, std::size_t tamanho) {
    return rtl::StrToIntDef(t.substr(inicio, tamanho), -1);
}

// "yyyy-mm-ddThh:nn:ss" (the zone cut off) as a date and time; 0 when the
// text is no such date.
rtl::TDateTime DataHoraIso(const std::string& texto) {
    // The length test comes first because the indexes and the Numero calls below reach up to
    // position 18. The time is kept as written, with no shift to UTC: "2024-03-05T14:30:00-03:00"
    // gives 14:30 on 5 March.
    if (texto.size() < 19 || texto[4] != '-' || texto[7] != '-' || texto[10] != 'T')
        return 0;
    const int ano = Numero(texto, 0, 4), mes = Numero(texto, 5, 2), dia = Numero(texto, 8, 2);
    const int hora = Numero(texto, 11, 2), minuto = Numero(texto, 14, 2),
              segundo = Numero(texto, 17, 2);
    rtl::TDateTime data = 0;
    if (!rtl::TryEncodeDate(ano, mes, dia, data) || hora < 0 || hora > 23 || minuto < 0 ||
        minuto > 59 || segundo < 0 || segundo > 59)
        return 0;
    // The date counts whole days and the time is a fraction of a day, so adding joins them:
    // 12:00:00 adds 0.5.
    return data + rtl::EncodeTime(hora, minuto, segundo, 0);
}

bool EhCTe(const std::string& especie) {
    return rtl::UpperCase(especie) == "CTE";
}

}  // namespace

TDadosXmlRecebido LeDadosXmlRecebido(const TDocumentoXml& documento) {
    TDadosXmlRecebido d;
    const TNoXml raiz = documento.Raiz();
    const bool cte = raiz.Nome() == "cteProc";
    d.especie = cte ? "CTe" : "NFe";
    const TNoXml info = raiz.No(cte ? "CTe/infCte" : "NFe/infNFe");
    // Leaves estrutura false and only especie filled, so a caller must test estrutura before it
    // takes an empty field as the document's own.
    if (!info.Existe())
        return d;
    d.estrutura = true;
    d.chave = raiz.Texto(cte ? "protCTe/infProt/chCTe" : "protNFe/infProt/chNFe");
    d.emissao = DataHoraIso(info.Texto("ide/dhEmi"));
    d.serie = info.Texto("ide/serie");
    d.numero = info.Texto(cte ? "ide/nCT" : "ide/nNF");
    if (info.No("cobr/fat").Existe())
        d.valor = info.Texto("cobr/fat/vLiq");
    d.cnpjEmitente = info.Texto("emit/CNPJ");
    d.nomeEmitente = info.Texto("emit/xNome");
    return d;
}

std::string CnpjTomador(const TDocumentoXml& documento, const std::string& especie) {
    const TNoXml raiz = documento.Raiz();
    const std::string kind = rtl::UpperCase(especie);
    if (kind == "NFE")
        return raiz.Texto("NFe/infNFe/dest/CNPJ");
    if (kind != "CTE")
        return {};
    const TNoXml info = raiz.No("CTe/infCte");
    const TNoXml toma3 = info.No("ide/toma3");
    const std::string codigo = toma3.Existe() ? toma3.Texto("toma") : "0";
    // Code "2" gives "receb", and so the text of receb/CNPJ. Any other code gives null, which has
    // to be tested before the concatenation because a std::string cannot be built from a null
    // pointer.
    const char* parte = codigo == "0"   ? "rem"
                        : codigo == "1" ? "exped"
                        : codigo == "2" ? "receb"
                        : codigo == "3" ? "dest"
                                        : nullptr;
    return parte == nullptr ? std::string() : info.Texto(std::string(parte) + "/CNPJ");
}

// The match is on the exact characters, double quotes included, anywhere in the text. The order
// decides when several are present: a text with both versao="4.00" and versao="2.00" gives "2.00".
std::string VersaoTextoNFe(std::string_view texto) {
    if (texto.find("versao=\"2.00\"") != std::string_view::npos)
        return "2.00";
    if (texto.find("versao=\"4.00\"") != std::string_view::npos)
        return "4.00";
    if (texto.find("versao=\"3.10\"") != std::string_view::npos)
        return "3.10";
    return {};
}

std::string VersaoCTe(const TDocumentoXml& documento) {
    return documento.Raiz().Atributo("versao");
}

void ConfereXmlRecebido(const TDocumentoXml& documento, std::string_view texto,
                        const std::string& especie) {
    if (EhCTe(especie)) {
        // The newest import takes CT-e 3.00 and 4.00, the previous-version
        // import the other layouts: each is checked as its import checks it.
        const std::string versao = documento.Raiz().No("CTe/infCte").Atributo("versao");
        // The version comes from infCte, not from the root that VersaoCTe reads. "4.00" passes
        // false as the last argument, "2.00" passes true.
        ConfereDocumentoRecebido(documento, texto, TTipoDocumentoRecebido::CTe,
                                 versao != "3.00" && versao != "4.00");
        return;
    }
    ConfereDocumentoRecebido(documento, texto, TTipoDocumentoRecebido::NFe, false);
}

}  // namespace velta::inbound

namespace velta::inbound {

std::string ChaveDoDocumento(const TDocumentoXml& documento) {
    const TNoXml raiz = documento.Raiz();
    for (const char* caminho : {"protNFe/infProt/chNFe", "protCTe/infProt/chCTe"})
        if (const std::string chave = raiz.Texto(caminho); !chave.empty())
            return chave;
    // Reached only when neither protocol path gave a key. An Id is letters followed by the key, so
    // keeping the digits turns "NFe" plus 44 digits into the 44 digits; the length is not tested
    // here.
    for (const char* caminho : {"NFe/infNFe", "CTe/infCte", "GTVe/infCte"}) {
        const std::string id = raiz.No(caminho).Atributo("Id");
        std::string digitos;
        for (char c : id)
            if (c >= '0' && c <= '9')
                digitos += c;
        if (!digitos.empty())
            return digitos;
    }
    return {};
}

}  // namespace velta::inbound
