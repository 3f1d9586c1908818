#pragma once

// The VexAlo sanitary certificate (48 x 133): the edible layout (10 lines
// from row 15, the place of issue) for an invoice whose edibility query's
// first row is 1, else the non-edible one (12 lines from row 12), each with
// its own footer.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutRodapeProprio;
}

// The layout's rows, columns and footer.
certificado::LayoutRodapeProprio Layout_impressao_certificado_sanitario_vexaloComestivel();
certificado::LayoutRodapeProprio Layout_impressao_certificado_sanitario_vexaloNaoComestivel();

void impressao_certificado_sanitario_vexalo(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_vexalo(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
