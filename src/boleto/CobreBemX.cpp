#include "boleto/CobreBemX.h"

#include <cstdlib>

#include "boleto/engine/qzCobranca.h"
#include "framework/RolePassword.h"
#include "framework/global/Text.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

TCobreBemXContaCorrente::TObservador& Observador() {
    static TCobreBemXContaCorrente::TObservador observador;
    return observador;
}

// "dd/mm/yyyy" as the screens write the document's dates; 0 when blank or
// not a date.
TDateTime Data(const std::string& texto) {
    if (texto.size() != 10 || texto[2] != '/' || texto[5] != '/')
        return 0;
    const int dia = std::atoi(texto.substr(0, 2).c_str());
    const int mes = std::atoi(texto.substr(3, 2).c_str());
    const int ano = std::atoi(texto.substr(6, 4).c_str());
    TDateTime data = 0;
    return velta::rtl::TryEncodeDate(ano, mes, dia, data) ? data : 0;
}

// "0057-1" as code "0057" and digit "1"; without a dash all is the code.
void Separar(const std::string& texto, std::string& codigo, std::string& digito) {
    const auto traco = texto.rfind('-');
    codigo = traco == std::string::npos ? texto : texto.substr(0, traco);
    digito = traco == std::string::npos ? std::string() : texto.substr(traco + 1);
}

// The cashier's instructions as lines (CR LF, LF or CR).
void Linhas(const std::string& texto, velta::rtl::TStringList& linhas) {
    std::string linha;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n')
                ++i;
            linhas.Add(linha);
            linha.clear();
        } else {
            linha += c;
        }
    }
    if (!linha.empty())
        linhas.Add(linha);
}

}  // namespace

void TituloCobreBemX(const TCobreBemXContaCorrente& c, const TCobreBemXDocumento& d, TqzTitulo& t) {
    t.Cedente.ContaBancaria.Banco.SetCodigo(c.CodigoBanco);
    t.Cedente.Nome = c.NomeCedente.empty()
                         ? c.PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome
                         : c.NomeCedente;
    TqzContaBancaria& conta = t.Cedente.ContaBancaria;
    Separar(c.CodigoAgencia, conta.CodigoAgencia, conta.DigitoAgencia);
    Separar(c.NumeroContaCorrente, conta.NumeroConta, conta.DigitoConta);
    t.Cedente.CodigoCedente = SomenteNumeros(c.CodigoCedente);
    // The account hands over the beneficiary code followed by its digit:
    // for bank 104 those seven digits are the free field's seven positions.
    t.Cedente.Cedente7posicoes =
        t.Cedente.ContaBancaria.Banco.Codigo() == "104" && t.Cedente.CodigoCedente.size() == 7;
    t.Carteira = c.Carteira;
    t.NossoNumero = d.NossoNumero;
    t.NumeroDocumento = d.NumeroDocumento;
    t.DataDocumento = Data(d.DataDocumento);
    t.DataProcessamento = Data(d.DataProcessamento);
    t.DataVencimento = Data(d.DataVencimento);
    t.ValorDocumento = d.ValorDocumento;
    t.ValorMoraJuros =
        d.PercentualJurosDiaAtraso != 0
            ? d.ValorDocumento.Percent(Currency::FromDouble(d.PercentualJurosDiaAtraso))
            : d.ValorJurosDiaAtraso;
    t.ValorAbatimento = d.ValorDesconto;
    t.Instrucoes.Clear();
    Linhas(d.PadroesBoleto.InstrucoesCaixa, t.Instrucoes);
    if (d.PercentualMultaAtraso > 0)
        t.Instrucoes.Add("Após o vencimento cobrar multa de " +
                         velta::rtl::FormatFloat("0.00", d.PercentualMultaAtraso) + "%");
    else if (d.valorMultaAtraso > Currency())
        t.Instrucoes.Add("Após o vencimento cobrar multa de R$ " +
                         velta::rtl::FormatFloat(",0.00", d.valorMultaAtraso.ToDouble()));
    const bool fisica = !d.CPFSacado.empty() && d.CNPJSacado.empty();
    t.Sacado.TipoInscricao =
        fisica ? TTipoInscricao::tiPessoaFisica : TTipoInscricao::tiPessoaJuridica;
    t.Sacado.Nome = d.NomeSacado;
    t.Sacado.NumeroCPFCGC = fisica ? d.CPFSacado : d.CNPJSacado;
    t.Sacado.Endereco.Rua = d.EnderecoSacado;
    t.Sacado.Endereco.Bairro = d.BairroSacado;
    t.Sacado.Endereco.Cidade = d.CidadeSacado;
    t.Sacado.Endereco.Estado = velta::rtl::Copy(d.EstadoSacado, 1, 2);
    t.Sacado.Endereco.CEP = velta::rtl::Copy(SomenteNumeros(d.CepSacado), 1, 8);
}

