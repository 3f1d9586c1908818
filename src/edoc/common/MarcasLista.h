#pragma once

// Select all (1), clear all (0) or invert (-1) the marks (SEL) of a
// console's list in its grid's order, every group expanded: select and clear
// reopen the list first; each grid row finds its list row by `chave`. With
// `limitar50` a select of more than 50 rows asks whether to tick only the
// first 50.

#include <initializer_list>
#include <string>
#include <vector>

namespace velta::db {
class Dataset;
class DataSource;
class Query;
}  // namespace velta::db
namespace velta::ui {
class GridDBTableView;
class GridTableView;
class KitGrid;
class WinControl;
}  // namespace velta::ui

// A list grid filling `pai` on the data source: one level, the view named
// by `prefixo`, its tick column SEL (1/0) the only editable cell.
void MontaGradeMarcada(velta::ui::KitGrid& grade, velta::ui::GridDBTableView& view,
                       velta::db::DataSource& fonte, velta::ui::WinControl& pai,
                       const std::string& prefixo);
// A read-only column of such a grid.
void ColunaGradeMarcada(velta::ui::GridDBTableView& view, const std::string& prefixo,
                        const char* campo, const char* legenda, int largura);
struct ColunaGrade {
    const char* campo;
    const char* legenda;
    int largura;
};
// Read-only columns of such a grid, in order.
void ColunasGradeMarcada(velta::ui::GridDBTableView& view, const std::string& prefixo,
                         std::initializer_list<ColunaGrade> colunas);

void marcarListaGrade(velta::db::Query& lista, velta::ui::GridDBTableView& view, const char* chave,
                      int valor, bool limitar50);

// The record indexes a view shows, every group expanded, in display order.
std::vector<int> registrosDaView(velta::ui::GridTableView& view);
// Sets the row's mark (SEL) to `valor` unless it has it already.
void defineMarca(velta::db::Dataset& lista, int valor);

// The invoices (ID_NOTA_FISCAL column) of the rows the grid shows ticked
// (SEL "1"), in display order, into key list `chave`; answers how many of
// them show "Sim" in the re-delivery column (REENTREGA; 0 without it).
int InsereMarcadasDaGrade(velta::db::Query& lista, velta::ui::GridDBTableView& view, int chave);
