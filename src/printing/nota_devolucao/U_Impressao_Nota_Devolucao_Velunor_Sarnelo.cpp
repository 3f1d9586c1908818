/*
 * Prints the Velunor Sarnelo return notes through the shared routine, with a table that starts as
 * the Crivetta layout. What is not overridden stays where Crivetta has it, including the issue and
 * entry dates, the totals columns and the final number. The copy is made by calling the builder
 * rather than reading Crivetta's own constant, so the load order of the two units does not matter.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Sarnelo.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Crivetta.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    l = LayoutVelunorCrivetta();
    l.tag = "/*PRG#7920*/";
    auto& c = l.cabecalho;
    c.xx = {2, 85};
    c.numero = {2, 120};
    c.natureza = {7, 5};
    c.cfop = {7, 47};
    c.cliente = {10, 5};
    c.documento = {11, 88};
    c.endereco = {12, 5};
    c.cep = {13, 103};
    c.cidade = {14, 5};
    c.uf = {15, 81};
    // 18 item lines above the first totals line.
    l.linhaAntesItens = 20;
    // Goes with linhaAntesItens: 20 + 18 = 38, the line just above the totals on 39. Raise one
    // only by lowering the other.
    l.limite = 18;
    auto& i = l.item;
    i.quantidade.coluna = 72;
    i.situacaoTributaria = 83;
    i.unidade = 87;
    i.unitario.coluna = 100;
    i.total.coluna = 118;
    i.aliquota = 133;
    auto& t = l.totais;
    t.linha1 = 39;
    t.linha2 = 41;
    t.substituicaoZero = true;
    t.transportadora = {44, 5};
    t.tipoFrete = {45, 89};
    t.placa = {45, 91};
    t.cgcTransportadora = {45, 120};
    t.enderecoTransportadora = {46, 5};
    t.cidadeTransportadora = {47, 74};
    t.ufTransportadora = {47, 102};
    t.inscricaoTransportadora = {47, 120};
    t.volumes = {48, 11};
    t.especie = {48, 32};
    t.pesoBruto = {49, 100};
    t.pesoLiquido = {49, 120};
    l.referencia = {51, 60, 5};
    // Clears the stub copied from Crivetta; without this line the rows would be printed a second
    // time.
    l.segundaVia = {};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_velunor_sarnelu(velta::ui::Component* owner,
                                              velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_velunor_sarnelu(void* owner, void* RDprint) {
    impressao_nota_devolucao_velunor_sarnelu(static_cast<velta::ui::Component*>(owner),
                                             *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
