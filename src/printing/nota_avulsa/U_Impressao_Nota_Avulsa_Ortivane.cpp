/*
 * Describes one form as a table of rows, columns, styles and masks, and passes it to
 * ImprimeNotasAvulsasOrtivane, which does the printing. The untyped entry point casts its
 * arguments and goes through the typed one, so both print with the same kLayout.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Ortivane.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaOrtivane.h"

using velta::printing::LayoutNotaAvulsaOrtivane;
using velta::textprint::Style;

namespace {

// Designated initialisers have to follow the order in which the struct declares its fields, so a
// new entry goes in its declared place. Rows depend on each other: 14 items of one row each from
// row 19 end on row 32, above linhaCorpo at 34.
const LayoutNotaAvulsaOrtivane kLayout{
    .colunas = 96,
    .seisDigitos = true,
    .enderecoDaPropriedade = false,
    .estiloCabecalho = Style::normal,
    .estiloItem = Style::comp12,
    .linhaNumero = 3,
    .colunaMarca = 60,
    .colunaNumero = 86,
    .linhaNatureza = 8,
    .naturezaComCodigo = true,
    .colunaCodigoNatureza = 30,
    .linhaCliente = 11,
    .colunaEmissao = 85,
    .linhaEndereco = 13,
    .colunaBairro = 53,
    .colunaSaida = 85,
    .linhaHora = 14,
    .linhaCidade = 15,
    .colunaFone = 38,
    .colunaUf = 57,
    .primeiraLinhaItem = 19,
    .itensPagina = 14,
    .colunaCst = 51,
    .colunaUnidade = 55,
    .colunaQuantidade = 57,
    .colunaPeso = 65,
    .mascaraPeso = "#####.00",
    .linhaCorpo = 34,
    .linhaTotais = 41,
    .colunasTotais = {8, 24, 50, 70, 82},
    .linhaTransportadora = 46,
    .colunasTransportadora = {2, 56, 59, 75},
    .colunasEnderecoTransportadora = {2, 48, 71, 75},
    .tamanhoCidadeTransportadora = 18,
    .linhaAdicionais = 53,
    .colunaAdicionais = 1,
    .linhaRodape = 61,
};

}  // namespace

void impressao_nota_avulsa_ortivane(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasOrtivane(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_ortivane(void* owner, void* RDprint) {
    impressao_nota_avulsa_ortivane(static_cast<velta::ui::Component*>(owner),
                                   *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
