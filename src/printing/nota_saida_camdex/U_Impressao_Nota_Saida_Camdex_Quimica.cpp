/*
 * Describes the Quimica form for the same ImprimeNotasCamdex that prints the Camdex one, so the
 * two forms differ in the values of their tables and not in printing code of their own here. The
 * table is built on the first call and reused by reference afterwards.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Camdex_Quimica.h"

#include "printing/nota_saida_camdex/NotaCamdex.h"

using velta::printing::LayoutCamdex;

namespace {

// What is not assigned here keeps the value LayoutCamdex starts with, so a changed default in that
// type changes this form too.
LayoutCamdex CamdexQuimica() {
    LayoutCamdex l;
    l.tag = "/*PRG#6811*/";
    l.dialogo = true;
    l.gerenciador = true;
    l.portaPorFaturamento = false;
    l.xx = {4, 108};
    l.numero = {4, 144};
    l.natureza = {9, 5};
    l.cfop = {9, 50};
    l.cliente = {12, 5};
    l.documento = {12, 105};
    l.emissao = {12, 148};
    l.endereco = {14, 5};
    l.bairro = {14, 90};
    l.cep = {14, 124};
    l.saida = {14, 148};
    l.cidade = {16, 5};
    l.fone = {16, 66};
    l.uf = {16, 96};
    l.inscricao = {16, 106};
    l.limite = 15;
    l.descricaoOmitida = "NUMERO DO LACRE..........:  .";
    l.produto.codigo = 6;
    l.produto.descricao = 22;
    l.produto.peso = 0;
    l.produto.classificacao = 63;
    l.produto.situacao = 67;
    l.produto.unidade = 75;
    l.produto.quantidade = 82;
    l.produto.unitario = 97;
    l.produto.total = 112;
    l.produto.aliquota = 135;
    // This mask has no decimals, so a rate of 18 is written as "18".
    l.produto.mascaraAliquota = "#0";
    l.produto.aliquotaIpi = 142;
    l.produto.valorIpi = 150;
    l.colunaMultilinha = 3;
    // The pieces have unequal lengths but still join up: 1 + 150 = 151 and 151 + 145 = 296.
    l.trechos = {{{1, 150, 3}, {151, 145, 3}, {296, 150, 6}}};
    l.observacaoSoComBaseDiferente = false;
    l.regimeDecreto = true;
    // This row and the next lead straight to the observations box on row 38, and the first
    // asterisks stand on row 39, so nothing here can grow downwards without moving the rest.
    l.linhaObservacao = 36;
    l.linhaObservacaoPedido = 37;
    l.larguraObservacaoPedido = 140;
    l.observacoes = {38, 40};
    l.transportadora = {44, 4};
    l.tipoFrete = {44, 100};
    l.placa = {44, 104};
    l.cgcTransportadora = {44, 128};
    l.enderecoTransportadora = {46, 4};
    l.cidadeTransportadora = {46, 84};
    l.ufTransportadora = {46, 122};
    l.inscricaoTransportadora = {46, 128};
    l.volumes = {48, 12};
    l.especie = {48, 22};
    l.marca = {48, 52};
    l.pesoBruto = {48, 118};
    l.pesoLiquido = {48, 144};
    l.pedido = {50, 30};
    l.tituloResumo = {51, 3};
    l.vencimentos = {56, 5};
    l.linhaFinalNacional = 56;
    l.linhaExterior = 51;
    l.contrato = {50, 60};
    l.linhasObservacaoExterior = 2;
    l.cotacao = {53, 2};
    l.linhaFinalExterior = 56;
    l.folha = {56, 45};
    l.colunasClassificacao = {3, 18, 34, 50};
    l.canhotoCliente = {61, 31};
    l.canhotoValor = {61, 96};
    l.canhotoLocal = {62, 31};
    l.canhotoNumero = {62, 142};
    l.continua = {56, 3};
    // The list is built here because CamdexAsteriscos can shift rows but not columns. Rows 39 and
    // 41 are the same on both forms, while most boxes from row 44 on stand two columns further
    // right, such as 4 for 2 and 100 for 98.
    for (int linha : {39, 41})
        for (int coluna : {12, 44, 80, 110, 138})
            l.asteriscos.push_back({linha, coluna, "******"});
    l.asteriscos.insert(l.asteriscos.end(), {{44, 4, "****************"},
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
                                             {48, 144, "*******"}});
    return l;
}

}  // namespace

const LayoutCamdex& LayoutNotaSaidaCamdexQuimica() {
    static const LayoutCamdex layout = CamdexQuimica();
    return layout;
}

// The Camdex layout stores the address of this function, so its signature has to stay the same as
// that of the pointer there.
void impressao_nota_saida_camdex_quimica(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::ImprimeNotasCamdex(F_Nota_Faturada, LayoutNotaSaidaCamdexQuimica());
}
