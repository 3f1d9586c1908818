// The attachment dialog: the file chosen (its name into the row, its path
// kept for the save) and the description.

#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include <filesystem>

#include "framework/global/TelaEmCodigo.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Coloca;

TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_Titulo_Pagar_Detalhe_Anexos") {
    F_Titulo_Pagar_Detalhe_Anexos = this;
    SetCaption("Título Pagar Detalhe Anexos");
    SetBounds(0, 0, 520, 280);
    auto* detalhe = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(AOwner);
    db::DataSource* linha = detalhe != nullptr ? &detalhe->DS_TituloPagarAnexos : nullptr;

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
    OpenDialogAnexo.Filter = "*.*";

    B_Anexo.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick);
    edtArquivo.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            B_Anexo.Click();
    };
    OnShow = Bind(this, &TF_Titulo_Pagar_Detalhe_Anexos::FormShow);
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos() {
    if (F_Titulo_Pagar_Detalhe_Anexos == this)
        F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(Component* Sender) {
    arquivoAnexado.clear();
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(Component*) {
    if (!OpenDialogAnexo.Execute())
        return;
    arquivoAnexado = OpenDialogAnexo.FileName;
    if (edtDescricao.CanFocus())
        edtDescricao.SetFocus();
    auto* detalhe = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(Owner());
    if (detalhe == nullptr)
        return;
    db::Query& q = detalhe->Q_TituloPagarAnexos;
    if (q.State() != db::DatasetState::Edit && q.State() != db::DatasetState::Insert)
        q.Edit();
    q.FieldByName("NOME_ARQUIVO")
        .SetAsString(std::filesystem::path(arquivoAnexado).filename().string());
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(Component* Sender) {
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Detalhe_Anexos)
