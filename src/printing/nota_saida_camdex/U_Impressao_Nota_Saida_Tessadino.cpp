/*
 * Fills one LayoutTessadino with the {row, column} places of this form and passes it, with the
 * screen itself, to ImprimeNotasTessadino. The layout is built once on first use and shared by
 * later calls.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Tessadino.h"

#include "printing/nota_saida_camdex/NotaTessadino.h"

using velta::printing::LayoutTessadino;

namespace {

LayoutTessadino Layout() {
    LayoutTessadino l;
    l.numero = {4, 106};
    l.xx = {6, 108};
    l.natureza = {14, 12};
    l.cfop = {14, 58};
    l.cliente = {18, 12};
    l.documento = {18, 110};
    l.emissao = {18, 149};
    l.saida = {20, 149};
    l.endereco = {21, 12};
    l.bairro = {21, 86};
    l.cep = {21, 120};
    l.cidade = {23, 12};
    l.fone = {23, 66};
    l.uf = {23, 97};
    l.inscricao = {23, 104};
    l.transportadora = {68, 12};
    l.tipoFrete = {68, 99};
    l.placa = {68, 104};
    l.cgcTransportadora = {68, 133};
    l.enderecoTransportadora = {71, 12};
    l.cidadeTransportadora = {71, 87};
    l.ufTransportadora = {71, 127};
    l.inscricaoTransportadora = {71, 133};
    l.volumes = {73, 15};
    l.especie = {73, 28};
    l.marca = {73, 59};
    l.pesoBruto = {73, 120};
    l.pesoLiquido = {73, 141};
    l.pedido = {75, 23};
    // Shares {79, 12} with cabecalhoPauta below: a note carries either this line or the summary
    // and price list, so the two do not meet on one form.
    l.suframa = {79, 12};
    l.tituloResumo = {78, 97};
    l.tituloPauta = {78, 12};
    l.cabecalhoPauta = {79, 12};
    return l;
}

}  // namespace

const LayoutTessadino& LayoutNotaSaidaTessadino() {
    static const LayoutTessadino layout = Layout();
    return layout;
}

void impressao_nota_saida_tessadino(TF_Nota_Faturada** F_Nota_Faturada) {
    // Both levels of the pointer are followed here, so neither may be null.
    velta::printing::ImprimeNotasTessadino(**F_Nota_Faturada, LayoutNotaSaidaTessadino());
}

void ex_impressao_nota_saida_tessadino(void* F_Nota_Faturada) {
    impressao_nota_saida_tessadino(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
