/*
 * Translates the situation names of the service into the letters and texts used on this side. Each
 * public function is one lookup through Procura in a constant table, with its own default for
 * unknown values. For CT-e and MDF-e the path has two steps, from the service's name to a letter
 * and from the letter to a display text.
 */
#include "logistics/multicte/MultiCteSituacoes.h"

#include <utility>

namespace velta::logistics::multicte {
namespace {

using Par = std::pair<std::string_view, std::string_view>;

// Compares exactly, including case, and returns the first match. The array size is deduced, so
// rows can be added without keeping a count.
template <std::size_t N>
std::string Procura(const Par (&tabela)[N], std::string_view chave, std::string_view padrao) {
    for (const Par& p : tabela)
        if (p.first == chave)
            return std::string(p.second);
    return std::string(padrao);
}

// Keys must stay spelled exactly as they arrive; a changed letter sends that name to the default
// text.
constexpr Par kCargas[] = {
    {"NaLogistica", "Na Logística"},
    {"Nova", "Nova"},
    {"CalculoFrete", "Cálculo de Frete"},
    {"AgTransportador", "Aguardando Transportador"},
    {"AgNFe", "Aguardando NFe"},
    {"PendeciaDocumentos", "Pendência de Documentos"},
    {"AgImpressaoDocumentos", "Aguardando Impressão dos Documentos"},
    {"ProntoTransporte", "Pronto para Transporte"},
    {"EmTransporte", "Em Transporte"},
    {"LiberadoPagamento", "Liberado para Pagamento"},
    {"Encerrada", "Encerrada"},
    {"Cancelada", "Cancelada"},
    {"AgIntegracao", "Aguardando Integração"},
    {"EmTransbordo", "Em Transbordo"},
    {"Anulada", "Anulada"},
    {"Todas", "Todas"},
    {"PermiteCTeManual", "Permite CTe Manual"},
};

// Several names share a letter, so the service's value cannot be recovered from it: Inutilizada
// and Cancelada both give C.
constexpr Par kCTe[] = {
    {"Autorizada", "A"},
    {"Cancelada", "C"},
    {"Inutilizada", "C"},
    {"AnuladoGerencialmente", "C"},
    {"Denegada", "G"},
    {"Rejeitada", "R"},
    {"Anulado", "R"},
    {"Pendente", "P"},
    {"EmCancelamento", "P"},
    {"EmInutilizacao", "P"},
    {"AguardandoAssinatura", "P"},
    {"AguardandoAssinaturaCancelamento", "P"},
    {"AguardandoAssinaturaInutilizacao", "P"},
    {"AguardandoEmissaoEmail", "P"},
    {"AguardandoNFSe", "P"},
    {"ContingenciaFSDA", "P"},
    {"Enviada", "T"},
    {"EmDigitacao", "I"},
};

// Covers more letters than kCTe produces: D and V have texts here but no service name leads to
// them.
constexpr Par kTextoCTe[] = {
    {"A", "Autorizada"}, {"C", "Cancelada"},     {"G", "Denegada"},
    {"R", "Rejeitada"},  {"P", "Processamento"}, {"T", "Transmitida"},
    {"I", "Incompleta"}, {"D", "Digitação"},     {"V", "Validada"},
};

// Encerrado maps to A, so through kTextoMDFe it is shown as Autorizada.
constexpr Par kMDFe[] = {
    {"Todos", "P"},
    {"Pendente", "P"},
    {"Enviado", "P"},
    {"EmEncerramento", "P"},
    {"EmCancelamento", "P"},
    {"EmitidoContingencia", "P"},
    {"AguardandoCompraValePedagio", "P"},
    {"EventoInclusaoMotoristaEnviado", "P"},
    {"EmDigitacao", "D"},
    {"Rejeicao", "D"},
    {"Autorizado", "A"},
    {"Encerrado", "A"},
    {"Cancelado", "C"},
};

constexpr Par kTextoMDFe[] = {
    {"D", "Digitação"}, {"A", "Autorizada"}, {"G", "Denegada"},
    {"C", "Cancelada"}, {"E", "Encerrada"},  {"P", "Processamento"},
};

// E stands here for a cancellation under way or awaiting approval, while in kTextoMDFe it reads
// Encerrada; the two letter sets must not be mixed.
constexpr Par kCancelamento[] = {
    {"Cancelada", "C"},
    {"EmCancelamento", "E"},
    {"CancelamentoRejeitado", "R"},
    {"AguardandoAprovacao", "E"},
};

}  // namespace

// An empty or unknown name reads as still waiting to be sent.
std::string DescricaoSituacaoCarga(std::string_view nome) {
    return Procura(kCargas, nome, "Aguardando Envio");
}

// An unknown name gives "", which GravaCTesRetornados then binds as the situation.
std::string LetraSituacaoCTe(std::string_view valor) {
    return Procura(kCTe, valor, "");
}

std::string DescricaoSituacaoCTe(std::string_view letra) {
    return Procura(kTextoCTe, letra, "");
}

std::string LetraSituacaoMDFe(std::string_view valor) {
    return Procura(kMDFe, valor, "");
}

// An unknown service name becomes "" in LetraSituacaoMDFe and then "Não Emitido" here.
std::string DescricaoSituacaoMDFe(std::string_view letra) {
    return Procura(kTextoMDFe, letra, "Não Emitido");
}

std::string LetraCancelamento(std::string_view valor) {
    return Procura(kCancelamento, valor, "");
}

}  // namespace velta::logistics::multicte
