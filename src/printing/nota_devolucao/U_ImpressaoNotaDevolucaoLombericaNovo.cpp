/*
 * Prints with a copy of the shared Lomberica layout, so a change made there reaches this form too,
 * except in the fields Layout() sets again.
 */
#include "printing/nota_devolucao/U_ImpressaoNotaDevolucaoLombericaNovo.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutLomberica.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l = LayoutLomberica();
    l.ipi = true;
    auto& i = l.item;
    i.situacaoTributaria = 80;
    i.quantidade = {88, "##0.000#", 10};
    i.unitario = {96, "###,###,##0.00", 10};
    i.total = {111, "###,###,##0.00", 11};
    // The moved columns must still end by 137: the total takes 111 to 121, this rate 123 to 125,
    // and the IPI value's nine characters from 129 end at 137.
    i.aliquota = 123;
    i.mascaraAliquotaNula = "##%";
    i.larguraAliquota = 3;
    i.aliquotaIpi = 127;
    i.larguraAliquotaIpi = 3;
    i.valorIpi = 129;
    i.larguraValorIpi = 9;
    return l;
}

// LayoutLomberica() fills only a local, so the order in which units are initialised does not
// matter.
const LayoutDevolucao kLayout = Layout();

}  // namespace

void ImpressaoNotaDevolucaoLombericaNovo(velta::ui::Component* owner,
                                         velta::textprint::TextPrinter& RDprint) {
    ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_ImpressaoNotaDevolucaoLombericaNovo(void* owner, void* RDprint) {
    ImpressaoNotaDevolucaoLombericaNovo(static_cast<velta::ui::Component*>(owner),
                                        *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
