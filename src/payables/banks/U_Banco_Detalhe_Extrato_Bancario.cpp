/*
 * Edits one reconciliation history, tying a text to a credit and a debit bank history code. Each
 * code can be typed or picked from a search, and both routes end in the same exit check, which
 * refuses a bad code or copies its description into the row. The controls write to the bank
 * detail's history query through its data source, while the check and the search reach that query
 * through F_Banco_Detalhe. Both paths must therefore lead to the same detail form.
 */
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"

#include <tuple>

#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "payables/CodigoBarraBanco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

// Set by the constructor and cleared by the destructor, so it refers to the most recently created
// dialog.
TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;

namespace {

void PoeHistorico(Control& c, WinControl& pai, int esquerda, int topo, int largura,
                  int altura = 21) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

// Looked up again at each use, so a detail form that is gone shows up as null, provided its own
// pointer is cleared.
db::Query* Historicos() {
    return F_Banco_Detalhe != nullptr ? &F_Banco_Detalhe->Q_HistConcBanco : nullptr;
}

}  // namespace

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Banco_Detalhe_Extrato_Bancario") {
    F_Banco_Detalhe_Extrato_Bancario = this;
    SetCaption("Banco Extrato Bancário");
    SetBounds(0, 0, 520, 300);
    // The binding depends on the owner being the bank detail. With another owner the cast gives
    // null and the dialog opens with unbound controls.
    auto* detalhe = dynamic_cast<TF_Banco_Detalhe*>(AOwner);
    db::DataSource* fonte = detalhe != nullptr ? &detalhe->DS_HistConcBanco : nullptr;
    struct Linha {
        Label* rotulo;
        const char* legenda;
        DBEdit* edit;
        const char* campo;
        int topo, largura;
    };
    // Each entry is a label with its edit 16 below. The credit row at 82 puts its edit at 98 and
    // the debit row at 124 puts its edit at 140, the same tops the search buttons use in the next
    // loop, so these figures must move together.
    for (const Linha& l :
         {Linha{&Label1, "Descrição", &DBEdit1, "HISTORICO_CORRESPONDENTE", 40, 480},
          Linha{&Label2, "Histórico Bancário Crédito", &DBEdit2, "CODIGO_HISTORICO_BANCARIO", 82,
                80},
          Linha{&Label3, "Histórico Bancário Débito", &DBEdit3, "CODIGO_HISTORICO_BANCARIO_DEB",
                124, 80}}) {
        PoeHistorico(*l.rotulo, *this, 12, l.topo, 200, 13);
        l.rotulo->SetCaption(l.legenda);
        PoeHistorico(*l.edit, *this, 12, l.topo + 16, l.largura);
        l.edit->SetDataSource(fonte);
        l.edit->SetDataField(l.campo);
    }
    DBEdit1.SetCharCase(EditCharCase::ecUpperCase);
    // Places the search button and the description beside each code edit: the edit ends at 12 + 80
    // = 92, the button covers 94 to 116 and the text starts at 122. The text sits 4 lower to line
    // up with the edit's content.
    for (auto [botao, texto, topo, campo] :
         {std::tuple{&b_banco, &DBText1, 98, "DESC_HIST_CRE"},
          std::tuple{&b_bancoDeb, &DBText2, 140, "DESC_HIST_DEB"}}) {
        PoeHistorico(*botao, *this, 94, topo, 22);
        botao->SetCaption("...");
        PoeHistorico(*texto, *this, 122, topo + 4, 370, 13);
        texto->SetDataSource(fonte);
        texto->SetDataField(campo);
    }
    PoeHistorico(DBCheckBox1, *this, 12, 180, 140);
    DBCheckBox1.SetCaption("Atualiza Extrato");
    DBCheckBox1.SetDataSource(fonte);
    DBCheckBox1.SetDataField("ATUALIZA_EXTRATO");
    // The field holds "1" or "0", so these two strings must match what the database column stores.
    DBCheckBox1.SetValueChecked("1");
    DBCheckBox1.SetValueUnchecked("0");
    PoeHistorico(DBRadioGroup1, *this, 170, 170, 300, 44);
    DBRadioGroup1.SetCaption("Forma Busca");
    DBRadioGroup1.SetColumns(2);
    DBRadioGroup1.Items().Assign({"Texto Exato", "Texto Iniciado Por"});
    // Paired by position with the captions above: "Texto Iniciado Por" stores "1".
    DBRadioGroup1.Values().Assign({"0", "1"});
    DBRadioGroup1.SetDataSource(fonte);
    DBRadioGroup1.SetDataField("FORMA_BUSCA_HIST_BANCARIO");
    DBEdit2.OnExit = Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit);
    DBEdit3.OnExit = Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit);
    b_banco.OnClick = Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick);
    b_bancoDeb.OnClick = Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick);
    // Key code 114 presses the search button, so keyboard and mouse share one path; the debit edit
    // below does the same with its own button.
    DBEdit2.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            b_banco.Click();
    };
    DBEdit3.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            b_bancoDeb.Click();
    };
    OnShow = Bind(this, &TF_Banco_Detalhe_Extrato_Bancario::FormShow);
}

