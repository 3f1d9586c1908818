/*
 * Holds the positions of one standalone-note form and prints through ImprimeNotasAvulsasTessadino.
 * The table is built once at load and stays constant, so all print jobs share it.
 */
#include "printing/nota_avulsa/U_ImpressaoNotaAvulsaUlmazo.h"

#include "platform/textprint/Style.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaTessadino.h"

using velta::printing::LayoutNotaAvulsaTessadino;

namespace {

// Columns of the five totals boxes, the same on rows 58 and 61.
constexpr int kColunasTotais[5] = {23, 52, 83, 111, 141};

LayoutNotaAvulsaTessadino Layout() {
    LayoutNotaAvulsaTessadino l;
    l.tag = "/*PRG#5218*/";
    auto& c = l.cabecalho;
    c.numero = {1, 127};
    c.estiloNumero = velta::textprint::Style::expandido;
    c.natureza = {11, 12};
    c.cfop = {11, 58};
    c.cliente = {15, 12};
    c.documento = {15, 110};
    c.emissao = {15, 149};
    c.endereco = {18, 12};
    c.bairro = {18, 86};
    c.cep = {18, 120};
    c.saida = {18, 149};
    c.cidade = {20, 12};
    c.fone = {20, 66};
    c.uf = {20, 97};
    c.inscricao = {20, 104};
    l.titulos = {23, 25, 26, {59, 85, 113, 139}};
    // Rows 32 to 57 lie between here and the first totals row, 26 in all; a change to either end
    // changes that room.
    l.primeiraLinhaItem = 32;
    auto& t = l.totais;
    t.linha1 = 58;
    t.linha2 = 61;
    for (int i = 0; i < 5; ++i)
        t.colunas1[i] = t.colunas2[i] = kColunasTotais[i];
    t.substituicaoZerada = true;
    t.mascaraPesos = "###.000";
    t.transportadora = {65, 12};
    t.tipoFrete = {65, 102};
    t.placa = {65, 107};
    t.cgcTransportadora = {65, 133};
    t.enderecoTransportadora = {67, 12};
    t.cidadeTransportadora = {67, 87};
    t.ufTransportadora = {67, 127};
    t.inscricaoTransportadora = {67, 133};
    t.volumes = {70, 15};
    t.especie = {70, 28};
    t.pesoBruto = {70, 120};
    t.pesoLiquido = {70, 141};
    // Shares row 76 with the summary, whose title stands one row higher at column 97, so the two
    // blocks print side by side.
    l.linhaAdicionais = 76;
    l.tituloResumo = {75, 97};
    l.linhaResumo = 76;
    l.linhaClassificacao = 82;
    return l;
}

const LayoutNotaAvulsaTessadino kLayout = Layout();

}  // namespace

void ImpressaoNotaAvulsaUlmazo(velta::ui::Component* owner,
                               velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasTessadino(owner, RDprint, kLayout);
}

// The untyped pointers must come from exactly these two types, and RDprint must not be null.
void ex_ImpressaoNotaAvulsaUlmazo(void* owner, void* RDprint) {
    ImpressaoNotaAvulsaUlmazo(static_cast<velta::ui::Component*>(owner),
                              *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
