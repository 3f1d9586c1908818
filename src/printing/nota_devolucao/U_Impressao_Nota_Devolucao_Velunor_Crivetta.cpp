/*
 * Prints the Velunor Crivetta return notes through the shared ImprimeNotasDevolucao with this
 * form's table of positions. The page size and the item columns are not set here and come from the
 * defaults of LayoutDevolucao. The Sarnelo form starts from the same builder, so a change here
 * also reaches whatever that form does not override.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Crivetta.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace velta::printing {

LayoutDevolucao LayoutVelunorCrivetta() {
    LayoutDevolucao l;
    auto& c = l.cabecalho;
    c.xx = {3, 100};
    c.numero = {3, 120};
    c.natureza = {8, 5};
    c.estiloNatureza = {};
    c.cfop = {8, 48};
    c.cliente = {11, 5};
    c.documento = {11, 92};
    c.emissao = {11, 123};
    c.endereco = {13, 5};
    c.bairro = {13, 81};
    c.cep = {13, 104};
    c.entrada = {13, 123};
    c.cidade = {15, 5};
    c.fone = {15, 61};
    c.uf = {15, 83};
    c.inscricao = {15, 92};
    c.hora = {15, 123};
    l.linhaAntesItens = 21;
    auto& t = l.totais;
    t.linha1 = 43;
    t.colunas1 = {21, 46, 75, 101, 126};
    t.linha2 = 45;
    t.colunas2 = {21, 46, 75, 101, 126};
    t.transportadora = {48, 5};
    t.tipoFrete = {48, 89};
    t.placa = {48, 92};
    t.cgcTransportadora = {48, 120};
    t.enderecoTransportadora = {50, 5};
    t.cidadeTransportadora = {50, 74};
    t.ufTransportadora = {50, 102};
    t.inscricaoTransportadora = {50, 120};
    t.volumes = {52, 11};
    t.especie = {52, 32};
    t.pesoBruto = {52, 100};
    t.pesoLiquido = {52, 120};
    // Five returned invoices fit, 60 - 55; Sarnelo keeps the limit 60 but starts at 51 and so has
    // room for nine.
    l.referencia = {55, 60, 5};
    l.numeroFinal = {66, 118};
    // Places the stub that repeats the number and the product rows. Sarnelo, which has no stub,
    // must clear this value after copying the layout.
    l.segundaVia = {71, 9, 17, 101, 108, 122};
    return l;
}

}  // namespace velta::printing

namespace {

const LayoutDevolucao kLayout = LayoutVelunorCrivetta();

}  // namespace

void impressao_nota_devolucao_velunor_crivetta(velta::ui::Component* owner,
                                               velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_velunor_crivetta(void* owner, void* RDprint) {
    impressao_nota_devolucao_velunor_crivetta(
        static_cast<velta::ui::Component*>(owner),
        *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
