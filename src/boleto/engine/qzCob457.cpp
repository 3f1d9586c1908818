#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 457: UY3.
class TqzBanco457 : public TqzBancoFamiliaConta<TqzBancoRegras> {
public:
    std::string CodigoBanco() const override { return "457"; }
    std::string GetNomeBanco() const override { return "UY3"; }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        FormatarUy3Bmp(t, x);
    }
};

VELTA_REGISTRA_BANCO(457)
