#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 275: Banco Real S.A..
class TqzBanco275 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "275"; }
    std::string GetNomeBanco() const override { return "Banco Real S.A."; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo10(Z(NN(t), 15) + Z(Ag(t), 4) + Z(NumConta(t), 7));
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        return ZAg(t, 4) + ZConta(t, 7) + ZDigConta(t, 1) + ZNN(t, 13);
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(NumConta(t), 7) + "-" + DigConta(t);
        x.NossoNumero = Z(NN(t), 15) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 1);
        x.EspecieDocumento.clear();
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(275)
