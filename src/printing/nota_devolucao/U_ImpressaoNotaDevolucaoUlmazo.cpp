/*
 * Prints with the Tessadino layout after moving its fields to this form's places. Whatever
 * Layout() does not set, such as the page size, the row limit and the masks, is inherited, so a
 * change to LayoutTessadino() must be checked against this form as well.
 */
#include "printing/nota_devolucao/U_ImpressaoNotaDevolucaoUlmazo.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Tessadino.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l = LayoutTessadino();
    auto& c = l.cabecalho;
    c.numero = {1, 127};
    c.natureza = {11, 12};
    c.cfop = {11, 59};
    c.cliente = {15, 12};
    c.documento = {15, 114};
    c.emissao = {15, 149};
    c.endereco = {17, 12};
    c.bairro = {17, 89};
    c.cep = {17, 121};
    c.entrada = {17, 149};
    c.cidade = {20, 12};
    c.fone = {20, 66};
    c.uf = {20, 98};
    c.inscricao = {20, 106};
    l.linhaAntesItens = 25;
    auto& i = l.item;
    // Assigning only the column keeps the inherited mask and width; a whole {column, mask, width}
    // would replace all three.
    i.codigo.coluna = 11;
    i.descricao = 21;
    i.quantidade.coluna = 79;
    i.situacaoTributaria = 91;
    i.unidade = 99;
    i.peso.coluna = 109;
    i.unitario.coluna = 124;
    i.total.coluna = 145;
    i.aliquota = 157;
    i.descontoDescricao = 20;
    i.descontoValor = 133;
    auto& t = l.totais;
    t.linha1 = 58;
    t.colunas1 = {23, 52, 83, 111, 141};
    t.linha2 = 61;
    t.colunas2 = {23, 52, 83, 111, 141};
    t.transportadora = {65, 12};
    t.tipoFrete = {65, 102};
    t.placa = {65, 107};
    t.cgcTransportadora = {65, 133};
    t.enderecoTransportadora = {67, 12};
    t.cidadeTransportadora = {67, 87};
    t.ufTransportadora = {67, 128};
    t.inscricaoTransportadora = {67, 133};
    t.volumes = {70, 15};
    t.especie = {70, 28};
    t.pesoBruto = {70, 120};
    t.pesoLiquido = {70, 141};
    l.referencia = {74, 85, 12};
    return l;
}

// Filled during static initialisation, so LayoutTessadino(), in another unit, must not depend on a
// global that is itself built at load.
const LayoutDevolucao kLayout = Layout();

}  // namespace

void ImpressaoNotaDevolucaoUlmazo(velta::ui::Component* owner,
                                  velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_ImpressaoNotaDevolucaoUlmazo(void* owner, void* RDprint) {
    ImpressaoNotaDevolucaoUlmazo(static_cast<velta::ui::Component*>(owner),
                                 *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
