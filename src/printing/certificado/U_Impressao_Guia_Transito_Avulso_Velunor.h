#pragma once

// The Velunor transit guide: the edible layout (18 rows from row 17, the
// footer from row 36) or the non-edible one (17 rows from row 17, the footer
// from row 35), chosen by the products' edibility; a series "1" prints "3".

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutDuasVersoes;
}

// The layout's rows, columns and footer, edible and non-edible.
certificado::LayoutDuasVersoes Layout_impressao_guia_transito_velunorComestivel();
certificado::LayoutDuasVersoes Layout_impressao_guia_transito_velunorNaoComestivel();

void impressao_guia_transito_velunor(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_velunor(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
