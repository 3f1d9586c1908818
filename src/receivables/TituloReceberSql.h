#pragma once

// The SQL texts of the receivable-title list: the list query with its
// optional search sections, and the statements that write a title.

#include <string>

namespace velta::db {
class UpdateSQL;
}

namespace velta::receivables {

// The design text of the list query: the inner select of every title of a
// permitted company with its names and amounts, every search section
// switched off, and the ordering marker on its own line.
std::string SqlListaTitulos();
// The insert, update and delete of a title row.
void ConfiguraGravacaoTitulos(db::UpdateSQL& update);

// The marker the ordering replaces.
inline constexpr const char* kMarcaOrdenacao = "/*ORDENACAO*/";

}  // namespace velta::receivables
