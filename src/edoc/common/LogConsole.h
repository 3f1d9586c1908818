#pragma once

// The progress log and the mode selector's disabled items of the
// electronic-document consoles.

#include <string>
#include <vector>

namespace velta::ui {
class ComboBox;
class Form;
class RichEdit;
}  // namespace velta::ui

// Appends a line in the colour (0 progress, 255 errors, 32768 results; bold
// unless 0), focuses the log of a shown console, repeats a non-empty line in
// a warning box under the country code 5860 and lets the message loop run.
// `pais`: the installation's country code as the caller read it for a run
// of lines; without it each line reads it.
void exibirLogConsole(velta::ui::Form& console, velta::ui::RichEdit& log, const std::string& texto,
                      int cor, const std::string* pais = nullptr);

// The installation's country code (CONFIG_VELTA) as the log reads it.
std::string PaisDoLogConsole();

// One row of the database log (VELTA.LOG_VELTA: the session user, the
// time, the form, the action and the text), written outside the caller's
// transaction: it stays when the caller rolls back. A failure to write it
// stops nothing.
void RegistrarLogRetorno(const std::string& form, const std::string& action,
                         const std::string& observacao);

// Marks item `indice` of the combo disabled (object 1 in `objetos`, the text
// with " (Desabilitado)", the combo's Tag -1 when it is the selected one),
// only when FS-DA is not `permitido`, `desabilitar` is set and the item is
// not marked yet.
void desabilitarItemCombo(velta::ui::ComboBox* combo, std::vector<int>* objetos, bool permitido,
                          int indice, bool desabilitar);
