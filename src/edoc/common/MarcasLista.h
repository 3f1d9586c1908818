#pragma once

// Select all (1), clear all (0) or invert (-1) the marks (SEL) of a
// console's list in its grid's order, every group expanded: select and clear
// reopen the list first; each grid row finds its list row by `chave`. With
// `limitar50` a select of more than 50 rows asks whether to tick only the
// first 50.

namespace velta::db {
class Query;
}
namespace velta::ui {
class GridDBTableView;
}

void marcarListaGrade(velta::db::Query& lista, velta::ui::GridDBTableView& view, const char* chave,
                      int valor, bool limitar50);
