#include "receivables/settlement/LeituraCheque.h"

#include "framework/global/FilesShell.h"
#include "platform/rtl/Utf8.h"

namespace velta::settlement {

namespace {

// Characters first..last (1-based) of a text, by characters.
std::string Trecho(std::string_view texto, std::size_t primeiro, std::size_t ultimo) {
    const std::size_t inicio = velta::rtl::Utf8Offset(texto, primeiro - 1);
    const std::size_t fim = velta::rtl::Utf8Offset(texto, ultimo);
    if (inicio >= texto.size())
        return {};
    return std::string(texto.substr(inicio, fim - inicio));
}

}  // namespace

LeituraCheque LeLinhaCheque(std::string_view linha) {
    LeituraCheque leitura;
    leitura.codigoBarra = LimpaLeituraCheque(linha);
    const std::string_view limpo = leitura.codigoBarra;
    leitura.banco = Trecho(limpo, 1, 3);
    leitura.agencia = Trecho(limpo, 4, 7);
    leitura.cheque = Trecho(limpo, 12, 17);
    leitura.conta = Trecho(limpo, 24, 29);
    return leitura;
}

bool CodigoBarraChequeInvalido(std::string_view codigoBarra) {
    return !codigoBarra.empty() && velta::rtl::Utf8Length(codigoBarra) != kTamanhoCodigoBarraCheque;
}

}  // namespace velta::settlement
