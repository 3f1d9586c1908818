#pragma once

// Credinosp slips on its pre-printed form (32 x 82, 12 cpi, 8 lines per inch) with the
// cooperative's note block.

#include "printing/boleto/BoletosPreImpressos.h"

namespace velta::db {
class Query;
}
namespace velta::textprint {
class TextPrinter;
}

// The form's fields and page set-up.
const velta::printing::LayoutBoleto& Layout_imprime_boletos_nota_saida_credinosp();

void imprime_boletos_nota_saida_credinosp(velta::db::Query** Q_Impressao_Boleto,
                                          velta::textprint::TextPrinter** RDprint);

extern "C" __attribute__((visibility("default"))) void ex_imprime_boletos_nota_saida_credinosp(
    void* Q_Impressao_Boleto, void* RDprint);
