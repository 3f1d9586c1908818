#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 399: HSBC.
class TqzBanco399 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "399"; }
    std::string GetNomeBanco() const override { return "HSBC"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        if (t.CobrancaRegistrada != 0)
            return Modulo11(Z(NN(t), 10), 7);
        return Modulo11(NN(t), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        if (t.CobrancaRegistrada != 0)
            return ZNN(t, 10) + Modulo11(Z(NN(t), 10), 7) + ZAg(t, 4) + ParteConta(t) + "001";
        const int n = Tam(NN(t));
        return ZCed(t, 7) + Z(Inicio(NN(t), n > 3 ? n - 3 : 0), 13, "nosso número") +
               Z(t.DataJuliana, 4, "data juliana") + "2";
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.EspecieDocumento.clear();
        if (t.CobrancaRegistrada != 1)
            return;
        if (Conta637(t))
            x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(NumConta(t), 6) + "-" + DigConta(t);
        else
            x.AgenciaCodigoCedente =
                Z(Ag(t), 4) + "/" + Z(NumConta(t), 5) + "-" + Z(DigConta(t), 2);
        x.NossoNumero = Z(NN(t), 10) + "-" + CalcularDigitoNossoNumero(t);
        x.UsoBanco = Uso(t);
    }
    static bool Conta637(const TqzTitulo& t) { return Corr(t) == "637" && Tam(DigConta(t)) == 1; }
    static std::string ParteConta(const TqzTitulo& t) {
        return Conta637(t) ? ZConta(t, 6) + DigConta(t) : ZConta(t, 5) + ZDigConta(t, 2);
    }
};

VELTA_REGISTRA_BANCO(399)
