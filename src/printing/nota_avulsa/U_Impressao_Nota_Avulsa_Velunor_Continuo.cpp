/*
 * Holds the positions of the continuous version of the form, along with the asterisks for its
 * boxes. The table is built at load; each call first runs the company check shared with the other
 * Velunor form, then prints through the continuous routine.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Continuo.h"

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
    l.cabecalho.xx = {3, 103};
    l.cabecalho.numero = {4, 149};
    l.cabecalho.numeroRodape = {85, 149};
    l.cabecalho.natureza = {10, 3};
    l.cabecalho.cfop = {10, 55};
    l.cabecalho.cliente = {13, 3};
    l.cabecalho.documento = {13, 104};
    l.cabecalho.emissao = {13, 150};
    l.cabecalho.endereco = {15, 3};
    l.cabecalho.bairro = {15, 90};
    l.cabecalho.cep = {15, 119};
    l.cabecalho.saida = {15, 150};
    l.cabecalho.cidade = {17, 3};
    l.cabecalho.fone = {17, 66};
    l.cabecalho.uf = {17, 95};
    l.cabecalho.inscricao = {17, 103};
    l.cabecalho.hora = {17, 150};
    l.extenso = {19, 17};
    l.totais.transportadora = {63, 3};
    l.totais.tipoFrete = {63, 99};
    l.totais.placa = {63, 107};
    l.totais.cgcTransportadora = {63, 133};
    l.totais.enderecoTransportadora = {65, 3};
    l.totais.cidadeTransportadora = {65, 96};
    l.totais.ufTransportadora = {65, 127};
    l.totais.inscricaoTransportadora = {65, 130};
    l.totais.volumes = {67, 11};
    l.totais.especie = {67, 23};
    l.totais.pesoBruto = {67, 125};
    l.totais.pesoLiquido = {67, 149};
    const char* const a = "********";
    l.totais.linha1 = 57;
    l.totais.linha2 = 59;
    l.totais.larguraPesos = 10;
    // The columns serve both lines of totals, 57 and 59, and are written again in the first ten
    // asterisk entries below; a moved box needs both changed.
    const int totais[5] = {19, 50, 85, 115, 145};
    for (int i = 0; i < 5; ++i)
        l.totais.colunas1[i] = l.totais.colunas2[i] = totais[i];
    // Each entry is a line, a column and a text. Narrow boxes get fewer marks, one for the freight
    // type and two for the state, so that they do not spill into the next box. Some columns differ
    // from those of the values on the same line.
    l.asteriscos = {{57, 19, a},  {57, 50, a},  {57, 85, a},     {57, 115, a},  {57, 145, a},
                    {59, 19, a},  {59, 50, a},  {59, 85, a},     {59, 115, a},  {59, 145, a},
                    {63, 3, a},   {63, 107, a}, {63, 133, a},    {63, 99, "*"}, {65, 3, a},
                    {65, 96, a},  {65, 133, a}, {65, 126, "**"}, {67, 5, a},    {67, 23, a},
                    {67, 128, a}, {67, 151, a}};
    l.sif = {71, 3};
    // This call runs while globals are being initialised, so it must not depend on a global that
    // another source file builds at run time.
    l.razoesFixas = velta::printing::RazoesFixasVelunor();
    l.adicionais = {72, 3};
    l.canhotoCliente = {85, 40};
    l.canhotoValor = {85, 108};
    return l;
}

const LayoutNotaAvulsaContinuo kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_velunor_continuo(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint) {
    // Kept ahead of the print so that another company's selection is handled before this layout is
    // used.
    velta::printing::RepassaFilialVelunor(owner, RDprint);
    velta::printing::ImprimeNotasAvulsasContinuo(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_velunor_continuo(void* owner, void* RDprint) {
    // Neither cast is checked, and RDprint is turned into a reference, so it must point to a live
    // printer.
    impressao_nota_avulsa_velunor_continuo(static_cast<velta::ui::Component*>(owner),
                                           *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
