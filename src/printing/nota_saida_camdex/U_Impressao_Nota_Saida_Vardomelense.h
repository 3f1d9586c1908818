#pragma once

// The Vardomelense outbound-invoice form, 66 x 166 at 12 cpi: the printer
// dialog first, then every chosen note on its own form of one job, each
// numbered under the table lock when the plant does not number its forms by
// hand (a note printed before keeps its number and stores nothing); the
// products from row 23 with no page break, the observations word-wrapped
// below them, the totals, carrier and volumes, then the freight-service ICMS
// retention or the ICMS summary, and the stub.

#include <string>
#include <string_view>
#include <vector>

class TF_Nota_Faturada;

void impressao_nota_saida_vardomelense(TF_Nota_Faturada** F_Nota_Faturada);

// The export the invoiced-notes screen finds by name.
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_saida_vardomelense(
    void* F_Nota_Faturada);

namespace velta::printing {

// The text in lines of at most `largura` characters, broken after a blank
// or a tab; a longer word stays whole on its line, and a quoted text is
// never broken.
std::vector<std::string> QuebraEmLinhas(std::string_view texto, int largura);

}  // namespace velta::printing
