#pragma once

// What the item form's set-up on show reads more than once and what cannot
// change while the set-up runs (the configuration, the company's parameters,
// the tax situations): read once per showing. Outside a showing every read
// goes to the database, as the field handlers expect.

#include <any>
#include <array>
#include <bit>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace inbound_items {

class LeiturasExibicao {
public:
    // Keeps what is read until the scope ends (the outermost of nested ones).
    class Escopo {
    public:
        explicit Escopo(LeiturasExibicao& leituras) : leituras_(leituras) { ++leituras_.abertas_; }
        ~Escopo() {
            if (--leituras_.abertas_ == 0)
                leituras_.lidos_.clear();
        }
        Escopo(const Escopo&) = delete;
        Escopo& operator=(const Escopo&) = delete;

    private:
        LeiturasExibicao& leituras_;
    };

    // The value `le()` gives for `chave`, read once while a scope is open.
    template <class T, class Le>
    T Valor(std::string_view chave, Le&& le) {
        if (abertas_ == 0)
            return std::forward<Le>(le)();
        if (const auto it = lidos_.find(chave); it != lidos_.end())
            if (const T* lido = std::any_cast<T>(&it->second))
                return *lido;
        T valor = std::forward<Le>(le)();
        lidos_.insert_or_assign(std::string(chave), std::any(valor));
        return valor;
    }

    // The key of `nome` read for these values: texts, then numbers (each by
    // its bits, no text made of it).
    static std::string Chave(std::string_view nome, std::initializer_list<std::string_view> textos,
                             std::initializer_list<double> numeros = {}) {
        std::size_t tamanho = nome.size() + numeros.size() * (1 + sizeof(double));
        for (std::string_view v : textos)
            tamanho += 1 + v.size();
        std::string chave;
        chave.reserve(tamanho);
        chave += nome;
        for (std::string_view v : textos) {
            chave += '\x1f';
            chave += v;
        }
        for (double v : numeros) {
            chave += '\x1e';
            const auto bits = std::bit_cast<std::array<char, sizeof(double)>>(v);
            chave.append(bits.data(), bits.size());
        }
        return chave;
    }

private:
    int abertas_ = 0;
    std::map<std::string, std::any, std::less<>> lidos_;
};

}  // namespace inbound_items
