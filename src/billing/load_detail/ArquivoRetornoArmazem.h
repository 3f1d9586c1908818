#pragma once

// The warehouse return file: plain text lines cut into the fields of the
// warehouse's layout (a start position and a length in characters each).

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace retorno_armazem {

// One field of the layout.
struct CampoLayout {
    std::string nome;
    int posicaoInicial = 1;  // 1-based character position
    int tamanho = 0;         // characters
};

// The fields the import reads, by the names the layout gives them.
enum class Campo : std::size_t {
    SequencialPedido,
    CodigoProduto,
    Quantidade,
    Unidade,
    Peso,
    CodigoBarra,
    Carga,
    LinhaEntrega,
};
inline constexpr std::size_t kCampos = 8;

// The import's fields of a line as views into it (valid while the line is);
// a field absent from the layout has none.
struct CamposLinha {
    std::array<std::optional<std::string_view>, kCampos> valores;
    bool ascii = true;  // every byte of the line below 0x80

    const std::optional<std::string_view>& operator[](Campo c) const {
        return valores[static_cast<std::size_t>(c)];
    }
};

// The fields the import reads; a field absent from the layout stays empty.
struct Linha {
    std::optional<std::string> sequencialPedido, codigoProduto, quantidade, unidade, peso,
        codigoBarra, carga, linhaEntrega;
};

// The value of a field in a line: the characters from the start position
// over the length, trimmed; a line shorter than the field gives what exists.
std::string Corta(const std::string& linha, const CampoLayout& campo);

// The layout resolved once for the lines of a file: each of its fields'
// place among the import's fields (fields with other names are ignored).
class Cortador {
public:
    explicit Cortador(const std::vector<CampoLayout>& layout);
    // The import's fields of a line, without a copy.
    CamposLinha Corta(std::string_view linha) const;
    // The layout gives the field.
    bool Tem(Campo campo) const;

private:
    std::vector<std::pair<Campo, CampoLayout>> campos_;
};

// The import's fields of a line by the layout, as texts.
Linha CortaLinha(const std::string& linha, const std::vector<CampoLayout>& layout);

// A number read with "." as the decimal separator; none for anything else.
std::optional<double> NumeroPonto(std::string_view texto);

// A field without the blanks and control characters at both ends (Trim's
// rule), without a copy.
std::string_view Aparado(std::string_view campo);

// The lines of a text (CR LF or LF), as views into it.
std::vector<std::string_view> LinhasDe(std::string_view conteudo);

}  // namespace retorno_armazem
