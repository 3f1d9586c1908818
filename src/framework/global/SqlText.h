#pragma once

// SQL text of the screens' queries, rewritten before they open, and small
// helpers around datasets.
//
// Optional sections of a statement: "/*N(I)*/ ... /*N(F)*/" is section N
// switched on (both markers are comments, the text between them counts);
// "/*N(R) ... N(R)*/" is the same section switched off: one comment, inside
// which every parameter colon is doubled ("::") so that it creates no
// parameter.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velta::rtl {
class Variant;
}
namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db

// The text with every occurrence of `velho` (letter case counts) replaced by
// `novo`; inserted text is not searched again. An empty `velho` replaces
// nothing.
std::string SubstituiTexto(std::string_view texto, std::string_view velho, std::string_view novo);

// SubstituiTexto on each line of the SQL (a marker split over two lines is
// not found).
void SubstituiTextoSQL(velta::db::Query& query, std::string_view velho, std::string_view novo);

// Each line trimmed and followed by one blank, joined, and the whole
// trimmed: an empty line adds one blank, blanks inside a line stay.
std::string TextoEmUmaLinha(std::string_view texto);

// Switches every section of each name on (`ativa`) or off, in the order of
// the names. A section whose start or end marker is missing is left as it
// is; switching a section to the state it has changes nothing.
void AtivaTrechosSQL(velta::db::Query& query, const std::vector<std::string>& trechos, bool ativa);
void AtivaTrechosSQL(std::string& sql, const std::vector<std::string>& trechos, bool ativa);

// A new query on "Data_Base", kept in `consulta` (which owns it), with the
// SQL text, opened and returned. When the text fails the error propagates
// and the query stays in `consulta`, closed.
velta::db::Query& AbreConsulta(std::unique_ptr<velta::db::Query>& consulta, std::string_view sql);

// Closes and opens the dataset again, back on the record it was on when
// that record is still there. The text is not read.
void ReabreMantendoPosicao(velta::db::Dataset& dataset, std::string_view ignorado = {});

// The query's current record has changes: a large-object field written
// since Edit/Insert; in edit state, another field whose value and old value
// differ as texts; in insert state, another field that is not Null. False
// for no query, a closed one or an empty one.
bool RegistroAlterado(const velta::db::Query* query);

// Closes every open query of a form (a screen passes its queries).
void FechaQuerysAbertas(std::initializer_list<velta::db::Query*> consultas);

// The second value when the condition (as a Boolean) holds, else the third.
velta::rtl::Variant Iif(const velta::rtl::Variant& condicao, const velta::rtl::Variant& verdadeiro,
                        const velta::rtl::Variant& falso);

// The text without its line breaks, cut at every character of `separadores`
// (each one separates on its own; empty pieces are kept). An empty text
// gives no piece.
std::vector<std::string> SeparaTexto(std::string_view texto, std::string_view separadores);
