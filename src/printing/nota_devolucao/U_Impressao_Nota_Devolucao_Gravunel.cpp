/*
 * Sets out the Gravunel return note, a dense form of 96 lines, and passes it to the shared engine.
 * Layout() builds the table from nothing, with no other form as its base, and kLayout keeps the
 * result for both entry points. Part of the table is computed and not typed in: the dotted
 * carry-over texts and the stars come from repeated characters and small loops, so a box is moved
 * by changing a number in a loop's list.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Gravunel.h"

#include <string>

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    // 96 lines at 8 to the inch are 12 inches of paper, and 175 columns at 20 cpi are 8.75 inches;
    // going back to 6 lines per inch would stretch the same form to 16 inches.
    l.linhas = 96;
    l.colunas = 175;
    l.lpp = velta::textprint::LinesPerInch::Oito;
    l.fonte = velta::textprint::Pitch::S20cpp;
    l.preview = true;
    l.numeracao = NumeracaoDevolucao::SituacaoDaNota;
    l.itens = ItensDaConsulta::NaturezaReversa;
    l.ordenados = false;
    l.paginacao = PaginacaoDevolucao::Folhas;
    // The 15 rows are given twice, here and in the carry-over limit below; the two agree on this
    // form and should be changed together.
    l.linhasPorFolha = 15;
    l.sempreNovaFolha = true;
    l.quebraAntes = true;
    l.deTransporteOcupaLinha = false;
    auto& c = l.cabecalho;
    c.xx = {4, 125};
    c.numero = {4, 155};
    c.estiloNumero = {};
    c.natureza = {11, 2};
    c.estiloNatureza = {};
    c.cfop = {11, 62};
    c.cfopComPonto = true;
    c.cliente = {15, 2};
    c.documento = {15, 110};
    c.estrangeiroIsento = true;
    c.emissao = {15, 151};
    c.endereco = {17, 2};
    c.bairro = {17, 90};
    c.cep = {17, 130};
    c.entrada = {17, 151};
    c.cidade = {20, 2};
    c.fone = {20, 75};
    c.uf = {20, 103};
    c.inscricao = {20, 115};
    auto& i = l.item;
    i.codigo = {1, "#####", 5};
    // The description, 27 wide from column 11, ends at 37, which leaves a wide gap before the
    // weight at 69.
    i.descricao = 11;
    i.larguraDescricao = 27;
    i.peso = {69, "##,###.000", 12};
    i.classificacao = 87;
    i.larguraClassificacao = 4;
    i.situacaoTributaria = 93;
    i.unidade = 100;
    i.larguraUnidade = 2;
    i.quantidade = {103, "##,###.000", 12};
    i.unitario = {122, "###,###,##0.00", 9};
    i.total = {145, "###,###,##0.00", 10};
    i.aliquota = 160;
    i.mascaraAliquota = "#0";
    i.aliquotaSemSuframa = true;
    i.descontoDescricao = 11;
    i.larguraDescontoDescricao = 50;
    i.descontoNoTotal = true;
    l.larguraObservacao = 0;
    auto& tr = l.transporte;
    tr.linhaAntesItens = 31;
    tr.limite = 15;
    tr.colunaATransportar = 8;
    tr.colunaDeTransporte = 8;
    // 13 characters of text and 43 dots make 56; from column 8 they end at 63, just short of the
    // carried values at 65 and 66. A longer text or more dots would run into the figures.
    tr.aTransportar = "A TRANSPORTAR" + std::string(43, '.');
    tr.deTransporte = "DE TRANSPORTE" + std::string(43, '.');
    tr.mascaraATransportar = "##,###,##0.00";
    tr.mascaraDeTransporte = "###,###,##0.00";
    // Both carried values finish in the same column: 9 wide from 66 and 10 wide from 65 each end
    // at 74.
    tr.colunaValorATransportar = 66;
    tr.larguraValorATransportar = 9;
    tr.colunaValorDeTransporte = 65;
    tr.larguraValorDeTransporte = 10;
    const std::string dez(10, '*'), vinte(20, '*');
    // Two lines by five columns give ten entries. They are appended, where the Belgarine and
    // Camdex forms assign the whole list, so anything already in it would stay.
    for (int linha : {60, 63})
        for (int coluna : {3, 40, 77, 115, 145})
            tr.asteriscos.push_back({linha, coluna, dez});
    tr.asteriscos.insert(tr.asteriscos.end(), {
                                                  {67, 3, vinte},
                                                  {67, 89, "**"},
                                                  {67, 105, dez},
                                                  {67, 124, "**"},
                                                  {67, 135, dez},
                                                  {69, 3, vinte},
                                                  {69, 75, vinte},
                                                  {69, 124, "**"},
                                                  {69, 135, dez},
                                                  {72, 3, "**"},
                                              });
    for (int coluna : {30, 45, 75, 105, 150})
        tr.asteriscos.push_back({72, coluna, dez});
    auto& t = l.totais;
    t.linha1 = 60;
    // A 0 stands where this form gives the value no column: the first line keeps columns 3, 40 and
    // 145, the second 3, 40, 110 and 145, while the stars above cover five boxes on each line.
    t.colunas1 = {3, 40, 0, 0, 145};
    t.linha2 = 63;
    t.colunas2 = {3, 0, 40, 110, 145};
    t.larguraValor = 10;
    t.larguraTotal = 10;
    t.estiloPlaca = {};
    t.transportadora = {67, 2};
    t.tipoFrete = {67, 89};
    t.placa = {67, 105};
    t.cgcTransportadora = {67, 135};
    t.cgcMascarado = true;
    t.enderecoTransportadora = {69, 2};
    t.cidadeTransportadora = {69, 75};
    t.ufTransportadora = {69, 124};
    t.inscricaoTransportadora = {69, 135};
    t.volumes = {72, 6};
    t.especie = {72, 30};
    t.pesoBruto = {72, 90};
    t.pesoBrutoEstrangeiro = true;
    t.pesoLiquido = {72, 150};
    t.mascaraPeso = "###.00";
    t.larguraPeso = 10;
    l.referencia = {50, 56, 2};
    l.folha = {89, 153};
    l.folhaSoContagem = true;
    l.numeroFinal = {90, 151};
    l.estiloNumeroFinal = {};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_gravunel(velta::ui::Component* owner,
                                       velta::textprint::TextPrinter& RDprint) {
    ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

// The printer is dereferenced at once, so it must not be null.
void ex_impressao_nota_devolucao_gravunel(void* owner, void* RDprint) {
    impressao_nota_devolucao_gravunel(static_cast<velta::ui::Component*>(owner),
                                      *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
