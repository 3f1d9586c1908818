// The order weights file.

#include "billing/load_detail/ArquivoPesos.h"

#include "billing/load_detail/ArquivoRetornoArmazem.h"

#include <cctype>
#include <cstdint>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"

using velta::rtl::Exception;

namespace arquivo_pesos {

namespace {

constexpr int kTamanhoLinha = 75;

// Columns `inicio` to `fim` (1-based) of a line known to hold them.
std::string_view Campo(std::string_view linha, int inicio, int fim) {
    return linha.substr(static_cast<std::size_t>(inicio - 1),
                        static_cast<std::size_t>(fim - inicio + 1));
}

// The field without the blanks at its ends; most fields have none.
inline std::string_view Aparado(std::string_view s) {
    if (s.empty() || static_cast<unsigned char>(s.front()) <= ' ' ||
        static_cast<unsigned char>(s.back()) <= ' ')
        return retorno_armazem::Aparado(s);
    return s;
}

[[noreturn]] void Falha(const std::string& arquivo, int linha, const std::string& motivo) {
    throw Exception("Arquivo: (" + arquivo + ") linha " + std::to_string(linha) + ": " + motivo);
}

// "<field> inválido ("<as read>")".
[[noreturn]] void Invalido(const char* nome, std::string_view bruto, const std::string& arquivo,
                           int linha) {
    Falha(arquivo, linha, std::string(nome) + " inválido (\"" + std::string(bruto) + "\")");
}

bool SoDigitos(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (static_cast<unsigned char>(c - '0') > 9)
            return false;
    return true;
}

// A whole number of a field with blanks around it, or a failure naming it.
double InteiroAparado(std::string_view bruto, const char* nome, const std::string& arquivo,
                      int linha) {
    const std::string_view s = Aparado(bruto);
    if (s.empty())
        Invalido(nome, bruto, arquivo, linha);
    std::uint64_t v = 0;
    for (char c : s) {
        const auto d = static_cast<unsigned char>(c - '0');
        if (d > 9)
            Invalido(nome, bruto, arquivo, linha);
        v = v * 10 + d;
    }
    return static_cast<double>(v);
}

// A whole number of the field (trimmed), or a failure naming it. The fields
// hold at most eight digits: the value is exact. Most fields are digits only.
inline double Inteiro(std::string_view bruto, const char* nome, const std::string& arquivo,
                      int linha) {
    if (bruto.empty())
        return InteiroAparado(bruto, nome, arquivo, linha);
    std::uint64_t v = 0;
    for (char c : bruto) {
        const auto d = static_cast<unsigned char>(c - '0');
        if (d > 9)
            return InteiroAparado(bruto, nome, arquivo, linha);
        v = v * 10 + d;
    }
    return static_cast<double>(v);
}

// A number with at most one decimal point, whatever character marks it.
double Decimal(std::string_view bruto, const char* nome, const std::string& arquivo, int linha) {
    const std::string_view s = Aparado(bruto);
    double v = 0, escala = 1;
    bool ponto = false, algum = false;
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            algum = true;
            if (ponto) {
                escala /= 10;
                v += (c - '0') * escala;
            } else {
                v = v * 10 + (c - '0');
            }
        } else if ((c == '.' || c == ',') && !ponto) {
            ponto = true;
        } else {
            Invalido(nome, bruto, arquivo, linha);
        }
    }
    if (!algum)
        Invalido(nome, bruto, arquivo, linha);
    return v;
}

}  // namespace

std::string NomeArquivo(double sequencialPedido) {
    return velta::rtl::FormatFloat("000000", sequencialPedido) + ".EXP";
}

