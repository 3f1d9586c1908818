#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 643: Banco Pine S/A.
class TqzBanco643 : public TqzBancoFamiliaConvenio<TqzBancoSemArquivos> {
public:
    std::string CodigoBanco() const override { return "643"; }
    std::string GetNomeBanco() const override { return "Banco Pine S/A"; }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(Ced(t), 7);
        x.NossoNumero =
            Z(Ag(t), 4) + "/" + Z(Cart(t), 3) + "/" + Z(NN(t), 10) + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 3);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Conta(t).UsoBanco;
    }
};

VELTA_REGISTRA_BANCO(643)
