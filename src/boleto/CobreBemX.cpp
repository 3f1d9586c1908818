#include "boleto/CobreBemX.h"

#include <cstdlib>

#include "framework/RolePassword.h"
#include "platform/rtl/Exceptions.h"

namespace {

TCobreBemXContaCorrente::TObservador& Observador() {
    static TCobreBemXContaCorrente::TObservador observador;
    return observador;
}

}  // namespace

TCobreBemXEmailSacado& TCobreBemXDocumento::AddEmailSacado() {
    EnderecosEmailSacado.emplace_back();
    return EnderecosEmailSacado.back();
}

TCobreBemXDocumento& TCobreBemXContaCorrente::AddDocumento() {
    documentos_.push_back(std::make_unique<TCobreBemXDocumento>());
    return *documentos_.back();
}

void TCobreBemXContaCorrente::ImprimeBoletosSemPreview() {
    if (!Observador())
        throw velta::rtl::Exception(
            "O componente de boletos CobreBemX não está instalado nesta estação.");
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
