/*
 * Runs a modal dialog that lets the user pick one outgoing invoice for the load open in
 * F_Faturamento. The invoice comes from the search button, which returns a key, or from a number
 * typed into the edit; both paths end in localizarNota, which reads the invoice again and fills
 * the fields. SqlNotasEscolhiveis gives both paths the same conditions. The result is kept in
 * SequencialNotaFiscalAntecipada, where 0 means no choice, so it is cleared on show, on a failed
 * look-up and on leaving.
 */
#include "billing/console/U_FaturamentoAntecipadoContainer.h"

#include "billing/console/U_Faturamento.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/Rotinas.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/TelaEmCodigo.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Coloca;

TF_FaturamentoAntecipadoContainer* F_FaturamentoAntecipadoContainer = nullptr;

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(Component* AOwner)
    : TF_Single_Form5(AOwner, "F_FaturamentoAntecipadoContainer") {
    SetCaption("Faturamento Antecipado");
    SetBounds(0, 0, 520, 240);
    B_Confirma.SetParent(&ToolBar1);
    B_Confirma.SetBounds(0, 0, 80, ToolBar1.ButtonHeight());
    B_Confirma.SetCaption("&Confirmar");
    B_Confirma.SetHint("Confirmar Faturamento Antecipado");
    B_Confirma.SetShowHint(true);
    B_Confirma.SetFlat(true);
    B_Confirma.OnClick = Bind(this, &TF_FaturamentoAntecipadoContainer::B_ConfirmaClick);
    B_Sair.OnClick = Bind(this, &TF_FaturamentoAntecipadoContainer::B_SairClick);

    Coloca(lblEmpresa, *this, 12, 60, 90, 13);
    lblEmpresa.SetCaption("Empresa");
    Coloca(txtEmpresa, *this, 110, 60, 390, 13);
    Coloca(lblNotaFiscal, *this, 12, 92, 90, 13);
    lblNotaFiscal.SetCaption("Nota Fiscal");
    Coloca(edtNotaFiscal, *this, 110, 88, 100, 21);
    Coloca(btnNotaFiscal, *this, 214, 88, 22, 21);
    btnNotaFiscal.SetHint("Pesquisa Notas Fiscais (F3)");
    btnNotaFiscal.SetShowHint(true);
    Coloca(txtNotaFiscal, *this, 242, 92, 260, 13);
    Coloca(ckbPeriodo, *this, 12, 124, 90, 17);
    ckbPeriodo.SetCaption("Período");
    Coloca(edtDataInicial, *this, 110, 122, 100, 21);
    Coloca(edtDataFinal, *this, 220, 122, 100, 21);

    btnNotaFiscal.OnClick = Bind(this, &TF_FaturamentoAntecipadoContainer::btnNotaFiscalClick);
    edtNotaFiscal.OnExit = Bind(this, &TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit);
    // F3 does the same as the search button; setting Key to 0 marks the keystroke as used.
    edtNotaFiscal.OnKeyDown = [this](Component*, Word& Key, ShiftState Shift) {
        if (Key == VK_F3 && Shift == 0) {
            Key = 0;
            btnNotaFiscalClick(&btnNotaFiscal);
        }
    };
    ckbPeriodo.OnClick = Bind(this, &TF_FaturamentoAntecipadoContainer::ckbPeriodoClick);
    ckbPeriodo.SetChecked(true);
}

// The text stops inside the WHERE clause, so callers add their own AND conditions and the ORDER
// BY. btnNotaFiscalClick also swaps the column list and :ROMANEIO by their exact spelling; if the
// list is reworded here, its find fails and replace throws out_of_range. A null FORMA_EMISSAO
// counts as 1, so an invoice in state D without a value there is left out. An invoice without an
// order passes the last test, since a null SEQUENCIAL_PEDIDO matches no container.
std::string TF_FaturamentoAntecipadoContainer::SqlNotasEscolhiveis() {
    return "SELECT /*PRG# 4405*/ NS.NOTA_SAIDA, NS.DATA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA\n"
           "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
           "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
           " WHERE (NF.SITUACAO = 'A' OR (NF.SITUACAO = 'D' AND NVL(NF.FORMA_EMISSAO, 1) <> 1))\n"
           "   AND NS.CODIGO_CLIENTE IN (SELECT P.CODIGO_CLIENTE FROM VELTA_VEN.PEDIDO P\n"
           "                              WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO)\n"
           "   AND NS.SEQUENCIAL_PEDIDO_FATURADO IS NULL\n"
           "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.CONTAINER C\n"
           "                    WHERE C.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)\n";
}

// Returns 0 when the console form is missing, its query is closed or it has no row. Callers use
// that 0 like a load key, so the query still runs, for load 0.
double TF_FaturamentoAntecipadoContainer::romaneioAtual() const {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return 0;
    return F_Faturamento->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

void TF_FaturamentoAntecipadoContainer::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Clears the key left by an earlier showing, so that it can't pass for a new choice.
    SequencialNotaFiscalAntecipada = 0;
    if (F_Faturamento != nullptr && F_Faturamento->Q_Empresa.Active() &&
        !F_Faturamento->Q_Empresa.IsEmpty())
        txtEmpresa.SetCaption(F_Faturamento->Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString());
}

