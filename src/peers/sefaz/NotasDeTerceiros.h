#pragma once

// NF-e that other companies issue to a recipient, for the DF-e
// distribution of the demo and the tests: an NF-e of one or more items
// converted and signed with the fiscal kit under the issuer's own
// certificate, sent to the simulator as that issuer (authorised there, so it
// joins the recipient's distribution) and cancelled when asked. As a real
// supplier's sale on credit it carries its bill (cobr/fat) and duplicates
// (cobr/dup), one per instalment.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

namespace velta::peers {

class SefazSimulator;

struct ItemDeTerceiro {
    std::string codigo = "1001";
    std::string descricao = "BOVINO PARA ABATE";
    std::string ncm = "01022990";
    std::string unidade = "CB";
    double quantidade = 1;
    // The item's total; 0: the note's value less the other items'.
    rtl::Currency valor;
};

struct NotaDeTerceiro {
    std::string emitenteCnpj;
    std::string emitenteNome;
    std::string certificado;  // the issuer's PKCS#12
    std::string senhaCertificado;
    std::string destinatarioCnpj;
    int numero = 1;
    std::string dhEmi;  // "2024-05-10T08:09:10-03:00"; now when empty
    rtl::Currency valor = rtl::Currency::FromCents(100000);
    bool cancelada = false;
    // The items; none: one head of cattle (supplier code 1001) of the value.
    std::vector<ItemDeTerceiro> itens;
    // Instalments of the bill, each `prazoDias` days after the previous one
    // from the issue date ("<numero>-001", "<numero>-002"…; the last takes
    // the cents left); 0: paid in cash, no bill.
    int parcelas = 0;
    int prazoDias = 30;
};

// The access key of the NF-e; raises when SEFAZ refuses it.
std::string EmiteNotaDeTerceiro(SefazSimulator& sefaz, const std::string& schemasFolder,
                                const NotaDeTerceiro& nota);

}  // namespace velta::peers
