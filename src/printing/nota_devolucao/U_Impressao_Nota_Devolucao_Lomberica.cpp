/*
 * Hands the shared engine a layout that LayoutLomberica() supplies ready made: kLayout keeps one
 * const copy, both entry points end up passing it on, and a position on this form is therefore
 * changed in LayoutLomberica() and not here.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Lomberica.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutLomberica.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace {

const LayoutDevolucao kLayout = LayoutLomberica();

}  // namespace

void impressao_nota_devolucao_lomberica(velta::ui::Component* owner,
                                        velta::textprint::TextPrinter& RDprint) {
    ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_lomberica(void* owner, void* RDprint) {
    impressao_nota_devolucao_lomberica(static_cast<velta::ui::Component*>(owner),
                                       *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
