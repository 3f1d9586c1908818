/*
 * Fixes where each value of the Belgarine return note falls on its continuous form and leaves the
 * printing to the engine shared with the other clients' forms. Layout() fills one table of
 * positions, masks and switches; kLayout keeps it; both entry points end in ImprimeNotasDevolucao,
 * which gets that table with the caller's component and printer. No return is read and no text
 * printed here, so a moved box is a changed number in Layout(), while a changed behaviour belongs
 * to the engine.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Belgarine.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    l.tag = "";
    // 66 lines at 6 to the inch make 11 inches of paper, and 140 columns at 12 cpi about 11.7
    // inches across; the positions below have to stay inside that grid.
    l.linhas = 66;
    l.colunas = 140;
    l.lpp = velta::textprint::LinesPerInch::Seis;
    l.fonte = velta::textprint::Pitch::S12cpp;
    l.setup = false;
    l.numeracao = NumeracaoDevolucao::SoSituacao;
    l.numeroSimples = true;
    l.numeroSeisDigitos = true;
    l.clienteProprio = true;
    l.itens = ItensDaConsulta::PorCodigo;
    l.paginacao = PaginacaoDevolucao::Folhas;
    l.linhasPorFolha = 17;
    l.sempreNovaFolha = true;
    l.transporteNaoZero = true;
    auto& c = l.cabecalho;
    c.marcaEntrada = "X";
    c.xx = {2, 109};
    c.numero = {3, 124};
    c.estiloNumero = {};
    c.natureza = {7, 2};
    c.larguraNatureza = 25;
    c.estiloNatureza = {};
    c.cfop = {7, 47};
    c.cliente = {10, 2};
    c.documento = {10, 90};
    c.emissao = {10, 125};
    c.endereco = {12, 2};
    c.bairro = {12, 65};
    c.cep = {12, 104};
    c.entrada = {12, 125};
    c.cidade = {14, 2};
    c.uf = {14, 84};
    c.inscricao = {14, 90};
    c.hora = {14, 126};
    c.continuacaoCepHora = true;
    auto& i = l.item;
    // Item values are given as column, mask and width, and neighbours must not meet: the
    // description, 50 wide from column 10, ends at 59 and leaves two columns free before the
    // classification at 62.
    i.codigo = {1, "0", 8};
    i.descricao = 10;
    i.larguraDescricao = 50;
    i.classificacao = 62;
    i.situacaoTributaria = 67;
    i.unidade = 74;
    i.quantidade = {84, "##0.000#", 10};
    i.peso = {};
    i.unitario = {95, "###,###,##0.00", 10};
    i.total = {115, "###,###,##0.00", 11};
    i.aliquota = 132;
    i.mascaraAliquota = "0%";
    i.mascaraAliquotaNula = "###%";
    i.larguraAliquota = 5;
    i.notaGrupo = 15;
    i.larguraNotaGrupo = 80;
    l.larguraObservacao = 0;
    l.observacaoDevolucao = {36, 30};
    l.pedacosObservacaoDevolucao = 3;
    l.larguraPedacoDevolucao = 80;
    auto& tr = l.transporte;
    tr.linhaAntesItens = 20;
    tr.limite = 18;
    tr.colunaATransportar = 28;
    tr.colunaDeTransporte = 10;
    tr.aTransportar = "A TRANSPORTAR....    ";
    tr.deTransporte = "DE TRANSPORTE .....  ";
    tr.mascaraATransportar = "##,###,##0.00";
    tr.mascaraDeTransporte = "###,###,##0.00";
    // The stars lie on the lines that the totals and the carrier's data use further down (42, 44,
    // 47, 49 and 51), so a line moved there has to be moved here too.
    tr.asteriscos = {
        {42, 14, "******"},
        {42, 40, "******"},
        {42, 63, "******"},
        {42, 93, "******"},
        {42, 123, "******"},
        {44, 14, "******"},
        {44, 40, "******"},
        {44, 63, "******"},
        {44, 93, "******"},
        {44, 123, "******"},
        {47, 6, "****************"},
        {47, 82, "***"},
        {47, 87, "********"},
        {47, 102, "***"},
        {47, 114, "********"},
        {49, 6, "****************"},
        {49, 65, "****************"},
        {49, 102, "***"},
        {49, 114, "*********"},
        {51, 6, "***"},
        {51, 28, "*****"},
        {51, 103, "*******"},
        {51, 127, "*******"},
    };
    auto& t = l.totais;
    t.linha1 = 42;
    t.colunas1 = {10, 35, 72, 99, 114};
    t.linha2 = 44;
    t.colunas2 = {10, 72, 0, 91, 114};
    t.substituicaoZero = true;
    t.larguraValor = 15;
    // The total may be wider than the other values because it comes last: 21 characters from
    // column 114 end at 134, still inside the 140.
    t.larguraTotal = 21;
    t.transportadora = {47, 2};
    t.tipoFrete = {47, 81};
    t.placa = {47, 85};
    t.cgcTransportadora = {47, 107};
    t.enderecoTransportadora = {49, 2};
    t.cidadeTransportadora = {49, 64};
    t.ufTransportadora = {49, 101};
    t.inscricaoTransportadora = {49, 107};
    t.volumes = {51, 4};
    t.volumesDasNotas = true;
    t.especie = {51, 21};
    t.pesoBruto = {51, 103};
    t.pesoLiquido = {51, 126};
    l.referencia = {53, 57, 23};
    l.numeroFinal = {62, 124};
    l.numeroContinuacao = {63, 124};
    l.estiloNumeroFinal = {};
    return l;
}

// Built once at load and const, so one call cannot shift the positions for the next.
const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_belgarine(velta::ui::Component* owner,
                                        velta::textprint::TextPrinter& RDprint) {
    ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_belgarine(void* owner, void* RDprint) {
    impressao_nota_devolucao_belgarine(static_cast<velta::ui::Component*>(owner),
                                       *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
