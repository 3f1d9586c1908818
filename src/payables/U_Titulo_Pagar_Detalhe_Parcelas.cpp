// The detail's "G&erar Parcelas": prepares and shows the instalment dialog,
// then shows the last instalment created.

#include "framework/global/Lookups.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(Component*) {
    if (rtl::Trim(DBEdit7.Text()).empty()) {
        MessageBox("Valor deve ser digitado !", ".:: Erro ::.", MB_OK | MB_ICONERROR);
        DBEdit7.SetFocus();
        return;
    }
    TF_Titulo_Pagar* lista = Lista();
    if (MainTable == nullptr || lista == nullptr)
        return;
    GeraCustoTituloPagar();
    if (AtivaOuDesativa && MainTable->FieldByName("DATA_BAIXA").IsNull() &&
        (MainTable->State() == db::DatasetState::Edit ||
         MainTable->State() == db::DatasetState::Insert)) {
        if (lista->utiliza_devolucao != 0)
            Gravar(*MainTable);
        else
            Grava();
    }
    if (F_GerarParcelasContasPagar == nullptr)
        F_GerarParcelasContasPagar = velta::ui::Create<TF_GerarParcelasContasPagar>(this);
    TF_GerarParcelasContasPagar& dialogo = *F_GerarParcelasContasPagar;
    dialogo.Edit1.SetText("1");
    dialogo.Label7.SetCaption(
        rtl::FormatFloat("##,###,##0.00", MainTable->FieldByName("VALOR").AsFloat()));
    dialogo.cxDateEdit1.SetDate(DBDateEdit2.Date());
    dialogo.AdrockRadioGroup1.SetItemIndex(2);
    dialogo.AdrockRadioGroup1Click(&dialogo.AdrockRadioGroup1);
    dialogo.ShowModal();

    const double chave = dialogo.v_new_sequencial != 0
                             ? dialogo.v_new_sequencial
                             : MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    db::Query& q = lista->Q_TituloPagar;
    q.Close();
    q.ParamByName("EMPRESA").SetAsFloat(0);
    q.ParamByName("CHAVE").SetAsFloat(chave);
    if (db::Param* usuario = q.Params().FindParam("USUARIO"))
        usuario->SetAsString(UsuarioBanco());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(p).SetAsString("S");
    q.Open();
    q.Edit();
    ReabreComChave(Q_Custo_Titulo_Pagar, "sequencial_titulo_pagar");
    PageControl1.SetActivePage(&TabSheet1);
    if (DBDateEdit2.Enabled())
        DBDateEdit2.SetFocus();
    gerou_parcela = 1;
}
