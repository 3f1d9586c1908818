/*
 * Prints the Quessado return note as a variation on the OrtivaneNorte form. Layout() copies that
 * form's table, enlarges the page to 72 lines by 170 columns and moves the boxes; settings it
 * leaves alone, such as the numbering, the print dialog and the description's width, come from the
 * base and change with it. The shared engine then prints with kLayout.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Quessado.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_OrtivaneNorte.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    // Taken from the function and not from the base form's constant, so the copy is complete
    // whichever constant is initialised first; the overrides have to follow it.
    l = LayoutOrtivaneNorte();
    auto& c = l.cabecalho;
    auto& i = l.item;
    auto& t = l.totais;
    t.substituicaoZero = false;
    l.linhas = 72;
    l.colunas = 170;
    l.preview = true;
    l.marcaCancelada = true;
    c.numero = {7, 144};
    c.xx = {8, 119};
    c.natureza = {14, 8};
    c.estiloNatureza = {};
    c.cfop = {14, 52};
    c.cliente = {17, 9};
    c.documento = {17, 115};
    c.emissao = {17, 150};
    c.endereco = {19, 9};
    c.bairro = {19, 89};
    c.cep = {19, 128};
    c.entrada = {19, 150};
    c.cidade = {21, 9};
    c.fone = {21, 70};
    c.uf = {21, 98};
    c.inscricao = {21, 120};
    l.linhaAntesItens = 27;
    l.limite = 13;
    i.codigo.coluna = 0;
    i.descricao = 18;
    i.situacaoTributaria = 91;
    i.unidade = 97;
    i.quantidade.coluna = 100;
    // The weight comes before the quantity here (70 against 100), while on the base form it
    // follows it (105 against 97).
    i.peso.coluna = 70;
    i.unitario.coluna = 108;
    i.total.coluna = 135;
    i.aliquota = 156;
    i.mascaraAliquota = "##0.00";
    l.observacaoDevolucao = {41, 9};
    t.linha1 = 45;
    t.colunas1 = {26, 60, 90, 120, 148};
    t.linha2 = 47;
    t.colunas2 = {26, 60, 90, 120, 148};
    t.transportadora = {50, 9};
    t.tipoFrete = {50, 92};
    t.placa = {50, 103};
    t.cgcTransportadora = {50, 138};
    t.enderecoTransportadora = {52, 9};
    t.cidadeTransportadora = {52, 79};
    t.ufTransportadora = {52, 122};
    t.inscricaoTransportadora = {52, 138};
    t.volumes = {54, 20};
    t.especie = {54, 34};
    t.pesoBruto = {54, 130};
    t.pesoLiquido = {54, 152};
    // The base form's block five lines lower and six columns to the right: 4, 13, 26, 51 and 68
    // become 10, 19, 32, 57 and 74.
    l.resumo = {{57, 10}, 10, 19, 32, 57, 74};
    l.numeroFinal = {68, 107};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_quessado(velta::ui::Component* owner,
                                       velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_quessado(void* owner, void* RDprint) {
    impressao_nota_devolucao_quessado(static_cast<velta::ui::Component*>(owner),
                                      *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
