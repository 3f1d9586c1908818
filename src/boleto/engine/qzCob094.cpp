/*
 * Gives the check digit, the bar code's free field and the slip texts for this bank.
 */
#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 094: Banco FINAXIS.
class TqzBanco094 : public TqzBancoRegras {
public:
    std::string CodigoBanco() const override { return "094"; }
    std::string GetNomeBanco() const override { return "Banco FINAXIS"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        // The digit covers the carteira as well as the number, so a change of carteira can change
        // the digit.
        return DigitoB(Z(Cart(t), 2) + Z(NN(t), 10));
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        // The parts add up to 25 positions: 12 + 10 + 2 + 1.
        return ZCed(t, 12) + ZNN(t, 10) + ZCart(t, 2) + "3";
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente =
            Z(Ag(t), 4) + "-" + DigAg(t) + "/" + Z(Ced(t), LarguraCedente(t)) + "-" + DigCed(t);
        x.NossoNumero = Z(Inicio(NN(t), 10), 10) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 2);
        x.EspecieDocumento = "DM";
        UsoBancoZ7(t, x);
    }
};

VELTA_REGISTRA_BANCO(094)
