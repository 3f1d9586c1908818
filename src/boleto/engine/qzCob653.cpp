#include "boleto/engine/qzRegras.h"

using namespace qzregras;
#include "boleto/engine/qzCnab400.h"

// Bank 653: Banco Indusval S. A. - Voiter.
class TqzBanco653 : public TqzBancoRegras {
public:
    std::string CodigoBanco() const override { return "653"; }
    std::string GetNomeBanco() const override { return "Banco Indusval S. A. - Voiter"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo10(Z(NN(t), 8));
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        return "30000" + ZNN(t, 8) +
               Z(t.Cedente.CodigoEmpresaBanco, 8, "código da empresa no banco") + "0000";
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(Ced(t), 9) + "-" + DigCed(t);
        x.NossoNumero = Z(NN(t), 8);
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

VELTA_REGISTRA_BANCO(653)
