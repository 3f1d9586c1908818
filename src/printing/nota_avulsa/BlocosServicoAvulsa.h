#pragma once

// The blocks of the wide standalone forms with products and services
// (Quorfen, Tessadino, Ulmazo), each at the form's positions: the first four
// receivable titles side by side, the additional observations and the ICMS
// summary under its heading.

#include "printing/nota_saida/NotaVelunor.h"

namespace velta::db {
class Query;
}
namespace velta::textprint {
class TextPrinter;
}

namespace velta::printing {

class ConsultasDaNota;

// The rows of a title's number, due date and amount; the columns of the
// first four titles (each box right-aligned in 20).
struct TitulosEmColunas {
    int linhaNumero = 26, linhaVencimento = 28, linhaValor = 29;
    int colunas[4] = {59, 85, 113, 139};
};

// The run's kept queries serve each helper here where given.
void ImprimeTitulosEmColunas(textprint::TextPrinter& rd, const db::Query& nota, const char* tag,
                             const TitulosEmColunas& t, ConsultasDaNota* consultas = nullptr);
// The body observations at `coluna`, one chunk a row from `linha`:
// OBSERVACOES_CORPO in one line in `trechosCorpo` chunks of `larguraCorpo`,
// then each ICMS-group observation in three chunks of `larguraIcms`; empty
// chunks take no row. `linha` ends on the row after the last chunk and
// `linhas` counts the chunks printed.
struct ObservacoesCorpo {
    int larguraCorpo = 133;
    int trechosCorpo = 2;
    int larguraIcms = 133;
    int coluna = 20;
};
void ImprimeObservacoesCorpo(textprint::TextPrinter& rd, const db::Query& nota, const char* tag,
                             const ObservacoesCorpo& o, int& linha, int& linhas,
                             ConsultasDaNota* consultas = nullptr);
// OBSERVACOES_ADICIONAIS in one line, in six chunks of 70 from `linha` at
// `coluna`, one a row.
void ImprimeAdicionais70(textprint::TextPrinter& rd, const db::Query& nota, int linha, int coluna);
// The ICMS tax lines from `linha` and, when there is one, their heading.
void ImprimeResumoComTitulo(textprint::TextPrinter& rd, const db::Query& nota, const char* tag,
                            const Posicao& titulo, int linha, const int (&colunas)[5],
                            ConsultasDaNota* consultas = nullptr);

}  // namespace velta::printing
