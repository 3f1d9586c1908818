/*
 * Gives the shared Velunor routine the positions of a shorter form, with its own item columns and
 * totals lines. The table is made once at initialisation and then only read, so successive notes
 * start from the same positions. Both entry points end in the same call; the exported one first
 * casts its plain pointers.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Sarnelo.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaVelunor.h"

using velta::printing::LayoutNotaAvulsaVelunor;

namespace {

LayoutNotaAvulsaVelunor Layout() {
    LayoutNotaAvulsaVelunor l;
    l.tag = "/*PRG#7919*/";
    l.cabecalho.xx = {2, 85};
    l.cabecalho.numero = {2, 120};
    l.cabecalho.natureza = {7, 5};
    l.cabecalho.cfop = {7, 47};
    l.cabecalho.cliente = {10, 5};
    // From here on the left-hand and right-hand fields of one printed row may differ by a line:
    // the client is on 10 and its document on 11, the address on 12 and the district on 13. The
    // totals block does the same, for instance 44 and 45.
    l.cabecalho.documento = {11, 88};
    l.cabecalho.emissao = {11, 123};
    l.cabecalho.endereco = {12, 5};
    l.cabecalho.bairro = {13, 81};
    l.cabecalho.cep = {13, 103};
    l.cabecalho.saida = {13, 123};
    l.cabecalho.cidade = {14, 5};
    l.cabecalho.fone = {15, 61};
    l.cabecalho.uf = {15, 81};
    l.cabecalho.inscricao = {15, 92};
    l.cabecalho.hora = {15, 123};
    l.titulos = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}};
    l.primeiraLinhaItem = 21;
    // Moves six item columns; the item fields not named here keep the defaults of the layout type.
    l.item.quantidade = 72;
    l.item.situacao = 83;
    l.item.unidade = 87;
    l.item.unitario = 100;
    l.item.total = 118;
    l.item.icms = 133;
    l.totais.linha1 = 39;
    l.totais.linha2 = 41;
    l.totais.transportadora = {44, 5};
    l.totais.tipoFrete = {45, 89};
    l.totais.placa = {45, 91};
    l.totais.cgcTransportadora = {45, 120};
    l.totais.enderecoTransportadora = {46, 5};
    l.totais.cidadeTransportadora = {47, 74};
    l.totais.ufTransportadora = {47, 102};
    l.totais.inscricaoTransportadora = {47, 120};
    l.totais.volumes = {48, 11};
    l.totais.especie = {48, 32};
    l.totais.pesoBruto = {49, 100};
    l.totais.pesoLiquido = {49, 120};
    l.sif = {51, 5};
    l.linhaResumo = 52;
    l.linhaClassificacao = 59;
    l.canhotoEmissao = {64, 20};
    l.canhotoCliente = {64, 36};
    l.canhotoValor = {64, 90};
    l.canhotoNumero = {64, 118};
    return l;
}

const LayoutNotaAvulsaVelunor kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_velunor_sarnelo(velta::ui::Component* owner,
                                           velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasVelunor(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_velunor_sarnelo(void* owner, void* RDprint) {
    impressao_nota_avulsa_velunor_sarnelo(static_cast<velta::ui::Component*>(owner),
                                          *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
