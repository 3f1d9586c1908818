#pragma once

#include <string>
#include <string_view>

namespace velta::settlement {

// The fields cut out of a cheque's magnetic line.
struct LeituraCheque {
    std::string banco;
    std::string agencia;
    std::string cheque;
    std::string conta;
    std::string codigoBarra;  // the whole cleaned line
};

// Cleans a line read from the reader or typed into the barcode field
// (LimpaLeituraCheque) and cuts it: characters 1-3 bank, 4-7 agency, 12-17
// cheque number, 24-29 account. A short line gives shorter or empty fields.
LeituraCheque LeLinhaCheque(std::string_view linha);

// The number of characters a cheque's barcode field must hold.
inline constexpr std::size_t kTamanhoCodigoBarraCheque = 30;

// True when a non-empty barcode holds other than 30 characters.
bool CodigoBarraChequeInvalido(std::string_view codigoBarra);

inline constexpr const char* kMensagemTamanhoCodigoBarra =
    "Quantidade de caracteres inválida para o código de barras !";
inline constexpr const char* kMensagemErroLeitura = "Erro na leitura do cheque!";

}  // namespace velta::settlement
