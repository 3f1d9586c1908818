/*
 * Fills one table of positions, written as {line, column}, and hands it to the shared Velunor
 * routine, which does the printing. Layout() runs once, while the globals are initialised, and its
 * result is constant, so no printed note can alter it for the next. Positions left unset here keep
 * the defaults of LayoutNotaAvulsaVelunor. The exported function turns two plain pointers into
 * typed ones and calls the C++ entry point.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Crivetta.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaVelunor.h"

using velta::printing::LayoutNotaAvulsaVelunor;

namespace {

LayoutNotaAvulsaVelunor Layout() {
    LayoutNotaAvulsaVelunor l;
    l.cabecalho.xx = {3, 87};
    l.cabecalho.numero = {3, 120};
    l.cabecalho.natureza = {8, 5};
    l.cabecalho.cfop = {8, 48};
    l.cabecalho.cliente = {11, 5};
    l.cabecalho.documento = {11, 92};
    l.cabecalho.emissao = {11, 123};
    l.cabecalho.endereco = {13, 5};
    l.cabecalho.bairro = {13, 81};
    l.cabecalho.cep = {13, 104};
    l.cabecalho.saida = {13, 123};
    l.cabecalho.cidade = {15, 5};
    l.cabecalho.fone = {15, 61};
    l.cabecalho.uf = {15, 83};
    l.cabecalho.inscricao = {15, 92};
    l.cabecalho.hora = {15, 123};
    l.titulos = {{17, 12, 38, 57},
                 {17, 79, 104, 123},
                 {18, 12, 38, 57},
                 {18, 79, 104, 123},
                 {19, 79, 104, 123}};
    l.primeiraLinhaItem = 22;
    l.totais.transportadora = {48, 5};
    l.totais.tipoFrete = {48, 89};
    l.totais.placa = {48, 92};
    l.totais.cgcTransportadora = {48, 120};
    l.totais.enderecoTransportadora = {50, 5};
    l.totais.cidadeTransportadora = {50, 74};
    l.totais.ufTransportadora = {50, 102};
    l.totais.inscricaoTransportadora = {50, 120};
    l.totais.volumes = {52, 11};
    l.totais.especie = {52, 32};
    l.totais.pesoBruto = {52, 100};
    l.totais.pesoLiquido = {52, 120};
    l.sif = {55, 5};
    l.linhaResumo = 55;
    l.linhaClassificacao = 62;
    l.canhotoEmissao = {66, 20};
    l.canhotoCliente = {66, 36};
    l.canhotoValor = {66, 90};
    l.canhotoNumero = {66, 118};
    l.segundoCliente = {70, 11};
    l.segundoNumero = {70, 75};
    l.segundoEmissao = {70, 114};
    l.linhaItensCanhoto = 72;
    return l;
}

const LayoutNotaAvulsaVelunor kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_velunor_crivetta(velta::ui::Component* owner,
                                            velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasVelunor(owner, RDprint, kLayout);
}

// Both pointers are cast as they come: owner must have been a Component* and RDprint a
// TextPrinter* when they became void*, and RDprint is dereferenced, so it can't be null.
void ex_impressao_nota_avulsa_velunor_crivetta(void* owner, void* RDprint) {
    impressao_nota_avulsa_velunor_crivetta(static_cast<velta::ui::Component*>(owner),
                                           *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
