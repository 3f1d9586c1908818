/*
 * Fills one LayoutCamdex with the place of each block of this form and hands it, with the screen's
 * pointer, to ImprimeNotasCamdex, which runs the print. The layout is built on the first call of
 * the accessor and not changed here afterwards, so later calls reuse the same object. Moving a
 * block on the form means changing a number here and no printing code.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Tarsilo.h"

#include "printing/nota_saida_camdex/NotaCamdex.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Camdex.h"

using velta::printing::LayoutCamdex;

namespace {

// Pairs are {row, column}: the 144 of {4, 144} can only be a column on a form 66 lines long and
// 166 wide. A field not set here stays as LayoutCamdex declares it.
LayoutCamdex Tarsilo() {
    LayoutCamdex l;
    l.tag = "/*PRG#6721*/";
    l.gerenciador = true;
    l.numero = {4, 144};
    l.xx = {8, 102};
    l.natureza = {14, 2};
    l.cfop = {14, 49};
    l.cliente = {17, 2};
    l.documento = {17, 104};
    l.emissao = {17, 148};
    l.endereco = {19, 4};
    l.bairro = {19, 79};
    l.cep = {19, 124};
    l.saida = {19, 148};
    l.cidade = {21, 4};
    l.fone = {21, 66};
    l.uf = {21, 95};
    l.inscricao = {21, 106};
    l.selo = {22, 10};
    l.linhaAntesItens = 24;
    l.limite = 13;
    l.produto.peso = 72;
    l.produto.classificacao = 83;
    l.produto.situacao = 88;
    l.produto.unidade = 94;
    l.produto.quantidade = 99;
    l.produto.unitario = 119;
    l.produto.total = 145;
    l.produto.aliquota = 156;
    l.colunaMultilinha = 3;
    // The pieces follow on without gap or overlap: 1 + 143 = 144 and 144 + 143 = 287. A change to
    // one length has to move the starts after it.
    l.trechos = {{{1, 143, 3}, {144, 143, 3}, {287, 143, 3}}};
    l.observacaoSoComBaseDiferente = false;
    l.linhaObservacao = 37;
    l.linhaObservacaoPedido = 39;
    l.autorizacao = {39, 88};
    l.autorizacaoQuebra = {39, 12};
    l.observacoes = {38, 40};
    l.linhaTotais1 = 42;
    l.linhaTotais2 = 44;
    l.transportadora = {47, 2};
    l.tipoFrete = {47, 99};
    l.placa = {47, 102};
    l.cgcTransportadora = {47, 128};
    l.enderecoTransportadora = {49, 2};
    l.cidadeTransportadora = {49, 82};
    l.ufTransportadora = {49, 120};
    l.inscricaoTransportadora = {49, 128};
    l.volumes = {51, 12};
    l.especie = {51, 20};
    l.marca = {51, 50};
    l.pesoBruto = {51, 116};
    l.pesoLiquido = {51, 142};
    l.pedido = {52, 30};
    l.tituloResumo = {53, 2};
    l.prefixoAviso = "TARSILO";
    l.linhaPauta = 55;
    l.ultimaPautaUmaFolha = 60;
    l.ultimaPautaVariasFolhas = 59;
    l.linhaFinalNacional = 60;
    l.linhaExterior = 53;
    l.contrato = {52, 60};
    l.linhasObservacaoExterior = 7;
    l.cotacao = {55, 2};
    l.linhaFinalExterior = 60;
    l.folha = {52, 2};
    l.saltoClassificacao = 0;
    l.canhotoCliente = {63, 63};
    l.larguraCanhotoCliente = 50;
    l.canhotoValor = {63, 115};
    l.rotuloValorUltima = "Total: ";
    l.canhotoNumero = {63, 144};
    l.canhotoLocal = {64, 30};
    l.continua = {52, 2};
    l.asteriscos = CamdexAsteriscos(3);
    return l;
}

}  // namespace

const LayoutCamdex& LayoutNotaSaidaTarsilo() {
    // Built once, on first use; the returned reference stays valid until the program ends.
    static const LayoutCamdex layout = Tarsilo();
    return layout;
}

void impressao_nota_saida_tarsilo(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::ImprimeNotasCamdex(F_Nota_Faturada, LayoutNotaSaidaTarsilo());
}

// The cast checks nothing: the caller must pass the address of a TF_Nota_Faturada pointer, not the
// pointer itself.
void ex_impressao_nota_saida_tarsilo(void* F_Nota_Faturada) {
    impressao_nota_saida_tarsilo(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
