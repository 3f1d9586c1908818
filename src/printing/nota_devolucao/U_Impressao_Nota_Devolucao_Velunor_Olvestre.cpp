/*
 * Prints the Velunor Olvestre return notes, after first offering the call to the plant forms for
 * companies 4 and 5. Its table is a copy of the Porvenza layout with most positions moved. The
 * tag, the page size of 88 by 165, the order of the items by description and the carrying of rows
 * onto further forms are inherited, so changing them in Porvenza changes them here. Both steps
 * share the screen's owner and printer.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Olvestre.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"
#include "printing/nota_devolucao/RepasseVelunorDevolucao.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Porvenza.h"

using namespace velta::printing;
using velta::textprint::Style;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    // Replaces the whole of l, so any setting placed above this line would be lost.
    l = LayoutVelunorPorvenza();
    auto& c = l.cabecalho;
    c.xx = {2, 115};
    c.numero = {3, 147};
    c.numeroRodape = {83, 147};
    c.natureza = {9, 3};
    c.estiloNatureza = Style::comp17;
    c.cfop = {9, 55};
    c.cliente = {12, 3};
    c.documento = {12, 104};
    c.emissao = {12, 150};
    c.entrada = {14, 150};
    c.endereco = {14, 3};
    c.bairro = {14, 90};
    c.cep = {14, 119};
    c.cidade = {16, 3};
    c.fone = {16, 64};
    c.uf = {16, 93};
    c.inscricao = {16, 103};
    c.hora = {16, 150};
    l.transporte.linhaAntesItens = 26;
    l.transporte.limite = 25;
    // Every mark stands exactly where a totals or carrier field is set below, for instance {58,
    // 99} for tipoFrete. Keep the two lists in step.
    l.transporte.asteriscos = {
        {52, 19, "********"},  {52, 50, "********"},  {52, 85, "********"}, {52, 115, "********"},
        {52, 145, "********"}, {54, 19, "********"},  {54, 50, "********"}, {54, 85, "********"},
        {54, 115, "********"}, {54, 145, "********"}, {58, 3, "********"},  {58, 99, "*"},
        {58, 107, "********"}, {58, 133, "********"}, {60, 3, "********"},  {60, 96, "********"},
        {60, 126, "**"},       {60, 133, "********"}, {62, 11, "*****"},    {62, 23, "*****"},
        {62, 125, "********"}, {62, 149, "********"},
    };
    auto& i = l.item;
    i.codigo = {2, "#######", 7};
    i.descricao = 14;
    i.quantidade = {61, "00#.###", 8};
    i.classificacao = 71;
    i.situacaoTributaria = 79;
    i.unidade = 89;
    i.peso = {100, "#,###,###.000", 10};
    // Only the column changes here and in the next line; the mask stays as Porvenza left it.
    i.unitario.coluna = 120;
    i.total.coluna = 140;
    i.aliquota = 153;
    i.descontoDescricao = 14;
    i.descontoValor = 135;
    i.multilinha = 8;
    l.larguraObservacao = 141;
    l.colunaObservacao = 11;
    auto& t = l.totais;
    t.linha1 = 52;
    t.colunas1 = {19, 50, 85, 115, 145};
    t.linha2 = 54;
    t.colunas2 = {19, 50, 85, 115, 145};
    t.transportadora = {58, 3};
    t.tipoFrete = {58, 99};
    t.placa = {58, 107};
    t.cgcTransportadora = {58, 133};
    t.enderecoTransportadora = {60, 3};
    t.cidadeTransportadora = {60, 96};
    t.ufTransportadora = {60, 126};
    t.inscricaoTransportadora = {60, 133};
    t.volumes = {62, 11};
    t.especie = {62, 23};
    t.pesoBruto = {62, 125};
    t.pesoLiquido = {62, 149};
    l.numeroFinal = {69, 108};
    l.estiloNumeroFinal = {};
    l.referencia = {64, 77, 3};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_velunor_olvestre(velta::ui::Component* owner,
                                               velta::textprint::TextPrinter& RDprint) {
    // Must run before the own form is printed, since it decides whether this form is used at all.
    // The tag is the one the layout inherits from Porvenza.
    velta::printing::RepassaPlantaVelunor(owner, RDprint, "/*PRG #7956*/", true);
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_velunor_olvestre(void* owner, void* RDprint) {
    impressao_nota_devolucao_velunor_olvestre(
        static_cast<velta::ui::Component*>(owner),
        *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
