/*
 * Builds the panel for one tax line, ties its controls to the header's tax data source and decides
 * which of them may be edited. FormShow needs cabecalho assigned beforehand: it binds the fields,
 * gives a line without a known tax type its defaults, then calls HabilitaDesabilita. That method
 * reads the dataset state and the line's ORIGEM, and its result is shared with the click handler
 * of cx through soIsentasOutras_. Leaving the controls writes derived values back to the same
 * record: the remark from cx, the tax amount from the rate.
 */
#include "inbound/financial/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;

// Holds the first instance created while it is null. The destructor of that instance resets it,
// and a second instance alive at that moment does not take its place.
TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Nota_Entrada_Detalhe_Tributacao_Novo") {
    if (F_Nota_Entrada_Detalhe_Tributacao_Novo == nullptr)
        F_Nota_Entrada_Detalhe_Tributacao_Novo = this;
    SetCaption("Nota Entrada Tributação Detalhe ");
    SetBounds(0, 0, 560, 320);
    PnlTributacao.SetParent(this);
    PnlTributacao.SetBounds(4, 36, 544, 240);
    // Leaving the panel runs the save handler. The qualified call goes straight to the base
    // version, so an override of B_GravaClick in a derived class would not be reached from here.
    PnlTributacao.OnExit = [this](Component* s) { TF_DetailGrid2::B_GravaClick(s); };
    rtipoimposto.SetParent(&PnlTributacao);
    rtipoimposto.SetBounds(8, 4, 160, 80);
    rtipoimposto.SetCaption("Tipo Imposto");
    rtipoimposto.Items().Assign({"ICMS", "IPI"});
    rtipoimposto.Values().Assign({"1", "2"});
    rtipoimposto.SetDataField("CODIGO_TIPO_IMPOSTO");
    rtipoimposto.OnClick = [this](Component*) { HabilitaDesabilita(); };
    cx.SetParent(&PnlTributacao);
    cx.SetBounds(176, 4, 360, 80);
    cx.SetCaption("Tipo");
    cx.SetColumns(2);
    cx.Items().Assign({"Tributado", "Isentas", "Outras", "Diferença", "Substituição Tributária"});
    cx.Values().Assign({"1", "2", "3", "4", "5"});
    cx.SetDataField("CODIGO_TIPO_TRIBUTACAO");
    cx.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit);
    // A typed line is of exempt or other amounts only.
    cx.OnClick = [this](Component*) {
        // Indexes start at 0, so 1 is "Isentas" and 2 is "Outras". A click on "Tributado" (index
        // 0) while the flag is set is moved to index 1, whose stored value is "2". While the flag
        // is clear, the choice stays as clicked.
        if (soIsentasOutras_ && cx.ItemIndex() != 1 && cx.ItemIndex() != 2)
            cx.SetItemIndex(1);
    };
    struct Campo {
        Label* rotulo;
        const char* legenda;
        DBEdit* edit;
        const char* campo;
        int esquerda, topo, largura;
    };
    // One row per label and edit pair, with the position given for the label. The edit goes 16
    // below it: "Base Cálculo" has its label at 92 and its edit at 108.
    for (const Campo& c :
         {Campo{&Label1, "Base Cálculo", &DBEdit1, "BASE_CALCULO", 8, 92, 120},
          Campo{&Label2, "Alíquota %", &DBEdit2, "ALIQUOTA", 136, 92, 80},
          Campo{&Label3, "Valor Imposto", &DBEdit3, "IMPOSTO_CREDITADO", 224, 92, 120},
          Campo{&Label4, "Alíquota Correspondente %", &DBEdit4, "ALIQUOTA_ICMS_CORRESP", 352, 92,
                180},
          Campo{&Label5, "Observações", &DBEdit5, "OBSERVACOES", 8, 140, 524}}) {
        c.rotulo->SetParent(&PnlTributacao);
        c.rotulo->SetBounds(c.esquerda, c.topo, c.largura, 13);
        c.rotulo->SetCaption(c.legenda);
        c.edit->SetParent(&PnlTributacao);
        c.edit->SetBounds(c.esquerda, c.topo + 16, c.largura, 21);
        c.edit->SetDataField(c.campo);
    }
    // Stays closed until HabilitaDesabilita finds a line that may be edited.
    DBEdit1.SetEnabled(false);
    DBEdit2.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::DBEdit2Exit);
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow);
}

TF_Nota_Entrada_Detalhe_Tributacao_Novo::~TF_Nota_Entrada_Detalhe_Tributacao_Novo() {
    if (F_Nota_Entrada_Detalhe_Tributacao_Novo == this)
        F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;
}

