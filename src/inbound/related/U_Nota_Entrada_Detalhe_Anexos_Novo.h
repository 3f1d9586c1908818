#pragma once

// TF_Nota_Entrada_Detalhe_Anexos_Novo ("Detalhes Anexos"): one attachment of
// the inbound invoice open in the header, on the header's
// Q_NotaEntradaAnexos (the file and its description; the header's save
// stores the bytes right after the row).

#include "payables/C_DialogoAnexo.h"

class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TDialogoAnexo {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Anexos_Novo")
public:
    // The owner is the header.
    explicit TF_Nota_Entrada_Detalhe_Anexos_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Anexos_Novo() override;
};

extern TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo;
