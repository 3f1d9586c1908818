#pragma once

// The search of the receivable-title list without its screen: the search
// fields and their operators, the state sections the three boxes choose,
// the box checked again when the last one is cleared, the operator and
// value of a search, and the ordering of the query text.

#include <optional>
#include <string>
#include <vector>

namespace velta::receivables {

enum class TTipoCampo { Texto, Numero, Data, Periodo };

struct TCampoPesquisa {
    const char* item;       // text of the search-field combo
    const char* parametro;  // parameter bound to the section
    TTipoCampo tipo;
    bool zeroSeInvalido;  // a text that is not a number binds 0
};

// The search fields, by position in the combo.
const std::vector<TCampoPesquisa>& CamposPesquisa();
// Position of "Boleto Gerado" and of the period field.
inline constexpr int kCampoBoletoGerado = 20;
inline constexpr int kCampoPeriodo = 21;

// The operators offered for the field at `posicao`; the design list (before
// the first change of field) is OperadoresIniciais().
std::vector<std::string> OperadoresCampo(int posicao);
std::vector<std::string> OperadoresIniciais();

// The section name of a search field ("CRITERIO-07").
std::string SecaoCampo(int posicao);
// Every optional section of the list query.
std::vector<std::string> TodasSecoes();

// The state sections switched on for the three boxes.
std::vector<std::string> SecoesEstado(bool aberto, bool liquidado, bool vencido);

enum class TCaixa { Abertos, Liquidados, Vencidos };
// The box checked again when `limpa` was cleared and none is left checked;
// nothing while another box stays checked.
std::optional<TCaixa> CaixaRemarcada(TCaixa limpa, bool aberto, bool liquidado, bool vencido);

// "sim" in any case becomes "Sim", "não"/"nao" in any case "Não"; any other
// text stays.
std::string NormalizaBoletoGerado(const std::string& texto);

// In every line holding the section's name, "==" becomes "LIKE" for the
// three text operators and the operator's own text otherwise. "Entre" on a
// field that is not the period searches "=".
void AplicaOperadorCriterio(std::string& sql, const std::string& secao,
                            const std::string& operador);

enum class TCaixaTexto { Maiusculas, Minusculas, Identico };
// The text value of a search: letter case per the option (not for "Boleto
// Gerado"), trimmed, with "%" per the operator.
std::string ValorTexto(const std::string& texto, const std::string& operador, TCaixaTexto caixa,
                       bool boletoGerado);

// The ordering: a text whose marker was replaced loses everything from its
// first "ORDER BY" and gets an empty line and the marker back; a non-empty
// ordering then replaces the marker by " ORDER BY " + ordering + two blanks.
std::string AplicaOrdenacao(std::string sql, const std::string& ordenacao);

// One sorted column of the grid.
struct TColunaOrdenada {
    std::string campo;
    bool descendente = false;
};
// The grid ordering: each field followed by " ASC" or " DESC ", joined by ",".
std::string TextoOrdenacao(const std::vector<TColunaOrdenada>& colunas);

}  // namespace velta::receivables
