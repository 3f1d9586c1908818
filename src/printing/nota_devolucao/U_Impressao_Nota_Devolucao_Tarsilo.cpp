/*
 * Prints the Tarsilo return notes by giving the shared ImprimeNotasDevolucao a table of positions
 * and options. The table starts as a copy of the Camdex Quimica layout and overrides what differs,
 * so a value not set here follows that form when it changes. It is built once, when the program or
 * library loads, and is const from then on. The calling screen enters through the exported C
 * function, which restores the pointer types and calls the typed one.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Tarsilo.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Camdex_Quimica.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    // Must come before the other settings, because this assignment replaces the whole of l.
    l = LayoutCamdexQuimica();
    l.ipi = false;
    l.regimeDecreto = false;
    auto& tr = l.transporte;
    auto& i = l.item;
    auto& t = l.totais;
    i.mascaraAliquota = "#0.0";
    i.aliquotaIpi = 0;
    i.valorIpi = 0;

    l.numeracao = NumeracaoDevolucao::SerieSeis;
    auto& c = l.cabecalho;
    c.xx = {8, 102};
    c.numero = {4, 144};
    c.natureza = {14, 2};
    c.cfop = {14, 49};
    c.cliente = {17, 2};
    c.documento = {17, 104};
    c.emissao = {17, 148};
    c.endereco = {19, 4};
    c.bairro = {19, 79};
    c.cep = {19, 124};
    c.entrada = {19, 148};
    c.cidade = {21, 4};
    c.fone = {21, 66};
    c.uf = {21, 95};
    c.inscricao = {21, 106};
    tr.linhaAntesItens = 24;
    tr.linhaAntesItensContinuacao = 21;
    // Each entry is print line, column and text. They repeat the positions of the totals and
    // carrier fields, such as {47, 98} for tipoFrete, so moving a field means moving its mark as
    // well.
    tr.asteriscos = {
        {42, 12, "******"},
        {42, 44, "******"},
        {42, 80, "******"},
        {42, 110, "******"},
        {42, 138, "******"},
        {44, 12, "******"},
        {44, 44, "******"},
        {44, 80, "******"},
        {44, 110, "******"},
        {44, 138, "******"},
        {47, 2, "****************"},
        {47, 98, "**"},
        {47, 102, "********"},
        {47, 128, "********"},
        {49, 2, "****************"},
        {49, 82, "****************"},
        {49, 120, "***"},
        {49, 128, "*********"},
        {51, 12, "***"},
        {51, 20, "*****"},
        {51, 116, "*******"},
        {51, 142, "*******"},
    };
    i.codigo.coluna = 2;
    i.descricao = 12;
    // A braced value replaces the whole field, mask included; setting only coluna, as for unitario
    // below, keeps the Camdex mask.
    i.peso = {72, "#,###,###.000", 12};
    i.situacaoTributaria = 88;
    i.unidade = 94;
    i.quantidade = {99, "00#.###", 7};
    i.unitario.coluna = 119;
    i.total.coluna = 145;
    i.aliquota = 156;
    t.linha1 = 42;
    t.linha2 = 44;
    t.transportadora = {47, 2};
    t.tipoFrete = {47, 98};
    t.placa = {47, 102};
    t.cgcTransportadora = {47, 128};
    t.enderecoTransportadora = {49, 2};
    t.cidadeTransportadora = {49, 82};
    t.ufTransportadora = {49, 120};
    t.inscricaoTransportadora = {49, 128};
    t.volumes = {51, 12};
    t.especie = {51, 20};
    t.marca = {51, 50};
    l.folha = {52, 2};
    l.numeroFinal = {63, 144};
    l.autorizacao = {39, 12};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_tarsilo(velta::ui::Component* owner,
                                      velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

// RDprint is dereferenced here, so it must not be null.
void ex_impressao_nota_devolucao_tarsilo(void* owner, void* RDprint) {
    impressao_nota_devolucao_tarsilo(static_cast<velta::ui::Component*>(owner),
                                     *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
