/*
 * Describes the Camdex form as a table of print positions and options and passes it, with the
 * screen's pointer, to ImprimeNotasCamdex, which does the printing. The table is built once and
 * then lent out by reference. It also carries a company number and the function of the Quimica
 * form, so the hand-off is data here and not a branch. The exported entry casts its pointer and
 * takes the same path.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Camdex.h"

#include "printing/nota_saida_camdex/NotaCamdex.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Camdex_Quimica.h"

using velta::printing::LayoutCamdex;
using velta::printing::TextoFixo;

namespace {

LayoutCamdex Camdex() {
    LayoutCamdex l;
    l.tag = "/*PRG#6197*/";
    l.empresaRepasse = 6;
    l.repasse = &impressao_nota_saida_camdex_quimica;
    l.xx = {4, 106};
    l.numero = {4, 144};
    l.natureza = {9, 2};
    l.cfop = {9, 49};
    l.cliente = {12, 2};
    l.documento = {12, 104};
    l.emissao = {12, 148};
    l.endereco = {14, 4};
    l.bairro = {14, 90};
    l.cep = {14, 124};
    l.saida = {14, 148};
    l.cidade = {16, 4};
    l.fone = {16, 66};
    l.uf = {16, 95};
    l.inscricao = {16, 106};
    l.selo = {17, 10};
    // The first two numbers of each triple run on from one another: 1 + 143 = 144 and 144 + 143 =
    // 287. If one length changes, the starts after it must move too.
    l.trechos = {{{1, 143, 2}, {144, 143, 2}, {287, 143, 2}}};
    l.autorizacao = {36, 88};
    l.autorizacaoQuebra = {36, 12};
    l.observacoes = {38, 40};
    l.transportadora = {44, 2};
    l.tipoFrete = {44, 99};
    l.placa = {44, 102};
    l.cgcTransportadora = {44, 128};
    l.enderecoTransportadora = {46, 2};
    l.cidadeTransportadora = {46, 82};
    l.ufTransportadora = {46, 120};
    l.inscricaoTransportadora = {46, 128};
    l.volumes = {48, 12};
    l.especie = {48, 20};
    l.marca = {48, 50};
    l.pesoBruto = {48, 116};
    l.pesoLiquido = {48, 142};
    l.pedido = {49, 30};
    l.tituloResumo = {50, 2};
    l.contrato = {49, 60};
    l.cotacao = {53, 2};
    l.canhotoCliente = {61, 30};
    l.canhotoValor = {61, 95};
    l.canhotoLocal = {62, 30};
    l.canhotoNumero = {62, 144};
    l.continua = {56, 2};
    l.asteriscos = CamdexAsteriscos(0);
    return l;
}

}  // namespace

// Only rows move with `abaixo`: with 2, row 39 becomes 41 and row 48 becomes 50. The positions are
// written out here and not read from the layout, so a box moved in Camdex() must be moved here as
// well.
std::vector<TextoFixo> CamdexAsteriscos(int abaixo) {
    std::vector<TextoFixo> a;
    for (int linha : {39, 41})
        for (int coluna : {12, 44, 80, 110, 138})
            a.push_back({linha + abaixo, coluna, "******"});
    a.insert(a.end(), {{44 + abaixo, 2, "****************"},
                       {44 + abaixo, 98, "**"},
                       {44 + abaixo, 102, "********"},
                       {44 + abaixo, 128, "********"},
                       {46 + abaixo, 2, "****************"},
                       {46 + abaixo, 82, "****************"},
                       {46 + abaixo, 120, "***"},
                       {46 + abaixo, 128, "*********"},
                       {48 + abaixo, 12, "***"},
                       {48 + abaixo, 20, "*****"},
                       {48 + abaixo, 116, "*******"},
                       {48 + abaixo, 142, "*******"}});
    return a;
}

// The local static is filled on the first call, and the returned reference stays valid for the
// rest of the program.
const LayoutCamdex& LayoutNotaSaidaCamdex() {
    static const LayoutCamdex layout = Camdex();
    return layout;
}

void impressao_nota_saida_camdex(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::ImprimeNotasCamdex(F_Nota_Faturada, LayoutNotaSaidaCamdex());
}

// The cast checks nothing, so the caller must really pass a TF_Nota_Faturada**.
void ex_impressao_nota_saida_camdex(void* F_Nota_Faturada) {
    impressao_nota_saida_camdex(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
