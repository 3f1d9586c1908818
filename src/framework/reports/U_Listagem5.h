#pragma once

// TF_Listagem5: generation 5's listing of a grid: from a data grid (every
// column), from the kit's table view (every column) or from its banded view
// (the visible columns). Numbers are right-aligned, and in the kit's views
// texts and dates too.

#include <string>

#include "framework/reports/U_Listagem.h"
#include "framework/reports/U_Relatorio_Default5.h"

namespace velta::ui {
class DBGrid;
class GridTableView;
class GridBandedTableView;
}  // namespace velta::ui

class TF_Listagem5 : public TF_Relatorio_Default5 {
    VELTA_UI_CLASS("TF_Listagem5")
public:
    explicit TF_Listagem5(velta::ui::Component* AOwner, std::string name = "F_Listagem5");

    TListagemColunas Colunas{*this};

    void CriaRelatorio(velta::ui::DBGrid& Grid);
    void CriaRelatorio(velta::ui::GridTableView& View);
    void CriaRelatorio(velta::ui::GridBandedTableView& View);
};
