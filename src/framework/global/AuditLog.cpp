/*
 * Writes audit rows and stores the check box states of a form for each user in the database. An
 * audit row passes three gates: the configuration value, the database user and the process-wide
 * switch, which AtivaAuditoria must have turned on beforehand. Preferences go out as an INI text
 * built from the check box names, and come back through a file that is written, reread, parsed and
 * applied to the boxes whose names match. Saving and loading depend on the same form key, section
 * names and walk of the container.
 */
#include "framework/global/AuditLog.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <system_error>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/FilesShell.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/StdCtrls.h"

using velta::framework::FirstRow;
using velta::framework::SqlLines;

namespace {

bool& AuditSwitch() {
    // A function-local static is initialised at its first use, so the switch is valid even for a
    // caller that runs during static initialisation.
    static bool on = false;
    return on;
}

// Every check box inside the container, at any depth, in control order.
void ForEachCheckBox(velta::ui::WinControl& container,
                     const std::function<void(velta::ui::CheckBox&)>& action) {
    for (velta::ui::Control* control : container.ControlList()) {
        // Check boxes are tested first and treated as leaves; only other windowed controls are
        // searched further.
        if (auto* checkBox = dynamic_cast<velta::ui::CheckBox*>(control))
            action(*checkBox);
        else if (auto* inner = dynamic_cast<velta::ui::WinControl*>(control))
            ForEachCheckBox(*inner, action);
    }
}

// "Checked" of each section of an INI text, by section name (any case).
std::map<std::string, std::string, std::less<>> CheckedValues(const std::string& text) {
    velta::rtl::TStringList lines;
    lines.SetText(text);
    std::map<std::string, std::string, std::less<>> values;
    std::string section;
    for (const std::string& raw : lines) {
        const std::string line = velta::rtl::Trim(raw);
        // The length test comes first because front() and back() are undefined on an empty line.
        // Names are stored in upper case, as the lookup in CarregaPreferenciasUsuario expects.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = velta::rtl::AnsiUpperCase(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // The first value wins when a section repeats, and a key ahead of any header is filed
        // under the empty name.
        if (velta::rtl::SameText(velta::rtl::Trim(line.substr(0, equals)), "Checked") &&
            !values.contains(section))
            values.emplace(section, line.substr(equals + 1));
    }
    return values;
}

// An INI Boolean: "True"/"False" in any case, or a number (0 is false).
bool ReadBoolean(const std::string& text, bool& value) {
    // The output is written only on success, so the caller's initial value survives an unreadable
    // text.
    const std::string trimmed = velta::rtl::Trim(text);
    if (velta::rtl::SameText(trimmed, "True")) {
        value = true;
        return true;
    }
    if (velta::rtl::SameText(trimmed, "False")) {
        value = false;
        return true;
    }
    double number = 0;
    if (!trimmed.empty() && velta::rtl::TryStrToFloat(trimmed, number)) {
        value = number != 0;
        return true;
    }
    return false;
}

// A variant comparison with the integer 0: numbers by value, a text by the
// number it holds; Null never equals.
bool EqualsZero(const velta::rtl::Variant& value) {
    using Kind = velta::rtl::Variant::Kind;
    switch (value.kind()) {
        case Kind::Integer:
        case Kind::Float:
        case Kind::Boolean:
            return value.AsFloat() == 0;
        case Kind::String: {
            double number = 0;
            // A text that does not convert to a number counts as unequal to zero.
            return velta::rtl::TryStrToFloat(value.AsString(), number) && number == 0;
        }
        default:
            return false;
    }
}

}  // namespace

void AtivaAuditoria() {
    AuditSwitch() = true;
}

bool AuditoriaAtiva() {
    return AuditSwitch();
}