// The data sources are set here and not in the constructor because cabecalho is still null while
// the form is being built.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow(Component* Sender) {
    if (cabecalho != nullptr) {
        db::DataSource* fonte = &cabecalho->ds_grid_tributacao;
        rtipoimposto.SetDataSource(fonte);
        cx.SetDataSource(fonte);
        for (DBEdit* e : {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5})
            e->SetDataSource(fonte);
    }
    FirstTabField = &DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    if (MainTable != nullptr && MainTable->Active()) {
        const double tipo = Numero(MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").Value());
        // Numero turns Null into 0, so a line whose tax type was never filled in lands here too
        // and gets type 1 with taxation 1.
        if (tipo != 1 && tipo != 2) {
            // Fields can be written only in an edit or insert state, so a record that is merely
            // being browsed is first put into edit. An inserted one already accepts values.
            if (MainTable->State() == db::DatasetState::Browse)
                MainTable->Edit();
            MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetAsInteger(1);
            MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO").SetAsInteger(1);
        }
    }
    // Comes last because it reads the dataset state, which the defaults above may have changed
    // from Browse to Edit. On a new line of a non-freight invoice it also replaces the taxation 1
    // just written with 2.
    HabilitaDesabilita();
}

// Runs on show and again on a click in the tax type group. On a new line each run sets the
// taxation back to 2, so a choice of "Outras" made before changing the tax type has to be made
// again.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::HabilitaDesabilita() {
    if (MainTable == nullptr || cabecalho == nullptr || cabecalho->MainTable == nullptr)
        return;
    const bool frete = Numero(cabecalho->MainTable->FieldByName("EH_FRETE").Value()) != 0;
    const db::DatasetState estado = MainTable->State();
    // A new line passes whatever its ORIGEM. An existing one passes only in Edit state with ORIGEM
    // "M", so the same line in Browse state is locked. EH_FRETE other than 0 locks both cases.
    const bool editavel =
        !frete &&
        (estado == db::DatasetState::Insert ||
         (estado == db::DatasetState::Edit && MainTable->FieldByName("ORIGEM").AsString() == "M"));
    if (editavel) {
        DBEdit1.SetEnabled(true);
        rtipoimposto.SetEnabled(true);
        cx.SetEnabled(true);
        cx.SetReadOnly(false);
        if (estado == db::DatasetState::Insert)
            MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO").SetAsInteger(2);
        soIsentasOutras_ = true;
        // Of the figures, only the base and the corresponding rate are open on a typed line. The
        // rate and the tax amount stay closed and take the menu colour to show it.
        DBEdit2.SetEnabled(false);
        DBEdit3.SetEnabled(false);
        DBEdit4.SetEnabled(true);
        DBEdit5.SetEnabled(true);
        for (DBEdit* e : {&DBEdit1, &DBEdit4, &DBEdit5})
            e->SetColor(clWindow);
        for (DBEdit* e : {&DBEdit2, &DBEdit3})
            e->SetColor(clMenu);
        return;
    }
    soIsentasOutras_ = false;
    // The casts give the list a single element type, since edits and radio groups mixed in one
    // braced list would not let the compiler deduce one. DBEdit5 is not in it and keeps the
    // enabled state it had.
    for (WinControl* c :
         {static_cast<WinControl*>(&DBEdit1), static_cast<WinControl*>(&rtipoimposto),
          static_cast<WinControl*>(&cx), static_cast<WinControl*>(&DBEdit2),
          static_cast<WinControl*>(&DBEdit3), static_cast<WinControl*>(&DBEdit4)})
        c->SetEnabled(false);
    for (DBEdit* e : {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4})
        e->SetColor(clMenu);
}

// Fills the remark from the tax type, the taxation, the company and the number in the header's
// Edit1, where text that is no number counts as 0. It acts on a new line only, so leaving the
// group on a stored line keeps its remark, while on a new line it replaces what was there.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit(Component*) {
    if (MainTable == nullptr || cabecalho == nullptr ||
        MainTable->State() != db::DatasetState::Insert)
        return;
    MainTable->FieldByName("OBSERVACOES")
        .SetAsString(rtl::VarToStr(cabecalho->Observacao_Imposto(
            rtl::StrToFloatDef(rtl::Trim(cabecalho->Edit1.Text()), 0),
            Numero(MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").Value()),
            Numero(MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO").Value()),
            Numero(cabecalho->MainTable->FieldByName("CODIGO_EMPRESA").Value()))));
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::DBEdit2Exit(Component*) {
    if (MainTable == nullptr || MainTable->State() == db::DatasetState::Browse)
        return;
    // The rate is a percentage: 18 on a base of 1000 gives 180. A Null rate or base counts as 0
    // and gives 0.
    MainTable->FieldByName("IMPOSTO_CREDITADO")
        .SetAsFloat(Numero(MainTable->FieldByName("ALIQUOTA").Value()) *
                    Numero(MainTable->FieldByName("BASE_CALCULO").Value()) / 100);
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClick(Component* Sender) {
    TF_DetailGrid2::B_NovoClick(Sender);
    // HabilitaDesabilita may have locked the tax type for the previous line, so it is opened again
    // once the base has handled the click.
    rtipoimposto.SetEnabled(true);
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Tributacao_Novo)
