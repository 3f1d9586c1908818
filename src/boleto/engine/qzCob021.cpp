/*
 * Gives the two-digit check of the nosso número, the bar code's free field with two check digits
 * of its own, and the slip texts.
 */
#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 021: BANESTES.
class TqzBanco021 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "021"; }
    std::string GetNomeBanco() const override { return "BANESTES"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        // The second digit is computed over the number with the first already attached, so the
        // order is fixed.
        const std::string d1 = Modulo11(Z(NN(t), 8), 9);
        return d1 + Modulo11(Z(NN(t), 8) + d1, 10);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        const std::string base =
            ZNN(t, 8) + Z(NumConta(t) + DigConta(t), 11, "conta com dígito") + "4" + "021";
        int k1 = std::stoi(Modulo10(base));
        int k2 = 0;
        // A remainder of 1 raises the first digit (10 becomes 0) and tries again.
        for (int tentativa = 0; tentativa <= 10; ++tentativa) {
            const int r = std::stoi(Modulo11(base + std::to_string(k1), 7, true));
            if (r == 1) {
                k1 = (k1 + 1) % 10;
                continue;
            }
            // A remainder of 1 would give 11 - 1 = 10, which is two digits, hence the retry above.
            // From 2 to 10 the result is a single digit: 4 gives 7.
            k2 = r == 0 ? 0 : 11 - r;
            break;
        }
        return base + std::to_string(k1) + std::to_string(k2);
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(Ced(t), 11) + "-" + DigCed(t);
        x.NossoNumero = Z(NN(t), 8) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 2);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(021)
