/*
 * Supplies the fixed line and column table of one paper form and hands it, with the caller's owner
 * and printer, to the shared Ortivane routine, which does the printing.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Sinclove.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaOrtivane.h"

using velta::printing::LayoutNotaAvulsaOrtivane;
using velta::textprint::Style;

namespace {

const LayoutNotaAvulsaOrtivane kLayout{
    .colunas = 166,
    .seisDigitos = false,
    .enderecoDaPropriedade = true,
    .estiloCabecalho = {},
    .estiloItem = {},
    .linhaNumero = 4,
    .colunaMarca = 60,
    .colunaNumero = 86,
    .linhaNatureza = 9,
    .naturezaComCodigo = false,
    .colunaCodigoNatureza = 30,
    .linhaCliente = 12,
    .colunaEmissao = 86,
    .linhaEndereco = 14,
    .colunaBairro = 52,
    .colunaSaida = 86,
    .linhaHora = 0,
    .linhaCidade = 16,
    .colunaFone = 37,
    .colunaUf = 56,
    .primeiraLinhaItem = 20,
    .itensPagina = 14,
    .colunaCst = 50,
    .colunaUnidade = 54,
    .colunaQuantidade = 56,
    .colunaPeso = 64,
    .mascaraPeso = "#####.0",
    .linhaCorpo = 34,
    .linhaTotais = 42,
    .colunasTotais = {8, 24, 50, 70, 82},
    .linhaTransportadora = 47,
    .colunasTransportadora = {4, 55, 59, 75},
    .colunasEnderecoTransportadora = {4, 48, 70, 75},
    .tamanhoCidadeTransportadora = 0,
    .linhaAdicionais = 54,
    .colunaAdicionais = 1,
    .linhaRodape = 63,
};

}  // namespace

void impressao_nota_avulsa_sinclove(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasOrtivane(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_sinclove(void* owner, void* RDprint) {
    // The casts check nothing: each pointer must have been turned into void* from exactly the type
    // named here, and RDprint must not be null because it is dereferenced at once.
    impressao_nota_avulsa_sinclove(static_cast<velta::ui::Component*>(owner),
                                   *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
