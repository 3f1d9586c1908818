/*
 * Prints the Zandrovi return notes by passing a table of positions and options to the shared
 * ImprimeNotasDevolucao. Unlike the forms that copy a sibling, this one starts from the defaults
 * of LayoutDevolucao and sets its own page size, pitch, numbering and paging. Rows are split over
 * sheets, with captions and amounts for the total carried from one to the next. The table is built
 * once at load time and serves every call.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Zandrovi.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    l.tag = "/*PRG#7595*/";
    l.linhas = 66;
    // The 8-inch line at 20 cpi: every position of the form fits.
    l.colunas = 160;
    // At 6 lines per inch the 66 lines make a form 11 inches high.
    l.lpp = velta::textprint::LinesPerInch::Seis;
    l.fonte = velta::textprint::Pitch::S20cpp;
    l.dialogo = true;
    l.setup = false;
    l.numeracao = NumeracaoDevolucao::SituacaoDaNota;
    l.paginacao = PaginacaoDevolucao::Folhas;
    // The same 17 is set again as transporte.limite below, and the two should change together. A
    // return of 40 rows fills sheets of 17, 17 and 6.
    l.linhasPorFolha = 17;
    l.sempreNovaFolha = true;
    l.quebraAntes = true;
    auto& c = l.cabecalho;
    c.xx = {3, 119};
    c.numero = {3, 144};
    c.natureza = {8, 1};
    c.cfop = {8, 56};
    c.cliente = {11, 1};
    c.documento = {11, 104};
    c.emissao = {11, 146};
    // On continuation sheets the issue date moves two columns to the right of its place on the
    // first.
    c.emissaoContinuacao = {11, 148};
    c.endereco = {13, 1};
    c.bairro = {13, 80};
    c.cep = {13, 124};
    c.entrada = {13, 146};
    c.cidade = {15, 1};
    c.fone = {15, 66};
    c.uf = {15, 97};
    c.inscricao = {15, 106};
    auto& i = l.item;
    i.codigo = {2, "#######", 7};
    i.descricao = 14;
    // Forty characters from column 14 end at column 53, one short of the blank before the weight
    // at 55.
    i.larguraDescricao = 40;
    i.pecasNaDescricao = true;
    i.peso = {55, "#,###,###.000", 12};
    i.situacaoTributaria = 77;
    i.unidade = 85;
    i.pesoKg = {91, "#,###,###.000", 12};
    i.quantidade = {94, "00#.###", 7};
    i.unitario = {106, "###,###,##0.00", 10};
    i.total = {126, "###,###,##0.00", 10};
    i.aliquota = 140;
    i.descontoDescricao = 14;
    i.descontoValor = 126;
    l.larguraObservacao = 0;
    l.observacaoDevolucao = {37, 1};
    l.pedacosObservacaoDevolucao = 3;
    // Three pieces of 152 characters hold at most 456; from column 1 each ends inside the 160
    // columns.
    l.larguraPedacoDevolucao = 152;
    auto& tr = l.transporte;
    tr.linhaAntesItens = 18;
    tr.limite = 17;
    tr.colunaATransportar = 28;
    tr.colunaDeTransporte = 10;
    tr.aTransportar = "A TRANSPORTAR....    ";
    tr.deTransporte = "DE TRANSPORTE .....  ";
    tr.mascaraATransportar = "##,###,##0.00";
    tr.mascaraDeTransporte = "###,##0.00";
    // The marks follow the totals and carrier fields, except that those for the carrier's name and
    // address start at column 2, one to the right of the fields.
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
        {47, 94, "**"},
        {47, 102, "********"},
        {47, 128, "********"},
        {49, 2, "****************"},
        {49, 82, "****************"},
        {49, 120, "***"},
        {49, 128, "*********"},
        {51, 5, "***"},
        {51, 20, "*****"},
        {51, 116, "*******"},
        {51, 142, "*******"},
    };
    auto& t = l.totais;
    t.linha1 = 42;
    t.colunas1 = {12, 44, 80, 110, 138};
    t.linha2 = 44;
    t.colunas2 = {12, 44, 80, 110, 138};
    t.substituicaoZero = true;
    t.transportadora = {47, 1};
    t.tipoFrete = {47, 94};
    t.placa = {47, 102};
    t.cgcTransportadora = {47, 128};
    t.cgcPorTipo = true;
    t.enderecoTransportadora = {49, 1};
    t.cidadeTransportadora = {49, 82};
    t.ufTransportadora = {49, 120};
    t.inscricaoTransportadora = {49, 128};
    t.volumes = {51, 5};
    t.especie = {51, 20};
    t.pesoBruto = {51, 116};
    t.pesoLiquido = {51, 142};
    t.mascaraPeso = "###.00";
    t.larguraPeso = 0;
    l.referencia = {54, 58, 23};
    l.autorizacao = {39, 12};
    l.folha = {59, 2};
    l.rodapeCliente = {63, 40};
    l.rodapeValor = {63, 105};
    l.numeroFinal = {63, 144};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_zandrovi(velta::ui::Component* owner,
                                       velta::textprint::TextPrinter& RDprint) {
    ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

// The pointers arrive without a type, so the caller must pass exactly a Component and a
// TextPrinter, in this order; nothing here can detect a mix-up.
void ex_impressao_nota_devolucao_zandrovi(void* owner, void* RDprint) {
    impressao_nota_devolucao_zandrovi(static_cast<velta::ui::Component*>(owner),
                                      *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
