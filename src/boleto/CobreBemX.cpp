#include "boleto/CobreBemX.h"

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
