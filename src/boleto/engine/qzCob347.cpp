#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 347: SUDAMERIS.
class TqzBanco347 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "347"; }
    std::string GetNomeBanco() const override { return "SUDAMERIS"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        return Modulo11(Z(Cart(t), 2) + Z(NN(t), 6), 9);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        return ZAg(t, 4) + ZCed(t, 7) + Modulo10(Z(NN(t), 13) + Z(Ag(t), 4) + Z(Ced(t), 7)) +
               ZNN(t, 13);
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + "." + Z(Ced(t), 7) + "." +
                                 Modulo10(Z(NN(t), 13) + Z(Ag(t), 4) + Z(Ced(t), 7));
        x.NossoNumero = Z(NN(t), 13);
        x.Carteira = L(Cart(t), 2);
        x.EspecieDocumento = Especie(t.EspecieDocumento);
        x.UsoBanco = Uso(t);
    }
    static std::string Especie(TEspecieDocumento e) {
        switch (e) {
            case TEspecieDocumento::edDuplicataMercantil:
            case TEspecieDocumento::edDuplicataMercantialIndicacao:
                return "01";
            case TEspecieDocumento::edDuplicataServico:
            case TEspecieDocumento::edDuplicataServicoIndicacao:
                return "08";
            case TEspecieDocumento::edNotaSeguro:
                return "03";
            case TEspecieDocumento::edRecibo:
                return "05";
            default:
                return {};
        }
    }
};

VELTA_REGISTRA_BANCO(347)
