// The console's searches: the load list of the Faturamento page, the
// manifests of the MDFe page, the notes of the Consulta page, and the refresh
// of the action buttons for the current load.

#include "billing/console/U_Faturamento.h"

#include "framework/global/Rotinas.h"
#include "framework/global/U_VELTA.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// The console's period box holds the same items as the order list's.
bool PeriodoDoItem(int item, rtl::TDateTime hoje, rtl::TDateTime& inicio, rtl::TDateTime& fim) {
    // On true the callers copy inicio and fim into their date edits; on false they keep the dates
    // already there.
    return PeriodoPedido(item, hoje, inicio, fim);
}

// The visible page picks the search. The period boxes call this too, so a period chosen on a page
// searches that page.
void TF_Faturamento::b_executaClick(Component* Sender) {
    (void)Sender;
    OcupacaoConsole ocupado(*this);
    TabSheet* pagina = pgcPrincipal.ActivePage();
    if (pagina == &tbsFaturamento)
        PesquisaRomaneios();
    else if (pagina == &tbsMDFe)
        PesquisaMDFe();
    else if (pagina == &tbsConsulta)
        PesquisaNotas();
    // Romaneio: the orders available to the load being assembled come with
    // the load assembly; Expedição: nothing.
}

// The custom period's dates (item 6): both present, the last not before the
// first; otherwise the message, the first date focused and the list closed.
bool TF_Faturamento::ConfereDatas(KitComboBox& periodo, KitDateEdit& inicial, KitDateEdit& final,
                                  db::Query& lista) {
    // The other items get their dates computed after this check, so whatever the edits hold now
    // does not matter.
    if (periodo.ItemIndex() != 6)
        return true;
    // Nulls are tested first, so the dates are compared only when both exist. Equal dates pass and
    // give a one-day period.
    const char* mensagem = nullptr;
    if (inicial.EditValue().IsNull() || final.EditValue().IsNull())
        mensagem = "Data Inicial e Data Final não podem ser nulas !";
    else if (final.Date() < inicial.Date())
        mensagem = "Data inicial não pode ser maior que a final !";
    if (mensagem == nullptr)
        return true;
    MessageBox(mensagem, ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
    if (inicial.CanFocus())
        inicial.SetFocus();
    // Rows of the previous period would otherwise stay on screen beside the refused dates.
    lista.Close();
    return false;
}

// The order matters: the pending edit is posted and the current load remembered while the query is
// still open, then the dates are checked, and only then is the list closed and reopened.
void TF_Faturamento::PesquisaRomaneios() {
    if (cxGrid1.CanFocus())
        cxGrid1.SetFocus();
    // This post goes through Q_RomaneioBeforePost. A refusal ends the search here, with the list
    // still open and the user's values kept.
    if (Q_Romaneio.State() == db::DatasetState::Edit ||
        Q_Romaneio.State() == db::DatasetState::Insert)
        Q_Romaneio.Post();
    rtl::Variant lembrado = rtl::Variant::Null();
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        lembrado = Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value();
    if (!ConfereDatas(ComboPeriodo, DataInicial, DataFinal, Q_Romaneio))
        return;
    // Provisional: Q_RomaneioAfterOpen may replace it with the company of the first load.
    empresa = EmpresaEscolhida();
    Q_Romaneio.Close();
    rtl::TDateTime inicio = 0, fim = 0;
    // A fixed period is counted from the server's clock and written into the edits. The parameters
    // below read those edits, so the dates shown are the dates searched.
    if (PeriodoDoItem(ComboPeriodo.ItemIndex(), DataHoraServidor(), inicio, fim)) {
        DataInicial.SetDate(inicio);
        DataFinal.SetDate(fim);
    }
    const rtl::Variant codigo = combo_empresas.EditValue();
    // The times make the last day count in full: the same day in both edits searches from 00:00:00
    // to 23:59:59.
    Q_Romaneio.ParamByName("DATA_INICIAL")
        .SetAsDateTime(rtl::StrToDateTime(DataInicial.Text() + " 00:00:00"));
    Q_Romaneio.ParamByName("DATA_FINAL")
        .SetAsDateTime(rtl::StrToDateTime(DataFinal.Text() + " 23:59:59"));
    Q_Romaneio.ParamByName("CODIGO_EMPRESA").SetValue(codigo.IsNull() ? rtl::Variant(0) : codigo);
    Q_Romaneio.ParamByName("PENDENTES").SetAsInteger(cbPendentes.Checked() ? 1 : 0);
    Q_Romaneio.ParamByName("APTOS").SetAsInteger(cbAptosFaturar.Checked() ? 1 : 0);
    Q_Romaneio.ParamByName("FATURADOS").SetAsInteger(cbFaturados.Checked() ? 1 : 0);
    Q_Romaneio.ParamByName("AURORIZADOS").SetAsInteger(cbAutorizados.Checked() ? 1 : 0);
    Q_Romaneio.Open();
    // In these two branches the list returns to the load that was current before. If it is no
    // longer in the list, Locate finds nothing and the result is not used.
    const std::string ramo = rtl::UpperCase(vRamoAtividade);
    if ((ramo == "FRIG" || ramo == "SOAP") && !lembrado.IsNull())
        Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", lembrado);
    // Reopened for the load that is now current. Without a load the after-open handler is called
    // by hand, so it still runs for the empty case.
    Q_ObservacaoFaturamento.Close();
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        Q_ObservacaoFaturamento.Open();
    else
        Q_ObservacaoFaturamentoAfterOpen(Q_ObservacaoFaturamento);
    // Comes after Locate, because the buttons depend on the row that ends up current.
    atualizarBotoesRomaneio();
    if (parametroControleDataFaturamento() == 1)
        atualizarPainel();
}

// Sets the number masks of the list, reopens the company's parameters and may take the company
// from the first row.
void TF_Faturamento::Q_RomaneioAfterOpen(db::Dataset& DataSet) {
    // FindField gives null for a column the query does not bring, so that mask is skipped instead
    // of failing.
    auto formato = [&DataSet](const char* campo, const char* mascara) {
        if (db::Field* f = DataSet.FindField(campo))
            f->SetDisplayFormat(mascara);
    };
    for (const char* campo : {"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET"})
        formato(campo, "##,##0");
    for (const char* campo : {"VALOR_FRETE", "VALOR_FRETE_TABELA"})
        formato(campo, "##,##0.0000");
    for (const char* campo : {"DESPESA_ADICIONAL_PEDIDO", "TOTAL_FRETE_ROMANEIO", "VALOR_DESCARGA",
                              "VALOR_PEDAGIO", "VALOR_SEGURO", "CAPACIDADE_CARGA"})
        formato(campo, "##,##0.00");
    formato("DESPESA_ADICIONAL_FRETE", ",0.00");
    // The save rules and the timer restart read Q_Parametros, so it has to match the company
    // before a row is edited.
    ReabreParametros(Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    // b_ordem_entrega stays disabled with or without rows: the delivery
    // order comes with its own screen.
    if (!DataSet.IsEmpty()) {
        DataSet.First();
        // With 0 notes the first load's company becomes the current one; with 3 notes the company
        // set by the search stays.
        if (DataSet.FieldByName("NOTAS_FISCAIS").AsFloat() <= 0)
            empresa = DataSet.FieldByName("CODIGO_EMPRESA").AsFloat();
    }
}

// Follows the same order as PesquisaRomaneios, but posts nothing, remembers no row and ends on the
// first one.
void TF_Faturamento::PesquisaMDFe() {
    if (grdMDFe.CanFocus())
        grdMDFe.SetFocus();
    if (!ConfereDatas(comboPeriodoMDfe, DataIniMDFe, DataFimMDFe, Q_MDFe))
        return;
    empresa = EmpresaEscolhida();
    Q_MDFe.Close();
    rtl::TDateTime inicio = 0, fim = 0;
    if (PeriodoDoItem(comboPeriodoMDfe.ItemIndex(), DataHoraServidor(), inicio, fim)) {
        DataIniMDFe.SetDate(inicio);
        DataFimMDFe.SetDate(fim);
    }
    const rtl::Variant codigo = combo_empresas.EditValue();
    // DateOf drops the time, so both ends are sent as midnight, unlike the load list, whose end
    // carries 23:59:59.
    Q_MDFe.ParamByName("DATA_INICIAL").SetAsDateTime(rtl::DateOf(DataIniMDFe.Date()));
    Q_MDFe.ParamByName("DATA_FINAL").SetAsDateTime(rtl::DateOf(DataFimMDFe.Date()));
    Q_MDFe.ParamByName("CODIGO_EMPRESA").SetValue(codigo.IsNull() ? rtl::Variant(0) : codigo);
    Q_MDFe.ParamByName("SEM_MDFE").SetAsInteger(cbSemMDFe.Checked() ? 1 : 0);
    Q_MDFe.ParamByName("ABERTO").SetAsInteger(cbMDFeAbertos.Checked() ? 1 : 0);
    Q_MDFe.ParamByName("EMITIDO").SetAsInteger(cbMDFeEmitidos.Checked() ? 1 : 0);
    Q_MDFe.ParamByName("DENEGADO").SetAsInteger(cbMDFeDenegados.Checked() ? 1 : 0);
    Q_MDFe.ParamByName("CANCELADO").SetAsInteger(cbMDFeCancelados.Checked() ? 1 : 0);
    Q_MDFe.ParamByName("ENCERRADO").SetAsInteger(cbMDFeEncerrados.Checked() ? 1 : 0);
    Q_MDFe.Open();
    Q_MDFe.First();
}

// This page has no period box: an empty date becomes today by the server's clock, so two empty
// dates search today alone.
void TF_Faturamento::PesquisaNotas() {
    if (cxGridConsulta.CanFocus())
        cxGridConsulta.SetFocus();
    if (dtInicialConsulta.EditValue().IsNull())
        dtInicialConsulta.SetDate(rtl::DateOf(DataHoraServidor()));
    if (dtFinalConsulta.EditValue().IsNull())
        dtFinalConsulta.SetDate(rtl::DateOf(DataHoraServidor()));
    if (dtFinalConsulta.Date() < dtInicialConsulta.Date()) {
        MessageBox("Data inicial não pode ser maior que a final !", ".:: Atenção ::.",
                   MB_OK | MB_ICONWARNING);
        if (dtInicialConsulta.CanFocus())
            dtInicialConsulta.SetFocus();
        // The flag is cleared here as well, so a refused search does not make the next one skip
        // its query.
        Q_ConsultaNFe.Close();
        vTimerAtivo = 0;
        return;
    }
    empresa = EmpresaEscolhida();
    // The value 1 skips the query for one call only, since the flag returns to 0 at the end; the
    // default dates and the company are still set.
    if (vTimerAtivo != 1) {
        Q_ConsultaNFe.Close();
        const rtl::Variant codigo = combo_empresas.EditValue();
        Q_ConsultaNFe.ParamByName("DATA_INICIAL")
            .SetAsDateTime(rtl::DateOf(dtInicialConsulta.Date()));
        Q_ConsultaNFe.ParamByName("DATA_FINAL").SetAsDateTime(rtl::DateOf(dtFinalConsulta.Date()));
        Q_ConsultaNFe.ParamByName("EMPRESA").SetValue(codigo.IsNull() ? rtl::Variant(0) : codigo);
        // The ticked states travel in list 0, which the delivery-order printing also fills. It has
        // to be cleared and refilled before Open.
        LimpaClausulaIn(0);
        if (cbAutorizadasConsulta.Checked())
            InsereClausulaIn(0, "I");
        if (cbCanceladasConsulta.Checked())
            InsereClausulaIn(0, "C");
        if (cbDenegadasConsulta.Checked())
            InsereClausulaIn(0, "R");
        Q_ConsultaNFe.Open();
    }
    vTimerAtivo = 0;
}

// Resets the freight and billing controls first, then decides on b_distribuir. Without a load, or
// in a branch other than these two, b_distribuir keeps its earlier state.
void TF_Faturamento::atualizarBotoesRomaneio() {
    b_frete.SetVisible(false);
    Frete1.SetVisible(false);
    b_faturar.SetCaption("&Faturar");
    b_faturar.SetHint("Gerar Notas Fiscais para os Pedidos do Romaneio");
    if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty())
        return;
    const std::string ramo =
        rtl::UpperCase(RamoAtividadeEmpresa(Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat()));
    if (ramo != "FRIG" && ramo != "SOAP")
        return;
    // Both conditions must hold to hide the button: MARCHANT 0 with DISTRIBUIR "C" still reaches
    // the type test below, and so does MARCHANT 1 with any DISTRIBUIR.
    if (Q_Romaneio.FieldByName("MARCHANT").AsFloat() <= 0 &&
        Q_Romaneio.FieldByName("DISTRIBUIR").AsString() != "C") {
        b_distribuir.SetVisible(false);
        return;
    }
    b_distribuir.SetVisible(Q_Romaneio.FieldByName("TIPO_ROMANEIO").AsString() == "P");
}

// The outcome depends on the row's company and type, so it is worked out again when the focus
// moves to another load.
void TF_Faturamento::cxGrid1DBTableView1FocusedRecordChanged() {
    atualizarBotoesRomaneio();
}

void TF_Faturamento::ComboPeriodoCloseUp(Component* Sender) {
    (void)Sender;
    // Item 6 only opens the date panel and waits, as the dates are still to be typed. Any other
    // item searches at once.
    if (ComboPeriodo.ItemIndex() == 6) {
        pnData.SetVisible(true);
        if (DataInicial.CanFocus())
            DataInicial.SetFocus();
        return;
    }
    pnData.SetVisible(false);
    if (ComboPeriodo.CanFocus())
        ComboPeriodo.SetFocus();
    b_executaClick(this);
}

void TF_Faturamento::comboPeriodoMDfeCloseUp(Component* Sender) {
    (void)Sender;
    // Same split as in ComboPeriodoCloseUp: item 6 waits for typed dates, the rest run the search
    // of the active page.
    if (comboPeriodoMDfe.ItemIndex() == 6) {
        pnDataMDFe.SetVisible(true);
        if (DataIniMDFe.CanFocus())
            DataIniMDFe.SetFocus();
        return;
    }
    pnDataMDFe.SetVisible(false);
    if (comboPeriodoMDfe.CanFocus())
        comboPeriodoMDfe.SetFocus();
    b_executaClick(this);
}
