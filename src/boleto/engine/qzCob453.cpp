#include "boleto/engine/qzRegras.h"

using namespace qzregras;

// Bank 453: BANCO RURAL.
class TqzBanco453 : public TqzBancoSemArquivos {
public:
    std::string CodigoBanco() const override { return "453"; }
    std::string GetNomeBanco() const override { return "BANCO RURAL"; }
    std::string CalcularDigitoNossoNumero(const TqzTitulo& t) const override {
        const int r = std::stoi(Modulo10Pesos(Z(Ag(t), 4) + Contrato(t) + Z(NN(t), 7)));
        return r == 0 ? "0" : std::to_string(10 - r);
    }
    std::string GetCampoLivreCodigoBarra(const TqzTitulo& t) const override {
        const TqzContaBancaria& c = Conta(t);
        return "0" + ZAg(t, 3) + Z(c.TipoContrato, 2, "tipo de contrato") +
               Z(c.NumeroContrato, 7, "número do contrato") +
               Z(c.DigitoContrato, 1, "dígito do contrato") + ZNN(t, 7) +
               Z(CalcularDigitoNossoNumero(t), 1) + "000";
    }
    void FormatarBoleto(const TqzTitulo& t, TqzTextosBoleto& x) const override {
        x.AgenciaCodigoCedente = Z(Ag(t), 4) + " " + Z(Conta(t).TipoConta, 2) + "." +
                                 Z(NumConta(t), 7) + "-" + DigConta(t);
        x.NossoNumero = Z(NN(t), 7) + "-" + CalcularDigitoNossoNumero(t);
        x.Carteira = "CV";
        x.EspecieDocumento = "DM";
        x.UsoBanco = Z(Conta(t).UsoBanco, 10);
    }
    // Contract type, number and digit (10 digits).
    static std::string Contrato(const TqzTitulo& t) {
        return Z(Conta(t).TipoContrato, 2) + Z(Conta(t).NumeroContrato, 7) +
               Z(Conta(t).DigitoContrato, 1);
    }
};

VELTA_REGISTRA_BANCO(453)
