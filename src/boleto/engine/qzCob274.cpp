#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 274: Banco BMP.
class TqzBanco274 : public TqzBancoFamiliaConta<TqzBancoRegras> {
public:
    std::string CodigoBanco() const override { return "274"; }
    std::string GetNomeBanco() const override { return "Banco BMP"; }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        FormatarUy3Bmp(t, x);
    }
};

VELTA_REGISTRA_BANCO(274)
