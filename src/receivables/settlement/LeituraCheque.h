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
// cheque number, 24-29 account. An empty line gives empty fields; any other
// that is not a CMC-7 line (LinhaCmc7Valida) raises kMensagemErroLeitura and
// nothing is cut.
LeituraCheque LeLinhaCheque(std::string_view linha);

// A cleaned magnetic line is a CMC-7 line: 30 digits whose three check
// digits (modulus 10, weights 2 and 1 from the right, the digits of each
// product added) are right. Digit 8 checks digits 9-18 (clearing, cheque
// number, type), digit 19 checks digits 1-7 (bank and agency), digit 30
// checks digits 20-29 (the account).
bool LinhaCmc7Valida(std::string_view limpo);

// The number of characters a cheque's barcode field must hold.
inline constexpr std::size_t kTamanhoCodigoBarraCheque = 30;

// True when a non-empty barcode holds other than 30 characters.
bool CodigoBarraChequeInvalido(std::string_view codigoBarra);

inline constexpr const char* kMensagemTamanhoCodigoBarra =
    "Quantidade de caracteres inválida para o código de barras !";
inline constexpr const char* kMensagemErroLeitura = "Erro na leitura do cheque!";

}  // namespace velta::settlement
