/*
 * Shared steps of the bank rule sets: one digit rule, one field width and three fillers of the
 * display texts, each working from the title and writing only into the caller's text record.
 */
#include "boleto/engine/qzRegras.h"

namespace qzregras {

std::string DigitoB(std::string_view s) {
    const int r = std::stoi(Modulo11(s, 7, true));
    if (r == 1)
        return "P";
    if (r == 0)
        return "0";
    // Remainders 2 to 10 give 9 down to 1; 1 and 0 are caught above because they would give the
    // two-character 10 and 11.
    return std::to_string(11 - r);
}

int LarguraCedente(const TqzTitulo& t) {
    const int tam = Tam(Ced(t));
    return tam > 7 ? tam : 7;
}

void UsoBancoZ7(const TqzTitulo& t, TqzTextosBoleto& x) {
    if (!Uso(t).empty())
        x.UsoBanco = Z(Conta(t).UsoBanco, 7);
}

void FormatarAbcOriginal(const TqzTitulo& t, TqzTextosBoleto& x) {
    x.AgenciaCodigoCedente = Z(Ag(t), 5) + "/" + Z(Ced(t), 8) + DigCed(t);
    x.NossoNumero = Z(Ag(t), 4) + Z(DigAg(t), 1) + "/" + Z(Cart(t), 3) + "/" + Z(NN(t), 10) + "-" +
                    t.CalcularDigitoNossoNumero();
    x.Carteira = Z(Cart(t), 3);
    x.EspecieDocumento = "DM";
    x.UsoBanco = Uso(t);
}

void FormatarUy3Bmp(const TqzTitulo& t, TqzTextosBoleto& x) {
    x.AgenciaCodigoCedente =
        Z(Ag(t), 4) + "-" + DigAg(t) + "/" + Z(Ced(t), LarguraCedente(t)) + "-" + DigCed(t);
    x.NossoNumero = Z(Cart(t), 2) + "/" + Z(NN(t), 11) + "-" + t.CalcularDigitoNossoNumero();
    x.Carteira = Z(Cart(t), 2);
    x.EspecieDocumento = "DM";
    x.UsoBanco = Conta(t).UsoBanco;
}

}  // namespace qzregras
