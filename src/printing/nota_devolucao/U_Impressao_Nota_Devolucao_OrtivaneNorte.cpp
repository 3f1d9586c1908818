/*
 * Describes the OrtivaneNorte form, prints on it, and serves as the base of the Quessado form.
 * LayoutOrtivaneNorte() returns its table by value, so the Quessado form overrides a copy while
 * kLayout here stays as built. General settings come first and positions after; a general setting
 * changed here reaches the Quessado form too unless that form sets it again. Both entry points
 * lead to the shared engine.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_OrtivaneNorte.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace velta::printing {

LayoutDevolucao LayoutOrtivaneNorte() {
    LayoutDevolucao l;
    l.linhas = 66;
    l.colunas = 166;
    l.lpp = velta::textprint::LinesPerInch::Seis;
    l.dialogo = true;
    l.setup = false;
    l.numeracao = NumeracaoDevolucao::Sequencia;
    l.numeroSimples = true;
    l.itens = ItensDaConsulta::Simples;
    l.larguraObservacao = 0;
    auto& c = l.cabecalho;
    auto& i = l.item;
    i.larguraDescricao = 53;
    i.peso.largura = 12;
    auto& t = l.totais;
    t.volumesZero = true;
    t.mascaraPeso = "###.000";
    t.larguraPeso = 0;

    c.numero = {2, 145};
    c.xx = {2, 101};
    c.natureza = {7, 2};
    c.cfop = {7, 51};
    c.cliente = {10, 2};
    c.documento = {10, 110};
    c.emissao = {10, 145};
    c.endereco = {12, 2};
    c.bairro = {12, 90};
    c.cep = {12, 123};
    c.entrada = {12, 145};
    c.cidade = {14, 2};
    c.fone = {14, 64};
    c.uf = {14, 94};
    c.inscricao = {14, 110};
    l.linhaAntesItens = 21;
    l.limite = 14;
    i.codigo.coluna = 2;
    i.descricao = 11;
    i.situacaoTributaria = 86;
    i.unidade = 91;
    i.quantidade.coluna = 97;
    // The weight, 12 wide from column 105, ends at 116, right against the unit price at 117;
    // neither can grow without moving the other.
    i.peso.coluna = 105;
    i.unitario.coluna = 117;
    i.total.coluna = 138;
    i.aliquota = 157;
    l.observacaoDevolucao = {36, 11};
    t.substituicaoZero = true;
    t.linha1 = 40;
    t.colunas1 = {12, 44, 80, 110, 138};
    t.linha2 = 42;
    t.colunas2 = {12, 44, 80, 110, 138};
    t.transportadora = {45, 4};
    t.tipoFrete = {45, 94};
    t.placa = {45, 103};
    t.cgcTransportadora = {45, 128};
    t.enderecoTransportadora = {47, 4};
    t.cidadeTransportadora = {47, 82};
    t.ufTransportadora = {47, 120};
    t.inscricaoTransportadora = {47, 128};
    t.volumes = {49, 15};
    t.especie = {49, 34};
    t.pesoBruto = {49, 116};
    t.pesoLiquido = {49, 142};
    l.resumo = {{52, 4}, 4, 13, 26, 51, 68};
    l.numeroFinal = {61, 142};
    return l;
}

}  // namespace velta::printing

namespace {

const LayoutDevolucao kLayout = LayoutOrtivaneNorte();

}  // namespace

void impressao_nota_devolucao_ortivanenorte(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_ortivanenorte(void* owner, void* RDprint) {
    impressao_nota_devolucao_ortivanenorte(static_cast<velta::ui::Component*>(owner),
                                           *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
