#include "printing/EntregaNumerada.h"

#include <exception>
#include <string>

#include "platform/report/support/PrintError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/SpoolJob.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

// Undoes the transaction on the way out of a failure, the failure kept.
void DesfazSemFalhar(TransacaoNota& transacao) noexcept {
    try {
        transacao.Desfaz();
    } catch (...) {
    }
}

// A text of the page as the error names it: quoted, or a blank field.
std::string Texto(const std::string& texto) {
    const std::string t = rtl::Trim(texto);
    return t.empty() ? std::string("um campo em branco") : "\"" + t + "\"";
}

// Why a fault's text does not reach the paper.
std::string Motivo(const textprint::PageFault& f, const textprint::PageSetup& pagina) {
    switch (f.kind) {
        case textprint::PageFault::Kind::PastRightMargin:
            return "passa da última coluna da folha (" + std::to_string(pagina.columns) + ")";
        case textprint::PageFault::Kind::BeforeFirstColumn:
            return "começa antes da primeira coluna da folha";
        case textprint::PageFault::Kind::OutsideRows:
            return "fica fora das " + std::to_string(pagina.rows) + " linhas da folha";
        case textprint::PageFault::Kind::Overprint:
            break;
    }
    return "cairia sobre " + Texto(f.under.text) + " (coluna " + std::to_string(f.under.column) +
           ")";
}

}  // namespace

void RecusaSeNaoCabe(textprint::TextPrinter& rd) {
    if (!rd.Aberto())
        return;
    std::size_t falhas = 0;
    std::string primeira;
    for (const textprint::Page& pagina : rd.Pages())
        for (const textprint::PageFault& f : pagina.Faults())
            if (falhas++ == 0)
                primeira = Texto(f.placed.text) + " (folha " + std::to_string(f.page) + ", linha " +
                           std::to_string(f.placed.row) + ", coluna " +
                           std::to_string(f.placed.column) + ") " + Motivo(f, pagina.Setup());
    if (falhas == 0)
        return;
    rd.Discard();
    throw rtl::Exception(
        "A nota não cabe no formulário: " + primeira +
        (falhas > 1 ? "; ao todo " + std::to_string(falhas) + " textos não cabem" : std::string()) +
        ". Nada foi impresso nem gravado.");
}

bool EntregaNumerada(textprint::TextPrinter& rd, TransacaoNota& transacao,
                     const Numeracao& numeracao) {
    std::optional<textprint::SpoolJob> trabalho;
    try {
        RecusaSeNaoCabe(rd);
        trabalho = rd.Hold();
    } catch (...) {
        DesfazSemFalhar(transacao);
        throw;
    }
    return EntregaNumerada(std::move(trabalho), transacao, numeracao);
}

bool EntregaNumerada(std::optional<textprint::SpoolJob> trabalho, TransacaoNota& transacao,
                     const Numeracao& numeracao) {
    if (!trabalho || !numeracao.grava) {
        transacao.Desfaz();
        if (!trabalho)
            return false;
        trabalho->Release();
        return true;
    }
    try {
        numeracao.grava();
        transacao.Confirma();
    } catch (...) {
        DesfazSemFalhar(transacao);
        throw;
    }
    if (numeracao.gravado)
        numeracao.gravado();
    try {
        trabalho->Release();
    } catch (const std::exception& e) {
        throw report::EPrintError(
            "A impressora não recebeu o trabalho: " + std::string(e.what()) +
            ". Ficaram gravados como impressos, com seus números: " + numeracao.formularios +
            "; na reimpressão os números são os mesmos.");
    }
    return true;
}

}  // namespace velta::printing
