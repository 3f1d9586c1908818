/*
 * Masks secret members in a JSON text by parsing it, replacing values in the tree and writing it
 * out again. Text that does not start as an object or array is returned before any parsing.
 */
#include "integrations/monitoramento/Segredos.h"

#include <nlohmann/json.hpp>

#include "platform/net/JsonText.h"
#include "platform/rtl/StrUtils.h"

namespace velta::integrations::monitoramento {

namespace {

bool Secreto(const std::string& nome) {
    for (const char* s : {"uuid", "token", "access_token", "refresh_token", "password"})
        if (rtl::SameText(nome, s))
            return true;
    return false;
}

bool Mascara(nlohmann::ordered_json& valor) {
    bool mudou = false;
    if (valor.is_object()) {
        for (auto it = valor.begin(); it != valor.end(); ++it) {
            // An object or array under a secret name is not replaced whole but searched inside.
            if (Secreto(it.key()) && !it.value().is_structured()) {
                it.value() = "***";
                mudou = true;
            } else {
                // The call stands before "|| mudou" so that short-circuiting never skips the
                // remaining members after a first hit.
                mudou = Mascara(it.value()) || mudou;
            }
        }
    } else if (valor.is_array()) {
        for (auto& item : valor)
            mudou = Mascara(item) || mudou;
    }
    return mudou;
}

}  // namespace

std::string MascaraSegredos(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos || (texto[inicio] != '{' && texto[inicio] != '['))
        return texto;
    try {
        auto valor = net::ParseJson<nlohmann::ordered_json>(texto, "JSON inválido");
        // Returning the input here keeps its own spacing, which dump() would lose.
        if (!Mascara(valor))
            return texto;
        return valor.dump();
    } catch (const std::exception&) {
        return texto;
    }
}

}  // namespace velta::integrations::monitoramento
