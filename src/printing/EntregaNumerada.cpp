#include "printing/EntregaNumerada.h"

#include <exception>

#include "platform/report/support/PrintError.h"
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

}  // namespace

bool EntregaNumerada(textprint::TextPrinter& rd, TransacaoNota& transacao,
                     const Numeracao& numeracao) {
    std::optional<textprint::SpoolJob> trabalho;
    try {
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
