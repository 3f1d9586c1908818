#pragma once

// The order weights file that a weighing and labelling station writes for
// the load detail: one file per order, one box per line, fixed positions.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace arquivo_pesos {

// One box of the file, with the values derived from it.
struct Caixa {
    int linha = 0;             // 1-based line of the file
    double pedido = 0;         // columns 1-6
    std::string produto;       // columns 29-32 as read (trimmed)
    double codigoProduto = 0;  // the same as a number
    std::string numeroCaixa;   // NUMERO_CAIXA
    std::string idLote;        // ID_LOTE
    double peso = 0;           // columns 39-46
    double pesoEmbalagem = 0;  // columns 48-54
    double quantidade = 0;     // columns 56-58
    velta::rtl::TDateTime dataProducao = 0;
};

// The file name of an order: its number with at least six digits + ".EXP".
std::string NomeArquivo(double sequencialPedido);

// The boxes of one line; `arquivo` and `linha` name the line in errors.
// Raises velta::rtl::Exception naming file and line for a short line, a
// box without its number, a field that is not a number or an invalid date.
Caixa LeLinha(std::string_view texto, const std::string& arquivo, int linha);

// Every box of a file's text (lines end in CR LF or LF; blank lines are
// skipped but counted).
std::vector<Caixa> LeTexto(std::string_view conteudo, const std::string& arquivo);

}  // namespace arquivo_pesos
