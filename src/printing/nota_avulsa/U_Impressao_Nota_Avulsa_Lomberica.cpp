/*
 * Forwards both entry points to ImprimeNotasAvulsasLomberica with novo set to false; the untyped
 * one casts its pointers back first and dereferences RDprint, which therefore must not be null.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Lomberica.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaLomberica.h"

void impressao_nota_avulsa_lomberica(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasLomberica(owner, RDprint, {.novo = false});
}

void ex_impressao_nota_avulsa_lomberica(void* owner, void* RDprint) {
    impressao_nota_avulsa_lomberica(static_cast<velta::ui::Component*>(owner),
                                    *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
