#include "integrations/safetrace/RegistroSafeTrace.h"

#include "integrations/viagem/RegistroViagem.h"

namespace velta::integrations::safetrace {

namespace {

void Serializa(const Elemento& e, std::string& saida) {
    saida += '<';
    saida += e.nome;
    if (!e.composto && e.texto.empty()) {
        saida += "/>";
        return;
    }
    if (e.composto && e.filhos.empty()) {
        saida += "/>";
        return;
    }
    saida += '>';
    if (e.composto)
        for (const Elemento& filho : e.filhos)
            Serializa(filho, saida);
    else
        saida += viagem::EscapaXml(e.texto);
    saida += "</";
    saida += e.nome;
    saida += '>';
}

}  // namespace

Elemento Elemento::Texto(std::string nome, std::string texto) {
    Elemento e;
    e.nome = std::move(nome);
    e.texto = std::move(texto);
    return e;
}

Elemento Elemento::Composto(std::string nome, std::vector<Elemento> filhos) {
    Elemento e;
    e.nome = std::move(nome);
    e.filhos = std::move(filhos);
    e.composto = true;
    return e;
}

std::string XmlSafeTrace(const Elemento& elemento) {
    std::string saida = "<?xml version=\"1.0\"?>\n";
    Serializa(elemento, saida);
    return saida;
}

}  // namespace velta::integrations::safetrace
