#include "printing/EntregaNumerada.h"

#include <exception>
#include <string>

#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/ReleaseBatch.h"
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

namespace {

// Ends the job in the order above; with `lote` its release waits for the
// batch's.
bool EntregaTrabalho(std::optional<textprint::SpoolJob> trabalho, TransacaoNota& transacao,
                     const Numeracao& numeracao, textprint::ReleaseBatch* lote) {
    db::Database& base = transacao.Base();
    if (!trabalho || !numeracao.grava) {
        transacao.Desfaz();
        if (!trabalho)
            return false;
        // A reprint keeps its place behind the numbered jobs the batch holds;
        // with none held it goes at once.
        if (lote && lote->Held() > 0)
            lote->Add(std::move(*trabalho), numeracao.formularios, {});
        else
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
    // The numbers reach the disk before the papers leave: a power cut cannot
    // take back a number already printed.
    auto duravel = [&base] { base.SyncCommits(); };
    if (lote) {
        lote->Add(std::move(*trabalho), numeracao.formularios, duravel);
        return true;
    }
    try {
        duravel();
        trabalho->Release();
    } catch (const std::exception& e) {
        std::rethrow_exception(textprint::NotReleased(e.what(), numeracao.formularios));
    }
    return true;
}

}  // namespace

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
    return EntregaTrabalho(std::move(trabalho), transacao, numeracao, rd.Batch());
}

bool EntregaNumerada(std::optional<textprint::SpoolJob> trabalho, TransacaoNota& transacao,
                     const Numeracao& numeracao) {
    return EntregaTrabalho(std::move(trabalho), transacao, numeracao, nullptr);
}

}  // namespace velta::printing
