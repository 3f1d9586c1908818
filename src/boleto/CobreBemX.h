#pragma once

// In place of the CobreBemX bank-slip component (the COM server
// "CobreBemX.ContaCorrente"): an account object with the members the slip
// screens write, its slip defaults, its list of collection documents and
// the print without preview. The stand-in keeps what it was given and hands
// each print to the observer the installation (or a test) sets; the
// component's own rendering is not part of this system.
//
// The e-mail defaults the screens fill (SMTP user and password, the maker's
// image and logo URLs) are settings of the installation: CobreBemXSetting.

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TCobreBemXSmtp {
    std::string Servidor;
    int Porta = 0;
    std::string Usuario;
    std::string Senha;
};

struct TCobreBemXPadroesBoletoImpresso {
    std::string LayoutBoleto;
    std::string HTMLReciboPersonalizado;
    std::string CaminhoImagensCodigoBarras;
    std::string ArquivoLogotipo;
    int MargemSuperior = 0;
};

struct TCobreBemXPadroesBoletoEmail {
    TCobreBemXSmtp SMTP;
    std::string URLImagensCodigoBarras;
    std::string URLLogotipo;
    struct {
        std::string Assunto;
        struct {
            std::string Endereco;
            std::string Nome;
        } EmailFrom;
        int FormaEnvio = 0;
    } PadroesEmail;
};

struct TCobreBemXPadroesBoleto {
    TCobreBemXPadroesBoletoImpresso PadroesBoletoImpresso;
    TCobreBemXPadroesBoletoEmail PadroesBoletoEmail;
};

struct TCobreBemXEmailSacado {
    std::string Nome;
    std::string Endereco;
};

class TCobreBemXDocumento {
public:
    std::string NumeroDocumento, NomeSacado, CNPJSacado, CPFSacado, EnderecoSacado, BairroSacado;
    std::string CidadeSacado, EstadoSacado, CepSacado, DataDocumento, DataVencimento;
    std::string DataProcessamento;
    double ValorDocumento = 0, ValorJurosDiaAtraso = 0, PercentualJurosDiaAtraso = 0;
    double valorMultaAtraso = 0, PercentualMultaAtraso = 0, ValorDesconto = 0;
    double ValorOutrosAcrescimos = 0;
    struct {
        std::string Demonstrativo;
        std::string InstrucoesCaixa;
    } PadroesBoleto;
    std::vector<TCobreBemXEmailSacado> EnderecosEmailSacado;
    struct {
        int Imprime = 0;
        int EnviaEmail = 0;
        int GravaRemessa = 0;
    } ControleProcessamentoDocumento;
    std::string NossoNumero;
    bool CalculaDacNossoNumero = false;

    TCobreBemXEmailSacado& AddEmailSacado();
};

class TCobreBemXContaCorrente {
public:
    std::string CodigoAgencia, NumeroContaCorrente, CodigoCedente;
    std::string InicioNossoNumero, FimNossoNumero, ProximoNossoNumero;
    std::string MascaraNossoNumero = "99999999";
    TCobreBemXPadroesBoleto PadroesBoleto;

    std::vector<std::unique_ptr<TCobreBemXDocumento>>& DocumentosCobranca() { return documentos_; }
    const std::vector<std::unique_ptr<TCobreBemXDocumento>>& DocumentosCobranca() const {
        return documentos_;
    }
    void ClearDocumentos() { documentos_.clear(); }
    TCobreBemXDocumento& AddDocumento();
    // Prints every document of the list without preview: hands the account
    // to the observer. Without an observer there is no component to print.
    void ImprimeBoletosSemPreview();

    // Who receives the prints (the installation's component, or a test).
    using TObservador = std::function<void(const TCobreBemXContaCorrente&)>;
    static void DefinirObservador(TObservador observador);

private:
    std::vector<std::unique_ptr<TCobreBemXDocumento>> documentos_;
};

// The account's fixed numbering window and its e-mail and print defaults:
// SMTP host, port, user and password and the image URLs are settings of the
// installation (the component's own sending stays off), the sender is the
// company's finance address, the image folder gets its trailing separator.
void PadroesContaCobreBemX(TCobreBemXContaCorrente& conta, std::string pastaImagens,
                           const std::string& emailFinanceiro, const std::string& nomeEmpresa);

// A setting of the installation for the component: COBREBEMX_<NOME>
// (ValorConfiguracaoVelta: the environment variable VELTA_COBREBEMX_<NOME>,
// else the line of the library's settings file); "" when neither has it.
std::string CobreBemXSetting(const std::string& nome);
