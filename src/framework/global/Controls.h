#pragma once

// Control and grid routines of the global unit: whole screens or parts of
// them made editable or read-only, enabled or disabled, tool-bar buttons laid
// out by their tags, a field brought into view, and a grid exported to a
// spreadsheet file.

#include <string>

namespace velta::ui {
class Control;
class KitGrid;
class ToolBar;
class WinControl;
}  // namespace velta::ui

// Enables or disables a whole container: for every child, in order, a
// container with children first gets the same treatment; then single-line
// and data-aware edits become read-only when `flag` is false (and editable
// when true), while the other edits and the switchable controls (buttons,
// speed buttons, radio groups, check boxes, the kit's date edits, radio
// groups and grid, ...) are enabled or disabled.
void HabilitaControles(velta::ui::WinControl& container, bool flag);

// The same walk (without the kit's data-aware spin edit), remembering in the
// controls' tags which ones it disabled: disabling marks every child that is
// enabled at that moment with `marcador` first; enabling treats only the
// children that carry `marcador`. A disable followed by an enable with the
// same marker restores exactly the controls that were enabled before.
void HabilitaControlesMarcados(velta::ui::WinControl& container, bool flag, int marcador);

// Makes a screen's edits editable (flag 1) or read-only (any other value):
// containers with at least two children are walked, the edits go through
// HabilitaEdicaoControle, buttons, speed buttons, radio groups and check
// boxes are enabled exactly when flag is 1, and the kit's data-aware radio
// group becomes read-only when flag is 0.
void HabilitaEdicaoTela(velta::ui::WinControl& container, int flag);

// One control of the editable kinds (exact classes only: edits, data-aware
// edits, memos, date edits, lookup and combo boxes, the kit's date,
// calculator and memo editors): editable (flag not 0) is enabled, not
// read-only, a tab stop and white; read-only (flag 0) is read-only, out of
// the tab order (a memo keeps its tab stop) and in the menu colour, its
// enabled state unchanged. The kit's data-aware memo changes only its
// read-only state and colour. Other controls are left alone.
void HabilitaEdicaoControle(velta::ui::Control& control, int flag);
void HabilitaEdicao(velta::ui::Control& control, bool flag);

// Lays out the visible controls of a tool bar by their tags 0 to n - 1
// (n the number of controls): each, the first with that tag, is placed at
// the running position, which grows by its width.
void OrdenaBotoesBarra(velta::ui::ToolBar& barra);

// Brings a field into view and focus: from the outermost of its parents
// inward, a tab sheet becomes its page control's active page and every
// control that can take the focus receives it.
void FocaCampo(velta::ui::WinControl& campo);

// Exports every row of the grid's view, all groups expanded, to the
// spreadsheet file the person chooses: ".XLS" in the older format, ".XLSX"
// in the newer (the extension's letter case does not matter); any other
// extension raises "Extensão de arquivo não suportada!" and writes nothing.
// No file chosen ends silently; afterwards "Exportação do grid concluída.".
void ExportaGridExcel(velta::ui::KitGrid& grid);

// The file chosen in the save dialog "Exportar dados do grid", or empty
// text when the person cancels or refuses to replace an existing file.
std::string EscolheArquivoExportacao();
