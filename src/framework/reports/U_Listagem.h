#pragma once

// TF_Listagem: the plain listing of whatever grid a list screen shows (the
// older generation): one bold title per visible column in the column header
// band and the column's field in the detail band, side by side. A listing
// wider than a portrait page turns the page to landscape; columns that still
// do not fit are left out.

#include <string>

#include "framework/reports/U_Relatorio_Default.h"

namespace velta::ui {
class DBGrid;
}

// One column of a listing, in screen units.
struct TColunaListagem {
    std::string titulo;
    int largura = 64;
    std::string campo;
    velta::report::Alignment alinhamentoTitulo = velta::report::Alignment::Left;
    velta::report::Alignment alinhamentoTexto = velta::report::Alignment::Left;
};

// The column header and detail bands of a listing frame.
class TListagemColunas {
public:
    explicit TListagemColunas(TF_Relatorio_Default& relatorio);

    velta::report::Band* ColumnHeaderBand1 = nullptr;
    velta::report::Band* DetailBand1 = nullptr;

    // Places the column 10 units right of the rightmost title (the first at
    // 1): its bold title above and its field below. A column ending beyond
    // the band turns a portrait page to landscape (the footer's date and page
    // items move 328 units right); one that still does not fit is left out
    // (false).
    bool AdicionaColuna(const TColunaListagem& coluna);

private:
    TF_Relatorio_Default& relatorio_;
};

class TF_Listagem : public TF_Relatorio_Default {
    VELTA_UI_CLASS("TF_Listagem")
public:
    explicit TF_Listagem(velta::ui::Component* AOwner, std::string name = "F_Listagem");

    TListagemColunas Colunas{*this};

    // The report reads the grid's dataset; one column per visible grid
    // column, with the alignments of the column's title and cells. A grid
    // without a dataset builds nothing.
    void CriaRelatorio(velta::ui::DBGrid& Grid);
};

velta::report::Alignment AlinhamentoRelatorio(velta::ui::Alignment alinhamento);
