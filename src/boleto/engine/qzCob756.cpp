#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 756: SICOOB.
class TqzBanco756 : public TqzBancoRegras {
public:
    std::string CodigoBanco() const override { return "756"; }
    std::string GetNomeBanco() const override { return "SICOOB"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return CalcularDigitoPesos3197(Z(Ag(t), 4), Z(Ced(t), 9) + Z(DigCed(t), 1), NN(t));
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        return ZCart(t, 1) + ZAg(t, 4) + ZCart(t, 2) +
               Z(RemoverZerosEsquerda(Ced(t)), 6, "código do cedente") + ZDigCed(t, 1) + ZNN(t, 7) +
               Z(CalcularDigitoNossoNumero(t), 1) + L(t.Parcela, 3, "parcela", '0');
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "/" + Z(RemoverZerosEsquerda(Ced(t)), 6) + DigCed(t);
        x.NossoNumero = Z(NN(t), 7);
        if (Conta(t).ImprimirDigitoBoleto == 1)
            x.NossoNumero += "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = Z(Cart(t), 1);
        x.EspecieDocumento = "DM";
        x.UsoBanco = Uso(t);
    }
    // Weights 3, 1, 9, 7 from the left over agency, beneficiary and nosso número.
    static std::string CalcularDigitoPesos3197(const std::string& agencia,
                                               const std::string& cedente,
                                               const std::string& nossoNumero) {
        if (nossoNumero == ".")
            return ".";
        const std::string s = agencia + cedente + Z(nossoNumero, 7);
        static constexpr int kPesos[] = {3, 1, 9, 7};
        int soma = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9')
                throw velta::rtl::EConvertError("'" + s.substr(i, 1) +
                                                "' is not a valid integer value");
            soma += (s[i] - '0') * kPesos[i % 4];
        }
        const int d = 11 - soma % 11;
        return d >= 10 ? "0" : std::to_string(d);
    }
};

VELTA_REGISTRA_BANCO(756)
