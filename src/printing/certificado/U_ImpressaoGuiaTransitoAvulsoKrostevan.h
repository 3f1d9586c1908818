#pragma once

// The Krostevan transit guide: the edible layout (63 x 140, 12 lines from
// row 16, the footer from row 29) when the dialog found edible products,
// else the non-edible one (44 x 136, 9 lines from row 15).

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutRodapeProprio;
}

// The layout's rows, columns and footer.
certificado::LayoutRodapeProprio Layout_impressao_guia_transito_avulso_krostevanComestivel();
certificado::LayoutRodapeProprio Layout_impressao_guia_transito_avulso_krostevanNaoComestivel();

void impressao_guia_transito_avulso_krostevan(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_avulso_krostevan(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
