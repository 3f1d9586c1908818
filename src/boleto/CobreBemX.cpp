#include "boleto/CobreBemX.h"

#include <cstdlib>
#include <fstream>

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
    if (const char* v = std::getenv(("VELTA_COBREBEMX_" + nome).c_str()); v != nullptr)
        return v;
    std::ifstream in(ArquivoConfiguracaoVelta());
    const std::string chave = "COBREBEMX_" + nome + "=";
    std::string linha;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        if (linha.rfind(chave, 0) == 0)
            return linha.substr(chave.size());
    }
    return {};
}
