/*
 * Describes a form whose sheets are planned from the rows before printing, and hands it to the
 * common run. The constant is built once at load and serves each call. The number a return
 * receives is also written to the current-account entries of its lots, so the numbering settings
 * affect stored data as well as paper.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Aldroveno.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    l.tag = "/*PRG #6470*/";
    l.linhas = 66;
    l.colunas = 140;
    l.lpp = velta::textprint::LinesPerInch::Seis;
    l.fonte = velta::textprint::Pitch::S12cpp;
    l.numeracao = NumeracaoDevolucao::Propria;
    l.saltaSeisZeros = true;
    l.carimbaLotes = true;
    l.propriedadeDaNota = true;
    l.numeroSimples = true;
    // 1234567 prints as 234567. This is why saltaSeisZeros is set: 1000000 would print as zeros
    // alone.
    l.numeroSeisDigitos = true;
    l.clienteProprio = true;
    l.itens = ItensDaConsulta::LotesENotas;
    l.paginacao = PaginacaoDevolucao::Plano;
    // Plans the number of sheets, while tr.limite, also 15, breaks them, so the two should change
    // together. Twelve items, three with a short product note and one with a note above 30
    // characters, count 12 + 3 + 2 = 17 lines and need two sheets.
    l.linhasPorFolha = 15;
    auto& c = l.cabecalho;
    c.xx = {2, 75};
    c.natureza = {7, 2};
    c.larguraNatureza = 25;
    c.estiloNatureza = {};
    c.cfop = {7, 34};
    c.cliente = {10, 2};
    c.documento = {10, 64};
    c.emissao = {10, 87};
    c.endereco = {12, 2};
    c.bairro = {12, 48};
    c.cep = {12, 73};
    c.entrada = {12, 87};
    c.cidade = {14, 2};
    c.uf = {14, 60};
    c.inscricao = {14, 64};
    auto& i = l.item;
    // Width 0 adds no padding, so the code starts at column 2. Five digits end at 6 and leave one
    // blank before the description at 8.
    i.codigo = {2, "0", 0};
    i.descricao = 8;
    i.larguraDescricao = 39;
    i.situacaoTributaria = 48;
    i.unidade = 53;
    // Starts at the unit's column but is right-aligned in ten, ending at 62: a six-character
    // quantity takes 57 to 62, beyond the unit's three characters at 53 to 55.
    i.quantidade = {53, "##0.000#", 10};
    i.peso = {};
    i.unitario = {65, "###,###,##0.00", 10};
    i.total = {79, "###,###,##0.00", 11};
    i.aliquota = 94;
    i.mascaraAliquota = "0%";
    i.mascaraAliquotaNula = "###%";
    i.notaProduto = 8;
    i.multilinha = 2;
    l.larguraObservacao = 0;
    l.observacaoDevolucao = {36, 2};
    l.pedacosObservacaoDevolucao = 3;
    l.larguraPedacoDevolucao = 60;
    l.estiloObservacaoDevolucao = velta::textprint::Style::comp17;
    l.registro = {40, 78};
    l.declaracao = {53, 2};
    auto& tr = l.transporte;
    tr.linhaAntesItens = 21;
    tr.limite = 15;
    tr.colunaATransportar = 28;
    tr.colunaDeTransporte = 1;
    tr.aTransportar = "A TRANSPORTAR....    ";
    tr.deTransporte = "DE TRANSPORTE .....  ";
    tr.mascaraATransportar = "##,###,##0.00";
    tr.mascaraDeTransporte = "###,###,##0.00";
    // Each entry stands at the place of a field in l.totais below, such as 42/8 for the first
    // amount and 51/85 for the net weight. A field moved there needs its entry moved here.
    tr.asteriscos = {
        {42, 8, "******"},
        {42, 24, "******"},
        {42, 50, "******"},
        {42, 70, "******"},
        {42, 82, "******"},
        {44, 8, "******"},
        {44, 24, "******"},
        {44, 50, "******"},
        {44, 70, "******"},
        {44, 82, "******"},
        {47, 4, "****************"},
        {47, 58, "***"},
        {47, 60, "********"},
        {47, 75, "***"},
        {49, 4, "****************"},
        {49, 48, "****************"},
        {49, 71, "***"},
        {49, 75, "*********"},
        {51, 10, "***"},
        {51, 20, "*****"},
        {51, 72, "*******"},
        {51, 85, "*******"},
    };
    auto& t = l.totais;
    t.linha1 = 42;
    t.colunas1 = {8, 24, 50, 70, 82};
    t.linha2 = 44;
    t.colunas2 = {8, 24, 50, 70, 82};
    t.substituicaoZero = true;
    t.despesasZero = true;
    t.estiloPlaca = {};
    t.transportadora = {47, 4};
    t.tipoFrete = {47, 58};
    t.placa = {47, 60};
    t.cgcTransportadora = {47, 75};
    t.enderecoTransportadora = {49, 4};
    t.cidadeTransportadora = {49, 48};
    t.ufTransportadora = {49, 71};
    t.inscricaoTransportadora = {49, 75};
    t.volumes = {51, 10};
    t.volumesDasNotas = true;
    t.especie = {51, 20};
    t.pesoBruto = {51, 72};
    t.pesoLiquido = {51, 85};
    l.numeroFinal = {61, 5};
    l.mascaraNumeroFinal = "000000";
    l.numeroContinuacao = {63, 5};
    l.estiloNumeroFinal = {};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_aldroveno(velta::ui::Component* owner,
                                        velta::textprint::TextPrinter& RDprint) {
    ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_aldroveno(void* owner, void* RDprint) {
    impressao_nota_devolucao_aldroveno(static_cast<velta::ui::Component*>(owner),
                                       *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
