#pragma once

// The search of the payable-title list without its screen: the search
// fields, their operators, the status sections the three boxes choose and
// the rewriting of a section's comparison.

#include <string>
#include <vector>

namespace velta::payables {

enum class TipoCampoPagar { Texto, Numero, Data };

struct CampoPesquisaPagar {
    const char* item;       // text of the search-field combo
    const char* parametro;  // parameter of the field's section
    TipoCampoPagar tipo;
};

// The search fields, by position in the combo; position n drives the
// section "CRITERIO-nn".
const std::vector<CampoPesquisaPagar>& CamposPesquisaPagar();
std::string SecaoCampoPagar(int posicao);
// The operators offered for the field at `posicao`.
std::vector<std::string> OperadoresPagar(int posicao);
// The status sections for the boxes "Abertos", "Liquidados", "Vencidos".
std::vector<std::string> SecoesSituacaoPagar(bool aberto, bool liquidado, bool vencido);
// In every line holding the section's label, each "=" becomes "LIKE" for
// "Contendo", "Iniciado" and "Finalizado", else the operator's own text.
void AplicaOperadorPagar(std::string& sql, const std::string& secao, const std::string& operador);

enum class CaixaPagar { Maiusculas, Minusculas, Identico };
// The text of a search: letter case per the option, trimmed, with "%" per
// the operator.
std::string TextoPesquisaPagar(const std::string& texto, const std::string& operador,
                               CaixaPagar caixa);

}  // namespace velta::payables
