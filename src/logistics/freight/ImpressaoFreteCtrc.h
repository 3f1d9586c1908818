#pragma once

// The pre-printed forms of the freight bills: the bill page (48 rows by 100
// columns) and the conference report of a bill's cargo manifests (51 by
// 170), placed into the dot-matrix component at their rows and columns.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace velta::db {
class Dataset;
}
namespace velta::textprint {
class TextPrinter;
}

namespace velta::logistics {

// The page settings of the freight-bill component (RDprint1) and of the
// manifest report's (RDprint); `fila` the print-manager queue that stands
// for the printer port (empty: the default destination).
void ConfiguraImpressoraFretes(textprint::TextPrinter& rd, const std::string& fila);
void ConfiguraImpressoraManifesto(textprint::TextPrinter& rd, const std::string& fila);

// A rural property as the bill prints it.
struct TPropriedadeImpressa {
    std::string nome, cidade, uf, endereco, inscricao, cpf;
};
using TBuscaPropriedade = std::function<std::optional<TPropriedadeImpressa>(double id)>;

// The text with every line break among its first n characters made a blank,
// n being the length of the trimmed text.
std::string RemoveChar(std::string_view texto);
// The observation text of a bill: its observation, the insurance data and
// the responsible party, in one line.
std::string TextoObservacaoFrete(const db::Dataset& frete);

// The page of the bill on the current row of `frete` (a row of the list
// query) on the open job's current page.
void ImprimePaginaFrete(textprint::TextPrinter& rd, const db::Dataset& frete,
                        const std::string& cidadeEmpresa, const TBuscaPropriedade& propriedade);

// The conference report of the rows of `linhas` (the manifest report query,
// open) into the open job; `hoje` the workstation's date. Nothing is placed
// for no row.
void ImprimeRelatorioManifesto(textprint::TextPrinter& rd, db::Dataset& linhas,
                               const std::string& cidadeEmpresa, rtl::TDateTime hoje);

}  // namespace velta::logistics
