#include "integrations/monitoramento/CamposJson.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::integrations::monitoramento {

bool BuscaCampoJson(const nlohmann::json& objeto, const std::string& nome, std::string& valor) {
    if (!objeto.is_object())
        return false;
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_object()) {
            if (BuscaCampoJson(v, nome, valor))
                return true;
        } else if (v.is_array()) {
            if (!v.empty() && v.front().is_object() && BuscaCampoJson(v.front(), nome, valor))
                return true;
        } else if (rtl::SameText(rtl::Trim(it.key()), nome)) {
            const std::string texto =
                v.is_string() ? v.get<std::string>() : (v.is_null() ? std::string() : v.dump());
            if (!texto.empty()) {
                valor = texto;
                return true;
            }
        }
    }
    return false;
}

std::string CampoJson(const nlohmann::json& objeto, const std::string& nome) {
    std::string valor;
    BuscaCampoJson(objeto, nome, valor);
    return valor;
}

}  // namespace velta::integrations::monitoramento
