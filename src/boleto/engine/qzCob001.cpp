/*
 * Gives the check digit, the 25-position free field of the bar code and the slip texts for this
 * bank. The length of the agreement number, Conv, steers all three: 7 characters mean a nosso
 * número of 17 positions, otherwise 11.
 */
#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 001: Banco do Brasil SA.
class TqzBanco001 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "001"; }
    std::string GetNomeBanco() const override { return "Banco do Brasil SA"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Tam(Conv(t)) == 7 ? Modulo11(Z(NN(t), 17), 9) : Modulo11(Z(NN(t), 11), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        // Both forms fill 25 positions: 6 + 17 + 2 here, 11 + 4 + 8 + 2 below.
        if (Tam(Conv(t)) == 7)
            return "000000" + ZNN(t, 17) + ZCart(t, 2);
        return ZNN(t, 11) + ZAg(t, 4) + ZCed(t, 8) + ZCart(t, 2);
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente =
            Z(Ag(t), 4) + "-" + DigAg(t) + "/" + Z(Ced(t), 8) + "-" + DigCed(t);
        x.NossoNumero = Tam(Conv(t)) == 7 ? Z(NN(t), 17) : Z(NN(t), 11);
        if (Conta(t).ImprimirDigitoBoleto == 1)
            x.NossoNumero += "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 2);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(001)
