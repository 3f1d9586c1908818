#pragma once

// The Krostevan sanitary certificate (44 x 136): 10 product lines a page
// from row 14, the one-line observation, its own footer.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutRodapeProprio;
}

// The layout's rows, columns and footer.
certificado::LayoutRodapeProprio Layout_impressao_certificado_sanitario_avulso_krostevan();

void impressao_certificado_sanitario_avulso_krostevan(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void
ex_impressao_certificado_sanitario_avulso_krostevan(void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
