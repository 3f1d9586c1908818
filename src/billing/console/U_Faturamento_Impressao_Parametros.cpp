/*
 * Asks for the range of loads to print, the bank, the printer kind and, for slips, the first slip
 * number, and hands them to the opener through public members once OK accepts them. Showing the
 * form clears the fields, takes over the proposed loads and then runs the same handlers the user
 * would trigger, so the date field and the slip fields match the values on screen. The opener sets
 * the two proposals before showing the form, and they serve one showing. B_OKClick checks the
 * fields in order and stops at the first refusal, leaving the form open.
 */
#include "billing/console/U_Faturamento_Impressao_Parametros.h"

#include <utility>
#include "billing/console/PesquisaBanco.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/U_VELTA.h"
#include "framework/search/C_PesquisaGlobal.h"

#include "platform/rtl/DateTime.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros = nullptr;

namespace {

// Lays out one row of the form; the editor sits 3 pixels above its label so that the two texts
// line up, as with 56 for the label and 53 for the editor.
void Campo(Label& rotulo, const std::string& legenda, CurrencyEdit& edit, WinControl& pai, int topo,
           const std::string& formato) {
    rotulo.SetParent(&pai);
    rotulo.SetBounds(16, topo, 140, 13);
    rotulo.SetCaption(legenda);
    edit.SetParent(&pai);
    edit.SetBounds(160, topo - 3, 110, 21);
    edit.SetDecimalPlaces(0);
    edit.SetDisplayFormat(formato);
}

}  // namespace

TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(Component* AOwner)
    : TFilter(AOwner, "F_Faturamento_Impressao_Parametros") {
    SetCaption("Impressão");
    SetBounds(0, 0, 430, 300);
    Campo(Label1, "Romaneio Inicial", Romaneio_Inicial, *this, 56, "0");
    Campo(Label2, "Romaneio Final", Romaneio_Final, *this, 84, "0");
    Campo(Label3, "Nro. 1º Boleto", boleto_1, *this, 112, "#,#");
    Campo(Label4, "Confirma Nro. 1º Boleto", boleto_2, *this, 140, "#,#");
    Campo(Label5, "Banco", CurrencyEdit1, *this, 168, "0");
    lblNomeBanco.SetParent(this);
    lblNomeBanco.SetBounds(300, 168, 120, 13);
    lblNomeBanco.SetCaption("<Todos>");
    SpeedButton1.SetParent(this);
    SpeedButton1.SetBounds(274, 164, 22, 21);
    SpeedButton1.SetHint("Pesquisa Bancos");
    SpeedButton1.SetShowHint(true);
    rgTipoImpressao.SetParent(this);
    rgTipoImpressao.SetBounds(16, 194, 254, 40);
    rgTipoImpressao.SetCaption("Tipo de Impressão");
    rgTipoImpressao.SetColumns(2);
    rgTipoImpressao.Items().Assign({"&Matricial", "&Laser"});
    rgTipoImpressao.SetItemIndex(0);
    Label6.SetParent(this);
    Label6.SetBounds(16, 246, 140, 13);
    Label6.SetCaption("Data Base");
    AdrockDateTimeEdit1.SetParent(this);
    AdrockDateTimeEdit1.SetBounds(160, 243, 110, 21);
    AdrockDateTimeEdit1.SetEnabled(false);

    OnShow = Bind(this, &TF_Faturamento_Impressao_Parametros::FormShow);
    rgTipoImpressao.OnClick =
        Bind(this, &TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick);
    Romaneio_Final.OnExit = Bind(this, &TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit);
    CurrencyEdit1.OnExit = Bind(this, &TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit);
    // F3 without a modifier key opens the bank search. The key is set to 0 so that nothing else
    // handles the same press.
    CurrencyEdit1.OnKeyDown = [this](Component*, Word& Key, ShiftState Shift) {
        if (Key == VK_F3 && Shift == 0) {
            Key = 0;
            SpeedButton1.Click();
        }
    };
    SpeedButton1.OnClick = Bind(this, &TF_Faturamento_Impressao_Parametros::SpeedButton1Click);
    B_OK.OnClick = Bind(this, &TF_Faturamento_Impressao_Parametros::B_OKClick);
    B_Cancela.OnClick = Bind(this, &TF_Faturamento_Impressao_Parametros::B_CancelaClick);
}

