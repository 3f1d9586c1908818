// The order weights file.

#include "billing/ArquivoPesos.h"

#include "billing/ArquivoRetornoArmazem.h"

#include <cctype>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"

using velta::rtl::Exception;

namespace arquivo_pesos {

namespace {

constexpr int kTamanhoLinha = 75;

std::string Campo(const std::string& linha, int inicio, int fim) {
    return linha.substr(static_cast<std::size_t>(inicio - 1),
                        static_cast<std::size_t>(fim - inicio + 1));
}

[[noreturn]] void Falha(const std::string& arquivo, int linha, const std::string& motivo) {
    throw Exception("Arquivo: (" + arquivo + ") linha " + std::to_string(linha) + ": " + motivo);
}

bool SoDigitos(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A whole number of the field (trimmed), or a failure naming it.
double Inteiro(const std::string& bruto, const std::string& nome, const std::string& arquivo,
               int linha) {
    const std::string s = velta::rtl::Trim(bruto);
    if (!SoDigitos(s))
        Falha(arquivo, linha, nome + " inválido (\"" + bruto + "\")");
    double v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

// A number with at most one decimal point, whatever character marks it.
double Decimal(const std::string& bruto, const std::string& nome, const std::string& arquivo,
               int linha) {
    const std::string s = velta::rtl::Trim(bruto);
    std::string inteira, fracao;
    bool ponto = false;
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            (ponto ? fracao : inteira) += c;
        } else if ((c == '.' || c == ',') && !ponto) {
            ponto = true;
        } else {
            Falha(arquivo, linha, nome + " inválido (\"" + bruto + "\")");
        }
    }
    if (inteira.empty() && fracao.empty())
        Falha(arquivo, linha, nome + " inválido (\"" + bruto + "\")");
    double v = 0;
    for (char c : inteira)
        v = v * 10 + (c - '0');
    double escala = 1;
    for (char c : fracao) {
        escala /= 10;
        v += (c - '0') * escala;
    }
    return v;
}

}  // namespace

std::string NomeArquivo(double sequencialPedido) {
    return velta::rtl::FormatFloat("000000", sequencialPedido) + ".EXP";
}

Caixa LeLinha(const std::string& texto, const std::string& arquivo, int linha) {
    if (static_cast<int>(texto.size()) < kTamanhoLinha)
        Falha(arquivo, linha,
              "linha com " + std::to_string(texto.size()) + " caracteres (esperados " +
                  std::to_string(kTamanhoLinha) + ")");
    Caixa c;
    c.linha = linha;
    c.pedido = Inteiro(Campo(texto, 1, 6), "pedido", arquivo, linha);
    const std::string caixa = velta::rtl::Trim(Campo(texto, 8, 15));
    const std::string sufixo = velta::rtl::Trim(Campo(texto, 17, 19));
    c.produto = velta::rtl::Trim(Campo(texto, 29, 32));
    c.codigoProduto = Inteiro(c.produto, "produto", arquivo, linha);
    // The net weight: four integer digits, the decimal point (column 43,
    // whatever character it is) and three decimals.
    const std::string pesoCampo = Campo(texto, 39, 46);
    const double inteiros = Inteiro(Campo(pesoCampo, 1, 4), "peso", arquivo, linha);
    const std::string decimais = Campo(pesoCampo, 6, 8);
    if (!SoDigitos(decimais))
        Falha(arquivo, linha, "peso inválido (\"" + pesoCampo + "\")");
    c.peso = inteiros + Inteiro(decimais, "peso", arquivo, linha) / 1000.0;
    c.pesoEmbalagem = Decimal(Campo(texto, 48, 54), "peso da embalagem", arquivo, linha);
    c.quantidade = Inteiro(Campo(texto, 56, 58), "quantidade", arquivo, linha);
    const std::string ano = Campo(texto, 63, 66), mes = Campo(texto, 67, 68),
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
        Falha(arquivo, linha, "data de produção inválida (" + ano + mes + dia + ")");
    if (h > 23 || mi > 59)
        Falha(arquivo, linha, "hora de produção inválida (" + Campo(texto, 72, 75) + ")");
    c.dataProducao = data + velta::rtl::EncodeTime(h, mi, 0, 0);

    if (caixa == "00000000") {
        const std::string peso = velta::rtl::FormatFloat("0000000", c.peso * 1000);
        c.numeroCaixa = "9";
        c.numeroCaixa += velta::rtl::FormatFloat("0000", c.codigoProduto);
        c.numeroCaixa += peso.substr(0, 6);
    } else {
        c.numeroCaixa = caixa + sufixo;
    }
    c.idLote = c.numeroCaixa + "000000000" + c.produto + Campo(pesoCampo, 1, 4) +
               Campo(pesoCampo, 6, 8) + "0" + ano.substr(2, 2) + mes + dia;
    return c;
}

std::vector<Caixa> LeTexto(const std::string& conteudo, const std::string& arquivo) {
    std::vector<Caixa> caixas;
    int numero = 0;
    for (const std::string& linha : retorno_armazem::Linhas(conteudo)) {
        ++numero;
        if (!velta::rtl::Trim(linha).empty())
            caixas.push_back(LeLinha(linha, arquivo, numero));
    }
    return caixas;
}

}  // namespace arquivo_pesos
