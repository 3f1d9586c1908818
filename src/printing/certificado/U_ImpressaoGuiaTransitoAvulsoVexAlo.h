#pragma once

// The VexAlo transit guide (48 x 133): 10 product lines a page from row 15,
// the one-line observation of 133 characters, its own footer.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutRodapeProprio;
}

// The layout's rows, columns and footer.
certificado::LayoutRodapeProprio Layout_ImpressaoGuiaTransitoVexAlo();

void impressao_guia_transito_vexalo(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_ImpressaoGuiaTransitoVexAlo(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
