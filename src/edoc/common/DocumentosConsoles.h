#pragma once

// The "Documentos" button of both electronic-document consoles on their
// invoice pages: the companion papers of the selected invoices. PlugBoleto
// accounts register their titles instead; "SM" accounts print the trade
// bills of the notes collected by kind "CA" (the library's own layout, or a
// client layout reached by name with the address of the console's global
// instance), then, for an authorised selection, the slips of the other
// notes (none when every title is settled), the return voucher, the
// invoices whose signed stubs are missing and the pallet voucher. Keys 7, 8
// and 9 live only for the click; the buttons are enabled again however it
// ends.

#include <functional>
#include <string>

#include "edoc/common/BoletosConsoles.h"

namespace velta::db {
class Query;
}

struct ConsultasDocumentosConsole {
    ConsultasBoletosConsole boletos;
    velta::db::Query& verificaMarchant;
    velta::db::Query& voucher;
    velta::db::Query& canhotosPendentes;
    velta::db::Query& valePallet;
    // The trade-bill query a client layout prints from.
    std::string& sqlImpressaoDuplicata;
};

struct AcoesDocumentosConsole {
    // The console's selection of invoices (key 1).
    std::function<velta::db::Query&()> selecionarNFe;
    // The authorised-selection check: false (after its warning) stops.
    std::function<bool(velta::db::Query&)> selecaoAutorizada;
    std::function<void(bool habilitar)> habilitarBotoes;
    // The client trade-bill layout of that (accepted) name, called with the
    // address of the console's global instance.
    std::function<void(const char* nome)> imprimirDuplicataPorNome;
    // Returns ("DE") only for a company that makes their slips; the voucher
    // and pallet voucher of the first selected invoice (else the last).
    bool filtrarDevolucoes = false;
    bool primeiraNota = false;
    // The refused layout named upper-cased (else as configured).
    bool layoutEmMaiusculas = false;
};

// The texts of the marchant check, the voucher and the pending-stubs report
// (the pallet voucher keeps its own).
void MontarConsultasDocumentos(ConsultasDocumentosConsole& c);

// The whole flow of the invoice pages.
void ImprimirDocumentosNotas(ConsultasDocumentosConsole& c, const AcoesDocumentosConsole& a);

// The trade bills of the notes under key 8 by `imprime_duplicata`: blank
// prints none; "PADRAO" previews the library's own; an accepted client
// name goes to `imprimirPorNome`; any other warns "Layout de Duplicata (X)
// não homologado para o eDoc! …" (X upper-cased or as configured) and
// answers false.
bool ImprimirDuplicatasConfiguradas(double empresa,
                                    const std::function<void(const char*)>& imprimirPorNome,
                                    bool layoutEmMaiusculas);
