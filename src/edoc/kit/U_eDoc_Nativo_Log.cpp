// The console's progress log and the server exceptions carried in replies.

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::exibirLog(const std::string& texto, int cor) {
    RichProgresso.AddLine(texto, static_cast<velta::ui::Color>(cor),
                          cor == kCorLogPadrao ? 0u : static_cast<unsigned>(fsBold));
    if (Visible() && RichProgresso.CanFocus()) {
        try {
            RichProgresso.SetFocus();
        } catch (const std::exception&) {
            // A log that cannot take the focus (a hidden page) still logs.
        }
    }
    if (!texto.empty() && rtl::VarToStr(ValorConfiguracao("CODIGO_PAIS_EMPRESA")) == "5860")
        MessageDlg(
            "Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
            "retornado.\r" +
                texto,
            MsgDlgType::mtWarning, mbOK);
    App().ProcessMessages();
}

void TF_eDoc_Nativo::validaException(const std::string& retorno) {
    IdHTTP1->validaException(retorno);
}

bool TF_eDoc_Nativo::validaExceptionSemRetornarExcecao(const std::string& retorno) {
    return IdHTTP1->validaExceptionSemRetornarExcecao(retorno);
}
