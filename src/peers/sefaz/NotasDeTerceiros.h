#pragma once

// NF-e that other companies issue to a recipient, for the DF-e
// distribution of the demo and the tests: a one-item NF-e converted and
// signed with the fiscal kit under the issuer's own certificate, sent to the
// simulator as that issuer (authorised there, so it joins the recipient's
// distribution) and cancelled when asked.

#include <string>

namespace velta::peers {

class SefazSimulator;

struct NotaDeTerceiro {
    std::string emitenteCnpj;
    std::string emitenteNome;
    std::string certificado;  // the issuer's PKCS#12
    std::string senhaCertificado;
    std::string destinatarioCnpj;
    int numero = 1;
    std::string dhEmi;  // "2024-05-10T08:09:10-03:00"; now when empty
    double valor = 1000.0;
    bool cancelada = false;
};

// The access key of the NF-e; raises when SEFAZ refuses it.
std::string EmiteNotaDeTerceiro(SefazSimulator& sefaz, const std::string& schemasFolder,
                                const NotaDeTerceiro& nota);

}  // namespace velta::peers
