// "G&erar Parcelas" of the title detail: the value must be typed (0 is a
// value); the title is saved first. The instalment dialog is not installed
// here: the button says so and nothing else happens.

#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraParcelas() {
    B_GerarParcelas.SetParent(&ToolBar1);
    B_GerarParcelas.SetCaption("G&erar Parcelas");
    B_GerarParcelas.SetWidth(96);
    B_GerarParcelas.SetHint("Gera as parcelas do Título");
    B_GerarParcelas.SetShowHint(true);
    B_GerarParcelas.OnClick = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::B_GerarParcelasClick);
}

void TF_Titulo_Receber_Novo_Detalhe::B_GerarParcelasClick(Component*) {
    if (!B_GerarParcelas.Enabled() || MainTable == nullptr || !MainTable->Active())
        return;
    if (rtl::Trim(DBEdit4.edit.Text()).empty()) {
        MessageBox("Valor deve ser digitado !", ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        if (DBEdit4.edit.CanFocus())
            DBEdit4.edit.SetFocus();
        return;
    }
    if (Editando()) {
        TF_DetailGrid2::Grava();
        if (MainTable->State() == db::DatasetState::Browse)
            MainTable->Edit();
    }
    MessageBox("Tela não disponível nesta instalação", ".:: Informação ::.",
               MB_OK | MB_ICONINFORMATION);
}
