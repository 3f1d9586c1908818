#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 745: CITIBANK.
class TqzBanco745 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "745"; }
    std::string GetNomeBanco() const override { return "CITIBANK"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo11(Z(NN(t), 11), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        return "3" + ZCart(t, 3) + ZConv(t, 9) + ZNN(t, 11) + CalcularDigitoNossoNumero(t);
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(velta::rtl::Trim(Conv(t)), 9);
        x.NossoNumero = Z(NN(t), 10) + "-" + CalcularDigitoNossoNumero(t);
        if (t.EspecieDocumento == TEspecieDocumento::edDuplicataMercantil)
            x.EspecieDocumento = "DM";
        else if (t.EspecieDocumento == TEspecieDocumento::edDuplicataMercantialIndicacao)
            x.EspecieDocumento = "DMI";
        x.UsoBanco = Uso(t);
    }
};

VELTA_REGISTRA_BANCO(745)
