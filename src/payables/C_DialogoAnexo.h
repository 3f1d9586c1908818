#pragma once

// TDialogoAnexo: the record-edit dialog of one attached file, shared by the
// payable titles' and the inbound invoices' attachments: the file chosen
// (its name into the row, its full path kept for the owner's save, which
// stores the bytes right after the row) and a description of at most 250
// characters.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
class Dataset;
class DataSource;
}  // namespace velta::db

class TDialogoAnexo : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TDialogoAnexo")
public:
    // `linha`: the owner's source of the attachment rows (none: unbound).
    TDialogoAnexo(velta::ui::Component* AOwner, std::string name, const std::string& legenda,
                  velta::db::DataSource* linha);

    velta::ui::Label Label1{this, "Label1"};  // "Arquivo"
    velta::ui::DBEdit edtArquivo{this, "edtArquivo"};
    velta::ui::SpeedButton B_Anexo{this, "B_Anexo"};
    velta::ui::Label Label2{this, "Label2"};  // "Descrição"
    velta::ui::DBMemo edtDescricao{this, "edtDescricao"};
    velta::ui::OpenDialog OpenDialogAnexo{this, "OpenDialogAnexo"};
    // The full path of the file chosen in this opening; empty when none
    // (the stored bytes stay).
    std::string arquivoAnexado;

    void FormShow(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void B_AnexoClick(velta::ui::Component* Sender);

private:
    velta::db::DataSource* linha_;
};
