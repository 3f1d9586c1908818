/*
 * Supplies the positions of one continuous form to the shared continuous routine, together with a
 * few switches that turn parts of it off. The table is computed once, before any note is printed,
 * and stays constant. Printing starts with the Velunor branch hand-over and goes on to the shared
 * routine with this table. The exported function only casts its pointers and calls the same entry
 * point.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Porvenza.h"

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
    l.cabecalho.xx = {3, 104};
    l.cabecalho.numero = {1, 147};
    l.cabecalho.numeroRodape = {81, 147};
    l.cabecalho.natureza = {9, 2};
    l.cabecalho.estiloNatureza = Style::comp20;
    l.cabecalho.cfop = {9, 48};
    l.cabecalho.cliente = {13, 3};
    l.cabecalho.documento = {13, 104};
    l.cabecalho.emissao = {13, 150};
    l.cabecalho.endereco = {16, 3};
    l.cabecalho.bairro = {16, 90};
    l.cabecalho.cep = {16, 119};
    l.cabecalho.saida = {16, 150};
    l.cabecalho.cidade = {19, 3};
    l.cabecalho.fone = {19, 66};
    l.cabecalho.uf = {19, 95};
    l.cabecalho.inscricao = {19, 103};
    l.cabecalho.hora = {19, 150};
    l.limite = 24;
    l.linhaTitulos = 22;
    l.colunasTitulo[0] = 22;
    l.colunasTitulo[1] = 34;
    l.colunasTitulo[2] = 63;
    // Designated initialisers must follow the order in which the struct declares its fields, so
    // descricao stands last although it prints second, at column 10. A neighbour's column bounds
    // the width of a field: the description has 43 columns, 10 to 52, before the quantity at 53.
    l.item = {.codigo = 1,
              .quantidade = 53,
              .classificacao = 64,
              .situacao = 70,
              .unidade = 75,
              .peso = 79,
              .unitario = 88,
              .total = 110,
              .icms = 132,
              .ipi = 136,
              .descricao = 10};
    l.colunaIcms = 10;
    l.linhaFrete = false;
    l.totais.linha1 = 53;
    l.totais.linha2 = 56;
    // Two lists because the first box is one column further right on the second totals row, 19
    // against 18; the other four agree.
    const int t1[5] = {18, 45, 80, 110, 145};
    const int t2[5] = {19, 45, 80, 110, 145};
    for (int i = 0; i < 5; ++i) {
        l.totais.colunas1[i] = t1[i];
        l.totais.colunas2[i] = t2[i];
    }
    l.totais.transportadora = {60, 3};
    l.totais.tipoFrete = {60, 92};
    l.totais.placa = {60, 98};
    l.totais.cgcTransportadora = {60, 133};
    l.totais.enderecoTransportadora = {62, 3};
    l.totais.cidadeTransportadora = {62, 80};
    l.totais.ufTransportadora = {62, 119};
    l.totais.inscricaoTransportadora = {62, 133};
    l.totais.volumes = {65, 11};
    l.totais.especie = {65, 23};
    l.totais.pesoBruto = {65, 117};
    l.totais.pesoLiquido = {65, 145};
    const char* const a = "********";
    l.totais.larguraPesos = 10;
    l.asteriscos = {{53, 18, a},  {53, 45, a},  {53, 80, a},     {53, 110, a},  {53, 145, a},
                    {56, 19, a},  {56, 45, a},  {56, 80, a},     {56, 110, a},  {56, 145, a},
                    {60, 2, a},   {60, 98, a},  {60, 133, a},    {60, 92, "*"}, {62, 3, a},
                    {62, 80, a},  {62, 133, a}, {62, 119, "**"}, {65, 5, a},    {65, 23, a},
                    {65, 117, a}, {65, 145, a}};
    l.sif = {68, 3};
    l.razoesFixas = velta::printing::RazoesFixasVelunor();
    l.adicionais = {70, 3};
    l.linhaResumo = 71;
    const int r[5] = {3, 10, 26, 44, 60};
    for (int i = 0; i < 5; ++i)
        l.colunasResumo[i] = r[i];
    l.linhaClassificacao = 73;
    l.colunasClassificacao = {3};
    l.canhotoCliente = {84, 2};
    l.canhotoValor = {84, 68};
    return l;
}

const LayoutNotaAvulsaContinuo kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_velunor_porvenza(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint) {
    // The branch check has to precede the print call, since that call takes this layout without
    // looking at the company here.
    velta::printing::RepassaFilialVelunor(owner, RDprint);
    velta::printing::ImprimeNotasAvulsasContinuo(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_velunor_porvenza(void* owner, void* RDprint) {
    impressao_nota_avulsa_velunor_porvenza(static_cast<velta::ui::Component*>(owner),
                                           *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
