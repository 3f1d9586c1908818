/*
 * Prints the Lomberica standalone notes through the shared routine with its novo option on; the
 * exported entry only casts its untyped pointers, so RDprint must point to a live TextPrinter.
 */
#include "printing/nota_avulsa/U_ImpressaoNotaAvulsaLombericaNovo.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaLomberica.h"

void ImpressaoNotaAvulsaLombericaNovo(velta::ui::Component* owner,
                                      velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasLomberica(owner, RDprint, {.novo = true});
}

void ex_ImpressaoNotaAvulsaLombericaNovo(void* owner, void* RDprint) {
    ImpressaoNotaAvulsaLombericaNovo(static_cast<velta::ui::Component*>(owner),
                                     *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
