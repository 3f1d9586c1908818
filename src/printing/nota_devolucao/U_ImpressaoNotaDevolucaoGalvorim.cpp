/*
 * Builds the layout once, when the program or library loads, and passes that same constant to the
 * common run at each call. The typed function does the work; the exported one only converts its
 * untyped pointers and calls it. Numbering and paging are not set here, so the defaults hold: the
 * inbound note's number, and one form per return.
 */
#include "printing/nota_devolucao/U_ImpressaoNotaDevolucaoGalvorim.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    l.linhas = 66;
    l.colunas = 160;
    l.lpp = velta::textprint::LinesPerInch::Seis;
    l.gerenciador = true;
    auto& c = l.cabecalho;
    c.xx = {4, 96};
    c.numero = {4, 128};
    c.natureza = {9, 1};
    c.cfop = {9, 52};
    c.cliente = {12, 1};
    c.documento = {12, 96};
    c.emissao = {12, 138};
    c.endereco = {14, 1};
    c.bairro = {14, 83};
    c.cep = {14, 111};
    c.entrada = {14, 138};
    c.cidade = {16, 1};
    c.fone = {16, 68};
    c.uf = {16, 89};
    c.inscricao = {16, 96};
    l.linhaAntesItens = 21;
    l.limite = 13;
    auto& i = l.item;
    i.codigo = {1, "#####", 5};
    i.descricao = 9;
    i.quantidade = {};
    i.classificacao = 76;
    i.situacaoTributaria = 84;
    i.unidade = 93;
    // Only the column changes here and in the next two lines; mask and width stay the defaults.
    // The weight's seven characters thus take 97 to 103.
    i.peso.coluna = 97;
    i.unitario.coluna = 108;
    i.total.coluna = 127;
    i.aliquota = 145;
    i.descontoDescricao = 11;
    i.descontoValor = 135;
    i.multilinha = 8;
    // 141 characters from column 11 end at 151, inside the 160 columns.
    l.larguraObservacao = 141;
    l.colunaObservacao = 11;
    auto& t = l.totais;
    t.linha1 = 41;
    t.colunas1 = {19, 50, 85, 115, 140};
    t.linha2 = 43;
    t.colunas2 = {19, 54, 85, 115, 140};
    t.substituicaoZero = true;
    t.transportadora = {46, 2};
    t.tipoFrete = {46, 73};
    t.placa = {46, 79};
    t.cgcTransportadora = {46, 105};
    t.enderecoTransportadora = {48, 2};
    t.cidadeTransportadora = {48, 70};
    t.ufTransportadora = {48, 97};
    t.inscricaoTransportadora = {48, 105};
    t.volumes = {50, 11};
    t.especie = {50, 20};
    t.pesoBruto = {50, 105};
    t.pesoLiquido = {50, 138};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void ImpressaoNotaDevolucaoGalvorim(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

// The casts check nothing: owner must have been passed as a Component pointer and RDprint as a
// valid TextPrinter pointer.
void ex_ImpressaoNotaDevolucaoGalvorim(void* owner, void* RDprint) {
    ImpressaoNotaDevolucaoGalvorim(static_cast<velta::ui::Component*>(owner),
                                   *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
