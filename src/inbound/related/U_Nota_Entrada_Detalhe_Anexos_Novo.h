#pragma once

// TF_Nota_Entrada_Detalhe_Anexos_Novo ("Detalhes Anexos"): one attachment of
// the inbound invoice open in the header, on the header's
// Q_NotaEntradaAnexos: the file chosen (its name into the row, its path kept
// for the save, which stores the bytes right after the row) and its
// description of at most 250 characters.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Anexos_Novo")
public:
    explicit TF_Nota_Entrada_Detalhe_Anexos_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Anexos_Novo() override;

    velta::ui::Label Label1{this, "Label1"};  // "Arquivo"
    velta::ui::DBEdit edtArquivo{this, "edtArquivo"};
    velta::ui::SpeedButton B_Anexo{this, "B_Anexo"};
    velta::ui::Label Label2{this, "Label2"};  // "Descrição"
    velta::ui::DBMemo edtDescricao{this, "edtDescricao"};
    velta::ui::OpenDialog OpenDialogAnexo{this, "OpenDialogAnexo"};
    // The full path of the file chosen while the dialog is open; empty when
    // none (the stored bytes stay).
    std::string arquivoAnexado;

    void FormShow(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void B_AnexoClick(velta::ui::Component* Sender);
};

extern TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo;
