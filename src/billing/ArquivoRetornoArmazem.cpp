// The warehouse return file.

#include "billing/ArquivoRetornoArmazem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/rtl/StrUtils.h"

namespace retorno_armazem {

std::string Corta(const std::string& linha, const CampoLayout& campo) {
    if (campo.tamanho <= 0 || campo.posicaoInicial <= 0)
        return {};
    return velta::rtl::Trim(velta::rtl::Copy(linha, campo.posicaoInicial, campo.tamanho));
}

Cortador::Cortador(const std::vector<CampoLayout>& layout) {
    for (const CampoLayout& c : layout) {
        const std::string nome = velta::rtl::UpperCase(velta::rtl::Trim(c.nome));
        std::optional<std::string> Linha::*destino = nullptr;
        if (nome == "SEQUENCIAL_PEDIDO")
            destino = &Linha::sequencialPedido;
        else if (nome == "CODIGO_PRODUTO")
            destino = &Linha::codigoProduto;
        else if (nome == "QUANTIDADE")
            destino = &Linha::quantidade;
        else if (nome == "UNIDADE")
            destino = &Linha::unidade;
        else if (nome == "PESO")
            destino = &Linha::peso;
        else if (nome == "CODIGO_BARRA")
            destino = &Linha::codigoBarra;
        else if (nome == "CARGA")
            destino = &Linha::carga;
        else if (nome == "LINHA_ENTREGA")
            destino = &Linha::linhaEntrega;
        if (destino != nullptr)
            campos_.emplace_back(destino, c);
    }
}

Linha Cortador::Corta(const std::string& linha) const {
    Linha l;
    // A line of ASCII characters (as a rule) is cut by bytes: the same
    // positions, without counting characters field by field.
    bool ascii = true;
    for (const char c : linha)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    for (const auto& [destino, campo] : campos_) {
        if (!ascii) {
            l.*destino = retorno_armazem::Corta(linha, campo);
            continue;
        }
        if (campo.tamanho <= 0 || campo.posicaoInicial <= 0) {
            l.*destino = std::string();
            continue;
        }
        const auto inicio = static_cast<std::size_t>(campo.posicaoInicial - 1);
        l.*destino = std::string(Aparado(std::string_view(linha).substr(
            std::min(inicio, linha.size()), static_cast<std::size_t>(campo.tamanho))));
    }
    return l;
}

bool Cortador::Tem(std::optional<std::string> Linha::*campo) const {
    for (const auto& c : campos_)
        if (c.first == campo)
            return true;
    return false;
}

Linha CortaLinha(const std::string& linha, const std::vector<CampoLayout>& layout) {
    return Cortador(layout).Corta(linha);
}

std::string_view Aparado(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

std::optional<double> NumeroPonto(const std::string& texto) {
    const std::string s = velta::rtl::Trim(texto);
    if (s.empty())
        return std::nullopt;
    const char* inicio = s.data();
    if (*inicio == '+')
        ++inicio;
    double valor = 0;
    const auto [fim, erro] =
        std::from_chars(inicio, s.data() + s.size(), valor, std::chars_format::fixed);
    if (erro != std::errc() || fim != s.data() + s.size() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

std::string TextoNumero(double valor) {
    // The same whatever the process locale says.
    char buffer[64];
    const auto [fim, erro] = std::to_chars(buffer, buffer + sizeof buffer, valor);
    (void)erro;
    return std::string(buffer, fim);
}

std::vector<std::string> Linhas(const std::string& conteudo) {
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    while (inicio < conteudo.size()) {
        std::size_t fim = conteudo.find('\n', inicio);
        if (fim == std::string::npos)
            fim = conteudo.size();
        std::string linha = conteudo.substr(inicio, fim - inicio);
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        linhas.push_back(std::move(linha));
        inicio = fim + 1;
    }
    return linhas;
}

}  // namespace retorno_armazem
