/*
 * Describes the Camdex Quimica form as a table of positions and prints the selection with it
 * through the routine shared with the Camdex form. Layout sets the header, the item columns, the
 * total and transport boxes and the asterisks that can stand in those boxes. The table is built
 * once and never changed afterwards, so every note of a job sees the same positions.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Camdex_Quimica.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaCamdex.h"

using velta::printing::LayoutNotaAvulsaCamdex;

namespace {

LayoutNotaAvulsaCamdex Layout() {
    LayoutNotaAvulsaCamdex l;
    auto& c = l.cabecalho;
    c.xx = {4, 108};
    c.estiloXX = velta::textprint::Style::comp12;
    c.numero = {4, 144};
    c.natureza = {9, 5};
    c.cfop = {9, 50};
    c.cliente = {12, 5};
    c.documento = {12, 105};
    c.emissao = {12, 148};
    c.endereco = {14, 5};
    c.bairro = {14, 90};
    c.cep = {14, 124};
    c.saida = {14, 148};
    c.cidade = {16, 5};
    c.fone = {16, 66};
    c.uf = {16, 96};
    c.inscricao = {16, 106};
    l.linhaAntesItens = 19;
    l.limite = 13;
    // Two rows by five columns give ten marks, at the places where the totals below have their
    // boxes; a box that moves needs its mark moved too.
    for (int linha : {39, 41})
        for (int coluna : {12, 44, 80, 110, 138})
            l.asteriscos.push_back({linha, coluna, "******"});
    // These twelve marks stand at the same row and column as the carrier, freight, plate, volume
    // and weight boxes set further down.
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
    auto& i = l.item;
    i.codigo = 6;
    i.descricao = 22;
    i.classificacao = 63;
    i.situacao = 67;
    i.unidade = 75;
    i.quantidade = 82;
    i.unitario = 97;
    i.total = 112;
    i.icms = 135;
    // The mask has no decimals, so a rate of 18 prints as 18 and a zero rate still prints one 0.
    i.mascaraIcms = "#0";
    i.ipi = 142;
    i.mascaraIpi = "#0";
    i.valorIpi = 150;
    l.regimeDecreto = true;
    l.corpo = {35, 4};
    auto& t = l.totais;
    t.linha1 = 39;
    t.linha2 = 41;
    // The same five columns as in the asterisk loop above; both total rows share them, so one list
    // fills colunas1 and colunas2.
    constexpr int colunas[5] = {12, 44, 80, 110, 138};
    for (int k = 0; k < 5; ++k)
        t.colunas1[k] = t.colunas2[k] = colunas[k];
    t.substituicaoZerada = true;
    t.freteSempre = true;
    // Three decimals are always printed, but a weight below 1 has no digit before the decimal
    // mark.
    t.mascaraPesos = "###.000";
    t.transportadora = {44, 4};
    t.tipoFrete = {44, 100};
    t.placa = {44, 104};
    t.cgcTransportadora = {44, 128};
    t.enderecoTransportadora = {46, 4};
    t.cidadeTransportadora = {46, 84};
    t.ufTransportadora = {46, 122};
    t.inscricaoTransportadora = {46, 128};
    t.volumes = {48, 12};
    t.especie = {48, 22};
    t.pesoBruto = {48, 118};
    t.pesoLiquido = {48, 144};
    l.tituloResumo = {51, 3};
    l.linhaAposResumo = 54;
    l.colunaAdicionais = 3;
    l.vencimentos = {56, 5};
    l.linhaClassificacao = 57;
    l.colunasClassificacao = {3, 18, 34, 50};
    l.canhotoCliente = {62, 31};
    l.canhotoValor = {62, 96};
    l.canhotoNumero = {62, 142};
    return l;
}

const LayoutNotaAvulsaCamdex kLayout = Layout();

}  // namespace

// Returns normally once the job is done; it is the Camdex entry point that then aborts to keep its
// own form from printing.
void impressao_nota_avulsa_camdex_quimica(velta::ui::Component* owner,
                                          velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasCamdex(owner, RDprint, kLayout);
}
