/*
 * Edits one tax row of an inbound invoice: the tax type, a withholding code where the type asks
 * for one, the base, the rate and the resulting value. The field exits carry the work: the tax
 * type's exit sets name, rate and the withholding panel, and the exits of base and rate recompute
 * the value. The searches write their choice into the row and then call the same exits, so typed
 * and chosen codes pass the same checks. A release mark on the row lets the user type the value by
 * hand, until base or rate changes. The exits share saindo_ and the old and new copies of base and
 * rate, which FormShow prepares.
 */
#include "inbound/financial/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

#include <string>

#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/financial/LinhaPesquisa.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo =
    nullptr;

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(
    Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo") {
    // Only the first instance becomes the global one, and the destructor resets the pointer only
    // if it is its own.
    if (F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo == nullptr)
        F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = this;
    SetCaption("Detalhes Imposto");
    SetBounds(0, 0, 560, 260);
    PanelCodigoRetencao.SetParent(this);
    PanelCodigoRetencao.SetBounds(4, 70, 544, 30);
    PanelCodigoRetencao.SetVisible(false);
    // The withholding line has the panel as its parent, so showing or hiding the panel in
    // DBEdit4Exit moves the whole line at once. It starts hidden until a tax type asks for it.
    ColocaLinhasPesquisa(
        {{&Label4, "Imposto", &DBEdit4, "CODIGO_TIPO_IMPOSTO", &b_imposto, &DBText3, "NOME_IMPOSTO",
          this, 44},
         {&Label5, "Código Retenção", &DBEdit5, "CODIGO_RETENCAO", &b_CodigoRetencao, &DBText1,
          "DESCRICAO_CODIGO_RETENCAO", &PanelCodigoRetencao, 4}},
        112, 80);
    struct Campo {
        Label* rotulo;
        const char* legenda;
        DBEdit* edit;
        const char* campo;
        int esquerda;
    };
    // The left edges step by 132, the width of 120 plus a gap of 12: 8, 140, 272. The third field
    // ends at 392, just before the check box at 400.
    for (const Campo& c : {Campo{&Label1, "Base Cálculo", &DBEdit1, "BASE_CALCULO", 8},
                           Campo{&Label2, "Alíquota %", &DBEdit2, "ALIQUOTA", 140},
                           Campo{&Label3, "Valor", &DBEdit3, "IMPOSTO_CREDITADO", 272}}) {
        c.rotulo->SetParent(this);
        c.rotulo->SetBounds(c.esquerda, 108, 120, 13);
        c.rotulo->SetCaption(c.legenda);
        c.edit->SetParent(this);
        c.edit->SetBounds(c.esquerda, 124, 120, 21);
        c.edit->SetDataField(c.campo);
    }
    chkLiberadoImposto.SetParent(this);
    chkLiberadoImposto.SetBounds(400, 126, 20, 17);
    chkLiberadoImposto.SetDataField("LIBERADO_IMPOSTO_CREDITADO");
    // These texts match the 1 and 0 that chkLiberadoImpostoClick and RecalculaValor write into the
    // same column.
    chkLiberadoImposto.SetValueChecked("1");
    chkLiberadoImposto.SetValueUnchecked("0");
    chkLiberadoImposto.SetHint("Alterar o valor do imposto");
    chkLiberadoImposto.SetTabStop(false);
    DBEdit4.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit);
    DBEdit5.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit);
    DBEdit1.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit);
    DBEdit2.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit);
    chkLiberadoImposto.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick);
    b_imposto.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick);
    b_CodigoRetencao.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick);
    for (DBEdit* e : {&DBEdit4, &DBEdit5})
        e->OnKeyDown = Bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::CodigoKeyDown);
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow);
}

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::~TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo() {
    if (F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo == this)
        F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;
}

