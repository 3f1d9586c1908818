/*
 * Describes the Camdex Quimica form, prints on it, and serves as the base of the Camdex form.
 * LayoutCamdexQuimica() returns a fresh table by value, so the Camdex form can override its copy
 * without touching the kLayout used here. The fields are set in two passes, general settings first
 * and positions after, and where both name a field the later one wins. There is no C entry point:
 * the Camdex entry comes here when the company is 6.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Camdex_Quimica.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace velta::printing {

LayoutDevolucao LayoutCamdexQuimica() {
    LayoutDevolucao l;
    l.colunas = 166;
    l.linhas = 66;
    l.lpp = velta::textprint::LinesPerInch::Seis;
    l.dialogo = true;
    l.setup = false;
    l.numeracao = NumeracaoDevolucao::SituacaoDaNota;
    l.itens = ItensDaConsulta::ObservacoesCorpo;
    l.paginacao = PaginacaoDevolucao::Folhas;
    l.larguraObservacao = 0;
    auto& tr = l.transporte;
    tr.limite = 14;
    tr.aTransportar = "A TRANSPORTAR....    ";
    tr.colunaATransportar = 28;
    tr.deTransporte = "DE TRANSPORTE .....  ";
    tr.mascaraDeTransporte = "###,##0.00";
    auto& i = l.item;
    // The quantity is set again as a whole below and ends up at column 82; the weight keeps its 0
    // on this form, and the Camdex form gives it a column again.
    i.quantidade.coluna = 0;
    i.peso.coluna = 0;
    i.descontoDescricao = 12;
    i.descontoValor = 120;
    i.multilinha = 2;
    auto& t = l.totais;
    t.substituicaoZero = true;
    // The Camdex form does not set these two rows of columns again, so a column moved here moves
    // on both forms.
    t.colunas1 = {12, 44, 80, 110, 138};
    t.colunas2 = {12, 44, 80, 110, 138};
    l.referencia = {53, 57, 23};

    l.ipi = true;
    l.regimeDecreto = true;
    auto& c = l.cabecalho;
    c.xx = {4, 108};
    c.numero = {4, 144};
    c.natureza = {9, 5};
    c.cfop = {9, 50};
    c.cliente = {12, 5};
    c.documento = {12, 105};
    c.emissao = {12, 148};
    c.endereco = {14, 5};
    c.bairro = {14, 90};
    c.cep = {14, 124};
    c.entrada = {14, 148};
    c.cidade = {16, 5};
    c.fone = {16, 66};
    c.uf = {16, 96};
    c.inscricao = {16, 106};
    tr.linhaAntesItens = 19;
    tr.asteriscos = {
        {39, 12, "******"},
        {39, 44, "******"},
        {39, 80, "******"},
        {39, 110, "******"},
        {39, 138, "******"},
        {41, 12, "******"},
        {41, 44, "******"},
        {41, 80, "******"},
        {41, 110, "******"},
        {41, 138, "******"},
        {44, 4, "****************"},
        {44, 100, "**"},
        {44, 104, "********"},
        {44, 128, "********"},
        {46, 4, "****************"},
        {46, 84, "****************"},
        {46, 122, "***"},
        {46, 128, "*********"},
        {48, 12, "***"},
        {48, 22, "*****"},
        {48, 118, "*******"},
        {48, 144, "*******"},
    };
    i.codigo.coluna = 6;
    i.descricao = 22;
    i.situacaoTributaria = 67;
    i.unidade = 75;
    i.quantidade = {82, "00#.###", 7};
    i.unitario.coluna = 97;
    i.total.coluna = 112;
    i.aliquota = 135;
    i.mascaraAliquota = "#0";
    // These two columns go with the ipi switch above; the Camdex form turns the switch off and
    // zeroes both, and the three should change together.
    i.aliquotaIpi = 142;
    i.valorIpi = 150;
    t.linha1 = 39;
    t.linha2 = 41;
    t.transportadora = {44, 4};
    t.tipoFrete = {44, 100};
    t.placa = {44, 104};
    t.cgcTransportadora = {44, 128};
    t.enderecoTransportadora = {46, 4};
    t.cidadeTransportadora = {46, 84};
    t.ufTransportadora = {46, 122};
    t.inscricaoTransportadora = {46, 128};
    t.volumes = {48, 12};
    t.especie = {48, 21};
    t.marca = {48, 52};
    l.folha = {56, 3};
    l.numeroFinal = {62, 142};
    l.autorizacao = {37, 12};
    return l;
}

}  // namespace velta::printing

namespace {

const LayoutDevolucao kLayout = LayoutCamdexQuimica();

}  // namespace

void impressao_nota_devolucao_camdex_quimica(velta::ui::Component* owner,
                                             velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}
