#pragma once

// TF_Titulo_Pagar_Detalhe_Anexos, "Título Pagar Detalhe Anexos": the
// record-edit dialog of one attachment of the title open in the
// payable-title detail, bound to the detail's DS_TituloPagarAnexos; the
// file's bytes are stored after the row.

#include "payables/C_DialogoAnexo.h"

class TF_Titulo_Pagar_Detalhe_Anexos : public TDialogoAnexo {
    VELTA_UI_CLASS("TF_Titulo_Pagar_Detalhe_Anexos")
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;
};

extern TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;