TF_Banco_Detalhe_Extrato_Bancario::~TF_Banco_Detalhe_Extrato_Bancario() {
    // The test keeps a dialog being destroyed from clearing the pointer of another one created
    // after it.
    if (F_Banco_Detalhe_Extrato_Bancario == this)
        F_Banco_Detalhe_Extrato_Bancario = nullptr;
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
}

// The base handler runs first, then the focus goes back to the description so that typing starts
// at the first field.
void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick(Component* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
}

// Checks the code in the edit against the kind and keeps the description field in step with it. An
// empty code is accepted and clears the description, with no write if it is already null. A
// refused code shows the reason, returns the focus and aborts; an accepted one stores the text
// filled in by the lookup.
void TF_Banco_Detalhe_Extrato_Bancario::ConfereHistorico(DBEdit& edit, const char* descricao,
                                                         const char* tipo) {
    db::Query* q = Historicos();
    if (q == nullptr)
        return;
    const std::string codigo = rtl::Trim(edit.Text());
    if (codigo.empty()) {
        if (!q->FieldByName(descricao).IsNull())
            q->FieldByName(descricao).Clear();
        return;
    }
    std::string texto;
    if (const auto recusa = payables::RecusaHistoricoBancario(
            framework::DataBase(), rtl::StrToFloat(codigo), tipo, &texto)) {
        MessageBox(*recusa, ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        edit.SetFocus();
        // Abort leaves by exception, so the description below is not written and a calling
        // PesquisaHistorico stops as well.
        rtl::Abort();
    }
    q->FieldByName(descricao).SetAsString(texto);
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit(Component*) {
    ConfereHistorico(DBEdit2, "DESC_HIST_CRE", "C");
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit(Component*) {
    ConfereHistorico(DBEdit3, "DESC_HIST_DEB", "D");
}

// Focusing the target edit first makes the other code edit lose the focus if it had it, so that
// one's exit check runs before the search opens. Without a search form or a history query nothing
// more happens.
void TF_Banco_Detalhe_Extrato_Bancario::PesquisaHistorico(DBEdit& edit, const char* campo,
                                                          const char* tipo) {
    edit.SetFocus();
    db::Query* q = Historicos();
    if (F_PesquisaGlobal2 == nullptr || q == nullptr)
        return;
    db::Params p;
    // Restricts the list to the kind of the edit, for example "C" for the credit code, the same
    // kind the exit check tests afterwards.
    p.CreateParam("tipo").SetAsString(tipo);
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG# 3467*/ H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\""
        " FROM VELTA_FIN.HISTORICO_BANCARIO H JOIN VELTA_FIN.ESPECIE_MOVIMENTO E ON"
        " E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO WHERE E.TIPO = :tipo",
        2, 1, 1, pgStyle::pgWordSearch, p);
    // No choice leaves the row untouched and out of edit state.
    if (v.IsNullOrEmpty())
        return;
    // A field can be assigned only while the row is being edited or inserted. Calling Edit during
    // an insert is avoided, since the row is already writable.
    if (q->State() != db::DatasetState::Edit && q->State() != db::DatasetState::Insert)
        q->Edit();
    // The exit check is called directly because choosing a value does not make the edit lose
    // focus. It reads the edit's text and not the field, so it depends on the bound edit already
    // showing the new code.
    q->FieldByName(campo).SetValue(v);
    if (&edit == &DBEdit2)
        DBEdit2Exit(&edit);
    else
        DBEdit3Exit(&edit);
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick(Component*) {
    PesquisaHistorico(DBEdit2, "CODIGO_HISTORICO_BANCARIO", "C");
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick(Component*) {
    PesquisaHistorico(DBEdit3, "CODIGO_HISTORICO_BANCARIO_DEB", "D");
}

VELTA_REGISTER_FORM(TF_Banco_Detalhe_Extrato_Bancario)
