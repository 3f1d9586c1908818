// The warehouse return file.

#include "billing/load_detail/ArquivoRetornoArmazem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

namespace retorno_armazem {

// Layout names are trimmed and upper-cased before the comparison, so " peso " matches PESO. The
// entries keep the layout's order: when a layout names a field twice both stay, and in Corta the
// later one overwrites the earlier.
Cortador::Cortador(const std::vector<CampoLayout>& layout) {
    static constexpr std::pair<std::string_view, Campo> kNomes[] = {
        {"SEQUENCIAL_PEDIDO", Campo::SequencialPedido},
        {"CODIGO_PRODUTO", Campo::CodigoProduto},
        {"QUANTIDADE", Campo::Quantidade},
        {"UNIDADE", Campo::Unidade},
        {"PESO", Campo::Peso},
        {"CODIGO_BARRA", Campo::CodigoBarra},
        {"CARGA", Campo::Carga},
        {"LINHA_ENTREGA", Campo::LinhaEntrega},
    };
    for (const CampoLayout& c : layout) {
        const std::string nome = velta::rtl::UpperCase(velta::rtl::Trim(c.nome));
        for (const auto& [texto, campo] : kNomes)
            if (nome == texto) {
                campos_.emplace_back(campo, c);
                break;
            }
    }
}

namespace {

// Tests eight bytes at a time: the mask keeps the top bit of each byte, which is set in every byte
// of a multibyte UTF-8 character. An empty text counts as ASCII.
bool SoAscii(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t bloco;
        // The copy allows a start at any address; byte order does not matter because the mask is
        // the same for each byte.
        std::memcpy(&bloco, s.data() + i, sizeof bloco);
        if ((bloco & 0x8080808080808080ULL) != 0)
            return false;
    }
    // The last bytes, at most seven, that do not fill a block.
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

// A number of the form [-]digits[.digits] with at most 15 digits: its
// digits as a whole number and a power of ten are both exact, so one
// division gives the correctly rounded value (the same as the general
// reading). None for anything else.
std::optional<double> DecimalCurto(const char* p, const char* fim) {
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negativo = p != fim && *p == '-';
    if (negativo)
        ++p;
    std::int64_t digitos = 0;
    int quantos = 0, decimais = 0;
    bool ponto = false;
    for (; p != fim; ++p) {
        if (*p >= '0' && *p <= '9') {
            // Leading zeros count as digits too. The limit also keeps `decimais` within the
            // sixteen entries of kPotencias.
            if (++quantos > 15)
                return std::nullopt;
            digitos = digitos * 10 + (*p - '0');
            decimais += ponto ? 1 : 0;
        } else if (*p == '.' && !ponto && quantos > 0) {
            ponto = true;
        } else {
            return std::nullopt;
        }
    }
    // "-" and "5." end here without a value, and ".5" already did in the loop; NumeroPonto then
    // tries them with the general reading.
    if (quantos == 0 || (ponto && decimais == 0))
        return std::nullopt;
    // "-12.50" arrives as 1250 with 2 decimals: 1250 / 100 = 12.5, and the sign is put back last.
    const double numero = static_cast<double>(digitos) / kPotencias[decimais];
    return negativo ? -numero : numero;
}

// A field of a line, trimmed. A line of ASCII characters (as a rule) is
// cut by bytes: the same positions, without counting characters.
std::string_view CampoDaLinha(std::string_view linha, const CampoLayout& campo, bool ascii) {
    // Gives an empty text, not an absent one, so the field still counts as present in CamposLinha.
    if (campo.tamanho <= 0 || campo.posicaoInicial <= 0)
        return {};
    const auto inicio = static_cast<std::size_t>(campo.posicaoInicial - 1);
    const auto tamanho = static_cast<std::size_t>(campo.tamanho);
    // substr throws when the start lies past the end, hence the min; position 29 with length 4
    // takes bytes 28 to 31, or fewer on a short line.
    if (ascii)
        return Aparado(linha.substr(std::min(inicio, linha.size()), tamanho));
    // The length is measured from the field's own start, in characters, so an accented letter of
    // two bytes still fills one position.
    const std::string_view resto = linha.substr(velta::rtl::Utf8Offset(linha, inicio));
    return Aparado(resto.substr(0, velta::rtl::Utf8Offset(resto, tamanho)));
}

}  // namespace

std::string Corta(const std::string& linha, const CampoLayout& campo) {
    return std::string(CampoDaLinha(linha, campo, SoAscii(linha)));
}

// Fields outside campos_ keep no value, which is how a caller tells a field missing from the
// layout from a blank one.
CamposLinha Cortador::Corta(std::string_view linha) const {
    CamposLinha l;
    l.ascii = SoAscii(linha);
    for (const auto& [destino, campo] : campos_)
        l.valores[static_cast<std::size_t>(destino)] = CampoDaLinha(linha, campo, l.ascii);
    return l;
}

bool Cortador::Tem(Campo campo) const {
    for (const auto& c : campos_)
        if (c.first == campo)
            return true;
    return false;
}

// Resolves the layout again on each call; for many lines, one Cortador kept by the caller avoids
// that. The texts are copies, so the result outlives `linha`.
Linha CortaLinha(const std::string& linha, const std::vector<CampoLayout>& layout) {
    const CamposLinha v = Cortador(layout).Corta(linha);
    auto texto = [&v](Campo c) -> std::optional<std::string> {
        if (!v[c])
            return std::nullopt;
        return std::string(*v[c]);
    };
    Linha l;
    l.sequencialPedido = texto(Campo::SequencialPedido);
    l.codigoProduto = texto(Campo::CodigoProduto);
    l.quantidade = texto(Campo::Quantidade);
    l.unidade = texto(Campo::Unidade);
    l.peso = texto(Campo::Peso);
    l.codigoBarra = texto(Campo::CodigoBarra);
    l.carga = texto(Campo::Carga);
    l.linhaEntrega = texto(Campo::LinhaEntrega);
    return l;
}

std::string_view Aparado(std::string_view s) {
    // Without the unsigned cast, bytes from 0x80 up could compare as negative and accented letters
    // would be trimmed as blanks.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

std::optional<double> NumeroPonto(std::string_view texto) {
    const std::string_view s = Aparado(texto);
    if (s.empty())
        return std::nullopt;
    const char* inicio = s.data();
    const char* const fimTexto = s.data() + s.size();
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (*inicio == '+')
        ++inicio;
    if (const auto rapido = DecimalCurto(inicio, fimTexto))
        return rapido;
    double numero = 0;
    const auto [fim, erro] = std::from_chars(inicio, fimTexto, numero, std::chars_format::fixed);
    // The whole text must be consumed: "1,5" stops at the comma and "1e3" at the "e", as the fixed
    // format takes no exponent. from_chars does read "inf" and "nan", which isfinite refuses.
    if (erro != std::errc() || fim != fimTexto || !std::isfinite(numero))
        return std::nullopt;
    return numero;
}

// Blank lines are kept, so index + 1 is the line number. "a\r\nb\n" gives "a" and "b": a final
// line break adds no empty line.
std::vector<std::string_view> LinhasDe(std::string_view conteudo) {
    std::vector<std::string_view> linhas;
    std::size_t inicio = 0;
    while (inicio < conteudo.size()) {
        std::size_t fim = conteudo.find('\n', inicio);
        if (fim == std::string_view::npos)
            fim = conteudo.size();
        std::string_view linha = conteudo.substr(inicio, fim - inicio);
        if (!linha.empty() && linha.back() == '\r')
            linha.remove_suffix(1);
        linhas.push_back(linha);
        inicio = fim + 1;
    }
    return linhas;
}

}  // namespace retorno_armazem
