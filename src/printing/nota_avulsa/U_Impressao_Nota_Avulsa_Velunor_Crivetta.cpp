#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Crivetta.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaVelunor.h"

using velta::printing::LayoutNotaAvulsaVelunor;

namespace {

LayoutNotaAvulsaVelunor Layout() {
    LayoutNotaAvulsaVelunor l;
    l.xx = {3, 87};
    l.numero = {3, 120};
    l.natureza = {8, 5};
    l.cfop = {8, 48};
    l.cliente = {11, 5};
    l.documento = {11, 92};
    l.emissao = {11, 123};
    l.endereco = {13, 5};
    l.bairro = {13, 81};
    l.cep = {13, 104};
    l.saida = {13, 123};
    l.cidade = {15, 5};
    l.fone = {15, 61};
    l.uf = {15, 83};
    l.inscricao = {15, 92};
    l.hora = {15, 123};
    l.titulos = {{17, 12, 38, 57},
                 {17, 79, 104, 123},
                 {18, 12, 38, 57},
                 {18, 79, 104, 123},
                 {19, 79, 104, 123}};
    l.primeiraLinhaItem = 22;
    l.transportadora = {48, 5};
    l.tipoFrete = {48, 89};
    l.placa = {48, 92};
    l.cgcTransportadora = {48, 120};
    l.enderecoTransportadora = {50, 5};
    l.cidadeTransportadora = {50, 74};
    l.ufTransportadora = {50, 102};
    l.inscricaoTransportadora = {50, 120};
    l.volumes = {52, 11};
    l.especie = {52, 32};
    l.pesoBruto = {52, 100};
    l.pesoLiquido = {52, 120};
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

void ex_impressao_nota_avulsa_velunor_crivetta(void* owner, void* RDprint) {
    impressao_nota_avulsa_velunor_crivetta(static_cast<velta::ui::Component*>(owner),
                                           *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
