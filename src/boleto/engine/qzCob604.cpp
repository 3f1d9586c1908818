#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 604: BANCO INDUSTRIAL DO BRASIL.
class TqzBanco604 : public TqzBancoFamiliaConvenio<TqzBancoSemArquivos> {
public:
    std::string CodigoBanco() const override { return "604"; }
    std::string GetNomeBanco() const override { return "BANCO INDUSTRIAL DO BRASIL"; }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente =
            Z(Ag(t), 4) + Z(DigAg(t), 1) + "/" + Z(Ced(t), 8) + Z(DigCed(t), 1);
        x.NossoNumero = Z(Ag(t), 4) + Z(DigAg(t), 1) + "/" + Z(Cart(t), 3) + "/" + Z(NN(t), 10) +
                        "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 3);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(604)
