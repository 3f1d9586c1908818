#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 246: ABC do Brasil.
class TqzBanco246 : public TqzBancoFamiliaConvenio<TqzBancoSemArquivos> {
public:
    std::string CodigoBanco() const override { return "246"; }
    std::string GetNomeBanco() const override { return "ABC do Brasil"; }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        FormatarAbcOriginal(t, x);
    }
};

VELTA_REGISTRA_BANCO(246)
