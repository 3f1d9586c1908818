// The occurrence dialog: the type search and its exit, which prepares the
// complement editor for the type, and the complement written into the row.

#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "payables/OcorrenciasPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;
using velta::framework::Coloca;

// Edits one occurrence row of the detail form that owns the dialog. The data-bound controls write
// to Q_HistoricoOcorrencia, while the complement is typed in an unbound mask editor whose change
// handler copies it into COMPLEMENTO. A typed code and a code picked in the search both end in
// DBEdit1Exit, which reads the type's settings, refuses a type the user may not use and shapes the
// complement editor. The owner has to be a TF_Titulo_Pagar_Detalhe, otherwise the controls get no
// source and the handlers skip the row.
TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;

namespace {

// A template because the bound controls share no common base here; fonte may be null, and the
// field name is set all the same.
template <typename T>
void LigaOcorrencia(T& c, db::DataSource* fonte, const char* campo) {
    c.SetDataSource(fonte);
    c.SetDataField(campo);
}

void RotuloOcorrencia(Label& l, WinControl& pai, const char* texto, int esquerda, int topo) {
    Coloca(l, pai, esquerda, topo, 100, 13);
    l.SetCaption(texto);
}

}  // namespace

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Titulo_Pagar_Detalhe_Ocorrencia") {
    F_Titulo_Pagar_Detalhe_Ocorrencia = this;
    SetCaption("Detalhes Ocorrências");
    SetBounds(0, 0, 560, 330);
    auto* detalhe = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(AOwner);
    db::DataSource* linha = detalhe != nullptr ? &detalhe->DS_HistoricoOcorrencia : nullptr;

    RotuloOcorrencia(Label1, *this, "Data", 12, 44);
    Coloca(AdrockDBDateTimeEdit1, *this, 12, 60, 110, 21);
    LigaOcorrencia(AdrockDBDateTimeEdit1, linha, "DATA");
    RotuloOcorrencia(Label2, *this, "Ocorrência", 140, 44);
    Coloca(DBEdit1, *this, 140, 60, 70, 21);
    LigaOcorrencia(DBEdit1, linha, "ID_OCORRENCIA_PAGAR");
    Coloca(b_ocorrencia, *this, 212, 60, 22, 21);
    b_ocorrencia.SetCaption("...");
    b_ocorrencia.SetHint("Pesquisa Ocorrência");
    Coloca(DBText3, *this, 240, 64, 300, 13);
    LigaOcorrencia(DBText3, linha, "DESCRICAO_OCORRENCIA");
    RotuloOcorrencia(Label3, *this, "Complemento", 12, 90);
    // The one editor here without a data field. Its mask, text and enabled state depend on the
    // type, so its content reaches the row through AdrockMaskEdit1Change.
    Coloca(AdrockMaskEdit1, *this, 12, 106, 200, 21);
    RotuloOcorrencia(Label4, *this, "Observação", 12, 136);
    Coloca(DBMemo1, *this, 12, 152, 530, 130);
    LigaOcorrencia(DBMemo1, linha, "OBSERVACAO");
    DBMemo1.SetMaxLength(1024);

    DBEdit1.OnExit = Bind(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit);
    // Key code 114 in the code field runs the same search as the button and does nothing while the
    // button is disabled.
    DBEdit1.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114 && b_ocorrencia.Enabled())
            b_ocorrencia.Click();
    };
    b_ocorrencia.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick);
    AdrockMaskEdit1.OnChange =
        Bind(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change);
    OnShow = Bind(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow);
}

// The global is cleared only while it still names this instance, so destroying an older dialog
// leaves a newer one reachable.
TF_Titulo_Pagar_Detalhe_Ocorrencia::~TF_Titulo_Pagar_Detalhe_Ocorrencia() {
    if (F_Titulo_Pagar_Detalhe_Ocorrencia == this)
        F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
}

TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar_Detalhe_Ocorrencia::Detalhe() const {
    return dynamic_cast<TF_Titulo_Pagar_Detalhe*>(Owner());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(Component* Sender) {
    FirstTabField = &AdrockDBDateTimeEdit1;
    TF_DetailGrid2::FormShow(Sender);
    if (TF_Titulo_Pagar_Detalhe* d = Detalhe()) {
        db::Query& q = d->Q_HistoricoOcorrencia;
        // The row gets the server's date without the time, and only when it is already in edit or
        // insert; showing the dialog does not itself start an edit.
        if (q.State() == db::DatasetState::Edit || q.State() == db::DatasetState::Insert)
            q.FieldByName("DATA").SetAsDateTime(rtl::DateOf(DataHoraServidor()));
    }
    AdrockDBDateTimeEdit1.SetEnabled(false);
    // The same dialog instance serves one occurrence after another, so the text and mask left by
    // the previous one are dropped.
    AdrockMaskEdit1.SetText("");
    AdrockMaskEdit1.SetEditMask("");
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(Component*) {
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    TF_Titulo_Pagar_Detalhe* d = Detalhe();
    if (d == nullptr || F_PesquisaGlobal == nullptr)
        return;
    F_PesquisaGlobal->Query.Close();
    // PERMISSAO_USUARIO limits the list to types the user may use. DBEdit1Exit still checks the
    // permission, because a code can also be typed by hand.
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG #4044*/ DESCRICAO \"Descrição\", ID_OCORRENCIA_PAGAR \"Código\" FROM"
        " VELTA_FIN.OCORRENCIA_PAGAR WHERE DESCRICAO LIKE :WordSearch AND"
        " VELTA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) = 1");
    // The result is the second column, the type's code; the first is the description that the
    // search word is matched against.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant v = F_PesquisaGlobal->Open();
    // Null means nothing was chosen, and the row has not been put in edit yet, so it stays as it
    // was.
    if (v.IsNull())
        return;
    db::Query& q = d->Q_HistoricoOcorrencia;
    if (q.State() != db::DatasetState::Edit && q.State() != db::DatasetState::Insert)
        q.Edit();
    q.FieldByName("ID_OCORRENCIA_PAGAR").SetValue(v);
    // Setting the field from code does not leave the edit, so the exit logic is called directly to
    // check the type and prepare the complement.
    DBEdit1Exit(&b_ocorrencia);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(Component*) {
    TF_Titulo_Pagar_Detalhe* d = Detalhe();
    if (d == nullptr)
        return;
    db::Query& q = d->Q_HistoricoOcorrencia;
    // The code is read from the row and not from the edit's text, which lets a typed code and a
    // search result take the same path.
    const TipoOcorrenciaPagar tipo =
        LeTipoOcorrenciaPagar(q.FieldByName("ID_OCORRENCIA_PAGAR").Value());
    // Types without a complement store "." because Q_HistoricoOcorrenciaBeforePost refuses a blank
    // COMPLEMENTO. The lambda writes the field itself, as the disabled editor takes no typing.
    const auto semComplemento = [&](ui::Color cor) {
        q.FieldByName("COMPLEMENTO").SetAsString(".");
        AdrockMaskEdit1.SetEnabled(false);
        AdrockMaskEdit1.SetColor(cor);
    };
    if (tipo.existe) {
        AdrockMaskEdit1.SetEditMask("");
        if (tipo.permissao == 0) {
            MessageBox(MensagemPermissaoTipoOcorrencia(tipo.descricao), ".:: Advertência ::.",
                       MB_OK | MB_ICONERROR);
            if (DBEdit1.CanFocus())
                DBEdit1.SetFocus();
            // Abort leaves by exception, so a refused type changes neither the complement nor the
            // description of the row.
            rtl::Abort();
        }
        if (tipo.temComplemento == 1) {
            AdrockMaskEdit1.SetEnabled(true);
            AdrockMaskEdit1.SetColor(clWindow);
            if (tipo.tipoComplemento == "D") {
                AdrockMaskEdit1.SetEditMask("!99/99/0000;0;");
            } else if (tipo.tipoComplemento == "C") {
                AdrockMaskEdit1.SetEditMask("");
                db::Dataset* titulo = d->MainTable;
                // Gives an empty string when the title's dataset is missing or closed, so the
                // suggestion is then simply blank.
                const auto doTitulo = [titulo](const char* c) {
                    return titulo != nullptr && titulo->Active() ? titulo->FieldByName(c).AsString()
                                                                 : std::string();
                };
                // campoModificacao picks the starting text. With "U" and a NUMERO_TITULO of 1234
                // the editor opens with 1234, still editable; "G" shows a fixed "." and locks the
                // editor; a value not listed here starts empty.
                if (tipo.campoModificacao == "U") {
                    AdrockMaskEdit1.SetText(doTitulo("NUMERO_TITULO"));
                } else if (tipo.campoModificacao == "R") {
                    AdrockMaskEdit1.SetText(doTitulo("NUMERO_TITULO_BANCO"));
                } else if (tipo.campoModificacao == "G") {
                    AdrockMaskEdit1.SetText(".");
                    AdrockMaskEdit1.SetEnabled(false);
                    AdrockMaskEdit1.SetColor(clBtnFace);
                } else {
                    AdrockMaskEdit1.SetText("");
                }
            } else if (tipo.tipoComplemento == "V") {
                semComplemento(clBtnFace);
            }
        } else {
            semComplemento(clMenu);
        }
    }
    // This also runs for a code that was not found: the block above is skipped and the editor
    // keeps its state, but the description is still replaced.
    q.FieldByName("DESCRICAO_OCORRENCIA").SetAsString(tipo.descricao);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change(Component*) {
    TF_Titulo_Pagar_Detalhe* d = Detalhe();
    if (d == nullptr)
        return;
    db::Query& q = d->Q_HistoricoOcorrencia;
    // Changes made while the row is only being browsed are ignored, such as the reset of the
    // editor in FormShow.
    if (q.State() != db::DatasetState::Edit && q.State() != db::DatasetState::Insert)
        return;
    q.FieldByName("COMPLEMENTO").SetAsString(AdrockMaskEdit1.Text());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(Component* Sender) {
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    TF_DetailGrid2::B_NovoClick(Sender);
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Detalhe_Ocorrencia)
