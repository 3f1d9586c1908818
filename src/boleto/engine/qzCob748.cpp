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
        const std::string s = std::string(t.CobrancaRegistrada == 1 ? "1" : "3") + Z(Cart(t), 1) +
                              Z(NN(t) + CalcularDigitoNossoNumero(t), 9) + Z(Ag(t), 4) +
                              Z(Posto(t), 2) + X(t) + "10";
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
    // The beneficiary code, or the account when that code is all zeros.
    static std::string X(const TqzTitulo& t) {
        const std::string ced = Z(Ced(t), 5);
        return ced == "00000" ? Z(NumConta(t), 5) : ced;
    }
};

VELTA_REGISTRA_BANCO(748)
