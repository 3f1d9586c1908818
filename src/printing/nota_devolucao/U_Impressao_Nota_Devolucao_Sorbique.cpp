/*
 * Fits the Sorbique return note on a narrow form of 83 columns and passes it to the shared engine.
 * Layout() builds the whole table on its own; because the grid is 10 cpi, the longer texts and the
 * item rows are given compressed styles, and their widths count characters of that smaller type
 * and not columns of the grid. The stars and dotted texts are put together from repeated
 * characters, as on the Gravunel form. kLayout holds the result for both entry points.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Sorbique.h"

#include <string>

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;
using velta::textprint::Style;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    l.linhas = 72;
    // 83 columns at 10 cpi are 8.3 inches, and 72 lines at 6 to the inch are 12.
    l.colunas = 83;
    l.lpp = velta::textprint::LinesPerInch::Seis;
    l.fonte = velta::textprint::Pitch::S10cpp;
    l.contaPasso = true;
    l.dialogo = true;
    l.numeracao = NumeracaoDevolucao::SituacaoDaNota;
    l.itens = ItensDaConsulta::NaturezaReversa;
    l.paginacao = PaginacaoDevolucao::Folhas;
    l.linhasPorFolha = 11;
    l.sempreNovaFolha = true;
    l.quebraAntes = true;
    l.deTransporteOcupaLinha = false;
    auto& c = l.cabecalho;
    c.xx = {6, 61};
    c.numero = {6, 70};
    c.natureza = {11, 2};
    c.cfop = {11, 28, 0, Style::comp20};
    c.cfopComPonto = true;
    c.cliente = {14, 2, 94, Style::comp17};
    c.documento = {14, 53};
    c.estrangeiroIsento = true;
    c.emissao = {14, 73};
    // At 17 cpi the 77 characters take about 45 columns of the 10 cpi grid, so an address from
    // column 2 ends near 47, before the district at 49. Without the style it would run across the
    // rest of the line.
    c.endereco = {16, 2, 77, Style::comp17};
    c.bairro = {16, 49, 23, Style::comp17};
    c.cep = {16, 62};
    c.entrada = {16, 73};
    c.cidade = {18, 2};
    c.fone = {18, 38, 0, Style::comp17};
    c.uf = {18, 49};
    c.inscricao = {18, 53};
    auto& i = l.item;
    // The item columns depend on this style: at 12 cpi the 27 characters of the description take
    // 22.5 columns and end before the column at 31, and a quantity of 12 takes 10, from 45 up to
    // the unit price at 55. In the form's own pitch they would overlap.
    i.estilo = Style::comp12;
    i.codigo = {2, "#####", 5};
    i.descricao = 8;
    i.larguraDescricao = 27;
    i.pecasNaDescricao = true;
    i.larguraDescricaoKg = 20;
    i.natureza = 31;
    i.classificacao = 36;
    i.larguraClassificacao = 4;
    i.situacaoTributaria = 40;
    i.unidade = 44;
    i.larguraUnidade = 2;
    i.quantidade = {45, "##,###.000", 12};
    // Same column, mask and width as the quantity, so a row has room for one of the two.
    i.pesoKg = {45, "##,###.000", 12};
    i.quantidadeZero = true;
    i.peso = {};
    i.unitario = {55, "###,###,##0.00", 9};
    i.total = {65, "###,###,##0.00", 10};
    i.aliquota = 76;
    i.mascaraAliquota = "#0";
    i.aliquotaSemSuframa = true;
    i.descontoDescricao = 8;
    i.larguraDescontoDescricao = 50;
    i.descontoNoTotal = true;
    l.larguraObservacao = 0;
    auto& tr = l.transporte;
    tr.linhaAntesItens = 24;
    tr.limite = 11;
    tr.colunaATransportar = 8;
    tr.colunaDeTransporte = 8;
    // 56 characters from column 8 end at 63, before the carried values at 65 and 66.
    tr.aTransportar = "A TRANSPORTAR" + std::string(43, '.');
    tr.deTransporte = "DE TRANSPORTE" + std::string(43, '.');
    tr.mascaraATransportar = "##,###,##0.00";
    tr.mascaraDeTransporte = "###,###,##0.00";
    tr.colunaValorATransportar = 66;
    tr.larguraValorATransportar = 9;
    tr.colunaValorDeTransporte = 65;
    tr.larguraValorDeTransporte = 10;
    const std::string dez(10, '*'), vinte(20, '*');
    // These ten entries, the nine listed next and the five of the last loop are all appended to
    // one list.
    for (int linha : {47, 49})
        for (int coluna : {2, 20, 36, 50, 67})
            tr.asteriscos.push_back({linha, coluna, dez});
    tr.asteriscos.insert(tr.asteriscos.end(), {
                                                  {52, 2, vinte},
                                                  {52, 53, dez},
                                                  {52, 63, "**"},
                                                  {52, 67, dez},
                                                  {54, 2, vinte},
                                                  {54, 44, vinte},
                                                  {54, 63, "**"},
                                                  {54, 67, dez},
                                                  {56, 2, "**"},
                                              });
    // The rightmost box, ten stars from column 71, ends at 80, inside the 83 columns.
    for (int coluna : {15, 33, 44, 57, 71})
        tr.asteriscos.push_back({56, coluna, dez});
    auto& t = l.totais;
    t.linha1 = 47;
    t.colunas1 = {3, 20, 0, 0, 70};
    t.linha2 = 49;
    t.colunas2 = {3, 0, 36, 50, 70};
    t.larguraValor = 10;
    t.larguraTotal = 10;
    t.transportadora = {52, 2};
    t.tipoFrete = {52, 50};
    t.placa = {52, 53};
    t.cgcTransportadora = {52, 65};
    t.cgcMascarado = true;
    t.enderecoTransportadora = {54, 2};
    t.cidadeTransportadora = {54, 44};
    t.ufTransportadora = {54, 63};
    t.inscricaoTransportadora = {54, 66};
    t.volumes = {56, 6};
    t.especie = {56, 19};
    t.pesoBruto = {56, 56};
    t.pesoBrutoEstrangeiro = true;
    t.pesoLiquido = {56, 70};
    t.mascaraPeso = "###.00";
    t.larguraPeso = 10;
    l.referencia = {59, 62, 2};
    l.observacoesIcms = true;
    l.autorizacao = {37, 8};
    l.folha = {65, 13};
    l.canhotoCliente = {69, 24};
    l.canhotoValor = {69, 57};
    l.numeroFinal = {69, 71};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_sorbique(velta::ui::Component* owner,
                                       velta::textprint::TextPrinter& RDprint) {
    ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

// The casts check nothing: each pointer must have been a Component* or a TextPrinter* before it
// became void*, since one made straight from a derived type may point elsewhere.
void ex_impressao_nota_devolucao_sorbique(void* owner, void* RDprint) {
    impressao_nota_devolucao_sorbique(static_cast<velta::ui::Component*>(owner),
                                      *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
