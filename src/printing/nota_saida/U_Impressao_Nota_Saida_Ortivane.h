#pragma once

// The Ortivane outbound-invoice form (66 x 96, 12 cpi on RDprint4): the
// printer asked first, every chosen note in one job, items from row 19
// without limit, the plant lines on rows 57-58 and the stub at the foot.

class TF_Nota_Faturada;

namespace velta::printing {
struct LayoutOrtivane;
}

const velta::printing::LayoutOrtivane& LayoutNotaSaidaOrtivane();

void impressao_nota_saida_ortivane(TF_Nota_Faturada** F_Nota_Faturada);

extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_ortivane(
    void* F_Nota_Faturada);
