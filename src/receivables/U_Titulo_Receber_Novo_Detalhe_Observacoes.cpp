// The detail's tab "Observações": shown for a cooperative, reopened at every
// showing, its rows written by the title's save inside the save's
// transaction.

#include "framework/global/Lookups.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "receivables/ObservacoesTitulo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraObservacoes() {
    Observacoes = std::make_unique<TObservacoesTitulo>(this, PageControl1, [this] {
        return MainTable != nullptr && MainTable->Active() ? MainTable->FieldByName("CHAVE").Value()
                                                           : rtl::Variant::Null();
    });
    Observacoes->B_AdicionaObservacao.OnClick = [this](Component*) {
        if (MainTable == nullptr || !MainTable->Active())
            return;
        if (MainTable->State() == db::DatasetState::Insert && !ModoDevolucao()) {
            TF_DetailGrid2::Grava();
            if (MainTable->State() == db::DatasetState::Browse)
                MainTable->Edit();
        }
        Observacoes->Adiciona();
    };
    Observacoes->B_ExcluiObservacao.OnClick = [this](Component*) {
        Observacoes->Exclui(!ModoDevolucao());
    };
}

void TF_Titulo_Receber_Novo_Detalhe::ReabreObservacoes() {
    const rtl::Variant cooperativa = ValorConfiguracao("CODIGO_COOPERATIVA");
    Observacoes->TabObservacao.SetTabVisible(!cooperativa.IsNullOrEmpty() &&
                                             cooperativa.AsFloat() > 0);
    Observacoes->Reabre(MainTable != nullptr && MainTable->Active()
                            ? MainTable->FieldByName("CHAVE").Value()
                            : rtl::Variant::Null());
}
