#pragma once

// The audit log VELTA.LOG_VELTA and the per-user screen preferences
// VELTA.PREFERENCIA_USUARIO.

#include <string>
#include <string_view>

namespace velta::ui {
class WinControl;
}

// The process-wide audit switch: off at load, switched on by the creation of
// the first list screen (the entry-grid bases); nothing switches it off.
void AtivaAuditoria();
bool AuditoriaAtiva();

// Writes one audit row (the session user, the server's clock, form, action
// and text) when the configuration's ativa_log_auditoria is 0, the database
// user is not the schema owner "VELTA" and the audit switch is on. The row
// commits by itself; a failing insert is ignored inside the database.
void GravaLogAuditoria(std::string& texto, std::string_view acao, std::string_view form);

// Saves the state of every check box (TCheckBox and its descendants) inside
// the group, at any depth, as the user's preference row for the form: an INI
// text with one section per check box name, key "Checked", "True"/"False".
void GravaPreferenciasUsuario(std::string_view form, velta::ui::WinControl& grupo);

// Restores them: the stored text is written to the temporary folder as
// <form>.INI and each check box takes its section's "Checked" value (its
// current state when absent or not a Boolean text). No row restores nothing.
void CarregaPreferenciasUsuario(std::string_view form, velta::ui::WinControl& grupo);
