/*
 * Drives the order printing dialog from the choice of layout and page format to the marking of
 * what was printed. FormShow reads the company's model into modeloImpressao, which overrides the
 * radio groups when it is "B", and the click handlers correct pairs of choices that are not
 * allowed. Both buttons end in Imprime, which requeries Q_Pedidos, filters it if asked, and sends
 * it to the dot-matrix printer or to the report built by MontaRelatorio. Q_Pedidos and its filter
 * are shared by these steps: MarcaImpressos walks the rows that were just printed, so it has to
 * run before the query is reopened or refiltered.
 */
#include "orders/entry/U_DigitacaoPedidoParametroRelatorio.h"

#include "framework/reports/U_Preview.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio = nullptr;

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(Component* AOwner,
                                                                           std::string name)
    : TF_Print_Form5(AOwner, std::move(name)) {
    SetCaption("Impressão de Pedidos");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 430, 215);
    lblEmpresa.SetParent(this);
    lblEmpresa.SetCaption("Empresa");
    lblEmpresa.SetBounds(8, 46, 50, 13);
    lblRazaoSocial.SetParent(this);
    lblRazaoSocial.SetBounds(62, 46, 350, 13);
    RadioGroup1.SetParent(this);
    RadioGroup1.SetCaption("Layout");
    RadioGroup1.SetBounds(8, 64, 200, 90);
    // The captions follow the order of the Layout values, since ItemIndex is compared with them:
    // "Distribuição" has to stay third to match Distribuicao = 2.
    for (const char* item : {"Venda", "Venda (Matricial)", "Distribuição"})
        RadioGroup1.Items().Add(item);
    RadioGroup2.SetParent(this);
    RadioGroup2.SetCaption("Formato Página");
    RadioGroup2.SetBounds(216, 64, 200, 90);
    for (const char* item : {"Contínuo", "Um por Página", "Dois por Página"})
        RadioGroup2.Items().Add(item);
    CheckBox2.SetParent(this);
    CheckBox2.SetCaption("Somente Pedidos não Impressos");
    CheckBox2.SetBounds(8, 162, 250, 17);
    // The defaults are set before the handlers are bound below, so neither handler runs while the
    // form is being built.
    RadioGroup1.SetItemIndex(Venda);
    RadioGroup2.SetItemIndex(Continuo);
    CheckBox2.SetEnabled(false);
    RadioGroup1.OnClick = Bind(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click);
    RadioGroup2.OnClick = Bind(this, &TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click);

    Q_Pedidos.SetDatabaseName("Data_Base");
    Q_ItemPedido.SetDatabaseName("Data_Base");
    MontaSql();

    RDprint1.PortaComunicacao = "LPT1";
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.TamanhoQteColunas = 80;
    // Only a starting value: ImprimeMatricial sets 33 or 66 lines on every run.
    RDprint1.TamanhoQteLinhas = 33;
    RDprint1.TamanhoQteLPP = textprint::LinesPerInch::Seis;
    RDprint1.FonteTamanhoPadrao = textprint::Pitch::S10cpp;
    RDprint1.Acentuacao = textprint::Accents::Transliterate;
}

TF_DigitacaoPedidoParametroRelatorio::~TF_DigitacaoPedidoParametroRelatorio() {
    // Another instance may have taken the pointer over, so it is cleared only while it still
    // points here.
    if (F_DigitacaoPedidoParametroRelatorio == this)
        F_DigitacaoPedidoParametroRelatorio = nullptr;
}

