#pragma once

// The SQL text work shared by the search dialogs: the wrapping of the
// caller's select between the marker lines, the search condition that
// replaces the previous one, the ordering by a clicked column, and the
// comparison of a column with the typed word. The typed word always travels
// as a bound parameter, never inside the SQL text.

#include <string>
#include <string_view>

#include "platform/db/FieldType.h"
#include "platform/rtl/Variant.h"

namespace velta::rtl {
class TStringList;
}

inline constexpr std::string_view MarcadorWhere = "/* Clausula WHERE */";
inline constexpr std::string_view MarcadorOrderBy = "/* Clausula ORDER BY */";

// Name of the parameter that carries the typed word of a search.
inline constexpr std::string_view ParametroPalavra = "PALAVRA_PESQUISA";

// How the column and the word are compared: both upper-cased, both
// lower-cased, or as they are.
enum class TCaixaPesquisa { Maiuscula, Minuscula, Identico };

// The comparison of a search: the SQL after the column expression
// ("LIKE :PALAVRA_PESQUISA", "<= :PALAVRA_PESQUISA") and the value bound to
// the parameter.
struct TPredicado {
    std::string comparacao;
    velta::rtl::Variant valor;
};

// The column name in double quotes (a quote inside the name is doubled).
std::string ColunaEntreAspas(std::string_view nome);

// Lines "<abertura>", the caller's SQL, "<fechamento>", then the WHERE and
// ORDER BY markers, replacing the list's content.
void MontaSqlPesquisa(velta::rtl::TStringList& sql, std::string_view abertura,
                      std::string_view sqlChamador, std::string_view fechamento);

// The comparison for an operator entry of the search dialogs ("Contendo",
// "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>") and the typed
// word (already trimmed and cased). For the LIKE operators the wildcard "%"
// goes on the open side or sides; for the others the word is bound as a
// number or a date when the column is numeric or a date and the word reads as
// one, so that the database compares values of the column's kind. An operator
// outside the list raises an error.
TPredicado PredicadoPesquisa(std::string_view operador, const std::string& palavra,
                             velta::db::FieldType tipoColuna);

// The word as the letter-case choice compares it: trimmed, and upper- or
// lower-cased.
std::string PalavraPesquisa(std::string_view digitada, TCaixaPesquisa caixa);

// The column expression of a search: Upper("COL"), Lower("COL") or "COL".
std::string ExpressaoColuna(std::string_view coluna, TCaixaPesquisa caixa);

// Removes the previous search condition (the lines from the last WHERE marker
// up to, not including, the last ORDER BY marker) and inserts, at that place,
// the WHERE marker and the line "WHERE <condicao>". Returns the index of the
// condition line.
int TrocaCondicaoPesquisa(velta::rtl::TStringList& sql, std::string_view condicao);

// Deletes the lines from the last ORDER BY marker on, then appends the marker
// and "ORDER BY " + the quoted column.
void TrocaOrdemPesquisa(velta::rtl::TStringList& sql, std::string_view coluna);

// The SQL text of a grid's query ordered by a clicked column, the way the
// first search dialog and other screens' grids order: the text before the
// first "where" (or "order by"), the condition after it kept, and the order
// " order by "COL" ASC /* ORDER ASC */", or DESC when the text was already
// ordered ascending by that column. `texto` ends with its final line break.
std::string TextoOrdenadoPorColuna(const std::string& texto, std::string_view coluna);
