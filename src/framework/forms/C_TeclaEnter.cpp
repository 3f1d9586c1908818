/*
 * Sorts the Enter key by the type of the focused control, with the grid tested before the memo.
 */
#include "framework/forms/C_TeclaEnter.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace velta::ui;

bool AvancaColunaGrade(WinControl* focado) {
    auto* grade = dynamic_cast<DBGrid*>(focado);
    if (grade == nullptr)
        return false;
    const int colunas = grade->ColumnCount();
    // The guard avoids a modulo by zero; with 3 columns, index 2 becomes (2 + 1) % 3 = 0.
    if (colunas > 0)
        grade->SetSelectedIndex((grade->SelectedIndex() + 1) % colunas);
    return true;
}

void TrataEnterBase(Form& form, KeyChar& Key, TEnterNoMemo memo) {
    if (Key != 13)
        return;
    WinControl* focado = form.ActiveControl();
    if (AvancaColunaGrade(focado))
        return;
    if (memo == TEnterNoMemo::FicaNoMemo && dynamic_cast<CustomMemo*>(focado) != nullptr)
        return;
    Key = 0;
    form.Perform(WM_NEXTDLGCTL, 0, 0);
}
