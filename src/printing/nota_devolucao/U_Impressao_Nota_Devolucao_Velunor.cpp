/*
 * Prints the Velunor return notes in two steps: the call is first offered to the plant forms, and
 * only if control comes back does the client's own form print. Both steps get the same owner and
 * printer. The own form is a table of positions built once at load time on the defaults of
 * LayoutDevolucao, and the shared printing routine reads it.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"
#include "printing/nota_devolucao/RepasseVelunorDevolucao.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    auto& c = l.cabecalho;
    l.linhas = 86;
    l.colunas = 160;
    c.numero = {4, 117};
    c.xx = {6, 116};
    c.natureza = {12, 1};
    c.cfop = {12, 51};
    c.cliente = {16, 1};
    c.documento = {16, 96};
    c.emissao = {16, 140};
    c.endereco = {19, 1};
    c.bairro = {19, 83};
    c.cep = {19, 112};
    c.entrada = {19, 140};
    c.cidade = {21, 1};
    c.fone = {21, 61};
    c.uf = {21, 89};
    c.inscricao = {21, 96};
    c.hora = {21, 140};
    l.linhaAntesItens = 32;
    auto& i = l.item;
    i.codigo.coluna = 1;
    i.descricao = 11;
    i.quantidade.coluna = 60;
    i.classificacao = 69;
    i.situacaoTributaria = 76;
    i.unidade = 84;
    i.peso.coluna = 97;
    i.unitario.coluna = 113;
    i.total.coluna = 135;
    i.aliquota = 148;
    i.descontoDescricao = 11;
    i.descontoValor = 135;
    i.multilinha = 8;
    l.larguraObservacao = 141;
    l.colunaObservacao = 11;
    auto& t = l.totais;
    t.linha1 = 56;
    t.colunas1 = {19, 50, 85, 115, 145};
    t.linha2 = 59;
    // The second column is 54 here but 50 in the row above, so the two lists cannot be merged.
    t.colunas2 = {19, 54, 85, 115, 145};
    t.transportadora = {63, 2};
    t.tipoFrete = {63, 95};
    t.placa = {63, 100};
    t.cgcTransportadora = {63, 126};
    t.enderecoTransportadora = {65, 2};
    t.cidadeTransportadora = {65, 90};
    t.ufTransportadora = {65, 120};
    t.inscricaoTransportadora = {65, 126};
    t.volumes = {68, 11};
    t.especie = {68, 20};
    t.pesoBruto = {68, 120};
    t.pesoLiquido = {68, 146};
    l.referencia = {72, 78, 2};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_velunor(velta::ui::Component* owner,
                                      velta::textprint::TextPrinter& RDprint) {
    // No result is tested, so whenever this call returns normally the own form prints as well. A
    // return already sent to another plant's form must not come back here normally, or it would be
    // printed twice.
    velta::printing::RepassaPlantaVelunor(owner, RDprint, "", false);
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_velunor(void* owner, void* RDprint) {
    impressao_nota_devolucao_velunor(static_cast<velta::ui::Component*>(owner),
                                     *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
