#pragma once

// The line-based ordering of a grid's query by a clicked column title, as
// the record, list and consult bases do it: the lines from the last
// "/* Clausula ORDER BY */" on are replaced by that marker and
// ORDER BY "<field>" (always ascending), and the query opens again. A query
// ordered this way keeps its own ordering after such a marker line, so the
// clicked order replaces it.

#include <string>

namespace velta::db {
class Query;
}
namespace velta::ui {
class DBGridColumn;
}

// When the line "/* Clausula WHERE */" is added in front of the order.
enum class TMarcadorWhere {
    // When the text had no order marker (the record and consult bases).
    SemMarcadorOrdem,
    // When no line of the text holds a WHERE marker (the generation 5 list).
    SemLinhaWhere
};

// `direcao` follows the quoted field on the ORDER BY line (" DESC").
void OrdenaQueryPorCampo(velta::db::Query& query, const std::string& campo, TMarcadorWhere regra,
                         const std::string& direcao = {});

// The same for the query behind the column's grid (nothing when the grid
// shows no query), with the hour-glass cursor while it reopens.
void OrdenaColunaClicada(velta::ui::DBGridColumn& Column, TMarcadorWhere regra);
