#pragma once

// The rules of the collection-instruction screen without a screen: the
// filter line of a search, the marker lines of its text, the cent rule, the
// complement of a return's instruction, the interest and fine a species
// change gives a title, and the confirmation of a working list.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::instrucoes {

// The search filter: `campo` (a column alias of the title list) against the
// value `valor` turned by `caso` (0 upper case, 1 lower case, 2 as typed)
// and trimmed; "Contendo", "Iniciado" and "Finalizado" are LIKE patterns,
// any other operator that comparison. The value is bound as :valor_filtro.
struct Filtro {
    std::string linha;
    std::string valor;
};
Filtro MontaFiltro(const std::string& campo, const std::string& operador, const std::string& valor,
                   int caso);

inline constexpr const char* kMarcaWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcaOrderBy = "/* Clausula ORDER BY */";
inline constexpr const char* kMarcaOrdem = "/* Clausula ORDER BY T */";
// `sql` with the lines from the WHERE marker up to the ORDER BY marker
// replaced by the WHERE marker and `linha`.
std::string TrocaWhere(const std::string& sql, const std::string& linha);
// `sql` ordered by `campo`: an earlier order dropped, else the text wrapped.
std::string OrdenaPor(const std::string& sql, const std::string& campo);

// The cent rule: x brought to cents, a half cent or more rounding up.
rtl::Currency RegraCentavos(double x);
// x as plain decimal text ("1234.5").
std::string TextoDecimal(rtl::Currency x);

// What the return's complement is computed from.
struct DadosDevolucao {
    std::string composicao;  // the agent's commission composition
    double pedidoAgrupado = 0;
    int operacao = 0;
    int abrangencia = 0;  // 0 "Parcial", 1 "Integral"
    rtl::Currency totalDesconto, totalDesconto2, totalIcmsSt, totalGeral;
    rtl::Currency descontoSobrepreco;
};
// The complement of a title's instruction in return mode (its open value,
// rebate and value).
std::string ComplementoDevolucao(const DadosDevolucao& d, rtl::Currency valorAberto,
                                 rtl::Currency abatimento, rtl::Currency valor);

// A species change's daily interest and fine for a title of `valor`: with
// "METODO_C" the interest is the species' amount and the fine its
// percentage of the title, otherwise the reverse; a percentage is taken to
// the ten-thousandth, a half to the even neighbour.
struct MoraMulta {
    rtl::Currency mora, multa;
};
MoraMulta CalculaMoraMulta(rtl::Currency valor, rtl::Currency percentualMora, rtl::Currency multa,
                           const std::string& calculoMora, const std::string& calculoMulta);

// One row of the working list.
struct LinhaInstrucao {
    double titulo = 0;
    rtl::Variant codigo, data, complemento, observacao, especie, conta;
};
// Writes the rows' instructions (and, outside a return, the interest and
// fine of species changes); inside a return each is linked to the return
// `idDevolucao` and its title put under key 5. Answers the new keys.
std::vector<double> ConfirmaInstrucoes(const std::vector<LinhaInstrucao>& linhas, bool devolucao,
                                       double idDevolucao);

}  // namespace velta::instrucoes
