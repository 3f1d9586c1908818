#pragma once

// TF_Titulo_Pagar_Detalhe_Anexos, "Título Pagar Detalhe Anexos": the
// record-edit dialog of one attachment of the title open in the
// payable-title detail: the file chosen and its description, bound to the
// detail's DS_TituloPagarAnexos; the file's bytes are stored after the row.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Titulo_Pagar_Detalhe_Anexos")
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;

    velta::ui::Label Label1{this, "Label1"};  // "Arquivo"
    velta::ui::DBEdit edtArquivo{this, "edtArquivo"};
    velta::ui::SpeedButton B_Anexo{this, "B_Anexo"};
    velta::ui::Label Label2{this, "Label2"};  // "Descrição"
    velta::ui::DBMemo edtDescricao{this, "edtDescricao"};
    velta::ui::OpenDialog OpenDialogAnexo{this, "OpenDialogAnexo"};

    // The full path of the file chosen in this opening; empty when none.
    std::string arquivoAnexado;

    void FormShow(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void B_AnexoClick(velta::ui::Component* Sender);
};

extern TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;
