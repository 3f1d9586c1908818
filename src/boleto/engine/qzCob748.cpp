#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 748: SICREDI.
class TqzBanco748 : public TqzBancoRegras {
public:
    std::string CodigoBanco() const override { return "748"; }
    std::string GetNomeBanco() const override { return "SICREDI"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo11(Z(Ag(t), 4) + Z(Posto(t), 2) + X(t) + Z(NN(t), 8), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        const std::string s = std::string(t.CobrancaRegistrada == 1 ? "1" : "3") + ZCart(t, 1) +
                              ZNN(t, 8) + CalcularDigitoNossoNumero(t) + ZAg(t, 4) + ZPosto(t, 2) +
                              X(t, true) + "10";
        return s + Modulo11(s, 9);
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "." + Posto(t) + "." + Z(Ced(t), 5);
        x.NossoNumero = Z(velta::rtl::Copy(NN(t), 1, 2), 2) + "/" +
                        Z(velta::rtl::Copy(NN(t), 3, 6), 6) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 3);
        x.EspecieDocumento = "DM";
        UsoBancoZ7(t, x);
    }
    // The beneficiary code, or the account when that code is all zeros;
    // in the free field both must fit their 5 positions.
    static std::string X(const TqzTitulo& t, bool exato = false) {
        const std::string ced = exato ? ZCed(t, 5) : Z(Ced(t), 5);
        if (ced != "00000")
            return ced;
        return exato ? ZConta(t, 5) : Z(NumConta(t), 5);
    }
};

VELTA_REGISTRA_BANCO(748)
