/*
 * Gives the check digit, the bar code's free field and the slip texts for this bank. The digit is
 * worked out over the nosso número at 7 positions, and the same width is used wherever the number
 * is shown.
 */
#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 004: BANCO DO NORDESTE.
class TqzBanco004 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "004"; }
    std::string GetNomeBanco() const override { return "BANCO DO NORDESTE"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo11(Z(NN(t), 7), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        // The parts add up to 25 positions: 4 + 7 + 1 + 7 + 1 + 2 + 3.
        return ZAg(t, 4) + ZConta(t, 7) + ZDigConta(t, 1) + ZNN(t, 7) +
               Z(CalcularDigitoNossoNumero(t), 1) + ZCart(t, 2) + "000";
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente =
            Z(Ag(t), 4) + "-" + DigAg(t) + "/" + Z(Ced(t), 7) + "-" + DigCed(t);
        x.NossoNumero = Z(NN(t), 7) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 2);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(004)
