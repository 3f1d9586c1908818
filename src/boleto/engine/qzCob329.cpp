#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 329: QI SCD.
class TqzBanco329 : public TqzBancoFamiliaConta<TqzBancoRegras> {
public:
    std::string CodigoBanco() const override { return "329"; }
    std::string GetNomeBanco() const override { return "QI SCD"; }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(Ced(t), LarguraCedente(t)) + "-" + DigCed(t);
        x.NossoNumero = Z(Inicio(NN(t), 11), 11) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 3);
        x.EspecieDocumento = "DM";
        UsoBancoZ7(t, x);
    }
};

VELTA_REGISTRA_BANCO(329)
