/*
 * Holds the positions of an 86 by 160 form and starts its printing. The table is built once at
 * load; on a call the company check runs first, then the shared Velunor routine prints with the
 * table.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaVelunor.h"

using velta::printing::LayoutNotaAvulsaVelunor;

namespace {

// Positions are pairs of line and column on the page; what is not set keeps the default of the
// layout type.
LayoutNotaAvulsaVelunor Layout() {
    LayoutNotaAvulsaVelunor l;
    l.linhas = 86;
    l.colunas = 160;
    l.cabecalho.numero = {4, 98};
    l.cabecalho.xx = {6, 98};
    l.cabecalho.natureza = {12, 1};
    l.cabecalho.cfop = {12, 52};
    l.cabecalho.cliente = {16, 1};
    l.cabecalho.documento = {16, 96};
    l.cabecalho.emissao = {16, 140};
    l.cabecalho.endereco = {19, 1};
    l.cabecalho.bairro = {19, 83};
    l.cabecalho.cep = {19, 112};
    l.cabecalho.saida = {19, 140};
    l.cabecalho.cidade = {21, 1};
    l.cabecalho.fone = {21, 61};
    l.cabecalho.uf = {21, 89};
    l.cabecalho.inscricao = {21, 96};
    l.cabecalho.hora = {21, 140};
    l.extenso = {25, 14};
    l.titulosAposExtenso = true;
    // The first number of each row counts from 0 instead of naming a page line, unlike the pairs
    // above, and goes with titulosAposExtenso. Five rows of three columns give 15 places.
    l.titulos = {{0, 101, 123, 145},
                 {1, 101, 123, 145},
                 {2, 101, 123, 145},
                 {3, 101, 123, 145},
                 {4, 101, 123, 145}};
    l.primeiraLinhaItem = 33;
    // Names must follow the declaration order of the struct. The assignment replaces the whole
    // item, so a column left out returns to its default.
    l.item = {.codigo = 1,
              .descricao = 11,
              .quantidade = 60,
              .classificacao = 70,
              .situacao = 76,
              .unidade = 84,
              .peso = 97,
              .unitario = 113,
              .larguraUnitario = 10,
              .total = 135,
              .icms = 149,
              .ipi = 155};
    l.colunaObservacao = 11;
    // From column 11, 150 characters end at column 160, the full width of the form; a larger start
    // or width would pass the edge.
    l.larguraObservacao = 150;
    l.colunaIcms = 11;
    l.larguraIcms = 143;
    l.colunaFrete = 11;
    l.totais.linha1 = 56;
    l.totais.linha2 = 59;
    l.totais.colunas1[0] = 19;
    l.totais.colunas2[0] = 19;
    l.totais.colunas1[1] = 50;
    l.totais.colunas2[1] = 50;
    l.totais.colunas1[2] = 85;
    l.totais.colunas2[2] = 85;
    l.totais.colunas1[3] = 115;
    l.totais.colunas2[3] = 115;
    l.totais.colunas1[4] = 145;
    l.totais.colunas2[4] = 145;
    l.totais.transportadora = {63, 2};
    l.totais.tipoFrete = {63, 95};
    l.totais.placa = {63, 100};
    l.totais.cgcTransportadora = {63, 126};
    l.totais.enderecoTransportadora = {65, 2};
    l.totais.cidadeTransportadora = {65, 90};
    l.totais.ufTransportadora = {65, 120};
    l.totais.inscricaoTransportadora = {65, 126};
    l.totais.volumes = {68, 11};
    l.totais.especie = {68, 20};
    l.totais.pesoBruto = {68, 120};
    l.totais.pesoLiquido = {68, 146};
    l.sif = {71, 2};
    l.larguraSif = 0;
    l.larguraAdicionais = 70;
    l.maximoAdicionais = 2;
    l.adicionaisAposResumo = true;
    l.linhaResumo = 72;
    l.colunasResumo[0] = 81;
    l.colunasResumo[1] = 90;
    l.colunasResumo[2] = 103;
    l.colunasResumo[3] = 128;
    l.colunasResumo[4] = 145;
    l.linhaClassificacao = 77;
    l.colunasClassificacao = {84, 100, 116, 132};
    l.canhotoCliente = {86, 36};
    l.larguraCanhotoCliente = 60;
    l.canhotoValor = {86, 104};
    return l;
}

const LayoutNotaAvulsaVelunor kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_velunor(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint) {
    // Has to come before the print, since a selection belonging to another company's form is dealt
    // with there. No result is tested: the Velunor print follows whenever this call returns
    // normally.
    velta::printing::RepassaFilialVelunor(owner, RDprint);
    velta::printing::ImprimeNotasAvulsasVelunor(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_velunor(void* owner, void* RDprint) {
    // The printer must not be null, and both pointers must come from the types they are cast to.
    impressao_nota_avulsa_velunor(static_cast<velta::ui::Component*>(owner),
                                  *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
