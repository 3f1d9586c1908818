#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;

namespace {

db::DataSource* FonteAnexos(Component* dono) {
    auto* detalhe = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(dono);
    return detalhe != nullptr ? &detalhe->DS_TituloPagarAnexos : nullptr;
}

}  // namespace

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(Component* AOwner)
    : TDialogoAnexo(AOwner, "F_Titulo_Pagar_Detalhe_Anexos", "Título Pagar Detalhe Anexos",
                    FonteAnexos(AOwner)) {
    F_Titulo_Pagar_Detalhe_Anexos = this;
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() {
    if (F_Titulo_Pagar_Detalhe_Anexos == this)
        F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Detalhe_Anexos)
