#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 224: BANCO FIBRA.
class TqzBanco224 : public TqzBancoFamiliaConvenio<TqzBancoRegras> {
public:
    std::string CodigoBanco() const override { return "224"; }
    std::string GetNomeBanco() const override { return "BANCO FIBRA"; }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(Ced(t), 9) + DigCed(t);
        x.NossoNumero = Z(Ag(t), 4) + "/" + Z(Cart(t), 3) + "/" + Z(NN(t), 10) + "-" +
                        CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 3);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Conta(t).UsoBanco;
    }
};

VELTA_REGISTRA_BANCO(224)
