// The attachment dialog of the inbound-invoice header: the file chosen (its
// name into the row, its path kept for the save) and the description.

#include "inbound/related/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

#include <filesystem>

#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Coloca;

TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;

namespace {

TF_Nota_Entrada_Detalhe_Novo* Cabecalho(Component* dono) {
    return dynamic_cast<TF_Nota_Entrada_Detalhe_Novo*>(dono);
}

}  // namespace

TF_Nota_Entrada_Detalhe_Anexos_Novo::TF_Nota_Entrada_Detalhe_Anexos_Novo(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_Nota_Entrada_Detalhe_Anexos_Novo") {
    F_Nota_Entrada_Detalhe_Anexos_Novo = this;
    SetCaption("Detalhes Anexos");
    SetBounds(0, 0, 520, 280);
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = Cabecalho(AOwner);
    db::DataSource* linha = cabecalho != nullptr ? &cabecalho->DS_NotaEntradaAnexos : nullptr;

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

    B_Anexo.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick);
    edtArquivo.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            B_Anexo.Click();
    };
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShow);
}

TF_Nota_Entrada_Detalhe_Anexos_Novo::~TF_Nota_Entrada_Detalhe_Anexos_Novo() {
    if (F_Nota_Entrada_Detalhe_Anexos_Novo == this)
        F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::FormShow(Component* Sender) {
    arquivoAnexado.clear();
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_AnexoClick(Component*) {
    if (!OpenDialogAnexo.Execute())
        return;
    arquivoAnexado = OpenDialogAnexo.FileName;
    if (MainTable != nullptr) {
        if (MainTable->State() != db::DatasetState::Edit &&
            MainTable->State() != db::DatasetState::Insert)
            MainTable->Edit();
        MainTable->FieldByName("NOME_ARQUIVO")
            .SetAsString(std::filesystem::path(arquivoAnexado).filename().string());
    }
    if (edtDescricao.CanFocus())
        edtDescricao.SetFocus();
}

void TF_Nota_Entrada_Detalhe_Anexos_Novo::B_NovoClick(Component* Sender) {
    if (edtArquivo.CanFocus())
        edtArquivo.SetFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Anexos_Novo)
