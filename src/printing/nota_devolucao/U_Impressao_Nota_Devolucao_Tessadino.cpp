/*
 * Prints the Tessadino return notes through the shared ImprimeNotasDevolucao, which gets this
 * form's table of positions. The table is built from the defaults of LayoutDevolucao, so a change
 * to those defaults reaches any value not set here. The builder is visible to other units because
 * the Ulmazo form starts from it, and an edit here can therefore move that form too.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Tessadino.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace velta::printing {

LayoutDevolucao LayoutTessadino() {
    LayoutDevolucao l;
    l.linhas = 86;
    l.colunas = 160;
    auto& c = l.cabecalho;
    // The empty braces replace the style that the struct starts with.
    c.estiloNatureza = {};
    c.numero = {6, 113};
    c.natureza = {14, 12};
    c.cfop = {14, 56};
    c.cliente = {18, 12};
    c.documento = {18, 101};
    c.emissao = {18, 140};
    c.endereco = {20, 12};
    c.bairro = {20, 83};
    c.cep = {20, 112};
    c.entrada = {20, 140};
    c.cidade = {23, 12};
    c.fone = {23, 65};
    c.uf = {23, 91};
    c.inscricao = {23, 98};
    l.linhaAntesItens = 28;
    auto& i = l.item;
    i.codigo.coluna = 12;
    i.descricao = 22;
    i.quantidade.coluna = 73;
    i.situacaoTributaria = 85;
    i.unidade = 91;
    i.peso.coluna = 96;
    i.unitario.coluna = 109;
    i.total.coluna = 133;
    i.aliquota = 147;
    i.descontoDescricao = 22;
    i.descontoValor = 133;
    i.multilinha = 8;
    // A width of 133 from column 22 ends at column 154, within the form's 160.
    l.larguraObservacao = 133;
    l.colunaObservacao = 22;
    auto& t = l.totais;
    t.substituicaoZero = true;
    t.linha1 = 57;
    t.colunas1 = {23, 52, 83, 111, 141};
    t.linha2 = 59;
    t.colunas2 = {23, 52, 83, 111, 141};
    t.transportadora = {63, 12};
    t.tipoFrete = {63, 93};
    t.placa = {63, 100};
    t.cgcTransportadora = {63, 126};
    t.enderecoTransportadora = {65, 12};
    t.cidadeTransportadora = {65, 85};
    t.ufTransportadora = {65, 118};
    t.inscricaoTransportadora = {65, 124};
    t.volumes = {68, 15};
    t.especie = {68, 38};
    t.pesoBruto = {68, 120};
    t.pesoLiquido = {68, 141};
    // First line, limit and column: 78 - 72 gives the six returned invoices the form has room for.
    l.referencia = {72, 78, 12};
    return l;
}

}  // namespace velta::printing

namespace {

// Built from a function call at load time, so the builder should not rely on objects set up in
// other units.
const LayoutDevolucao kLayout = LayoutTessadino();

}  // namespace

void impressao_nota_devolucao_tessadino(velta::ui::Component* owner,
                                        velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_tessadino(void* owner, void* RDprint) {
    impressao_nota_devolucao_tessadino(static_cast<velta::ui::Component*>(owner),
                                       *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
