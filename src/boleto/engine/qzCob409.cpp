#include "boleto/engine/qzRegras.h"

using namespace qzregras;
#include "platform/rtl/FormatDateTime.h"

// Bank 409: UNIBANCO.
class TqzBanco409 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "409"; }
    std::string GetNomeBanco() const override { return "UNIBANCO"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo11(Z(NN(t), 10), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        const std::string n = ZNN(t, 10);
        const std::string d = Modulo11(n, 9);
        return "04" + velta::rtl::FormatDateTime("yymmdd", t.DataVencimento) + ZAg(t, 4) +
               ZDigAg(t, 1) + n + d + Modulo11("1" + n + d, 9);
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        const std::string dv = CalcularDigitoNossoNumero(t);
        x.AgenciaCodigoCedente =
            S(Ag(t), 4) + "-" + Z(DigAg(t), 1) + "/" + Z(Ced(t), 6) + "-" + Z(DigCed(t), 1);
        x.NossoNumero = "1/" + Z(NN(t), 10) + dv + "/" + Modulo11("1" + Z(NN(t), 10) + dv, 9);
        x.Carteira = L(Cart(t), 3);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(409)
