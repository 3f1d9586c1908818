#pragma once

#include <string>

namespace velta::test {

// Modulo 10 with weights 2, 1, 2, ... from the right, products' digits
// summed: the check digit of each field of a cheque's magnetic line.
inline char DigitoModulo10(const std::string& digitos) {
    int soma = 0;
    int peso = 2;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return static_cast<char>('0' + (10 - soma % 10) % 10);
}

// A cheque's CMC-7 line as a reader sends it between its frame markers:
// "<" bank(3) agency(4) C2 "<" clearing(3) cheque(6) type(1) ">" C1
// account(10) C3 ":" (30 digits; C1 checks bank and agency, C2 clearing,
// cheque and type, C3 the account).
inline std::string LinhaCmc7(const std::string& banco, const std::string& agencia,
                             const std::string& compensacao, const std::string& cheque,
                             const std::string& tipo, const std::string& conta) {
    const std::string campo1 = banco + agencia;
    const std::string campo2 = compensacao + cheque + tipo;
    return "<" + campo1 + DigitoModulo10(campo2) + "<" + campo2 + ">" + DigitoModulo10(campo1) +
           conta + DigitoModulo10(conta) + ":";
}

}  // namespace velta::test
