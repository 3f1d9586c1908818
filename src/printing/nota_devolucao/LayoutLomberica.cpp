/*
 * Describes the form purely as data: nothing here prints, and the filled layout goes back by value
 * for a caller to hand to the common run. Fields not assigned keep the defaults of
 * LayoutDevolucao, so clearing a default takes an explicit 0 or {}. A caller may alter its copy
 * without touching another form.
 */
#include "printing/nota_devolucao/LayoutLomberica.h"

#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

namespace velta::printing {

LayoutDevolucao LayoutLomberica() {
    LayoutDevolucao l;
    l.linhas = 68;
    // The 8-inch line at 17 cpi: every position of the form fits.
    l.colunas = 137;
    l.lpp = textprint::LinesPerInch::Oito;
    l.fonte = textprint::Pitch::S17cpp;
    l.setup = false;
    l.numeracao = NumeracaoDevolucao::Propria;
    l.numeraSempre = true;
    // Goes with numeroSeisDigitos: a drawn 2000000 would be cut to its last six digits and print
    // nothing but zeros, so it is passed over.
    l.saltaSeisZeros = true;
    l.numeroSimples = true;
    l.numeroSeisDigitos = true;
    l.clienteProprio = true;
    l.propriedadeDaEntrada = true;
    l.itens = ItensDaConsulta::Simples;
    l.totalPorQuantidade = true;
    l.paginacao = PaginacaoDevolucao::Folhas;
    l.linhasPorFolha = 20;
    l.sempreNovaFolha = true;
    l.transporteNaoZero = true;
    // Needed because i.notaGrupo prints a line below the item: without it the count of pages would
    // miss those lines.
    l.contaNotaGrupo = true;
    auto& c = l.cabecalho;
    c.marcaEntrada = "X";
    c.xx = {3, 112};
    c.numero = {3, 130};
    c.estiloNumero = {};
    c.natureza = {8, 24};
    c.larguraNatureza = 25;
    c.estiloNatureza = {};
    c.cfop = {8, 50};
    c.cliente = {11, 24};
    c.codigoCliente = true;
    c.documento = {11, 101};
    c.documentoComoGuardado = true;
    c.emissao = {11, 126};
    c.endereco = {13, 24};
    c.bairro = {13, 81};
    c.cep = {13, 109};
    c.entrada = {13, 126};
    c.cidade = {15, 24};
    c.fone = {15, 75};
    c.uf = {15, 92};
    c.inscricao = {15, 102};
    c.hora = {15, 126};
    c.continuacaoCepHora = true;
    c.horaDaEntrada = true;
    auto& i = l.item;
    i.codigo = {24, "######", 7};
    i.descricao = 33;
    i.larguraDescricao = 25;
    i.situacaoTributaria = 89;
    // Column 0 means not printed. The unit's 0 and the weight's {} further down clear the default
    // columns 82 and 91.
    i.unidade = 0;
    i.quantidade = {95, "##0.000#", 10};
    i.peso = {};
    i.unitario = {107, "###,###,##0.00", 10};
    // The right edge is full: 11 characters from 122 end at 132, and the rate's five from 133 end
    // at 137, the last column of the form.
    i.total = {122, "###,###,##0.00", 11};
    i.aliquota = 133;
    i.mascaraAliquota = "0%";
    i.mascaraAliquotaNula = "###%";
    i.larguraAliquota = 5;
    i.notaGrupo = 33;
    i.larguraNotaGrupo = 80;
    l.larguraObservacao = 0;
    l.observacaoDevolucao = {36, 33};
    l.pedacosObservacaoDevolucao = 3;
    l.larguraPedacoDevolucao = 80;
    l.registro = {53, 78};
    l.configuracaoRegistro = "CODIGO_POSTO_FISCAL";
    l.prefixoRegistro = "CODIGO DO POSTO FISCAL: ";
    auto& tr = l.transporte;
    tr.linhaAntesItens = 18;
    tr.limite = 19;
    tr.colunaATransportar = 32;
    tr.colunaDeTransporte = 32;
    // Both labels are 21 characters with their trailing blanks, so from column 32 each ends at
    // column 52.
    tr.aTransportar = "A TRANSPORTAR....    ";
    tr.deTransporte = "DE TRANSPORTE .....  ";
    tr.mascaraATransportar = "##,###,##0.00";
    tr.mascaraDeTransporte = "###,###,##0.00";
    // Line, column and text of the marks on a continued form. They lie on the lines of the totals
    // and carrier boxes (41, 43, 46, 48, 50), so moving one of those lines means moving its marks.
    tr.asteriscos = {
        {41, 24, "******"},
        {41, 52, "******"},
        {41, 72, "******"},
        {41, 94, "******"},
        {41, 114, "******"},
        {43, 24, "******"},
        {43, 52, "******"},
        {43, 94, "******"},
        {43, 114, "******"},
        {46, 24, "****************"},
        {46, 109, "***"},
        {46, 114, "********"},
        {48, 24, "****************"},
        {48, 81, "*******"},
        {48, 114, "*********"},
        {50, 30, "***"},
        {50, 46, "*****"},
        {50, 64, "DIVERSAS"},
        {50, 102, "*******"},
        {50, 119, "*******"},
    };
    auto& t = l.totais;
    t.linha1 = 41;
    t.colunas1 = {24, 41, 72, 94, 105};
    t.linha2 = 43;
    // Freight, a zero, a zero in the expenses' place, no IPI, the total.
    t.colunas2 = {24, 52, 94, 0, 105};
    t.substituicaoZero = true;
    t.despesasZero = true;
    t.larguraValor = 15;
    // The last amount of each line is right-aligned in 21 from column 105, ending at 125: an
    // eight-character total takes 118 to 125.
    t.larguraTotal = 21;
    t.estiloPlaca = {};
    t.transportadora = {46, 24};
    t.tipoFrete = {46, 91};
    t.ufTransportadora = {46, 109};
    t.cgcTransportadora = {46, 114};
    t.enderecoTransportadora = {48, 24};
    t.cidadeTransportadora = {48, 81};
    t.volumes = {50, 30};
    t.volumesZero = true;
    t.especie = {50, 46};
    t.pesoBruto = {50, 102};
    t.pesoLiquido = {50, 119};
    l.numeroFinal = {64, 124};
    l.estiloNumeroFinal = {};
    return l;
}

}  // namespace velta::printing
