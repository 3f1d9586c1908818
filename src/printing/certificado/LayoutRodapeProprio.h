#pragma once

// The certificates and guides with their own footer (Ternoval, VexAlo,
// Krostevan, WdrProvisoes): one procedure and one footer, each layout's
// rows, columns and footer positions as data.

#include <array>
#include <string_view>

#include "printing/certificado/EsqueletoCertificado.h"

namespace certificado {

struct Posicao {
    int linha = 0;  // 0: the footer does not print the item
    int coluna = 0;
};

// The footer: items 1 to 20 (notes, series, weight, quantity, temperature,
// shipping point, sender, brand, consignee, SIF line, shipper, transport
// line, destination, seal time, seal number, copies, day, month, year,
// place of issue; index 0 unused).
struct RodapeProprio {
    std::array<Posicao, 21> p{};
    // Rows the footer moves the next row on.
    int avanco = 0;
    // The setting of the plant's SIF text printed for a blank brand (none:
    // the brand as it is).
    const char* textoSif = nullptr;
    // The place of issue: the town right-aligned in 24 and "," in normal
    // (guides), or town and "," right-aligned in 30 in comp17 (VexAlo's
    // edible certificate).
    bool localEmTrinta = false;
};

struct LayoutRodapeProprio {
    int F = 0;
    int N = 0;
    ColunasItem colunas;
    int colunaMarca = 0;
    int largura = 0;
    int colunaObservacao = 0;
    // Guides: the dialog's sums in the footer, a memo on a full page turning
    // it first, observation breaks without a mark. Certificates: the page's
    // own sums, the mark on the row the footer left.
    bool guia = false;
    int corteConsignatario = 0;
    RodapeProprio rodape;
};

void ImprimeComRodapeProprio(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f,
                             const LayoutRodapeProprio& l);

// The footer on the current page.
void ImprimeRodape(Corrida& c, const RodapeProprio& r, bool guia);

}  // namespace certificado
