#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 237: BRADESCO S.A..
class TqzBanco237 : public TqzBancoRegras {
public:
    std::string CodigoBanco() const override { return "237"; }
    std::string GetNomeBanco() const override { return "BRADESCO S.A."; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        const std::string& corr = Corr(t);
        if (corr == "320")
            return DigitoB(Z(Cart(t), 2) + Z(Conta(t).CodigoAgenciaCorrespondente, 2) +
                           Z(NN(t), 9));
        if (corr == "422")
            return DigitoB(Z(Cart(t), 2) + AnoCorrente2() + Z(NN(t), 8) +
                           Modulo11Alternativo(Z(NN(t), 8), 9));
        return DigitoB(Z(Cart(t), 2) + Z(NN(t), 11));
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        const std::string& corr = Corr(t);
        if (corr == "229" || corr == "707")
            return ZAg(t, 4) + ZCart(t, 2) + ZNN(t, 11) + ZCed(t, 7) + "0";
        if (corr == "422")
            return ZAg(t, 4) + ZCart(t, 2) + AnoCorrente2() + ZNN(t, 8) +
                   Modulo11Alternativo(Z(NN(t), 8), 9) + ZConta(t, 7) + "0";
        return ZAg(t, 4) + ZCart(t, 2) + ZNN(t, 11) + ZConta(t, 7) + "0";
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        const std::string& corr = Corr(t);
        x.AgenciaCodigoCedente =
            Z(Ag(t), 4) + "-" + DigAg(t) + "/" + Z(Ced(t), LarguraCedente(t)) + "-" + DigCed(t);
        if (corr.empty() && Conta(t).NossoNumeroRegraPadrao == 1) {
            x.NossoNumero = Z(Cart(t), 3) + "/" + Z(Inicio(NN(t), 4), 4) + "/" + Z(NN(t), 7) + "-" +
                            CalcularDigitoNossoNumero(t);
            x.Carteira = Z(Cart(t), 3);
            x.EspecieDocumento = "DM";
            if (!Uso(t).empty())
                x.UsoBanco = Z(Conta(t).UsoBanco, 7);
        } else if (corr != "422") {
            x.NossoNumero = Z(Cart(t), 2) + "/" + Z(NN(t), 11) + "-" + CalcularDigitoNossoNumero(t);
            x.Carteira = Z(Cart(t), 2);
            x.EspecieDocumento = "DM";
            x.UsoBanco = Conta(t).UsoBanco;
        } else {
            x.NossoNumero = Z(Cart(t), 2) + "/" + AnoCorrente2() + Z(NN(t), 8) +
                            Modulo11Alternativo(NN(t), 9) + "-" + CalcularDigitoNossoNumero(t);
            x.Carteira = Z(Cart(t), 2);
            x.EspecieDocumento = "DM";
            x.UsoBanco = Uso(t).empty() ? std::string("CIP130") : Uso(t);
        }
    }
};

VELTA_REGISTRA_BANCO(237)