// Chooses the list of excluded tax types in both the exit check and the search. Without a header
// the invoice counts as not being freight.
bool TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Frete() const {
    return cabecalho != nullptr && cabecalho->MainTable != nullptr &&
           Numero(cabecalho->MainTable->FieldByName("EH_FRETE").Value()) != 0;
}

// The order matters: the tax type's exit runs first and may change the rate and its field, then
// the locks are set over that, and the old values are taken last, from the settled row.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow(Component* Sender) {
    if (cabecalho != nullptr) {
        db::DataSource* fonte = &cabecalho->DS_Outra_Tributacao;
        for (DBEdit* e : {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5})
            e->SetDataSource(fonte);
        DBText1.SetDataSource(fonte);
        DBText3.SetDataSource(fonte);
        chkLiberadoImposto.SetDataSource(fonte);
    }
    FirstTabField = &DBEdit4;
    TF_DetailGrid2::FormShow(Sender);
    if (MainTable == nullptr || cabecalho == nullptr)
        return;
    // An existing row already has a tax type, so its exit is run once to bring back the tax name,
    // a fixed rate and the withholding panel.
    db::Dataset& d = *MainTable;
    // 1.
    if (Numero(d.FieldByName("CODIGO_TIPO_IMPOSTO").Value()) > 0)
        DBEdit4Exit(&DBEdit4);
    // 2, 3.
    const std::string situacao = cabecalho->MainTable->FieldByName("SITUACAO").AsString();
    // Situations F and C both lock the dialog: no new row, no saving and no changes to the fields.
    const bool fechada = situacao == "F" || situacao == "C";
    B_Novo.SetEnabled(!fechada);
    B_Grava.SetEnabled(!fechada);
    for (DBEdit* e : {&DBEdit1, &DBEdit2, &DBEdit3}) {
        e->SetEnabled(!fechada);
        e->SetColor(fechada ? clMenu : clWindow);
    }
    chkLiberadoImposto.SetEnabled(!fechada);
    const bool novo = d.State() == db::DatasetState::Insert;
    // Tax type and withholding code, with their searches, can be chosen only while the row is
    // being inserted; afterwards only base, rate, value and the release mark stay open. The casts
    // give the list one element type, as it mixes edits and buttons.
    for (Control* c : {static_cast<Control*>(&DBEdit4), static_cast<Control*>(&DBEdit5),
                       static_cast<Control*>(&b_imposto), static_cast<Control*>(&b_CodigoRetencao)})
        c->SetEnabled(!fechada && novo);
    DBEdit4.SetColor(!fechada && novo ? clWindow : clMenu);
    DBEdit5.SetColor(!fechada && novo ? clWindow : clMenu);
    // The loop above has just enabled the rate again, undoing the lock from DBEdit4Exit, so a
    // fixed rate on an existing row is locked once more.
    if (!fechada && !novo && d.FieldByName("TIPO_ALIQUOTA_IMP_RETENCAO").AsString() == "F")
        DBEdit2.SetEnabled(false);
    // 4.
    if (DBEdit4.CanFocus())
        DBEdit4.SetFocus();
    else if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    // 5.
    baseCalculo_Old = rtl::CurrencyOf(d.FieldByName("BASE_CALCULO").Value());
    aliquota_Old = Numero(d.FieldByName("ALIQUOTA").Value());
    // The old values must be those of the row as shown. Otherwise leaving an untouched base or
    // rate would count as a change and clear the release mark.
    baseCalculo_New = rtl::Currency();
    aliquota_New = 0;
    // Brings the value field's read-only state and colour in line with the mark. Without the mark
    // this also recomputes the value while the row is being edited.
    chkLiberadoImpostoClick(&chkLiberadoImposto);
}

