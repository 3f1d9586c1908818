#pragma once

// The Enter key of the dialog and record bases that keep a data grid's
// column walk: in a data grid (TDBGrid) the selected column moves one to the
// right, wrapping from the last to the first, and the key goes on to the
// grid; in a memo, when the base leaves the key to memos, it reaches the memo
// unchanged; anywhere else it is swallowed and the focus moves to the next
// control in tab order. Every key but Enter (13) passes untouched.

#include "platform/ui/Form.h"

enum class TEnterNoMemo { ProximoControle, FicaNoMemo };

void TrataEnterBase(velta::ui::Form& form, velta::ui::KeyChar& Key, TEnterNoMemo memo);

// The column walk alone: true when the focused control is a data grid (its
// selected column moved on).
bool AvancaColunaGrade(velta::ui::WinControl* focado);