void GravaLogAuditoria(std::string& texto, std::string_view acao, std::string_view form) {
    // Zero is the value that lets logging go on: the integer 0 and the text "0" both pass, while
    // Null stops here.
    if (!EqualsZero(ValorConfiguracao("ativa_log_auditoria")))
        return;
    if (UsuarioBanco() == "VELTA" || !AuditoriaAtiva())
        return;
    velta::db::Params params;
    params.CreateParam("form").SetAsString(form);
    params.CreateParam("action").SetAsString(acao);
    params.CreateParam("log").SetAsString(texto);
    // The commit applies to the session that runs the block, including work already pending in it.
    // The exception handler covers errors raised inside the block, not a failure to send it.
    velta::framework::Execute(
        SqlLines({"begin", " begin",
                  "  insert into VELTA.LOG_VELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)",
                  "    values (USER, sysdate, :form, :action, :log ); ", "  commit;",
                  " EXCEPTION WHEN others THEN", "   null;", " end;", "end;"}),
        params);
}

void GravaPreferenciasUsuario(std::string_view form, velta::ui::WinControl& grupo) {
    std::string ini;
    ForEachCheckBox(grupo, [&ini](velta::ui::CheckBox& checkBox) {
        // Check box names must be unique within the group, since the reader keeps only the first
        // section of a name.
        ini += "[" + checkBox.Name() + "]\r\n";
        ini += std::string("Checked=") + (checkBox.Checked() ? "True" : "False") + "\r\n\r\n";
    });
    velta::db::Params params;
    params.CreateParam("PREFERENCIA").SetAsBlob(std::move(ini));
    params.CreateParam("FORM").SetAsString(form);
    // The update runs first and the insert only when no row matched, so repeated saves reuse the
    // same row. The block itself does not commit.
    velta::framework::Execute(
        SqlLines({"BEGIN ", "  UPDATE VELTA.PREFERENCIA_USUARIO ",
                  "     SET PREFERENCIA = :PREFERENCIA ", "   WHERE USERNAME = USER ",
                  "     AND FORM = :FORM; ", " IF SQL%NOTFOUND THEN ",
                  "   INSERT INTO VELTA.PREFERENCIA_USUARIO ( ", "     ID_PREFERENCIA_USUARIO, ",
                  "     USERNAME, ", "     FORM, ", "     PREFERENCIA) ", "   VALUES ( ",
                  "     VELTA.SQ_PREFERENCIA_USUARIO.NEXTVAL, ", "     USER, ", "     :FORM, ",
                  "     :PREFERENCIA ", "   ); ", " END IF; ", "END; "}),
        params);
}

void CarregaPreferenciasUsuario(std::string_view form, velta::ui::WinControl& grupo) {
    velta::db::Params params;
    params.CreateParam("FORM").SetAsString(form);
    const auto row =
        FirstRow(SqlLines({"SELECT P.PREFERENCIA ", "  FROM VELTA.PREFERENCIA_USUARIO P ",
                           " WHERE P.USERNAME = USER ", "   AND P.FORM = :FORM "}),
                 params);
    // Without a row the text is empty; the file is still written and parsed, but it yields no
    // sections and the boxes keep their state.
    const std::string stored = row ? velta::rtl::VarToStr(row->Field("PREFERENCIA")) : "";

    // The user's own configuration folder, never a shared one.
    std::string folder;
    try {
        folder = velta::os::ConfigurationFolder();
    } catch (const std::system_error& error) {
        // Converts the system error into the exception type that the file failure below also
        // raises.
        throw velta::rtl::Exception(error.what());
    }
    // The form name becomes part of a path, so it goes through NomeArquivoValido first.
    const std::string path = folder + "/" + NomeArquivoValido(form) + ".INI";
    // The write has to succeed before going on, because the text is read back from this path.
    if (!velta::os::WriteNewFile(path, stored))
        throw velta::rtl::Exception("Cannot create file \"" + path + "\"");
    // Binary mode leaves the line ends as they are; CheckedValues does the splitting.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();

    const auto values = CheckedValues(text.str());
    ForEachCheckBox(grupo, [&values](velta::ui::CheckBox& checkBox) {
        const auto found = values.find(velta::rtl::AnsiUpperCase(checkBox.Name()));
        bool checked = checkBox.Checked();
        // SetChecked runs only for a section that was found and read, so other boxes receive no
        // assignment at all.
        if (found != values.end() && ReadBoolean(found->second, checked))
            checkBox.SetChecked(checked);
    });
}
