// The web-API console's "Inutiliza" (the voiding dialog of the kind of the
// page shown) and the alert panel's EPEC list, each modal, released after
// use.

#include "edoc/utilities/U_Inutilizacao_eDoc.h"
#include "edoc/utilities/U_eDocContingenciaEPEC.h"
#include "edoc/web/U_Inutilizacao_CTe.h"
#include "edoc/web/U_eDoc.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc::btnInutilizaClick(Component* /*Sender*/) {
    RichProgresso.Clear();
    inutilizarFacade();
}

// The MDF-e page is tested first and only warns, then the CT-e page opens its own dialog, and
// whatever remains goes to the shared dialog.
void TF_eDoc::inutilizarFacade() {
    if (documentoMDFeAtivo()) {
        MessageDlg("Falta Desenvolver!", MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (documentoCTeAtivo()) {
        auto* dialogo = ui::Create<TF_Inutilizacao_CTe>(this);
        struct Libera {
            TF_Inutilizacao_CTe* d;
            ~Libera() { ui::Free(d); }
        } libera{dialogo};
        dialogo->ShowModal();
        return;
    }
    auto* dialogo = ui::Create<TF_Inutilizacao_eDoc>(this);
    // The guard frees the dialog on leaving the method, also when ShowModal throws.
    struct Libera {
        TF_Inutilizacao_eDoc* d;
        ~Libera() { ui::Free(d); }
    } libera{dialogo};
    // The kind is set before ShowModal: 1 on the NFS-e page, 0 on the other pages that get this
    // far.
    dialogo->setarTipoInutilizacao(documentoNFSeAtivo() ? 1 : 0);
    dialogo->ShowModal();
}

void TF_eDoc::btnContingenciaClick(Component* /*Sender*/) {
    // The comparison ignores case, so "Normal" passes, while any other description warns and
    // leaves the list unopened.
    if (rtl::UpperCase(formaEmissaoSelecionada().descricao) != "NORMAL") {
        MessageDlg(
            "A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por "
            "Favor Verifique",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    auto* lista = ui::Create<TF_eDocContingenciaEPEC>(this);
    struct Libera {
        TF_eDocContingenciaEPEC* d;
        ~Libera() { ui::Free(d); }
    } libera{lista};
    lista->ShowModal();
}

void TF_eDoc::resolverSelecaoEPEC() {
    // Closed and reopened so that the resolve works on the selection as it stands now, not on rows
    // read earlier.
    Q_NFeSelecionada.Close();
    Q_NFeSelecionada.Open();
    resolverNFeFacade(Q_NFeSelecionada);
}
