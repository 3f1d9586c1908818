/*
 * Describes where each field of one paper form goes and leaves the printing to the shared
 * Tessadino routine, which receives the table with the owner and printer.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Tessadino.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaTessadino.h"

using velta::printing::LayoutNotaAvulsaTessadino;

namespace {

constexpr int kColunasTotais[5] = {23, 52, 83, 111, 141};

// Starts from the defaults of the layout type and overrides only what is named here.
LayoutNotaAvulsaTessadino Layout() {
    LayoutNotaAvulsaTessadino l;
    l.tag = "/*PRG#5217*/";
    auto& c = l.cabecalho;
    c.numero = {4, 106};
    c.xx = {6, 108};
    c.natureza = {14, 12};
    c.cfop = {14, 58};
    c.cliente = {18, 12};
    c.documento = {18, 110};
    c.emissao = {18, 149};
    c.saida = {20, 149};
    c.endereco = {21, 12};
    c.bairro = {21, 86};
    c.cep = {21, 120};
    c.cidade = {23, 12};
    c.fone = {23, 66};
    c.uf = {23, 97};
    c.inscricao = {23, 104};
    l.titulos = {26, 28, 29, {59, 85, 113, 139}};
    l.primeiraLinhaItem = 35;
    auto& t = l.totais;
    t.linha1 = 61;
    t.linha2 = 64;
    // Both rows get the same column: index 2 sets colunas1[2] and colunas2[2] to 83.
    for (int i = 0; i < 5; ++i)
        t.colunas1[i] = t.colunas2[i] = kColunasTotais[i];
    t.substituicaoZerada = true;
    t.mascaraPesos = "###.000";
    t.transportadora = {68, 12};
    t.tipoFrete = {68, 99};
    t.placa = {68, 104};
    t.cgcTransportadora = {68, 133};
    t.enderecoTransportadora = {71, 12};
    t.cidadeTransportadora = {71, 87};
    t.ufTransportadora = {71, 127};
    t.inscricaoTransportadora = {71, 133};
    t.volumes = {73, 15};
    t.especie = {73, 28};
    t.pesoBruto = {73, 120};
    t.pesoLiquido = {73, 141};
    l.linhaAdicionais = 79;
    l.tituloResumo = {78, 97};
    l.linhaResumo = 79;
    l.linhaClassificacao = 85;
    return l;
}

const LayoutNotaAvulsaTessadino kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_tessadino(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint) {
    // Any switch to another form is left to this routine; nothing is decided here.
    velta::printing::ImprimeNotasAvulsasTessadino(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_tessadino(void* owner, void* RDprint) {
    // The pointers are trusted to be of these types, and a null printer is not allowed.
    impressao_nota_avulsa_tessadino(static_cast<velta::ui::Component*>(owner),
                                    *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
