#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 707: DAYCOVAL.
class TqzBanco707 : public TqzBancoFamiliaConvenio<TqzBancoRegras> {
public:
    std::string CodigoBanco() const override { return "707"; }
    std::string GetNomeBanco() const override { return "DAYCOVAL"; }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente =
            Z(Ag(t), 4) + "-" + DigAg(t) + "/" + Z(Ced(t), 7) + "-" + DigCed(t);
        x.NossoNumero = Z(Ag(t), 4) + DigAg(t) + "/" + Z(Cart(t), 3) + "/" + Z(NN(t), 10) + "-" +
                        CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 3);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Conta(t).UsoBanco;
    }
};

VELTA_REGISTRA_BANCO(707)
