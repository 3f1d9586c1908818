#pragma once

// What the received-document register needs of an NF-e or CT-e process
// document before it is stored: the kind, key, emission, series, number,
// value and issuer; the party that must be the company (the NF-e's
// recipient, the CT-e's taker); and the layout version as the import routes
// read it.

#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace velta::inbound {

class TDocumentoXml;

struct TDadosXmlRecebido {
    // "NFe" or "CTe" (a cteProc root is a CT-e, anything else an NF-e).
    std::string especie;
    // The information node (infNFe, infCte) was found; nothing else is read
    // without it.
    bool estrutura = false;
    std::string chave;  // from the protocol; "" when the document has none
    velta::rtl::TDateTime emissao = 0;
    std::string serie, numero;
    std::string valor;  // cobr/fat/vLiq, "" when the document has no invoice group
    std::string cnpjEmitente, nomeEmitente;
};

TDadosXmlRecebido LeDadosXmlRecebido(const TDocumentoXml& documento);

// The CNPJ that must be the selected company's: the NF-e's dest/CNPJ; of a
// CT-e the sender (toma 0 or no toma3), dispatcher (1), receiver (2) or
// recipient (3) by the taker code of ide/toma3; "" for any other code or
// kind, or when a level is missing.
std::string CnpjTomador(const TDocumentoXml& documento, const std::string& especie);

// The layout version of an NF-e by a search of its text: "2.00" when it
// holds versao="2.00"; else "4.00" when it holds versao="4.00", "3.10" when
// versao="3.10"; else "".
std::string VersaoTextoNFe(std::string_view texto);

// The version attribute of a CT-e process document's root.
std::string VersaoCTe(const TDocumentoXml& documento);

// Schema and signature of a received document of any version the import
// routes take ("NFE"/"NFe", "CTE"/"CTe"): raises the reason.
void ConfereXmlRecebido(const TDocumentoXml& documento, std::string_view texto,
                        const std::string& especie);

// The access key a process document carries: its protocol's chNFe / chCTe,
// else the digits of its information node's Id (a GTV-e's infCte).
std::string ChaveDoDocumento(const TDocumentoXml& documento);

}  // namespace velta::inbound
