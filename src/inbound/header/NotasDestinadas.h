#pragma once

// The received-documents store (SOAP interface IJQZ, RPC style): the NF-e
// that SEFAZ shows as addressed to a company, which the fiscal document
// server fills by synchronising the DF-e distribution. Its address is the
// setting NOTAS_DESTINADAS_URL, by default the service's path on the
// document server; its SOAP version the setting NOTAS_DESTINADAS_SOAP
// ("1.1", the default, or "1.2").

#include <string>
#include <vector>

struct NFeStruct {
    std::string chave;
    std::string situacao;
    std::string serie;
    std::string dtautorizacao;
    std::string dtemissao;
    std::string dtcancelamento;
    std::string docdestinatario;
    std::string nomedestinatario;
    std::string cnpj;
    std::string nnf;
    std::string codnf;
    std::string xmldestinatario;
    std::string eventos;
    std::string email;
};
using NFeStructArray = std::vector<NFeStruct>;

// The store's address for a document server at `servidor` (scheme, host
// and port).
std::string EnderecoNotasDestinadas(const std::string& servidor);

// IJQZ.ConsultaNotasDestinadas. Raises on a transport failure, an HTTP
// error, a SOAP Fault or a reply that is not the operation's.
NFeStructArray ConsultaNotasDestinadas(const std::string& url, const std::string& grupo,
                                       const std::string& cnpj, const std::string& datainicial,
                                       const std::string& datafinal, int limit,
                                       const std::string& customwhere);
