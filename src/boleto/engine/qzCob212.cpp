#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 212: Banco Original S/A.
class TqzBanco212 : public TqzBancoFamiliaConvenio<TqzBancoSemArquivos> {
public:
    std::string CodigoBanco() const override { return "212"; }
    std::string GetNomeBanco() const override { return " Banco Original S/A"; }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        FormatarAbcOriginal(t, x);
    }
};

VELTA_REGISTRA_BANCO(212)
