// The delivery orders of a range of released loads (one page group per load,
// through the report preview) and the freight entry of the current load,
// after which the load may be billed only when something was shipped.

#include <string>

#include "billing/console/RP_Ordem_Carregamento.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/console/U_Faturamento_Impressao_Parametros.h"
#include "framework/reports/U_Preview.h"
#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/report/Report.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Feeds a range of loads to the delivery-order report and runs the freight entry of the current
// load. MontaOrdemEntrega gives the report query its SQL and binds the handlers, so it must run
// before a click: b_ordem_entregaClick opens Q_Ordem_Carregamento without setting its text. The
// printing fills IN list 0 with the notes it finds before it opens that query, then keeps the
// query open while the preview runs. Both handlers stop Timer1 and leave its restart to a local
// guard, so early returns and exceptions restore it too.
void TF_Faturamento::MontaOrdemEntrega() {
    Q_Ordem_Carregamento.SetDatabaseName("Data_Base");
    Q_Ordem_Carregamento.SQL().SetText(SqlOrdemCarregamento());
    b_ordem_entrega.SetEnabled(true);
    b_ordem_entrega.SetHint("Imprime Ordem de Entrega");
    b_ordem_entrega.OnClick = Bind(this, &TF_Faturamento::b_ordem_entregaClick);
    b_frete.SetHint("Incluir Frete");
    b_frete.OnClick = Bind(this, &TF_Faturamento::b_freteClick);
    Frete1.OnClick = [this](Component*) { b_freteClick(this); };
}

// Built on the first call and kept, so later printings reuse the same report. It is created over
// Q_Ordem_Carregamento, which the caller must open before the preview runs.
report::Report& TF_Faturamento::RP_Ordem_Carregamento() {
    if (!rpOrdemCarregamento_)
        rpOrdemCarregamento_ = CriaOrdemCarregamento(Q_Ordem_Carregamento);
    return *rpOrdemCarregamento_;
}

void TF_Faturamento::b_ordem_entregaClick(Component* Sender) {
    (void)Sender;
    // Declared before the timer guard, hence destroyed after it: Timer1 is already back when this
    // one ends.
    OcupacaoConsole ocupado(*this);
    Timer1.SetEnabled(false);
    // The parameter decides the restart, not the state the timer had on entry. With Q_Parametros
    // closed, or PESQUISA_AUTOMATICA_ROMANEIO other than 1, the timer stays off.
    struct Retoma {
        TF_Faturamento& c;
        ~Retoma() {
            if (c.Q_Parametros.Active() &&
                c.Q_Parametros.FieldByName("PESQUISA_AUTOMATICA_ROMANEIO").AsInteger() == 1)
                c.Timer1.SetEnabled(true);
        }
    } retoma{*this};
    TF_Faturamento_Impressao_Parametros* parametros = F_Faturamento_Impressao_Parametros;
    if (parametros == nullptr)
        return;
    // The dialog also offers options that this printing never reads; just Romaneio_Inicial and
    // Romaneio_Final are used below.
    for (Control* c : std::initializer_list<Control*>{
             &parametros->Label6, &parametros->boleto_1, &parametros->Label3, &parametros->boleto_2,
             &parametros->Label4, &parametros->SpeedButton1, &parametros->CurrencyEdit1,
             &parametros->Label5, &parametros->rgTipoImpressao})
        c->SetVisible(false);
    if (parametros->ShowModal() != mrOk)
        return;
    db::Query notas("Q_NotasOrdemEntrega");
    notas.SetDatabaseName("Data_Base");
    notas.SQL().SetText(
        "SELECT /*PRG# 4405*/ DISTINCT N.sequencial_nota_saida sequencial_nota_saida, "
        "n.sequencial_romaneio FROM VELTA_MAT.Nota_Saida N, VELTA_VEN.Romaneio R  WHERE "
        "n.sequencial_romaneio = r.sequencial_romaneio    AND r.sequencial_romaneio BETWEEN "
        ":sequencial_romaneio_inicial AND :sequencial_romaneio_final   AND n.situacao IN "
        "('G','I') ORDER BY n.sequencial_romaneio, n.sequencial_nota_saida ");
    notas.ParamByName("sequencial_romaneio_inicial")
        .SetAsFloat(parametros->Romaneio_Inicial.Value());
    notas.ParamByName("sequencial_romaneio_final").SetAsFloat(parametros->Romaneio_Final.Value());
    notas.Open();
    // PesquisaNotas puts its status letters into the same list 0. Without this clearing they would
    // stand among the note numbers.
    LimpaClausulaIn(0);
    std::string lista;
    for (notas.First(); !notas.Eof(); notas.Next()) {
        InsereClausulaIn(0, notas.FieldByName("sequencial_nota_saida").Value());
        lista += (lista.empty() ? "" : ",") +
                 rtl::FloatToStr(notas.FieldByName("sequencial_nota_saida").AsFloat());
    }
    // Leaves before the report query is touched, so no preview opens over an empty note list.
    if (lista.empty()) {
        MessageDlg("Não há ordens de entrega a serem impressas !", MsgDlgType::mtInformation, mbOK);
        return;
    }
    // Closed first so that Open runs the query again with the list just filled.
    Q_Ordem_Carregamento.Close();
    RP_Ordem_Carregamento().DeviceType = "Screen";
    Q_Ordem_Carregamento.Open();
    // Declared before the preview, so the form is destroyed first and the query closes after it,
    // also when the preview throws.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{Q_Ordem_Carregamento};
    Owned<TF_Preview> preview(Create<TF_Preview>(this));
    F_Preview = preview.get();
    // Declared after the form's owner, so F_Preview turns null before the form is destroyed and
    // never points to a dead one.
    struct Limpa {
        ~Limpa() { F_Preview = nullptr; }
    } limpa;
    preview->Execute(RP_Ordem_Carregamento());
}

