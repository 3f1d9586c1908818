#pragma once

// The traceability record of one order (pedido with its entradas and
// caixas) as a tree of elements in the service's order, and its XML text.

#include <string>
#include <vector>

namespace velta::integrations::safetrace {

struct Elemento {
    std::string nome;
    std::string texto;
    std::vector<Elemento> filhos;
    bool composto = false;  // a list or a nested record: children, no text

    static Elemento Texto(std::string nome, std::string texto);
    static Elemento Composto(std::string nome, std::vector<Elemento> filhos = {});
};

// The XML declaration (version 1.0, no encoding) followed by the element.
std::string XmlSafeTrace(const Elemento& elemento);

}  // namespace velta::integrations::safetrace
