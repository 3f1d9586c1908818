/*
 * Lets the user set where each item is printed on a cheque, by row and column. One base dialog
 * builds the two edits and binds them to the field names its derived constructor passes in; the
 * year and due-date dialogs add one control below. Everything is bound to the bank row of the
 * list's DS_Banco, so a value goes into that row when its edit is left. Nothing here posts the
 * row: saving it is up to the form that owns the edit.
 */
#include "payables/banks/U_Banco_Detalhe_Cheque.h"

#include "payables/banks/U_Banco.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Evaluated while a dialog is being constructed, so F_Banco has to exist by then. With a null
// F_Banco the controls get no data source, and a list created later is not picked up.
db::DataSource* FonteCheque() {
    return F_Banco != nullptr ? &F_Banco->DS_Banco : nullptr;
}

// The parent is set first because the bounds are relative to it. The default height of 21 suits
// the edits; labels pass 13.
void PoeCheque(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura = 21) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

}  // namespace

// The field names decide which printed item is edited: "LINHA_VALOR" and "COLUNA_VALOR" make this
// the dialog of the amount. Both must be fields of the bank dataset.
TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(Component* AOwner, std::string name,
                                                 const std::string& legenda, const char* linha,
                                                 const char* coluna, bool focaLinha)
    : TF_Single_Form(AOwner, std::move(name)), focaLinha_(focaLinha) {
    SetCaption(legenda);
    SetBounds(0, 0, 300, 200);
    PoeCheque(Label1, *this, 12, 44, 60, 13);
    Label1.SetCaption("Linha");
    PoeCheque(edtLinha, *this, 12, 60, 80);
    PoeCheque(Label2, *this, 110, 44, 60, 13);
    Label2.SetCaption("Coluna");
    PoeCheque(edtColuna, *this, 110, 60, 80);
    for (auto [edit, campo] : {std::pair{&edtLinha, linha}, std::pair{&edtColuna, coluna}}) {
        edit->SetDataSource(FonteCheque());
        edit->SetDataField(campo);
    }
    OnShow = Bind(this, &TF_Detalhe_Banco_Cheque::FormShow);
}

void TF_Detalhe_Banco_Cheque::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    // The CanFocus test skips the focus change when the edit cannot take it, for instance while it
    // is disabled.
    if (focaLinha_ && edtLinha.CanFocus())
        edtLinha.SetFocus();
}

void TF_Detalhe_Banco_Cheque::B_SairClick(Component* Sender) {
    // The value being typed reaches the bank row before the dialog closes.
    SetActiveControl(nullptr);
    TF_Single_Form::B_SairClick(Sender);
}

TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(Component* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...",
                              "LINHA_VALOR", "COLUNA_VALOR") {}
TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(Component* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...",
                              "LINHA_EXTENSO1", "COLUNA_EXTENSO1") {}
TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(Component* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...",
                              "LINHA_EXTENSO2", "COLUNA_EXTENSO2") {}
TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(Component* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...",
                              "LINHA_NOMINAL", "COLUNA_NOMINAL") {}
TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(Component* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...",
                              "LINHA_DATA", "COLUNA_DATA") {}

// The extra group goes under the shared edits, which end at 60 + 21 = 81, so its label starts at
// 88. Its width of 178 from 12 ends at 190, level with the right edge of the column edit (110 +
// 80).
TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(Component* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...",
                              "LINHA_ANO", "COLUNA_ANO") {
    PoeCheque(Label3, *this, 12, 88, 100, 13);
    Label3.SetCaption("Qtd. Caracteres");
    PoeCheque(cbCasas, *this, 12, 104, 178, 40);
    cbCasas.SetColumns(2);
    cbCasas.SetDataSource(FonteCheque());
    cbCasas.SetDataField("ANO_QUANTIDADE_CASAS");
    // Replaces the handler set by the base constructor; the base FormShow still runs because the
    // override calls it.
    OnShow = Bind(this, &TF_Detalhe_Banco_Cheque_Ano::FormShow);
}

void TF_Detalhe_Banco_Cheque_Ano::FormShow(Component* Sender) {
    // The digits of the year: 4 ("4 - AAAA") or 2 ("2 - AA").
    cbCasas.Items().Assign({"4 - AAAA", "2 - AA"});
    // Items and Values are matched by position, so both lists must keep the same order and length:
    // choosing "2 - AA" stores "2". They are filled before the base FormShow runs.
    cbCasas.Values().Assign({"4", "2"});
    TF_Detalhe_Banco_Cheque::FormShow(Sender);
}

// The final false keeps the focus off the line edit when the dialog opens; the other six use the
// default of true.
TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(Component* AOwner)
    : TF_Detalhe_Banco_Cheque(AOwner, "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento",
                              "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO", false) {
    PoeCheque(Label3, *this, 12, 88, 100, 13);
    Label3.SetCaption("Descrição");
    PoeCheque(edtDescricao, *this, 12, 104, 260);
    edtDescricao.SetDataSource(FonteCheque());
    edtDescricao.SetDataField("DESCRICAO_VENCIMENTO");
}

// Only the seven concrete dialogs are registered. The base has a protected constructor and cannot
// be created by itself.
VELTA_REGISTER_FORM(TF_Detalhe_Banco_Cheque_Valores)
VELTA_REGISTER_FORM(TF_Detalhe_Banco_Cheque_Extenso)
VELTA_REGISTER_FORM(TF_Detalhe_Banco_Cheque_Extenso2)
VELTA_REGISTER_FORM(TF_Detalhe_Banco_Cheque_Nominal)
VELTA_REGISTER_FORM(TF_Detalhe_Banco_Cheque_Data)
VELTA_REGISTER_FORM(TF_Detalhe_Banco_Cheque_Ano)
VELTA_REGISTER_FORM(TF_Detalhe_Banco_Cheque_Vencimento)
