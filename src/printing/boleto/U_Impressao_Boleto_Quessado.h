#pragma once

// The Quessado slips on the client's own form, printed on the component as the caller set it up.

#include "printing/boleto/BoletosPreImpressos.h"

namespace velta::db {
class Query;
}
namespace velta::textprint {
class TextPrinter;
}

// The form's fields and page set-up.
const velta::printing::LayoutBoleto& Layout_impressao_boleto_quessado();

void impressao_boleto_quessado(velta::db::Query** Q_Impressao_Boleto,
                               velta::textprint::TextPrinter** RDprint);

extern "C" __attribute__((visibility("default"))) void ex_impressao_boleto_quessado(
    void* Q_Impressao_Boleto, void* RDprint);
