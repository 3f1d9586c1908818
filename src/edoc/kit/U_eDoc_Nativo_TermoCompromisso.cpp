// The term of commitment of the loads of the console's invoices (a document
// model of the company's sales parameters) and the copy of an invoice's
// access key.

#include <string>

#include "edoc/common/TermoCompromissoConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/documents/U_ImprimeDocumento.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::btnTermoCompromissoClick(Component* Sender) {
    (void)Sender;
    if (!Q_ParametrosVendas.Active()) {
        Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA").SetAsFloat(vCodigoEmpresa);
        Q_ParametrosVendas.Open();
    }
    ImprimirTermoCompromisso(Q_ParametrosVendas, [this] { selecionarNFe(); });
}

void TF_eDoc_Nativo::CopiarChaveAcesso1Click(Component* Sender) {
    (void)Sender;
    if (Q_NFe.Active() && !Q_NFe.IsEmpty())
        SetClipboardText(Q_NFe.FieldByName("CHAVE_ACESSO").AsString());
}
