/*
 * Gives the check digit, the bar code's free field and the slip texts. Largura picks 7 or 12
 * positions for the nosso número, and the digit and the slip both use it, so they agree.
 */
#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 033: Santander.
class TqzBanco033 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "033"; }
    std::string GetNomeBanco() const override { return "Santander"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo11(Z(NN(t), Largura(t)), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        if (Tam(NN(t)) > 7)
            return "9" + ZCed(t, 7) + ZNN(t, 12) + CalcularDigitoNossoNumero(t) + "0" + ZCart(t, 3);
        // Five zeros ahead of a 7-position number take the place of the 12-position form, so both
        // branches give 25 positions: 1 + 7 + 12 + 1 + 1 + 3.
        return "9" + ZCed(t, 7) + "00000" + ZNN(t, 7) + CalcularDigitoNossoNumero(t) + "0" +
               ZCart(t, 3);
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(Ced(t), Tam(Ced(t)) > 7 ? 9 : 7);
        x.NossoNumero = Z(NN(t), Largura(t)) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 3);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
    // The nosso número's width: 12 when it is longer than 7 characters.
    static int Largura(const TqzTitulo& t) { return Tam(NN(t)) > 7 ? 12 : 7; }
};

VELTA_REGISTRA_BANCO(033)
