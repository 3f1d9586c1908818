#pragma once

// The Ortivane family of standalone-invoice forms (Ortivane, OrtivaneNorte,
// Sinclove): one note a form, its service items in the item area with their
// descriptions in chunks of 40, a note longer than a page carried forward on
// the next form (TransporteNota), observations, totals, carrier and volumes,
// the number at the head and the foot. Each layout gives its positions and
// limits as data.

#include "platform/textprint/Style.h"

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

namespace velta::printing {

struct LayoutNotaAvulsaOrtivane {
    int colunas;
    // Forms that show six digits of the number (1000000 is skipped).
    bool seisDigitos;
    // The address and district of the note's rural property, when set.
    bool enderecoDaPropriedade;
    // Header, totals, carrier and volumes; items and additional observations.
    textprint::Styles estiloCabecalho;
    textprint::Styles estiloItem;
    // "XX" and the number.
    int linhaNumero;
    int colunaMarca;
    int colunaNumero;
    // "code-description" (25) at column 2, else the description (28).
    int linhaNatureza;
    bool naturezaComCodigo;
    int colunaCodigoNatureza;
    int linhaCliente;
    int colunaEmissao;
    int linhaEndereco;
    int colunaBairro;
    int colunaSaida;
    int linhaHora;  // 0: the time of exit is not printed
    int linhaCidade;
    int colunaFone;
    int colunaUf;
    int primeiraLinhaItem;
    int itensPagina;
    int colunaCst;
    int colunaUnidade;
    int colunaQuantidade;
    int colunaPeso;
    const char* mascaraPeso;
    int linhaCorpo;  // four lines of 90 at column 7
    // The five value boxes of the two totals lines (the second two below).
    int linhaTotais;
    int colunasTotais[5];
    // Carrier, freight type, plate, CNPJ; the second line (two below):
    // address, town, state, registration; volumes two lines further.
    int linhaTransportadora;
    int colunasTransportadora[4];
    int colunasEnderecoTransportadora[4];
    int tamanhoCidadeTransportadora;  // 0: whole
    int linhaAdicionais;              // four lines of 42
    int colunaAdicionais;
    int linhaRodape;  // the number at column 86
};

void ImprimeNotasAvulsasOrtivane(ui::Component* owner, textprint::TextPrinter& rd,
                                 const LayoutNotaAvulsaOrtivane& layout);

}  // namespace velta::printing
