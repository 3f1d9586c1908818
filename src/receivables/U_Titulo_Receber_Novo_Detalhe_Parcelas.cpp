// "G&erar Parcelas" of the title detail: the value must be typed (0 is a
// value); the title is saved first, the instalment dialog splits it, and the
// list shows the last instalment made (the title itself when none was).

#include <cmath>

#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/settlement/U_GerarParcelasContasReceber.h"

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
    db::Query& q = *MainTable;
    const double chave = q.FieldByName("CHAVE").AsFloat();
    double mostrar = chave;
    {
        auto* dialogo = Create<TF_GerarParcelasContasReceber>(this);
        F_GerarParcelasContasReceber = dialogo;
        struct Libera {
            TF_GerarParcelasContasReceber* d;
            ~Libera() { Free(d); }
        } libera{dialogo};
        dialogo->v_sequencial_titulo = chave;
        const rtl::Variant original = q.FieldByName("DATA_VENCIMENTO_ORIGINAL").Value();
        dialogo->v_vencimento = original.IsNullOrEmpty() ? 0 : std::floor(original.AsDateTime());
        dialogo->v_valor = rtl::CurrencyOf(q.FieldByName("VALOR").Value());
        dialogo->Prepara();
        dialogo->ShowModal();
        if (dialogo->v_new_sequencial != 0)
            mostrar = dialogo->v_new_sequencial;
    }
    if (F_Titulo_Receber_Novo != nullptr)
        F_Titulo_Receber_Novo->AbreTitulo(0, mostrar);
    if (q.Active() && !q.IsEmpty())
        q.Edit();
    PageControl1.SetActivePage(&TabSheet1);
    if (DBEdit_VencimentoOriginal.edit.CanFocus())
        DBEdit_VencimentoOriginal.edit.SetFocus();
    gerou_parcela = 1;
}
