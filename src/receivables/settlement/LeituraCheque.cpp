#include "receivables/settlement/LeituraCheque.h"

#include "framework/global/FilesShell.h"
#include "platform/rtl/Exceptions.h"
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

// The check digit of a field of the line.
char DigitoCampo(std::string_view campo) {
    int soma = 0;
    int peso = 2;
    for (auto it = campo.rbegin(); it != campo.rend(); ++it) {
        const int produto = (*it - '0') * peso;
        soma += produto / 10 + produto % 10;
        peso = 3 - peso;
    }
    return static_cast<char>('0' + (10 - soma % 10) % 10);
}

}  // namespace

bool LinhaCmc7Valida(std::string_view limpo) {
    if (limpo.size() != kTamanhoCodigoBarraCheque)
        return false;
    for (char c : limpo)
        if (c < '0' || c > '9')
            return false;
    return limpo[7] == DigitoCampo(limpo.substr(8, 10)) &&
           limpo[18] == DigitoCampo(limpo.substr(0, 7)) &&
           limpo[29] == DigitoCampo(limpo.substr(19, 10));
}

LeituraCheque LeLinhaCheque(std::string_view linha) {
    LeituraCheque leitura;
    leitura.codigoBarra = LimpaLeituraCheque(linha);
    const std::string_view limpo = leitura.codigoBarra;
    if (limpo.empty())
        return leitura;
    // A changed digit, a letter or a cut line is never booked as a bank and
    // an account.
    if (!LinhaCmc7Valida(limpo))
        throw velta::rtl::Exception(kMensagemErroLeitura);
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