namespace {

// The box of a line, read into `c` (a fresh one).
void Le(std::string_view texto, const std::string& arquivo, int linha, Caixa& c) {
    if (static_cast<int>(texto.size()) < kTamanhoLinha)
        Falha(arquivo, linha,
              "linha com " + std::to_string(texto.size()) + " caracteres (esperados " +
                  std::to_string(kTamanhoLinha) + ")");
    c.linha = linha;
    c.pedido = Inteiro(Campo(texto, 1, 6), "pedido", arquivo, linha);
    const std::string_view caixa = Aparado(Campo(texto, 8, 15));
    // Every box line names its box ("00000000": a box numbered from its
    // product and weight); without one its lot would have no box.
    if (caixa.empty())
        Falha(arquivo, linha, "número da caixa em branco (colunas 8 a 15)");
    const std::string_view sufixo = Aparado(Campo(texto, 17, 19));
    c.produto = Aparado(Campo(texto, 29, 32));
    c.codigoProduto = Inteiro(c.produto, "produto", arquivo, linha);
    // The net weight: four integer digits, the decimal point (column 43,
    // whatever character it is) and three decimals.
    const std::string_view pesoCampo = Campo(texto, 39, 46);
    const double inteiros = Inteiro(Campo(pesoCampo, 1, 4), "peso", arquivo, linha);
    const std::string_view decimais = Campo(pesoCampo, 6, 8);
    if (!SoDigitos(decimais))
        Invalido("peso", pesoCampo, arquivo, linha);
    c.peso = inteiros + Inteiro(decimais, "peso", arquivo, linha) / 1000.0;
    c.pesoEmbalagem = Decimal(Campo(texto, 48, 54), "peso da embalagem", arquivo, linha);
    c.quantidade = Inteiro(Campo(texto, 56, 58), "quantidade", arquivo, linha);
    const std::string_view ano = Campo(texto, 63, 66), mes = Campo(texto, 67, 68),
                           dia = Campo(texto, 69, 70);
    const int a = static_cast<int>(Inteiro(ano, "data de produção", arquivo, linha));
    const int m = static_cast<int>(Inteiro(mes, "data de produção", arquivo, linha));
    const int d = static_cast<int>(Inteiro(dia, "data de produção", arquivo, linha));
    const int h =
        static_cast<int>(Inteiro(Campo(texto, 72, 73), "hora de produção", arquivo, linha));
    const int mi =
        static_cast<int>(Inteiro(Campo(texto, 74, 75), "hora de produção", arquivo, linha));
    velta::rtl::TDateTime data = 0;
    if (!velta::rtl::TryEncodeDate(a, m, d, data))
        Falha(arquivo, linha,
              "data de produção inválida (" + std::string(ano) + std::string(mes) +
                  std::string(dia) + ")");
    if (h > 23 || mi > 59)
        Falha(arquivo, linha,
              "hora de produção inválida (" + std::string(Campo(texto, 72, 75)) + ")");
    c.dataProducao = data + velta::rtl::EncodeTime(h, mi, 0, 0);

    if (caixa == "00000000") {
        const std::string peso = velta::rtl::FormatFloat("0000000", c.peso * 1000);
        c.numeroCaixa = "9";
        c.numeroCaixa += velta::rtl::FormatFloat("0000", c.codigoProduto);
        c.numeroCaixa += peso.substr(0, 6);
    } else {
        c.numeroCaixa.reserve(caixa.size() + sufixo.size());
        c.numeroCaixa.append(caixa).append(sufixo);
    }
    c.idLote.reserve(c.numeroCaixa.size() + 9 + c.produto.size() + 7 + 1 + 6);
    c.idLote.append(c.numeroCaixa)
        .append("000000000")
        .append(c.produto)
        .append(Campo(pesoCampo, 1, 4))
        .append(Campo(pesoCampo, 6, 8))
        .append("0")
        .append(ano.substr(2, 2))
        .append(mes)
        .append(dia);
}

}  // namespace

Caixa LeLinha(std::string_view texto, const std::string& arquivo, int linha) {
    Caixa c;
    Le(texto, arquivo, linha, c);
    return c;
}

std::vector<Caixa> LeTexto(std::string_view conteudo, const std::string& arquivo) {
    std::vector<Caixa> caixas;
    // A box's line holds at least kTamanhoLinha characters and its end.
    caixas.reserve(conteudo.size() / (kTamanhoLinha + 1) + 1);
    int numero = 0;
    for (std::string_view linha : retorno_armazem::LinhasDe(conteudo)) {
        ++numero;
        if (!Aparado(linha).empty())
            Le(linha, arquivo, numero, caixas.emplace_back());
    }
    return caixas;
}

}  // namespace arquivo_pesos
