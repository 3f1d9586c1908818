/*
 * Ties the attachment dialog to its owner's attachments source, which is looked up while the base
 * class is being built, and keeps a global pointer to the latest instance.
 */
#include "inbound/related/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;

namespace {

db::DataSource* FonteAnexosNota(Component* dono) {
    auto* cabecalho = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo*>(dono);
    return cabecalho != nullptr ? &cabecalho->DS_NotaEntradaAnexos : nullptr;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(Component* AOwner)
    : TDialogoAnexo(AOwner, "F_Nota_Entrada_Detalhe_Anexos_Novo", "Detalhes Anexos",
                    FonteAnexosNota(AOwner)) {
    F_Nota_Entrada_Detalhe_Anexos_Novo = this;
}

TF_Nota_Entrada_Detalhe_Anexos_Novo::~TF_Nota_Entrada_Detalhe_Anexos_Novo() {
    // A newer instance may have taken the pointer over; it is then left alone.
    if (F_Nota_Entrada_Detalhe_Anexos_Novo == this)
        F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Anexos_Novo)
