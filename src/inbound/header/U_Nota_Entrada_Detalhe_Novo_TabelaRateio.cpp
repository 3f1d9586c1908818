// The inbound-invoice header's financial tab: the apportionment table that
// fills the invoice's cost distribution from its rows, through the
// database (VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO).

#include <cmath>
#include <string>

#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::Coloca;

// Places the table code box, search button, description label and apply button on the cost panel
// and wires them. A code gets into the box by typing or through the search, and both ways end in
// Edit2Exit, which shows the description. SpeedButton3Click later takes the code from the box
// again and uses the label only in its question.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraTabelaRateio() {
    Coloca(lblTabelaRateio, PanelCustoBotoes, 396, 10, 36, 13);
    lblTabelaRateio.SetCaption("Tabela");
    Coloca(Edit2, PanelCustoBotoes, 436, 6, 60, 21);
    Edit2.OnExit = [this](Component*) { Edit2Exit(); };
    // F3 calls the click handler directly, so the button's enabled state has to be tested here;
    // disabling the button would not stop this call.
    Edit2.OnKeyDown = [this](Component*, Word& k, ShiftState) {
        if (k == VK_F3 && SpeedButton2.Enabled())
            SpeedButton2Click(&SpeedButton2);
    };
    Coloca(SpeedButton2, PanelCustoBotoes, 500, 6, 21, 21);
    SpeedButton2.SetCaption("...");
    SpeedButton2.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton2Click);
    Coloca(Label39, PanelCustoBotoes, 526, 10, 220, 13);
    Label39.SetCaption("");
    Coloca(SpeedButton3, PanelCustoBotoes, 750, 4, 90, 25);
    SpeedButton3.SetCaption("Aplicar");
    SpeedButton3.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton3Click);
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton2Click(Component*) {
    if (Edit2.CanFocus())
        Edit2.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    const rtl::Variant tabela = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #1754*/ T.ID_TABELA_RATEIO \"Tabela\", T.DESCRICAO \"Descrição\""
        " FROM VELTA_GER.TABELA_RATEIO T",
        1, 2, 1, pgStyle::pgWordSearch, "", db::Params());
    // A null choice leaves the code and its description as they were.
    if (tabela.IsNull())
        return;
    Edit2.SetText(tabela.AsString());
    // Setting the text from code is not an exit from the box, so the handler is called by hand to
    // refresh the description.
    Edit2Exit();
}

void TF_Nota_Entrada_Detalhe_Novo::Edit2Exit() {
    // Empty or non-numeric text becomes 0, which skips the query and blanks the label. A null or
    // empty description blanks it too, while the typed text stays.
    const double tabela = rtl::StrToFloatDef(Edit2.Text(), 0);
    const rtl::Variant descricao =
        tabela == 0 ? rtl::Variant::Null()
                    : ValorNota(
                          "SELECT /*PRG #1754*/ T.DESCRICAO FROM VELTA_GER.TABELA_RATEIO T"
                          " WHERE T.ID_TABELA_RATEIO = :TABELA",
                          {{"TABELA", rtl::Variant(tabela)}});
    Label39.SetCaption(descricao.IsNullOrEmpty() ? std::string() : descricao.AsString());
}

// GravaEEdita runs before the box is tested and the question is asked, so its effect stays even
// when the box is empty or the answer is no.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton3Click(Component*) {
    db::Dataset& nota = Nota();
    const rtl::Variant inicio = ValorConfiguracao("DATA_SISTEMA_CUSTO_NE");
    const db::Field& entrada = nota.FieldByName("DATA_ENTRADA");
    // Both dates are cut to whole days: a start of 10 March 15:00 lets an entry of 10 March 08:00
    // pass and refuses one of 9 March. A missing date on either side skips the test.
    if (!inicio.IsNullOrEmpty() && !entrada.IsNull() &&
        std::floor(inicio.AsDateTime()) > std::floor(entrada.AsDateTime())) {
        MessageBox("Data de Entrada menor que a Data do Sistema de Custo!!!", ".:: Atenção ::.",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    GravaEEdita();
    if (Edit2.Text().empty())
        return;
    if (MessageBox("Deseja incluir a Distribuição Financeira com base na Tabela " +
                       Label39.Caption() + "?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ExecutaNota(
        "BEGIN VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(:P_ID_TABELA_RATEIO,"
        " :P_SEQUENCIAL_NOTA_ENTRADA); END;",
        {{"P_ID_TABELA_RATEIO", rtl::Variant(rtl::StrToFloatDef(Edit2.Text(), 0))},
         {"P_SEQUENCIAL_NOTA_ENTRADA", nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
    // The package writes to the database behind this dataset, so the rows show only after it is
    // queried again.
    ReabreComNota(Q_DistribuicaoCusto, "SEQUENCIAL_NOTA_ENTRADA");
}