void TF_DigitacaoPedidoParametroRelatorio::FormShow(Component* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Cleared on every show: without an order list, or with a closed or empty one, no model is in
    // force and the radio groups decide.
    modeloImpressao.clear();
    if (F_DigitacaoPedido != nullptr) {
        // The model of the current order's company, read as text (the
        // column is numeric in older schemas, and "B" is a letter).
        db::Query& lista = F_DigitacaoPedido->MainTable;
        if (lista.Active() && !lista.IsEmpty())
            modeloImpressao = rtl::Trim(rtl::VarToStr(RetornaValorCampo(
                "VELTA_VEN.PARAMETROS", "TO_CHAR(MODELO_IMPRESSAO_PEDIDO)", "CODIGO_EMPRESA", "",
                lista.FieldByName("CODIGO_EMPRESA").Value())));
        if (F_DigitacaoPedido->Q_Empresa.Active())
            if (db::Field* f = F_DigitacaoPedido->Q_Empresa.FindField("RAZAO_SOCIAL"))
                lblRazaoSocial.SetCaption(f->AsString());
    }
    // MontaRelatorio takes the page format from RadioGroup2 even for model B, so UmPorPagina set
    // here is what starts each order on its own page.
    if (modeloImpressao == "B") {
        RadioGroup1.SetItemIndex(Venda);
        RadioGroup2.SetItemIndex(UmPorPagina);
        RadioGroup1.SetEnabled(false);
        RadioGroup2.SetEnabled(false);
    }
    CheckBox2.SetEnabled(false);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click(Component* Sender) {
    (void)Sender;
    // The box keeps its tick while disabled. Imprime tests the layout again, so a tick left from
    // "Distribuição" does not filter the other layouts.
    CheckBox2.SetEnabled(RadioGroup1.ItemIndex() == Distribuicao);
    if (RadioGroup1.ItemIndex() == VendaMatricial)
        RadioGroup2.SetItemIndex(DoisPorPagina);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click(Component* Sender) {
    (void)Sender;
    if (RadioGroup1.ItemIndex() == VendaMatricial && RadioGroup2.ItemIndex() == Continuo) {
        MessageBox("Opção não permitida para \"" + RadioGroup1.Items()[VendaMatricial] + "\"",
                   "Informação", MB_OK | MB_ICONINFORMATION);
        RadioGroup2.SetItemIndex(DoisPorPagina);
    }
}

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(Component* Sender) {
    (void)Sender;
    Imprime(false);
}

void TF_DigitacaoPedidoParametroRelatorio::B_VisualizaClick(Component* Sender) {
    (void)Sender;
    Imprime(true);
}

// The query is closed before its parameter changes, then opened for the new order. An order
// without items gives false.
bool TF_DigitacaoPedidoParametroRelatorio::AbreItens(const rtl::Variant& sequencialPedido) {
    Q_ItemPedido.Close();
    Q_ItemPedido.ParamByName("sequencial_pedido").SetValue(sequencialPedido);
    Q_ItemPedido.Open();
    bool problema = false;
    for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next())
        if (Q_ItemPedido.FieldByName("PROBLEMA_CADASTRAL").AsString() == "*")
            problema = true;
    // The scan ends past the last item, while callers read fields such as QTDE_DECIMAL right after
    // this call and need the first row.
    Q_ItemPedido.First();
    return problema;
}

void TF_DigitacaoPedidoParametroRelatorio::Imprime(bool visualiza) {
    Q_Pedidos.Close();
    Q_Pedidos.Open();
    // "Somente Pedidos não Impressos" filters this run only.
    const bool somenteNaoImpressos =
        modeloImpressao != "B" && RadioGroup1.ItemIndex() == Distribuicao && CheckBox2.Checked();
    // The query object is kept between runs, so a filter from an earlier run has to be switched
    // off before this run decides on its own.
    Q_Pedidos.SetFiltered(false);
    if (somenteNaoImpressos) {
        Q_Pedidos.SetFilter(" IMPRESSO = 0 ");
        Q_Pedidos.SetFiltered(true);
    }
    // ImprimeMatricial marks the orders itself, which is why this branch can leave before the
    // marking below.
    if (modeloImpressao != "B" && RadioGroup1.ItemIndex() == VendaMatricial) {
        ImprimeMatricial(visualiza);
        return;
    }
    std::shared_ptr<report::Report> relatorio = MontaRelatorio();
    if (visualiza) {
        relatorio->DeviceType = "Screen";
        VisualizaRelatorio(*relatorio);
        return;
    }
    relatorio->DeviceType = "Printer";
    // Cancelling the dialog leaves before MarcaImpressos, so the orders keep their state.
    if (!report::CurrentReportService().PrintDialog(*relatorio))
        return;
    relatorio->ShowPrintDialog = false;
    relatorio->Print();
    MarcaImpressos();
}

void TF_DigitacaoPedidoParametroRelatorio::MarcaImpressos() {
    // The keys are gathered before the transaction starts, so a run without orders opens none. The
    // filter is still on, so orders it left out are not marked.
    std::vector<rtl::Variant> pedidos;
    for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next())
        pedidos.push_back(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").Value());
    if (pedidos.empty())
        return;
    db::Database& base = framework::DataBase();
    base.StartTransaction();
    // A failure in one update or in the commit undoes the marks of the whole run, and the
    // exception goes on to the caller.
    try {
        for (const rtl::Variant& pedido : pedidos) {
            db::Params p;
            p.CreateParam("SEQUENCIAL_PEDIDO").SetValue(pedido);
            base.ExecSQL(
                "UPDATE /*PRG#263*/ VELTA_VEN.PEDIDO SET IMPRESSO = 1"
                " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                p);
        }
        base.Commit();
    } catch (...) {
        base.Rollback();
        throw;
    }
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoParametroRelatorio)
