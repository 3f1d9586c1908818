#pragma once

// The tick column of a list kept in a query's cache: every row ticked,
// cleared or inverted in place, and the count of ticked rows the grid shows.

namespace velta::db {
class Query;
}
namespace velta::ui {
class GridTableView;
class GridColumn;
}  // namespace velta::ui

namespace velta::inbound {

// `valor` 1 ticks and 0 clears every row; a negative value inverts each.
// The current row stays current.
void MarcaLinhas(db::Query& q, const char* campo, int valor);

// The rows of the view whose tick column shows 1.
int ContaMarcadas(ui::GridTableView& v, ui::GridColumn& marca);

}  // namespace velta::inbound
