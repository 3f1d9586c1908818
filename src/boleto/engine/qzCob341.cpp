#include "boleto/engine/qzRegras.h"

using namespace qzregras;
#include "boleto/engine/qzCnab400.h"

// Bank 341: Banco Itaú S.A..
class TqzBanco341 : public TqzBancoRegras {
public:
    std::string CodigoBanco() const override { return "341"; }
    std::string GetNomeBanco() const override { return "Banco Itaú S.A."; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo10(Z(Ag(t), 4) + Z(NumConta(t), 5) + Z(Cart(t), 3) + Z(NN(t), 8));
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        return ZCart(t, 3) + ZNN(t, 8) + CalcularDigitoNossoNumero(t) + ZAg(t, 4) + ZConta(t, 5) +
               Modulo10(Z(Ag(t), 4) + Z(NumConta(t), 5)) + "000";
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(Ced(t), 5) + "-" + DigCed(t);
        x.NossoNumero = Z(Cart(t), 3) + "/" + Z(NN(t), 8) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 3);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
    bool GerarRemessa(TqzCobranca& ACobranca, velta::rtl::TStringList& Remessa) const override {
        return GerarRemessaCnab400(*this, ACobranca, Remessa);
    }
    bool LerRetorno(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno) const override {
        return LerRetornoCnab400(*this, ACobranca, Retorno);
    }
};

VELTA_REGISTRA_BANCO(341)
