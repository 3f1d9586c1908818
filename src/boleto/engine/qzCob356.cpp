#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 356: Banco Real ABN AMRO.
class TqzBanco356 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "356"; }
    std::string GetNomeBanco() const override { return "Banco Real ABN AMRO"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo10(Z(NN(t), 15) + Z(Ag(t), 4) + Z(NumConta(t), 7));
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        return ZAg(t, 4) + ZConta(t, 7) + Modulo10(Z(NN(t), 13) + Z(Ag(t), 4) + Z(NumConta(t), 7)) +
               ZNN(t, 13);
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(NumConta(t), 7) + "-" +
                                 Modulo10(Z(NN(t), 7) + Z(Ag(t), 4) + Z(NumConta(t), 7));
        x.NossoNumero = Z(NN(t), 7);
        x.Carteira = Z(Cart(t), 2);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(356)
