// The attachment dialog: the file chosen (its name into the row, its path
// kept for the save) and the description.

#include "payables/C_DialogoAnexo.h"

#include <filesystem>

#include "framework/global/TelaEmCodigo.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Coloca;

TDialogoAnexo::TDialogoAnexo(Component* AOwner, std::string name, const std::string& legenda,
                             db::DataSource* linha)
    : TF_DetailGrid5(AOwner, std::move(name)), linha_(linha) {
    SetCaption(legenda);
    SetBounds(0, 0, 520, 280);
    Coloca(Label1, *this, 12, 44, 100, 13);
    Label1.SetCaption("Arquivo");
    Coloca(edtArquivo, *this, 12, 60, 440, 21);
    edtArquivo.SetDataSource(linha);
    edtArquivo.SetDataField("NOME_ARQUIVO");
    edtArquivo.SetReadOnly(true);
    Coloca(B_Anexo, *this, 456, 60, 22, 21);
    B_Anexo.SetCaption("...");
    B_Anexo.SetHint("Escolhe o arquivo");
    Coloca(Label2, *this, 12, 90, 100, 13);
    Label2.SetCaption("Descrição");
    Coloca(edtDescricao, *this, 12, 106, 490, 130);
    edtDescricao.SetDataSource(linha);
    edtDescricao.SetDataField("DESCRICAO");
    edtDescricao.SetMaxLength(250);
    OpenDialogAnexo.Filter = "*.*";

    B_Anexo.OnClick = Bind(this, &TDialogoAnexo::B_AnexoClick);
    edtArquivo.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            B_Anexo.Click();
    };
    OnShow = Bind(this, &TDialogoAnexo::FormShow);
}

void TDialogoAnexo::FormShow(Component* Sender) {
    arquivoAnexado.clear();
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGrid5::FormShow(Sender);
}

void TDialogoAnexo::B_AnexoClick(Component*) {
    if (!OpenDialogAnexo.Execute())
        return;
    arquivoAnexado = OpenDialogAnexo.FileName;
    if (edtDescricao.CanFocus())
        edtDescricao.SetFocus();
    db::Dataset* q = linha_ != nullptr ? linha_->DataSet() : nullptr;
    if (q == nullptr)
        return;
    if (q->State() != db::DatasetState::Edit && q->State() != db::DatasetState::Insert)
        q->Edit();
    q->FieldByName("NOME_ARQUIVO")
        .SetAsString(std::filesystem::path(arquivoAnexado).filename().string());
}

void TDialogoAnexo::B_NovoClick(Component* Sender) {
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
}
