#pragma once

// The OrtivaneNorte outbound-invoice form (66 x 166, 12 cpi on RDprint):
// the set-up first, every chosen note in one job, items from row 23
// without limit, the due dates of a collection order, the plant lines on
// rows 56-57 and the stub at the foot.

class TF_Nota_Faturada;

namespace velta::printing {
struct LayoutOrtivane;
}

const velta::printing::LayoutOrtivane& LayoutNotaSaidaOrtivaneNorte();

void impressao_nota_saida_ortivanenorte(TF_Nota_Faturada** F_Nota_Faturada);

extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_ortivanenorte(
    void* F_Nota_Faturada);
