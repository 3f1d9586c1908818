/*
 * Builds the measurements of one form in Layout and passes them to ImprimeNotasAvulsasTessadino,
 * which does the printing. kLayout is filled once, when the program or library loads, and each
 * call from either entry point uses that same constant.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Pirvelo.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaTessadino.h"

using velta::printing::LayoutNotaAvulsaTessadino;

namespace {

// One set of columns for both rows of totals, 60 and 63, so that their boxes stay aligned.
constexpr int kColunasTotais[5] = {23, 52, 83, 111, 141};

LayoutNotaAvulsaTessadino Layout() {
    LayoutNotaAvulsaTessadino l;
    l.tag = "";
    // This and t below must be references: with copies, the assignments would never reach the l
    // that is returned.
    auto& c = l.cabecalho;
    c.numero = {7, 106};
    c.natureza = {13, 12};
    c.cfop = {13, 58};
    c.cliente = {17, 12};
    c.documento = {17, 110};
    c.emissao = {17, 149};
    c.saida = {19, 149};
    c.endereco = {20, 12};
    c.bairro = {20, 86};
    c.cep = {20, 120};
    c.cidade = {22, 12};
    c.fone = {22, 66};
    c.uf = {22, 97};
    c.inscricao = {22, 104};
    l.titulos = {27, 29, 30, {59, 85, 113, 139}};
    // The 20 lines a note may take, at one row each, fill rows 34 to 53 and stay clear of the
    // totals on row 60.
    l.primeiraLinhaItem = 34;
    auto& t = l.totais;
    t.linha1 = 60;
    t.linha2 = 63;
    for (int i = 0; i < 5; ++i)
        t.colunas1[i] = t.colunas2[i] = kColunasTotais[i];
    t.substituicaoZerada = true;
    t.baseZeradaSemIcms = true;
    t.mascaraPesos = "###.000";
    t.transportadora = {67, 12};
    t.tipoFrete = {67, 99};
    t.placa = {67, 104};
    t.cgcTransportadora = {67, 133};
    t.enderecoTransportadora = {70, 12};
    t.cidadeTransportadora = {70, 87};
    t.ufTransportadora = {70, 127};
    t.inscricaoTransportadora = {70, 133};
    t.volumes = {72, 15};
    t.especie = {72, 45};
    t.pesoBruto = {72, 120};
    t.pesoLiquido = {72, 141};
    l.linhaAdicionais = 79;
    // These rows stay at 0 as the form has no place for a summary, which resumo turns off.
    l.linhaResumo = 0;
    l.linhaClassificacao = 0;
    l.resumo = false;
    l.linhaAntesObservacoes = true;
    return l;
}

const LayoutNotaAvulsaTessadino kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_pirvelo(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasTessadino(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_pirvelo(void* owner, void* RDprint) {
    impressao_nota_avulsa_pirvelo(static_cast<velta::ui::Component*>(owner),
                                  *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
