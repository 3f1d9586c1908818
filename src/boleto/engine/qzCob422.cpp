#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 422: Banco Safra.
class TqzBanco422 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "422"; }
    std::string GetNomeBanco() const override { return "Banco Safra"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo11Alternativo(Z(NN(t), 8), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        return "7" + ZAg(t, 5) + ZConta(t, 8) + ZDigCed(t, 1) + ZNN(t, 8) +
               Z(CalcularDigitoNossoNumero(t), 1) + "2";
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 5) + "/" + Z(Ced(t), 8) + "-" + Z(DigCed(t), 1);
        x.NossoNumero = Z(NN(t), 8) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 2);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(422)
