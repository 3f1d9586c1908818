/*
 * Holds the measurements of one form and leaves the printing to ImprimeNotasAvulsasOrtivane, the
 * routine that the Ortivane form also uses. The difference lies in the values of kLayout alone, so
 * a change of position belongs here and a change of behaviour would reach both forms.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_OrtivaneNorte.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaOrtivane.h"

using velta::printing::LayoutNotaAvulsaOrtivane;
using velta::textprint::Style;

namespace {

// Moving primeiraLinhaItem means checking itensPagina too: 11 items of one row each from row 22
// end on row 32, leaving row 33 free before linhaCorpo. linhaHora and linhaCidade are both 14, so
// those two entries share a row.
const LayoutNotaAvulsaOrtivane kLayout{
    .colunas = 166,
    .seisDigitos = false,
    .enderecoDaPropriedade = false,
    .estiloCabecalho = {},
    .estiloItem = {},
    .linhaNumero = 2,
    .colunaMarca = 61,
    .colunaNumero = 88,
    .linhaNatureza = 7,
    .naturezaComCodigo = false,
    .colunaCodigoNatureza = 31,
    .linhaCliente = 10,
    .colunaEmissao = 86,
    .linhaEndereco = 12,
    .colunaBairro = 53,
    .colunaSaida = 86,
    .linhaHora = 14,
    .linhaCidade = 14,
    .colunaFone = 37,
    .colunaUf = 57,
    .primeiraLinhaItem = 22,
    .itensPagina = 11,
    .colunaCst = 51,
    .colunaUnidade = 55,
    .colunaQuantidade = 57,
    .colunaPeso = 65,
    .mascaraPeso = "#####.00",
    .linhaCorpo = 34,
    .linhaTotais = 40,
    .colunasTotais = {14, 30, 55, 70, 82},
    .linhaTransportadora = 45,
    .colunasTransportadora = {4, 57, 59, 75},
    .colunasEnderecoTransportadora = {4, 48, 70, 75},
    .tamanhoCidadeTransportadora = 0,
    .linhaAdicionais = 53,
    .colunaAdicionais = 2,
    .linhaRodape = 61,
};

}  // namespace

void impressao_nota_avulsa_ortivanenorte(velta::ui::Component* owner,
                                         velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasOrtivane(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_ortivanenorte(void* owner, void* RDprint) {
    impressao_nota_avulsa_ortivanenorte(static_cast<velta::ui::Component*>(owner),
                                        *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
