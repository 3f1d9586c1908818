#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velta::rtl {
class TStringList;
}

// The result of one electronic document (NF-e, NFC-e, CT-e, MDF-e, CF-e) at
// SEFAZ after a transmission, query, cancellation, closing or voiding. A
// plain value: the consoles fill it from the reply, their callers read
// situacao, codigoRetorno and descricaoRetorno.
struct TRetornoManager {
    double id_documento = 0;  // the library's id of the document
    std::string recibo;       // batch receipt number
    std::string protocolo;    // authorisation protocol; empty when not authorised
    std::string chaveAcesso;  // 44-digit access key
    std::string digitoChaveAcesso;
    std::string formaEmissao;  // emission form code
    std::string modeloDocumento;
    std::string codigoRetorno;     // SEFAZ status code of the answer
    std::string descricaoRetorno;  // SEFAZ reason text
    std::string situacao;          // the library's one-letter situation
    std::string descricaoSituacao;
    std::string eMailEnviado;
    std::string destinatariosEmail;
    std::string descricaoFormaEmissao;
    std::string dataCancelamento;
    std::string dataAutorizacao;
    std::string numero_documento;
    std::string serie_documento;
    std::string protocoloCancelamento;
    std::string xmlDestinatario;
    std::string dataEncerramento;       // MDF-e closing date
    std::string protocoloEncerramento;  // MDF-e closing protocol
    std::string retorno_completo;       // the whole reply as received
    bool EPEC = false;                  // went through the EPEC contingency
    // The document's XML lines when the operation returns them. The list
    // belongs to the code that created it; copying the record copies this
    // reference, never the list.
    velta::rtl::TStringList* XML = nullptr;
};

// The results of several documents, in the order they were processed.
using TArrayRetornoSefaz = std::vector<TRetornoManager>;

// The answer to a batch receipt query (field names of the NF-e receipt
// answer), with one result per document of the batch in reply order. The
// reply's lines are kept once, in XML; each protocol's XML refers to that
// list (it does not own it) and lives as long as some copy of the record.
struct TRetornoRecibo {
    std::string nRec;
    std::string cStat;
    std::string xMotivo;
    std::string cUF;
    std::string dhRecbto;
    TArrayRetornoSefaz protNFe;
    std::shared_ptr<velta::rtl::TStringList> XML;
};
