/*
 * Describes a continuous form as a table of positions and leaves the printing to the shared
 * continuous routine. The table is built once, during initialisation of the globals, and is
 * read-only afterwards. An entry call first goes through the Velunor branch hand-over and then
 * prints with this table, in that order. The exported function casts its pointers and joins the
 * same path.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Olvestre.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/NotaAvulsaVelunor.h"
#include "printing/nota_avulsa/NotaAvulsaVelunorContinuo.h"

using velta::printing::LayoutNotaAvulsaContinuo;
using velta::textprint::Style;

namespace {

LayoutNotaAvulsaContinuo Layout() {
    LayoutNotaAvulsaContinuo l;
    l.cabecalho.xx = {2, 102};
    l.cabecalho.numero = {3, 147};
    l.cabecalho.numeroRodape = {83, 147};
    l.cabecalho.natureza = {9, 3};
    l.cabecalho.cfop = {9, 55};
    l.cabecalho.cliente = {12, 3};
    l.cabecalho.documento = {12, 104};
    l.cabecalho.emissao = {12, 150};
    l.cabecalho.endereco = {14, 3};
    l.cabecalho.bairro = {14, 90};
    l.cabecalho.cep = {14, 119};
    l.cabecalho.saida = {14, 150};
    l.cabecalho.cidade = {16, 3};
    l.cabecalho.fone = {16, 66};
    l.cabecalho.uf = {16, 95};
    l.cabecalho.inscricao = {16, 103};
    l.cabecalho.hora = {16, 150};
    l.linhaAntesItens = 26;
    // The item area ends at line 51 and line 52 is the first totals row,
    // whose boxes take asterisks on a page that goes on: a page holds 24
    // lines so that its carry line has line 51 to itself.
    l.limite = 24;
    l.extenso = {18, 17};
    l.linhaTitulos = 19;
    l.maximoTitulos = 6;
    l.item.ipi = 0;
    l.totais.linha1 = 52;
    l.totais.linha2 = 54;
    l.totais.transportadora = {58, 3};
    l.totais.tipoFrete = {58, 99};
    l.totais.placa = {58, 107};
    l.totais.cgcTransportadora = {58, 133};
    l.totais.enderecoTransportadora = {60, 3};
    l.totais.cidadeTransportadora = {60, 96};
    l.totais.ufTransportadora = {60, 127};
    l.totais.inscricaoTransportadora = {60, 130};
    l.totais.volumes = {62, 11};
    l.totais.especie = {62, 23};
    l.totais.pesoBruto = {62, 125};
    l.totais.pesoLiquido = {62, 149};
    const char* const a = "********";
    l.totais.larguraPesos = 10;
    // One column list serves both totals rows, 52 and 54.
    const int totais[5] = {19, 50, 85, 115, 145};
    for (int i = 0; i < 5; ++i)
        l.totais.colunas1[i] = l.totais.colunas2[i] = totais[i];
    // The boxes overprinted on a page that goes on. The entries repeat the totals lines and
    // columns by hand, so a box moved in l.totais must be moved here too: the first totals column,
    // 19, appears again at {52, 19} and {54, 19}. Some marks start a little off their field, as
    // for the carrier's state, at 126 against 127.
    l.asteriscos = {{52, 19, a},  {52, 50, a},  {52, 85, a},     {52, 115, a},  {52, 145, a},
                    {54, 19, a},  {54, 50, a},  {54, 85, a},     {54, 115, a},  {54, 145, a},
                    {58, 3, a},   {58, 107, a}, {58, 133, a},    {58, 99, "*"}, {60, 3, a},
                    {60, 96, a},  {60, 133, a}, {60, 126, "**"}, {62, 11, a},   {62, 23, a},
                    {62, 125, a}, {62, 149, a}};
    l.sif = {64, 3};
    l.razoesFixas = velta::printing::RazoesFixasVelunor();
    // Appended after the names shared by the Velunor forms; the list changed is this layout's own
    // member, so the other forms don't get this entry.
    l.razoesFixas.push_back({9, "OLVESTRE ALIMENTOS LTDA"});
    l.adicionais = {66, 3};
    l.linhaResumo = 69;
    const int r[5] = {3, 12, 26, 46, 65};
    for (int i = 0; i < 5; ++i)
        l.colunasResumo[i] = r[i];
    l.linhaClassificacao = 71;
    l.colunasClassificacao = {3};
    l.canhotoCliente = {84, 40};
    l.canhotoValor = {84, 108};
    l.numeroAdicionais = {69, 108};
    return l;
}

const LayoutNotaAvulsaContinuo kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_velunor_olvestre(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint) {
    // Must come before the print call, which uses this form's own layout whatever the company.
    velta::printing::RepassaFilialVelunor(owner, RDprint);
    velta::printing::ImprimeNotasAvulsasContinuo(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_velunor_olvestre(void* owner, void* RDprint) {
    impressao_nota_avulsa_velunor_olvestre(static_cast<velta::ui::Component*>(owner),
                                           *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
