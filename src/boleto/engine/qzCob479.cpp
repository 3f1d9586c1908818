#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 479: Bank Boston.
class TqzBanco479 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "479"; }
    std::string GetNomeBanco() const override { return "Bank Boston"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo11(Z(NN(t), 8), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        return ZCed(t, 9) + ZNN(t, 14) + CalcularDigitoNossoNumero(t) + "8";
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Ag(t) + "/" + Ced(t);
        x.NossoNumero = S(NN(t), 14) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = L(Cart(t), 3);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(479)
