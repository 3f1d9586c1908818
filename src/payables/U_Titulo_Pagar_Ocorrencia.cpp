#include "payables/U_Titulo_Pagar_Ocorrencia.h"

#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Titulo_Pagar_Ocorrencia* F_Titulo_Pagar_Ocorrencia = nullptr;

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(Component* AOwner)
    : TF_Single_Form5(AOwner, "F_Titulo_Pagar_Ocorrencia") {
    F_Titulo_Pagar_Ocorrencia = this;
    SetCaption("Observação");
    SetBounds(0, 0, 480, 300);
    mObservacao.SetParent(this);
    mObservacao.SetAlign(Align::alClient);
    mObservacao.SetReadOnly(true);
    mObservacao.SetScrollBars(ScrollStyle::ssVertical);
}

TF_Titulo_Pagar_Ocorrencia::~TF_Titulo_Pagar_Ocorrencia() {
    if (F_Titulo_Pagar_Ocorrencia == this)
        F_Titulo_Pagar_Ocorrencia = nullptr;
}

void TF_Titulo_Pagar_Ocorrencia::FormCreate(Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    mObservacao.SetText("");
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Ocorrencia)
