#pragma once

// In place of the CobreBemX bank-slip component (the COM server
// "CobreBemX.ContaCorrente"): an account object with the members the slip
// screens write, its slip defaults, its list of collection documents and
// the print without preview. The print draws each document through our
// slip engine: the bank's layout, barcode and typed line, a PDF in the
// session's private temporary folder and the same page to the printer's
// queue. The component sends no e-mail (the screens set `EnviaEmail` 0).
//
// The e-mail defaults the screens fill (SMTP user and password, the maker's
// image and logo URLs) are settings of the installation: CobreBemXSetting;
// they are never logged.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"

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
    velta::rtl::Currency ValorDocumento, ValorJurosDiaAtraso;
    double PercentualJurosDiaAtraso = 0;
    velta::rtl::Currency valorMultaAtraso;
    double PercentualMultaAtraso = 0;
    velta::rtl::Currency ValorDesconto, ValorOutrosAcrescimos;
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
    // The bank, wallet and beneficiary name the component reads from its
    // licence file: here the screens set them from the account.
    std::string CodigoBanco, Carteira, NomeCedente;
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
    // Prints every document of the list without preview, in order: each
    // slip's PDF is kept (ArquivosGerados) and its page sent to the printer.
    // A document the engine cannot draw (no bank rules, no nosso número)
    // stops the print with the engine's message; the slips before it stay
    // printed.
    void ImprimeBoletosSemPreview();
    const std::vector<std::string>& ArquivosGerados() const { return arquivos_; }

    // Who is told of each print, after it was drawn (a test, a log).
    using TObservador = std::function<void(const TCobreBemXContaCorrente&)>;
    static void DefinirObservador(TObservador observador);

private:
    std::vector<std::unique_ptr<TCobreBemXDocumento>> documentos_;
    std::vector<std::string> arquivos_;
};

class TqzTitulo;
// The engine's title of one collection document of the account.
void TituloCobreBemX(const TCobreBemXContaCorrente& conta, const TCobreBemXDocumento& documento,
                     TqzTitulo& titulo);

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
