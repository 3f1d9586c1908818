// The user's printing preference on the web-API console: "Utilizar
// Gerenciador eDoc" (print through the document server) and the printer
// chosen among the company's server printers. The row of the user's entity
// is read when the console is shown and kept in edit; it is written (a new
// row with its own id for a user without one) when the console closes.

#include <algorithm>
#include <string>

#include "edoc/common/PreferenciasUsuario.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kImpressoraPadrao = "Impressora Padrão eDoc";

}  // namespace

void TF_eDoc::MontaPreferencias() {
    MontaPreferenciasUsuario(Q_UsuarioPreferencias, UPD_UsuarioPreferencias);
    chkUtilizarGerenciador.OnClick = Bind(this, &TF_eDoc::CheckUtilizaImpressaoEdocClick);
    cmbImpressoras.OnCloseUp = Bind(this, &TF_eDoc::ComboBoxImpressorasCloseUp);
    OnCloseQuery = [this](Component*, bool&) {
        // A preference that cannot be written keeps nothing back: the
        // console closes all the same.
        try {
            gravarPreferenciasImpressao();
        } catch (const std::exception& e) {
            MessageDlg(e.what(), MsgDlgType::mtError, mbOK);
        }
    };
}

void TF_eDoc::carregarPreferenciasImpressao() {
    cmbImpressoras.Items().Assign({kImpressoraPadrao});
    cmbImpressoras.SetItemIndex(0);
    vIdEntidadeUsuarioEdoc = AbrePreferenciasUsuario(Q_UsuarioPreferencias);
    const bool utiliza =
        Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").AsInteger() != 0;
    chkUtilizarGerenciador.SetChecked(utiliza);
    cmbImpressoras.SetVisible(utiliza);
    if (utiliza)
        preencherImpressoras();
}

void TF_eDoc::preencherImpressoras() {
    cmbImpressoras.Items().Assign({kImpressoraPadrao});
    const std::string salva = rtl::Trim(Q_UsuarioPreferencias.FieldByName("IMPRESSORA").AsString());
    const std::string lista = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                                  ? Q_Parametros.FieldByName("IMPRESSORAS_EDOC").AsString()
                                  : std::string();
    int escolhida = 0;
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        const std::size_t fim = std::min(lista.find(';', inicio), lista.size());
        const std::string nome = rtl::Trim(lista.substr(inicio, fim - inicio));
        if (!nome.empty()) {
            cmbImpressoras.Items().Add(nome);
            if (nome == salva)
                escolhida = cmbImpressoras.Items().Count() - 1;
        }
        inicio = fim + 1;
    }
    cmbImpressoras.SetItemIndex(escolhida);
}

void TF_eDoc::CheckUtilizaImpressaoEdocClick(Component* /*Sender*/) {
    if (!Q_UsuarioPreferencias.Active())
        return;
    if (chkUtilizarGerenciador.Checked()) {
        cmbImpressoras.SetVisible(true);
        Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(1);
        preencherImpressoras();
    } else {
        cmbImpressoras.Items().Assign({kImpressoraPadrao});
        cmbImpressoras.SetItemIndex(0);
        cmbImpressoras.SetVisible(false);
        Q_UsuarioPreferencias.FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(0);
    }
}

void TF_eDoc::ComboBoxImpressorasCloseUp(Component* /*Sender*/) {
    if (Q_UsuarioPreferencias.Active())
        Q_UsuarioPreferencias.FieldByName("IMPRESSORA").SetAsString(cmbImpressoras.Text());
}

void TF_eDoc::gravarPreferenciasImpressao() {
    // Without an employee row the user has no entity to keep a preference.
    if (!Q_UsuarioPreferencias.Active() || vIdEntidadeUsuarioEdoc == 0)
        return;
    db::Query& q = Q_UsuarioPreferencias;
    if (q.State() == db::DatasetState::Browse)
        q.Edit();
    if (chkUtilizarGerenciador.Checked()) {
        q.FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(1);
        if (!cmbImpressoras.Text().empty())
            q.FieldByName("IMPRESSORA").SetAsString(cmbImpressoras.Text());
    } else {
        q.FieldByName("UTILIZA_IMPRESSAO_EDOC").SetAsInteger(0);
        q.FieldByName("IMPRESSORA").SetAsString("");
    }
    q.FieldByName("ID_ENTIDADE").SetAsFloat(vIdEntidadeUsuarioEdoc);
    q.Post();
}
