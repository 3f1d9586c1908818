// The console's progress log and the server exceptions carried in replies.

#include "edoc/common/LogConsole.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Writes progress text to RichProgresso, handing on a null pointer when paisDoLog_ is unset, and
// leaves the checking of server replies to IdHTTP1, either through a call without a result or
// through one answering with a bool.
void TF_eDoc_Nativo::exibirLog(const std::string& texto, int cor) {
    exibirLogConsole(*this, RichProgresso, texto, cor, paisDoLog_ ? &*paisDoLog_ : nullptr);
}

void TF_eDoc_Nativo::validaException(const std::string& retorno) {
    IdHTTP1->validaException(retorno);
}

bool TF_eDoc_Nativo::validaExceptionSemRetornarExcecao(const std::string& retorno) {
    return IdHTTP1->validaExceptionSemRetornarExcecao(retorno);
}
