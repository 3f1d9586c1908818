/*
 * Walks a parsed JSON reply for one named scalar. CampoJson wraps the search for callers who take
 * an empty string to mean "not found".
 */
#include "integrations/monitoramento/CamposJson.h"

#include <vector>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::integrations::monitoramento {

// Leaves valor untouched when it returns false. nlohmann::json keeps members sorted by key, so
// "first" follows key order, not the reply's.
bool BuscaCampoJson(const nlohmann::json& objeto, const std::string& nome, std::string& valor) {
    if (!objeto.is_object())
        return false;
    // Depth first with a stack of its own: a value nested however deep
    // never runs this search out of the thread's stack.
    struct Nivel {
        nlohmann::json::const_iterator atual, fim;
    };
    std::vector<Nivel> pilha{{objeto.cbegin(), objeto.cend()}};
    while (!pilha.empty()) {
        Nivel& nivel = pilha.back();
        if (nivel.atual == nivel.fim) {
            pilha.pop_back();
            continue;
        }
        // Steps on before any push_back below: growing pilha may move its elements and leave nivel
        // dangling.
        const auto it = nivel.atual++;
        const nlohmann::json& v = it.value();
        if (v.is_object()) {
            pilha.push_back({v.cbegin(), v.cend()});
        } else if (v.is_array()) {
            if (!v.empty() && v.front().is_object())
                pilha.push_back({v.front().cbegin(), v.front().cend()});
        } else if (rtl::SameText(rtl::Trim(it.key()), nome)) {
            // Null and "" do not end the search: {"a":{"id":""},"id":7} gives "7" for "id".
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
