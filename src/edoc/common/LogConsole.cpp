// The consoles' progress log and the disabled items of their mode selector.

#include "edoc/common/LogConsole.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;
using namespace velta::ui;

// Writes the consoles' progress log, keeps the database log and marks mode items as disabled. A
// log line is shortened, appended, focused and, depending on the country code, repeated in a box
// before pending messages are processed. This function supplies that code when the caller passes
// none, so a caller with many lines saves reads by fetching it once.
std::string PaisDoLogConsole() {
    return rtl::VarToStr(ValorConfiguracao("CODIGO_PAIS_EMPRESA"));
}

void exibirLogConsole(Form& console, RichEdit& log, const std::string& linha, int cor,
                      const std::string* pais) {
    // Lines often carry a reply's text: a line stays readable.
    const std::string texto = rtl::CutForLog(linha);
    log.AddLine(texto, static_cast<velta::ui::Color>(cor),
                cor == 0 ? 0u : static_cast<unsigned>(fsBold));
    if (console.Visible() && log.CanFocus()) {
        try {
            log.SetFocus();
        } catch (const std::exception&) {
            // A log that cannot take the focus (a hidden page) still logs.
        }
    }
    // The order of the tests matters: an empty line never reads the setting, and neither does one
    // whose caller passed `pais`.
    if (!texto.empty() && (pais ? *pais : PaisDoLogConsole()) == "5860")
        MessageDlg(
            "Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
            "retornado.\r" +
                texto,
            MsgDlgType::mtWarning, mbOK);
    App().ProcessMessages();
}

void desabilitarItemCombo(ComboBox* combo, std::vector<int>* objetos, bool permitido, int indice,
                          bool desabilitar) {
    if (combo == nullptr || permitido || indice < 0 || indice >= combo->Items().Count() ||
        !desabilitar)
        return;
    // Growing the vector with zeros makes `indice` valid in it: an empty vector and a combo of
    // four items give {0, 0, 0, 0}.
    if (objetos != nullptr && static_cast<int>(objetos->size()) < combo->Items().Count())
        objetos->resize(combo->Items().Count(), 0);
    // An item already disabled keeps its text.
    if (objetos != nullptr && (*objetos)[indice] == 1)
        return;
    if (combo->ItemIndex() == indice)
        combo->SetTag(-1);
    if (objetos != nullptr)
        (*objetos)[indice] = 1;
    combo->Items().Set(indice, combo->Items()[indice] + " (Desabilitado)");
}

void RegistrarLogRetorno(const std::string& form, const std::string& action,
                         const std::string& observacao) {
    // Building the parameters is inside the try as well, so no standard exception from this
    // function reaches the caller.
    try {
        db::Params p;
        p.CreateParam("FORM").SetAsString(form);
        p.CreateParam("ACTION").SetAsString(action);
        p.CreateParam("OBSERVACAO").SetAsString(observacao);
        framework::DataBase().RunAutonomous(
            "INSERT INTO VELTA.LOG_VELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
            "VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO)",
            p);
    } catch (const std::exception&) {
        // The audit never stops the work it records.
    }
}
