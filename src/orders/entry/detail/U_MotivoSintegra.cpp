#include "orders/entry/detail/U_MotivoSintegra.h"

#include "framework/search/C_Filter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_MotivoSintegra* F_MotivoSintegra = nullptr;

TF_MotivoSintegra::TF_MotivoSintegra(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Motivo para Liberação do Pedido");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 420, 240);
    B_Sair.SetCaption("&Ok");
    B_Sair.SetHint("Ok e Fechar a tela");
    MontaBotaoBarra(ToolBar1, SpeedButton1, "&Cancelar", "Cancelar");
    SpeedButton1.OnClick = Bind(this, &TF_MotivoSintegra::SpeedButton1Click);
    Memo1.SetParent(this);
    Memo1.SetAlign(Align::alClient);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
}

TF_MotivoSintegra::~TF_MotivoSintegra() {
    if (F_MotivoSintegra == this)
        F_MotivoSintegra = nullptr;
}

void TF_MotivoSintegra::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    ok = false;
}

void TF_MotivoSintegra::B_SairClick(Component* Sender) {
    ok = true;
    TF_Single_Form5::B_SairClick(Sender);
}

void TF_MotivoSintegra::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    ok = false;
    Close();
}

void TF_MotivoSintegra::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    // A blank reason counts: only an empty one is refused.
    if (ok && Memo1.Text().empty()) {
        MessageBox("Informe um Motivo!", ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        ok = false;
        Action = CloseAction::caNone;
    }
}

VELTA_REGISTER_FORM(TF_MotivoSintegra)
