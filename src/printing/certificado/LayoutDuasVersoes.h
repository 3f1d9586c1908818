#pragma once

// The certificates and guides with an edible and a non-edible layout
// (Velunor family and its kin): the products' edibility chooses the layout;
// pages turn without a mark, every page closes with the member's footer and
// the sums of its own lines, and the observation takes the last rows of the
// item area, the rows between the last product and it crossed out with "x".
// One procedure; each member gives its two layouts as data.

#include <array>
#include <vector>

#include "printing/certificado/EsqueletoCertificado.h"
#include "printing/certificado/LayoutRodapeProprio.h"

namespace certificado {

// When a footer is printed: at a page turn of the product loop, at a page
// turn of the closing rows, or at the end.
enum class MomentoRodape { QuebraProdutos, QuebraFecho, Final };

// A footer item printed at another column at one moment.
struct DesvioRodape {
    MomentoRodape momento;
    int item;
    int coluna;
};

// The footer: items 1 to 20 (notes, series, page weight, page quantity,
// temperature, shipping point, sender, brand, first consignee, SIF line,
// first shipper, transport line, destination, seal time, seal number,
// copies, shipping point right-aligned in 30, day, month, year; index 0
// unused), all in comp17.
struct RodapeDuasVersoes {
    std::array<Posicao, 21> p{};
    // A series of exactly "1" prints "3".
    bool serieUmImprimeTres = false;
    // The setting of the member's brand.
    const char* marca = "";
    // Printed for a seal time of zero (none: nothing).
    const char* semHoraLacre = nullptr;
    const char* formatoAno = "YYYY";
    // The brand from the row's `MARCA` instead of the setting.
    bool marcaDaNota = false;
    // "SIF - " and the row's `SIF` always (the typed SIF is not read).
    bool sifDaNota = false;
    std::vector<DesvioRodape> desvios;
    // The place-and-date line (items 17 to 20) in the style normal, but at
    // the moments listed, where it stays in comp17.
    bool dataNormal = false;
    std::vector<MomentoRodape> dataComp17;
};

// How the rows after the last product close the item area.
enum class FechoArea {
    // Filler rows down to the last row before the observation, the
    // observation in the last rows, pages turned while text remains.
    AreaCheia,
    // The observation right under the last product, cut at the end of the
    // item area, then at most one filler row; no page turned.
    UmaLinhaFiller,
};

struct LayoutDuasVersoes {
    int F = 0;
    int N = 0;
    ColunasItem colunas;
    // Observation and filler rows: column and width.
    int colunaObservacao = 8;
    // Filler rows' column (0: the observation's).
    int colunaFiller = 0;
    int largura = 120;
    FechoArea fecho = FechoArea::AreaCheia;
    RodapeDuasVersoes rodape;
};

// The most observation rows a layout reserves; a longer text is cut there.
inline constexpr int kLinhasObservacao = 8;

// The edibility query (`comentario` after SELECT) chooses the layout
// (1: edible), then the pages.
void ImprimeDuasVersoes(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const char* comentario,
                        const LayoutDuasVersoes& comestivel,
                        const LayoutDuasVersoes& naoComestivel);

// The pages of one layout.
void ImprimeLayoutDuasVersoes(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f,
                              const LayoutDuasVersoes& l);

}  // namespace certificado
