/*
 * Describes one continuous standalone-note form as a table of positions and leaves the printing to
 * ImprimeNotasAvulsasContinuo. Layout fills the table once at load, and the entry points pass that
 * constant on, so a change of position here needs no change in the printing code.
 */
#include "printing/nota_avulsa/U_ImpressaoNotaAvulsaSondevasTrivancada.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaVelunorContinuo.h"

using velta::printing::LayoutNotaAvulsaContinuo;
using velta::textprint::Style;

namespace {

LayoutNotaAvulsaContinuo Layout() {
    LayoutNotaAvulsaContinuo l;
    l.tag = "/*PRG#7962*/";
    auto& c = l.cabecalho;
    c.xx = {3, 107};
    c.numero = {3, 147};
    c.estiloNumero = {Style::negrito, Style::comp12};
    // Same column as the number at the top; row 83 also holds the addressee and the total of the
    // foot.
    c.numeroRodape = {83, 147};
    c.natureza = {9, 1};
    c.cfop = {9, 62};
    c.cliente = {12, 1};
    c.documento = {12, 112};
    c.emissao = {12, 142};
    c.saida = {14, 142};
    c.endereco = {14, 1};
    c.bairro = {14, 83};
    c.cep = {14, 120};
    c.cidade = {16, 1};
    c.fone = {16, 72};
    c.uf = {16, 101};
    c.hora = {16, 142};
    c.inscricao = {16, 107};
    // Items start on the row after this one: 32 lines from row 24 end on row 55, above the first
    // totals row at 59. Raising either value eats into that gap.
    l.linhaAntesItens = 23;
    l.limite = 32;
    l.extenso = {18, 17};
    // A seventh title takes line 24, the first item line: that note's
    // items start on line 25 of its first page.
    l.linhaTitulos = 18;
    l.maximoTitulos = 7;
    l.item.codigo = 1;
    l.item.classificacao = 66;
    l.item.situacao = 73;
    l.item.unidade = 79;
    l.item.quantidade = 85;
    l.item.peso = 0;
    l.item.unitario = 104;
    l.item.total = 136;
    l.item.icms = 150;
    l.item.ipi = 157;
    l.item.descricao = 10;
    l.mascaraQuantidade = "000#.###";
    l.colunaIcms = 11;
    auto& t = l.totais;
    t.linha1 = 59;
    t.linha2 = 61;
    // Used for both totals rows, and repeated by hand in the asterisks below.
    const int totais[5] = {17, 50, 82, 115, 150};
    for (int i = 0; i < 5; ++i)
        t.colunas1[i] = t.colunas2[i] = totais[i];
    t.transportadora = {64, 3};
    t.tipoFrete = {64, 101};
    t.placa = {64, 107};
    t.cgcTransportadora = {64, 135};
    t.enderecoTransportadora = {66, 3};
    t.cidadeTransportadora = {66, 76};
    t.ufTransportadora = {66, 129};
    t.inscricaoTransportadora = {66, 135};
    t.volumes = {68, 5};
    t.especie = {68, 27};
    t.pesoBruto = {68, 123};
    t.pesoLiquido = {68, 150};
    t.larguraPesos = 10;
    const char* const a = "********";
    // These positions repeat the totals, carrier and volume fields set above, except the gross
    // weight, marked at column 125 while its value is at 123. When one of those fields moves, its
    // mark here must be moved as well.
    l.asteriscos = {{59, 17, a},  {59, 50, a},     {59, 82, a},  {59, 115, a}, {59, 150, a},
                    {61, 17, a},  {61, 50, a},     {61, 82, a},  {61, 115, a}, {61, 150, a},
                    {64, 3, a},   {64, 101, "*"},  {64, 107, a}, {64, 135, a}, {66, 3, a},
                    {66, 76, a},  {66, 129, "**"}, {66, 135, a}, {68, 5, a},   {68, 27, a},
                    {68, 125, a}, {68, 150, a}};
    l.sif = {71, 3};
    l.origemDaEmpresa = true;
    l.adicionais = {72, 3};
    l.linhaResumo = 0;
    l.linhaClassificacao = 0;
    l.canhotoCliente = {83, 35};
    l.canhotoValor = {83, 100};
    return l;
}

const LayoutNotaAvulsaContinuo kLayout = Layout();

}  // namespace

void ImpressaoNotaAvulsaSondevasTrivancada(velta::ui::Component* owner,
                                           velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasContinuo(owner, RDprint, kLayout);
}

// Both pointers must have been converted from exactly these types; RDprint must not be null, while
// owner is passed on unread.
void ex_ImpressaoNotaAvulsaSondevasTrivancada(void* owner, void* RDprint) {
    ImpressaoNotaAvulsaSondevasTrivancada(static_cast<velta::ui::Component*>(owner),
                                          *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
