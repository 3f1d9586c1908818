#include "logistics/multicte/XmlMultiCte.h"

#include <cstdlib>

namespace velta::logistics::multicte {

std::string EscapaXml(std::string_view texto) {
    std::string s;
    s.reserve(texto.size());
    for (char c : texto) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            default:
                s += c;
        }
    }
    return s;
}

void TXml::Abre(std::string_view nome, std::string_view ns) {
    xml_ += '<';
    xml_ += nome;
    if (!ns.empty()) {
        xml_ += " xmlns=\"";
        xml_ += ns;
        xml_ += '"';
    }
    xml_ += '>';
}

void TXml::Fecha(std::string_view nome) {
    xml_ += "</";
    xml_ += nome;
    xml_ += '>';
}

TXml& TXml::Texto(std::string_view nome, std::string_view valor) {
    Abre(nome, {});
    xml_ += EscapaXml(valor);
    Fecha(nome);
    return *this;
}

TXml& TXml::Inteiro(std::string_view nome, long long valor) {
    return Texto(nome, std::to_string(valor));
}

TXml& TXml::Decimal(std::string_view nome, rtl::Currency valor) {
    const std::int64_t raw = valor.Raw();
    const std::int64_t inteiro = std::llabs(raw / 10000);
    std::int64_t fracao = std::llabs(raw % 10000);
    std::string s = (raw < 0 ? "-" : "") + std::to_string(inteiro);
    if (fracao != 0) {
        std::string f = std::to_string(fracao);
        f.insert(0, 4 - f.size(), '0');
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        s += "." + f;
    }
    return Texto(nome, s);
}

TXml& TXml::Logico(std::string_view nome, bool valor) {
    return Texto(nome, valor ? "true" : "false");
}

TXml& TXml::Vazio(std::string_view nome) {
    xml_ += '<';
    xml_ += nome;
    xml_ += "/>";
    return *this;
}

}  // namespace velta::logistics::multicte
