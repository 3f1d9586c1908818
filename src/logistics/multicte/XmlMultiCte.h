#pragma once

// A small writer of the request XML of the MultiCTe service: elements in the
// order they are added, texts escaped, decimals exact.

#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"

namespace velta::logistics::multicte {

std::string EscapaXml(std::string_view texto);

class TXml {
public:
    // <nome [xmlns="ns"]> ... </nome> around what `corpo` adds.
    template <class Corpo>
    TXml& Elemento(std::string_view nome, Corpo&& corpo, std::string_view ns = {}) {
        Abre(nome, ns);
        corpo(*this);
        Fecha(nome);
        return *this;
    }
    TXml& Texto(std::string_view nome, std::string_view valor);
    TXml& Inteiro(std::string_view nome, long long valor);
    TXml& Decimal(std::string_view nome, rtl::Currency valor);
    TXml& Logico(std::string_view nome, bool valor);
    // An element with no content: <nome/>.
    TXml& Vazio(std::string_view nome);
    const std::string& Str() const { return xml_; }

private:
    void Abre(std::string_view nome, std::string_view ns);
    void Fecha(std::string_view nome);
    std::string xml_;
};

}  // namespace velta::logistics::multicte
