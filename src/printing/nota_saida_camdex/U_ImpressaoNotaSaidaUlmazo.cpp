/*
 * Fills a LayoutTessadino with the Ulmazo form's positions and hands it to the shared engine that
 * does the printing, through a typed entry and an untyped one for the export.
 */
#include "printing/nota_saida_camdex/U_ImpressaoNotaSaidaUlmazo.h"

#include "printing/nota_saida_camdex/NotaTessadino.h"

using velta::printing::LayoutTessadino;

namespace {

// Starts from the defaults, so what is not set here, such as the title columns and the limit of 20
// lines, keeps its default value.
LayoutTessadino Layout() {
    LayoutTessadino l;
    l.numero = {1, 127};
    l.natureza = {11, 12};
    l.cfop = {11, 58};
    l.cliente = {15, 12};
    l.documento = {15, 110};
    l.emissao = {15, 149};
    l.endereco = {18, 12};
    l.bairro = {18, 86};
    l.cep = {18, 120};
    l.saida = {18, 149};
    l.cidade = {20, 12};
    l.fone = {20, 66};
    l.uf = {20, 97};
    l.inscricao = {20, 104};
    l.linhaTituloNumero = 23;
    l.linhaTituloVencimento = 24;
    l.linhaTituloValor = 26;
    l.linhaAntesItens = 31;
    l.linhaTotais1 = 58;
    l.linhaTotais2 = 61;
    l.transportadora = {65, 12};
    l.tipoFrete = {65, 102};
    l.placa = {65, 107};
    l.cgcTransportadora = {65, 133};
    l.enderecoTransportadora = {67, 12};
    l.cidadeTransportadora = {67, 87};
    l.ufTransportadora = {67, 127};
    l.inscricaoTransportadora = {67, 133};
    l.volumes = {70, 15};
    l.especie = {70, 28};
    l.marca = {70, 59};
    l.pesoBruto = {70, 120};
    l.pesoLiquido = {70, 141};
    l.pedido = {71, 43};
    l.suframa = {76, 12};
    // Shares row 75 with the price list title: the summary stands at column 97, the list at 12.
    l.tituloResumo = {75, 97};
    l.tituloPauta = {75, 12};
    l.cabecalhoPauta = {76, 12};
    l.linhaPrimeiraPauta = 77;
    l.linhaPautaSeguinte = 78;
    l.ultimaLinhaPauta = 82;
    l.linhaClassificacao = 82;
    return l;
}

}  // namespace

const LayoutTessadino& LayoutNotaSaidaUlmazo() {
    // Built once, on the first call; the reference handed out stays valid afterwards.
    static const LayoutTessadino layout = Layout();
    return layout;
}

void ImpressaoNotaSaidaUlmazo(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::ImprimeNotasTessadino(**F_Nota_Faturada, LayoutNotaSaidaUlmazo());
}

void ex_ImpressaoNotaSaidaUlmazo(void* F_Nota_Faturada) {
    // The pointer must hold the address of a screen pointer, not of the screen.
    ImpressaoNotaSaidaUlmazo(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
