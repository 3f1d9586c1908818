#pragma once

// Banco Real slips on its pre-printed form (24 x 82, 12 cpi) with the cooperative's note block.

#include "printing/boleto/BoletosPreImpressos.h"

namespace velta::db {
class Query;
}
namespace velta::textprint {
class TextPrinter;
}

// The form's fields and page set-up.
const velta::printing::LayoutBoleto& Layout_imprime_boletos_nota_saida_real();

void imprime_boletos_nota_saida_real(velta::db::Query** Q_Impressao_Boleto,
                                     velta::textprint::TextPrinter** RDprint);

extern "C" __attribute__((visibility("default"))) void ex_imprime_boletos_nota_saida_real(
    void* Q_Impressao_Boleto, void* RDprint);