// Lets the user edit the freight in the load detail, then decides from the stored items whether
// billing is enabled.
void TF_Faturamento::b_freteClick(Component* Sender) {
    (void)Sender;
    if (!Q_Romaneio.Active() || Q_Romaneio.IsEmpty())
        return;
    OcupacaoConsole ocupado(*this);
    // Q_RomaneioBeforePost reads both flags: its seal rule applies only while frete and
    // grava_romaneio are true.
    frete = true;
    grava_romaneio = false;
    Timer1.SetEnabled(false);
    struct Retoma {
        TF_Faturamento& c;
        ~Retoma() {
            if (c.Q_Parametros.Active() &&
                c.Q_Parametros.FieldByName("PESQUISA_AUTOMATICA_ROMANEIO").AsInteger() == 1)
                c.Timer1.SetEnabled(true);
            c.frete = false;
        }
    } retoma{*this};
    {
        // The inner block destroys the detail before the shipped check. While the global pointer
        // is set, the save rules of the load row treat the detail as present, so it must be null
        // again afterwards.
        Owned<TF_Faturamento_Detalhe_Romaneio> detalhe(
            Create<TF_Faturamento_Detalhe_Romaneio>(this));
        F_Faturamento_Detalhe_Romaneio = detalhe.get();
        struct Limpa {
            ~Limpa() { F_Faturamento_Detalhe_Romaneio = nullptr; }
        } limpa;
        detalhe->AlteraRegistro(Q_Romaneio);
    }
    db::Params p;
    p.CreateParam("sequencial_romaneio")
        .SetValue(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    // One item with any of the three quantities above zero is enough. Child loads count for their
    // master: an order of load 501 whose master is 500 enables billing on 500, and a load without
    // a master counts under its own number.
    const bool expedido = framework::FirstRow(
                              " SELECT 1 FROM velta_ven.item_pedido ip, velta_ven.pedido p, "
                              "velta_ven.romaneio ro WHERE ip.sequencial_pedido = "
                              "p.sequencial_pedido AND p.sequencial_romaneio = "
                              "ro.sequencial_romaneio AND ((ip.quantidade_peso > 0) or "
                              "(ip.quantidade_expedido > 0) or (ip.quantidade_faturar > 0)) AND "
                              "nvl(ro.sequencial_romaneio_mestre,ro.sequencial_romaneio) = "
                              ":sequencial_romaneio",
                              p)
                              .has_value();
    b_faturar.SetEnabled(expedido);
    Faturar1.SetEnabled(expedido);
}