// A date of 0 stands for no date. Unticking the box zeroes both dates, and btnNotaFiscalClick then
// leaves out the period condition.
void TF_FaturamentoAntecipadoContainer::ckbPeriodoClick(Component* Sender) {
    (void)Sender;
    const bool periodo = ckbPeriodo.Checked();
    for (DateEdit* data : {&edtDataInicial, &edtDataFinal}) {
        data->SetReadOnly(!periodo);
        data->SetColor(periodo ? clWindow : clBtnFace);
        if (!periodo)
            data->SetDate(0);
    }
}

void TF_FaturamentoAntecipadoContainer::btnNotaFiscalClick(Component* Sender) {
    (void)Sender;
    const bool inicial = edtDataInicial.Date() != 0;
    const bool final = edtDataFinal.Date() != 0;
    if (ckbPeriodo.Checked() && (!inicial || !final)) {
        MessageDlg(
            "ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor "
            "verifique.",
            MsgDlgType::mtWarning, mbOK);
        if (edtDataInicial.CanFocus())
            edtDataInicial.SetFocus();
        return;
    }
    if (edtNotaFiscal.CanFocus())
        edtNotaFiscal.SetFocus();
    // The search lists literal SQL: the load and the dates are numbers
    // written by the program, never typed text.
    // The search shows the number and the exit date under their captions.
    std::string sql = SqlNotasEscolhiveis();
    const std::string colunas = "NS.NOTA_SAIDA, NS.DATA_SAIDA,";
    sql.replace(sql.find(colunas), colunas.size(),
                "NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\",");
    // The key goes in as whole digits: to_string on the double itself would write 1234 as
    // 1234.000000.
    const std::string romaneio = std::to_string(static_cast<long long>(romaneioAtual()));
    sql.replace(sql.find(":ROMANEIO"), 9, romaneio);
    // Both ends belong to the period, and the cast drops any time of day: 45000.75 is written as
    // 45000.
    if (inicial && final)
        sql += "   AND NS.DATA_SAIDA BETWEEN " +
               std::to_string(static_cast<long long>(edtDataInicial.Date())) + " AND " +
               std::to_string(static_cast<long long>(edtDataFinal.Date())) + "\n";
    sql += " ORDER BY NS.DATA_SAIDA DESC";
    Owned<TF_PesquisaGlobal5> pesquisa(Create<TF_PesquisaGlobal5>(nullptr));
    const rtl::Variant escolhida = pesquisa->Open(sql, 3, 1, 0, pgStyle::pgSingle, "");
    // Leaving the search without a choice keeps the invoice picked before.
    if (escolhida.IsNullOrEmpty())
        return;
    // The key must be stored before the call, because localizarNota(true) reads it from this
    // field.
    SequencialNotaFiscalAntecipada = escolhida.AsFloat();
    localizarNota(true);
}

void TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit(Component* Sender) {
    (void)Sender;
    // The focus leaving with the dialog as it closes is not a look-up.
    if (ModalResult() != mrNone)
        return;
    localizarNota(false);
}

void TF_FaturamentoAntecipadoContainer::localizarNota(bool pelaChave) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(romaneioAtual());
    std::string sql = SqlNotasEscolhiveis();
    if (pelaChave) {
        sql += "   AND NS.SEQUENCIAL_NOTA_SAIDA = :CHAVE\n";
        p.CreateParam("CHAVE").SetAsFloat(SequencialNotaFiscalAntecipada);
    } else {
        sql += "   AND NS.NOTA_SAIDA = :NOTA\n";
        const std::string digitado = rtl::Trim(edtNotaFiscal.Text());
        p.CreateParam("NOTA").SetAsFloat(TextoParaValor(digitado, -1));
    }
    // A number can belong to several invoices. The latest exit date comes first and the lowest key
    // settles a tie, so of two invoices numbered 120 with dates 45010 and 45020 the second is
    // taken.
    sql += " ORDER BY NS.DATA_SAIDA DESC, NS.SEQUENCIAL_NOTA_SAIDA";
    const auto linha = framework::FirstRow(sql, p);
    if (!linha) {
        // A failed look-up also drops an earlier choice, so the key agrees with the emptied field
        // on screen.
        SequencialNotaFiscalAntecipada = 0;
        edtNotaFiscal.SetText("");
        txtNotaFiscal.SetCaption("");
        MessageDlg("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    edtNotaFiscal.SetText(rtl::VarToStr(linha->Field("NOTA_SAIDA")));
    SequencialNotaFiscalAntecipada = linha->Field("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    txtNotaFiscal.SetCaption(
        rtl::VarToStr(linha->Field("NOTA_SAIDA")) + "-" +
        rtl::FormatDateTime("dd/mm/yyyy", linha->Field("DATA_SAIDA").AsDateTime()));
}

void TF_FaturamentoAntecipadoContainer::B_ConfirmaClick(Component* Sender) {
    (void)Sender;
    // OK can come with the key still at 0, so the caller has to look at the key as well as the
    // result.
    SetModalResult(mrOk);
}

void TF_FaturamentoAntecipadoContainer::B_SairClick(Component* Sender) {
    // Cleared before the base handler runs, so leaving hands back no invoice even after a
    // successful look-up.
    SequencialNotaFiscalAntecipada = 0;
    TF_Single_Form5::B_SairClick(Sender);
}

VELTA_REGISTER_FORM(TF_FaturamentoAntecipadoContainer)