TCobreBemXEmailSacado& TCobreBemXDocumento::AddEmailSacado() {
    EnderecosEmailSacado.emplace_back();
    return EnderecosEmailSacado.back();
}

TCobreBemXDocumento& TCobreBemXContaCorrente::AddDocumento() {
    documentos_.push_back(std::make_unique<TCobreBemXDocumento>());
    return *documentos_.back();
}

void TCobreBemXContaCorrente::ImprimeBoletosSemPreview() {
    for (const auto& d : documentos_) {
        TqzTitulo titulo;
        TituloCobreBemX(*this, *d, titulo);
        velta::rtl::TStringList instrucoes;
        // "I": the PDF written, then the same page to the printer.
        arquivos_.push_back(titulo.GerarPDF("I", "A", instrucoes));
    }
    if (Observador())
        Observador()(*this);
}

void TCobreBemXContaCorrente::DefinirObservador(TObservador observador) {
    Observador() = std::move(observador);
}

std::string CobreBemXSetting(const std::string& nome) {
    return ValorConfiguracaoVelta("COBREBEMX_" + nome);
}

void PadroesContaCobreBemX(TCobreBemXContaCorrente& c, std::string imagens,
                           const std::string& emailFinanceiro, const std::string& nomeEmpresa) {
    c.InicioNossoNumero = "1";
    c.FimNossoNumero = "4";
    c.ProximoNossoNumero = "2";
    TCobreBemXPadroesBoletoEmail& email = c.PadroesBoleto.PadroesBoletoEmail;
    const std::string servidor = CobreBemXSetting("SMTP_SERVIDOR");
    email.SMTP.Servidor = servidor.empty() ? std::string("localhost") : servidor;
    const std::string porta = CobreBemXSetting("SMTP_PORTA");
    email.SMTP.Porta = porta.empty() ? 25 : std::atoi(porta.c_str());
    email.SMTP.Usuario = CobreBemXSetting("SMTP_USUARIO");
    email.SMTP.Senha = CobreBemXSetting("SMTP_SENHA");
    email.URLImagensCodigoBarras = CobreBemXSetting("URL_IMAGENS");
    email.URLLogotipo = CobreBemXSetting("URL_LOGOTIPO");
    email.PadroesEmail.Assunto = "Boleto de Cobrança";
    email.PadroesEmail.EmailFrom.Endereco = emailFinanceiro;
    email.PadroesEmail.EmailFrom.Nome = nomeEmpresa;
    email.PadroesEmail.FormaEnvio = 0;
    if (!imagens.empty() && imagens.back() != '\\' && imagens.back() != '/')
        imagens += "\\";
    TCobreBemXPadroesBoletoImpresso& impresso = c.PadroesBoleto.PadroesBoletoImpresso;
    impresso.CaminhoImagensCodigoBarras = imagens;
    impresso.ArquivoLogotipo = imagens + "BannerCBX.gif";
    impresso.MargemSuperior = 3;
}