// Applies the chosen tax type to the row: name, rate, and whether a withholding code is needed. It
// does not compute the value; focus moves on to the base, or to the withholding code first, and
// the later exits do that with the new rate.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit(Component*) {
    // Moving the focus from here leaves the field once more.
    if (MainTable == nullptr || cabecalho == nullptr || saindo_)
        return;
    saindo_ = true;
    // Lowers the flag on every way out, including the exception from Abort. If it stayed up, this
    // exit and DBEdit5Exit would return at once from then on.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{saindo_};
    db::Dataset& d = *MainTable;
    // One query brings the type and whether it is linked to the invoice's entry category. A null
    // PERMITIR_TODAS_CATEGORIAS counts as 1, allowed for all. The excluded types must stay the
    // same as in b_impostoClick, or the search would offer types that find no row here.
    const auto tipo = LinhaNota(
        std::string("SELECT /*PRG #1754*/ I.DESCRICAO, NVL(I.PERMITIR_TODAS_CATEGORIAS, 1)"
                    " PERMITIR_TODAS_CATEGORIAS, I.TIPO_ALIQUOTA_IMP_RETENCAO,"
                    " I.ALIQUOTA_FIXA_IMP_RETENCAO, NVL(I.INCLUIR_DIRF, 0) INCLUIR_DIRF,"
                    " CASE WHEN EXISTS (SELECT 1 FROM VELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C"
                    "  WHERE C.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO"
                    "    AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA) THEN 1 ELSE 0 END"
                    " POSSUI_CATEGORIA FROM VELTA_FIS.TIPO_IMPOSTO I"
                    " WHERE I.CODIGO_TIPO_IMPOSTO = :TIPO AND I.CODIGO_TIPO_IMPOSTO NOT IN ") +
            (Frete() ? "(1, 2)" : "(1, 2, 3, 4, 8, 11)"),
        {{"TIPO", d.FieldByName("CODIGO_TIPO_IMPOSTO").Value()},
         {"CATEGORIA", cabecalho->MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    // Switches to edit only from browse, so an insert under way is not disturbed.
    const auto edita = [&d] {
        if (d.State() == db::DatasetState::Browse)
            d.Edit();
    };
    if (tipo) {
        edita();
        d.FieldByName("NOME_IMPOSTO").SetValue(tipo->Field("DESCRICAO"));
        // Refused only when both are 0: a type open to all categories needs no link, and a
        // restricted one passes if it is linked to this category.
        if (Numero(tipo->Field("PERMITIR_TODAS_CATEGORIAS")) == 0 &&
            Numero(tipo->Field("POSSUI_CATEGORIA")) == 0) {
            MessageBox(
                "Atenção! Este tipo de imposto não é permitido para esta operação de entrada! "
                "Verifique o cadastro de Tipo Imposto!",
                ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
            rtl::Abort();
        }
        // Type F carries its own rate, which overwrites the one in the row and locks the field.
        // For other types the rate stays as it is and is open unless the invoice is in situation F
        // or C.
        if (rtl::VarToStr(tipo->Field("TIPO_ALIQUOTA_IMP_RETENCAO")) == "F") {
            DBEdit2.SetEnabled(false);
            DBEdit2.SetColor(clMenu);
            d.FieldByName("ALIQUOTA").SetValue(tipo->Field("ALIQUOTA_FIXA_IMP_RETENCAO"));
        } else {
            const std::string s = cabecalho->MainTable->FieldByName("SITUACAO").AsString();
            DBEdit2.SetEnabled(s != "F" && s != "C");
            DBEdit2.SetColor(clWindow);
        }
    }
    // Returns before the clearing below, so a withholding code already in the row is kept.
    if (tipo && Numero(tipo->Field("INCLUIR_DIRF")) == 1) {
        PanelCodigoRetencao.SetVisible(true);
        if (DBEdit5.CanFocus())
            DBEdit5.SetFocus();
        return;
    }
    PanelCodigoRetencao.SetVisible(false);
    // A type without withholding must not keep the code of the type chosen before. The null test
    // avoids putting the row in edit when there is nothing to clear.
    if (!d.FieldByName("CODIGO_RETENCAO").IsNull()) {
        edita();
        d.FieldByName("CODIGO_RETENCAO").Clear();
    }
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
}

// Uses the same flag as DBEdit4Exit, so focus moved by either handler does not start the other's
// checks in the middle of its own.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit(Component*) {
    if (MainTable == nullptr || saindo_)
        return;
    saindo_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{saindo_};
    db::Dataset& d = *MainTable;
    if (Numero(d.FieldByName("CODIGO_RETENCAO").Value()) <= 0) {
        MessageBox("Atenção! Código Retenção não localizado. Por favor verifique.",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    // Looks up the pair of tax type and code, so a code that exists but is not linked to this tax
    // is refused too.
    const auto codigo = cabecalho->RetencaoPermitida(d.FieldByName("CODIGO_TIPO_IMPOSTO").Value(),
                                                     d.FieldByName("CODIGO_RETENCAO").Value());
    if (!codigo) {
        MessageBox(
            "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o "
            "cadastro de Tipo Imposto!",
            ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    d.FieldByName("DESCRICAO_CODIGO_RETENCAO").SetValue(codigo->Field("DESCRICAO"));
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
}

// Recomputes the value as base times rate per cent: 1000.00 at 1.5 gives 1000.00 x 1.5 x 0.01 =
// 15.00. Both callers check Editando first, as this writes to the row without a check of its own.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::RecalculaValor(bool mudou) {
    db::Dataset& d = *MainTable;
    // A hand-typed value holds only for the base and rate it was typed for. If the base goes from
    // 1000.00 to 1200.00 at 1.5, the mark is cleared here first, so the test below lets 18.00
    // replace the typed value.
    if (mudou && chkLiberadoImposto.Checked()) {
        chkLiberadoImposto.SetChecked(false);
        d.FieldByName("LIBERADO_IMPOSTO_CREDITADO").SetAsInteger(0);
    }
    // With a rate of 0 the value is left as it stands rather than set to 0.
    const double aliquota = Numero(d.FieldByName("ALIQUOTA").Value());
    if (aliquota != 0 && !chkLiberadoImposto.Checked())
        d.FieldByName("IMPOSTO_CREDITADO")
            .SetAsFloat(rtl::CurrencyOf(d.FieldByName("BASE_CALCULO").Value())
                            .Times({aliquota, 0.01})
                            .ToDouble());
}

// RecalculaValor runs even for an unchanged base; the comparison only decides whether the release
// mark is cleared. The new base then becomes the reference for the next exit.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit(Component*) {
    if (!Editando())
        return;
    baseCalculo_New = rtl::CurrencyOf(MainTable->FieldByName("BASE_CALCULO").Value());
    RecalculaValor(baseCalculo_New != baseCalculo_Old);
    baseCalculo_Old = baseCalculo_New;
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit(Component*) {
    if (!Editando())
        return;
    aliquota_New = Numero(MainTable->FieldByName("ALIQUOTA").Value());
    RecalculaValor(aliquota_New != aliquota_Old);
    aliquota_Old = aliquota_New;
}

// Called by the click and at the end of FormShow. A row in browse is left alone, since the mark is
// written into it.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick(Component*) {
    if (MainTable == nullptr || MainTable->State() == db::DatasetState::Browse)
        return;
    const bool marcado = chkLiberadoImposto.Checked();
    MainTable->FieldByName("LIBERADO_IMPOSTO_CREDITADO").SetAsInteger(marcado ? 1 : 0);
    DBEdit3.SetReadOnly(!marcado);
    DBEdit3.SetColor(marcado ? ui::Color{0x80FFFF} : clBtnFace);
    if (marcado) {
        if (DBEdit3.CanFocus())
            DBEdit3.SetFocus();
    } else {
        // Taking the mark away gives up the typed value: the rate's exit computes it again at
        // once, unless the rate is 0.
        DBEdit2Exit(&DBEdit2);
    }
}

namespace {

// The first search dialog on the select, without its word panel; the
// chosen row's first column, Null on cancel.
rtl::Variant PesquisaCodigo(const std::string& sql, const db::Params& parametros) {
    // The dialog is created on first use and then shared with other searches, so text, parameters
    // and both settings are given anew on each call; the asset search, for one, turns WordSearch
    // on.
    if (F_PesquisaGlobal == nullptr)
        F_PesquisaGlobal = App().CreateForm<TF_PesquisaGlobal>();
    db::Query& q = F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(sql);
    q.Params().AssignValues(parametros);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    return F_PesquisaGlobal->Open();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick(Component*) {
    if (DBEdit4.CanFocus())
        DBEdit4.SetFocus();
    if (MainTable == nullptr || cabecalho == nullptr)
        return;
    db::Params p;
    // The country comes from the parameter of the header's own tax query, so the search follows
    // the same country as the rows listed there.
    p.CreateParam("PAIS").SetValue(cabecalho->Q_Outra_Tributacao.ParamByName("codigo_pais").value);
    p.CreateParam("CATEGORIA")
        .SetValue(cabecalho->MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    const rtl::Variant escolhido = PesquisaCodigo(
        std::string(
            "SELECT /*PRG #1754*/ I.CODIGO_TIPO_IMPOSTO \"Código\", I.DESCRICAO \"Nome\""
            "  FROM VELTA_FIS.PAIS P"
            "  JOIN VELTA_FIS.PAIS_TIPO_IMPOSTO PT ON PT.ID_PAIS = P.ID_PAIS"
            "  JOIN VELTA_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO"
            " WHERE I.ENTRADA = 1 AND P.CODIGO_PAIS = :PAIS"
            "   AND (NVL(I.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM"
            " VELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C WHERE C.CODIGO_TIPO_IMPOSTO ="
            " I.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA))"
            "   AND I.CODIGO_TIPO_IMPOSTO NOT IN ") +
            (Frete() ? "(1, 2)" : "(1, 2, 3, 4, 8, 11)") + " ORDER BY I.CODIGO_TIPO_IMPOSTO",
        p);
    // A cancelled search leaves the row untouched and does not put it in edit.
    if (escolhido.IsNullOrEmpty())
        return;
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(escolhido);
    // Focus is already on the field, so the choice causes no exit by itself; the call applies
    // name, rate and withholding panel.
    DBEdit4Exit(&DBEdit4);
}

// Lists only codes linked to the row's tax type, so the type has to be chosen first. DBEdit5Exit
// then checks the choice and fills its description.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick(Component*) {
    if (DBEdit5.CanFocus())
        DBEdit5.SetFocus();
    if (MainTable == nullptr)
        return;
    db::Params p;
    p.CreateParam("TIPO").SetValue(MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").Value());
    const rtl::Variant escolhido = PesquisaCodigo(
        "SELECT /*PRG #1754*/ R.CODIGO_RETENCAO \"Código Retenção\", R.DESCRICAO"
        " \"Descrição\" FROM VELTA_FIS.TIPO_RETENCAO_IRRF R"
        "  JOIN VELTA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P"
        "    ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF"
        " WHERE P.CODIGO_TIPO_IMPOSTO = :TIPO ORDER BY R.CODIGO_RETENCAO",
        p);
    if (escolhido.IsNullOrEmpty())
        return;
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    MainTable->FieldByName("CODIGO_RETENCAO").SetValue(escolhido);
    DBEdit5Exit(&DBEdit5);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::CodigoKeyDown(Component* Sender, Word& Key,
                                                                  ShiftState) {
    // 114 is F3. The field that has the focus decides which search opens, and a disabled button
    // keeps the key from changing a locked row.
    if (Key != 114)
        return;
    if (Sender == &DBEdit4 && b_imposto.Enabled())
        b_impostoClick(&b_imposto);
    else if (Sender == &DBEdit5 && b_CodigoRetencao.Enabled())
        b_CodigoRetencaoClick(&b_CodigoRetencao);
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo)