// The printer kind is not reset here, so the choice of the previous showing remains; the last call
// brings Metodo_Impressao and the slip fields back in line with it.
void TF_Faturamento_Impressao_Parametros::FormShow(Component* Sender) {
    (void)Sender;
    for (CurrencyEdit* e :
         {&Romaneio_Inicial, &Romaneio_Final, &boleto_1, &boleto_2, &CurrencyEdit1})
        e->SetValue(0);
    lblNomeBanco.SetCaption("<Todos>");
    // The ticked loads, and for slips the next number of the pad: the
    // highest eleven-digit bank number of the titles, plus one.
    Romaneio_Inicial.SetValue(std::exchange(RomaneioInicialProposto, 0));
    // std::exchange reads the proposal and puts 0 in its place, so a later showing without a new
    // proposal starts empty.
    Romaneio_Final.SetValue(std::exchange(RomaneioFinalProposto, 0));
    if (boleto_1.Visible()) {
        // TRANSLATE turns 0 into a space and drops the other digits, so after TRIM an all-digit
        // number is null while one with a letter is not. This keeps TO_NUMBER away from text it
        // cannot convert. If the highest number is 00000012345, the form proposes 12346.
        const auto ultimo = framework::FirstRow(
            "SELECT MAX(TO_NUMBER(NUMERO_TITULO_BANCO)) NUMERO FROM VELTA_FIN.TITULO_RECEBER"
            " WHERE LENGTH(NUMERO_TITULO_BANCO) = 11"
            "   AND LENGTH(TRIM(TRANSLATE(NUMERO_TITULO_BANCO, '0123456789', ' '))) IS NULL");
        if (ultimo && !ultimo->Field("NUMERO").IsNullOrEmpty()) {
            boleto_1.SetValue(ultimo->Field("NUMERO").AsFloat() + 1);
            boleto_2.SetValue(boleto_1.Value());
        }
    }
    // The exit handler is called directly because the proposed range must decide at once whether
    // the base date can be edited.
    if (Romaneio_Final.Value() != 0)
        Romaneio_FinalExit(&Romaneio_Final);
    if (Romaneio_Inicial.CanFocus())
        Romaneio_Inicial.SetFocus();
    rgTipoImpressaoClick(&rgTipoImpressao);
}

void TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick(Component* Sender) {
    (void)Sender;
    const bool laser = rgTipoImpressao.ItemIndex() == 1;
    Metodo_Impressao = laser ? "L" : "M";
    for (CurrencyEdit* e : {&boleto_1, &boleto_2}) {
        e->SetEnabled(!laser);
        e->SetColor(laser ? clBtnFace : clWindow);
    }
}

void TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit(Component* Sender) {
    (void)Sender;
    db::Params params;
    params.CreateParam("romaneio_inicial").SetAsFloat(Romaneio_Inicial.Value());
    params.CreateParam("romaneio_final").SetAsFloat(Romaneio_Final.Value());
    // One order with an indexed price table anywhere in the range is enough. A null index counts
    // as 1, and 1 means not indexed, so neither of them enables the date.
    const auto indexado = framework::FirstRow(
        "SELECT 1 FROM velta_ven.tabela_preco t, velta_ven.pedido p "
        "WHERE t.sequencial_tabela_preco = p.sequencial_tabela_preco "
        "AND nvl(t.codigo_indice, 1) <> 1 "
        "AND p.sequencial_romaneio between :romaneio_inicial and :romaneio_final",
        params);
    AdrockDateTimeEdit1.SetEnabled(indexado.has_value());
    // The time of day is cut off the server's clock. When no indexed order is found the field is
    // disabled but keeps the date it had.
    if (indexado)
        AdrockDateTimeEdit1.SetDate(rtl::DateOf(DataHoraServidor()));
}

void TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit(Component* Sender) {
    (void)Sender;
    lblNomeBanco.SetCaption(billing::LegendaBanco(CurrencyEdit1.Value()));
}

void TF_Faturamento_Impressao_Parametros::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    // An empty result means no bank was picked, and the code already typed stays. A picked code
    // goes through the exit handler so that the name beside it follows.
    const std::optional<double> codigo = billing::PesquisaBanco();
    if (!codigo)
        return;
    CurrencyEdit1.SetValue(*codigo);
    CurrencyEdit1Exit(&CurrencyEdit1);
}

void TF_Faturamento_Impressao_Parametros::B_OKClick(Component* Sender) {
    (void)Sender;
    if (Romaneio_Inicial.Value() == 0 || Romaneio_Final.Value() == 0) {
        MessageBox("Romaneio inicial e/ou final deve ser maior que ZERO !", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        if (Romaneio_Inicial.CanFocus())
            Romaneio_Inicial.SetFocus();
        return;
    }
    if (Romaneio_Inicial.Value() > Romaneio_Final.Value()) {
        MessageBox("Romaneio inicial não pode ser maior que o final !", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        if (Romaneio_Inicial.CanFocus())
            Romaneio_Inicial.SetFocus();
        return;
    }
    // Slip numbers are demanded for dot-matrix printing while the slip field is visible; laser
    // printing passes with 0.
    if (boleto_1.Visible() && boleto_1.Value() == 0 && Metodo_Impressao == "M") {
        MessageBox("Digite o número do primeiro boleto!", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        return;
    }
    // The number is typed twice to catch a typing slip, for instance 12346 against 12364. Both
    // fields are cleared, so neither value survives as if it were the right one.
    if (boleto_1.Visible() && boleto_1.Value() != boleto_2.Value()) {
        MessageBox("Número do boleto não confere! Digite novamente!", ".:: Atenção ::.",
                   MB_OK | MB_ICONWARNING);
        boleto_1.SetValue(0);
        boleto_2.SetValue(0);
        if (boleto_1.CanFocus())
            boleto_1.SetFocus();
        return;
    }
    // Bank 0 stands for every bank, which dot-matrix printing accepts and laser printing does not.
    if (CurrencyEdit1.Value() == 0 && Metodo_Impressao == "L") {
        MessageBox("Na Impressão a Laser não é permitido o banco 0!", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        return;
    }
    // Banco is written after the last check, so a refused or cancelled form leaves the bank of the
    // last confirmed one.
    Banco = CurrencyEdit1.Value();
    SetModalResult(mrOk);
}

void TF_Faturamento_Impressao_Parametros::B_CancelaClick(Component* Sender) {
    (void)Sender;
    SetModalResult(mrCancel);
}

VELTA_REGISTER_FORM(TF_Faturamento_Impressao_Parametros)
