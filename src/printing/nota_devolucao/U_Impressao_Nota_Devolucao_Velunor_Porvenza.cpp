/*
 * Prints the Velunor Porvenza return notes on continuous forms, once the call has been offered to
 * the plant forms for companies 4 and 5. The shared routine does the printing from a table of
 * positions, with rows beyond one form's limit carried onto the next. The Olvestre form copies
 * this table and overrides most of it, so options it leaves alone, such as the paging, are decided
 * here for both.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Porvenza.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"
#include "printing/nota_devolucao/RepasseVelunorDevolucao.h"

using namespace velta::printing;
using velta::textprint::Style;

namespace velta::printing {

LayoutDevolucao LayoutVelunorPorvenza() {
    LayoutDevolucao l;
    l.tag = "/*PRG #7956*/";
    l.linhas = 88;
    l.colunas = 165;
    l.itens = ItensDaConsulta::PorDescricao;
    // Selects carrying onto further forms, for which the transporte block below gives the starting
    // line, the row limit and the marks.
    l.paginacao = PaginacaoDevolucao::Transporte;
    auto& c = l.cabecalho;
    c.xx = {3, 112};
    c.numero = {1, 147};
    c.numeroRodape = {81, 147};
    c.natureza = {9, 2};
    c.estiloNatureza = Style::comp20;
    c.cfop = {9, 48};
    c.cliente = {13, 3};
    c.documento = {13, 104};
    c.emissao = {13, 150};
    c.entrada = {16, 150};
    c.endereco = {16, 3};
    c.bairro = {16, 90};
    c.cep = {16, 119};
    c.cidade = {19, 3};
    c.fone = {19, 66};
    c.uf = {19, 95};
    c.inscricao = {19, 103};
    c.hora = {19, 150};
    l.transporte.linhaAntesItens = 27;
    l.transporte.limite = 24;
    // The marks on the two totals lines use the same columns as colunas1 and colunas2. Those for
    // the carrier's name and the volumes start further left, at columns 2 and 5, while the fields
    // start at 3 and 11.
    l.transporte.asteriscos = {
        {53, 18, "********"},  {53, 45, "********"},  {53, 80, "********"}, {53, 110, "********"},
        {53, 145, "********"}, {56, 19, "********"},  {56, 45, "********"}, {56, 80, "********"},
        {56, 110, "********"}, {56, 145, "********"}, {60, 2, "********"},  {60, 92, "*"},
        {60, 98, "********"},  {60, 133, "********"}, {62, 3, "********"},  {62, 80, "********"},
        {62, 119, "**"},       {62, 133, "********"}, {65, 5, "********"},  {65, 23, "********"},
        {65, 117, "********"}, {65, 145, "********"},
    };
    auto& i = l.item;
    i.codigo = {1, "#######", 7};
    i.descricao = 10;
    i.quantidade = {53, "00#.###", 8};
    i.classificacao = 64;
    i.situacaoTributaria = 70;
    i.unidade = 75;
    i.peso = {79, "#,###,###.000", 10};
    i.unitario.coluna = 88;
    i.total.coluna = 110;
    i.aliquota = 132;
    i.descontoDescricao = 10;
    i.descontoValor = 135;
    i.multilinha = 8;
    l.larguraObservacao = 141;
    l.colunaObservacao = 10;
    auto& t = l.totais;
    t.linha1 = 53;
    t.colunas1 = {18, 45, 80, 110, 145};
    t.linha2 = 56;
    t.colunas2 = {19, 45, 80, 110, 145};
    t.transportadora = {60, 3};
    t.tipoFrete = {60, 92};
    t.placa = {60, 98};
    t.cgcTransportadora = {60, 133};
    t.enderecoTransportadora = {62, 3};
    t.cidadeTransportadora = {62, 80};
    t.ufTransportadora = {62, 119};
    t.inscricaoTransportadora = {62, 133};
    t.volumes = {65, 11};
    t.especie = {65, 23};
    t.pesoBruto = {65, 117};
    t.pesoLiquido = {65, 145};
    l.referencia = {68, 77, 3};
    return l;
}

}  // namespace velta::printing

namespace {

const LayoutDevolucao kLayout = LayoutVelunorPorvenza();

}  // namespace

void impressao_nota_devolucao_velunor_porvenza(velta::ui::Component* owner,
                                               velta::textprint::TextPrinter& RDprint) {
    // Nothing is tested afterwards, so a normal return from this call means that the plant's own
    // form prints next.
    velta::printing::RepassaPlantaVelunor(owner, RDprint, "/*PRG #7956*/", true);
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_velunor_porvenza(void* owner, void* RDprint) {
    impressao_nota_devolucao_velunor_porvenza(
        static_cast<velta::ui::Component*>(owner),
        *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
