/*
 * Shows the loads chosen for grouping in a read-only grid and, once confirmed, merges them into
 * one master load. The grid rows come from the data source handed over through SetLista, while the
 * SQL takes the load keys from key list 14, so the caller must fill both with the same loads
 * before showing the form. Orders and outgoing invoices are moved in a single transaction, and the
 * form closes after it succeeds.
 */
#include "billing/console/U_Faturamento_Agrupar_Romaneios.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Faturamento_Agrupar_Romaneios* F_Faturamento_Agrupar_Romaneios = nullptr;

TF_Faturamento_Agrupar_Romaneios::TF_Faturamento_Agrupar_Romaneios(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_Faturamento_Agrupar_Romaneios") {
    SetCaption("Agrupar Romaneios");
    SetBounds(0, 0, 820, 400);
    // The new-record button is hidden and its handler is overridden as empty, because rows come
    // only from the caller's list.
    B_Novo.SetVisible(false);
    B_Grava.SetCaption("&Agrupar");
    B_Sair.SetCaption("&Cancelar");
    cxGrid1.SetParent(this);
    cxGrid1.SetAlign(Align::alClient);
    cxGrid1DBTableView1.SetEditing(false);
    cxGrid1.CreateLevel(&cxGrid1DBTableView1, "cxGrid1Level1");
    // CODIGO_EMPRESA gets a column but stays hidden. The field names must exist in the dataset
    // given to SetLista.
    for (auto [campo, legenda, visivel] :
         {std::tuple{"SEQUENCIAL_ROMANEIO", "Romaneio", true},
          std::tuple{"DATA_ROMANEIO", "Data", true}, std::tuple{"PEDIDOS", "Pedidos", true},
          std::tuple{"NOTAS_FISCAIS", "Notas Fiscais", true},
          std::tuple{"PLACA_VEICULO", "Placa", true},
          std::tuple{"SEQUENCIAL_TRANSPORTADORA", "Transportadora", true},
          std::tuple{"RAZAO_SOCIAL", "Razão Social", true},
          std::tuple{"CODIGO_EMPRESA", "Empresa", false}}) {
        GridColumn& coluna =
            cxGrid1DBTableView1.CreateColumn(std::string("cxGrid1DBTableView1") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
        coluna.SetEditing(false);
        coluna.SetVisible(visivel);
    }
}

// Keeps a plain pointer without taking ownership, so the data source must outlive the form.
// B_GravaClick does nothing until a list has been set.
void TF_Faturamento_Agrupar_Romaneios::SetLista(db::DataSource* lista) {
    lista_ = lista;
    cxGrid1DBTableView1.SetDataSource(lista);
}

void TF_Faturamento_Agrupar_Romaneios::B_NovoClick(Component* Sender) {
    (void)Sender;
}

// Returns the key of the master load, or 0 when list 14 is empty. The lowest key becomes the
// master: from 120, 118 and 131 it is 118. A transaction that is already open is joined, and it is
// then committed or rolled back here together with the grouping.
double TF_Faturamento_Agrupar_Romaneios::AgruparRomaneios() {
    db::Database& base = framework::DataBase();
    const auto mestre =
        framework::FirstRow("SELECT MIN(NUMERO) MESTRE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14");
    // MIN over no rows still returns one row, holding NULL, so testing for a missing row alone
    // would not be enough.
    if (!mestre || mestre->Field("MESTRE").IsNullOrEmpty())
        return 0;
    const double romaneioMestre = mestre->Field("MESTRE").AsFloat();
    if (!base.InTransaction())
        base.StartTransaction();
    try {
        db::Params p;
        p.CreateParam("MESTRE").SetAsFloat(romaneioMestre);
        // The master's highest loading order per situation and company; the
        // orders moved count for the ones after them.
        std::map<std::pair<std::string, double>, double> ordem;
        {
            // NVL turns missing values into '#' and -1, so that orders without situation or
            // company form a group of their own. The next query must use the same substitutes, or
            // its groups would not match these keys.
            db::Statement s = base.Prepare(
                "SELECT /*PRG# 4405*/ NVL(M.SITUACAO, '#'), NVL(M.CODIGO_EMPRESA, -1),"
                " MAX(NVL(M.ORDEM_CARREGAMENTO, 0)) FROM VELTA_VEN.PEDIDO M"
                " WHERE M.SEQUENCIAL_ROMANEIO = :MESTRE"
                " GROUP BY NVL(M.SITUACAO, '#'), NVL(M.CODIGO_EMPRESA, -1)");
            s.Bind(p);
            while (s.Step())
                ordem[{std::string(s.TextOf(0)), s.AsDouble(1)}] = s.AsDouble(2);
        }
        struct Pedido {
            double pedido, romaneio;
            std::pair<std::string, double> grupo;
        };
        std::vector<Pedido> pedidos;
        {
            // Read in full before the updates start, since they change the very column this query
            // filters on. The sort keeps the orders of each load together and in their previous
            // loading sequence.
            db::Statement s = base.Prepare(
                "SELECT /*PRG# 4405*/ P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_ROMANEIO,"
                " NVL(P.SITUACAO, '#'), NVL(P.CODIGO_EMPRESA, -1) FROM VELTA_VEN.PEDIDO P"
                " WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN"
                " WHERE CHAVE = 14) AND P.SEQUENCIAL_ROMANEIO <> :MESTRE"
                " ORDER BY P.SEQUENCIAL_ROMANEIO, NVL(P.ORDEM_CARREGAMENTO, 0), "
                "P.SEQUENCIAL_PEDIDO");
            s.Bind(p);
            while (s.Step())
                pedidos.push_back(
                    {s.AsDouble(0), s.AsDouble(1), {std::string(s.TextOf(2)), s.AsDouble(3)}});
        }
        db::Statement move = base.Prepare(
            "UPDATE /*PRG# 4405*/ VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO_ANTERIOR = :ANTERIOR,"
            " SEQUENCIAL_ROMANEIO = :MESTRE, ORDEM_CARREGAMENTO = :ORDEM"
            " WHERE SEQUENCIAL_PEDIDO = :PEDIDO");
        for (const Pedido& pedido : pedidos) {
            // Raises the group's counter and uses the new value. If the master's highest order in
            // a group is 3, the moved orders get 4, 5 and so on; a group the master lacks is
            // created at 0 by the map, so it starts at 1.
            const double proxima = ++ordem[pedido.grupo];
            db::Params u;
            // Records the load the order came from, taken from the row read earlier.
            u.CreateParam("ANTERIOR").SetAsFloat(pedido.romaneio);
            u.CreateParam("MESTRE").SetAsFloat(romaneioMestre);
            u.CreateParam("ORDEM").SetAsFloat(proxima);
            u.CreateParam("PEDIDO").SetAsFloat(pedido.pedido);
            move.Execute(u);
        }
        base.ExecSQL(
            "UPDATE /*PRG# 4405*/ VELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :MESTRE"
            " WHERE SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14)",
            p);
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        // Undoes the moved orders and invoices together, then passes the error on, so B_GravaClick
        // does not reach Close and the form stays open.
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
    return romaneioMestre;
}

void TF_Faturamento_Agrupar_Romaneios::B_GravaClick(Component* Sender) {
    (void)Sender;
    // Without an open, non-empty list there is nothing on screen to confirm, so the click is
    // ignored.
    db::Dataset* lista = lista_ != nullptr ? lista_->DataSet() : nullptr;
    if (lista == nullptr || !lista->Active() || lista->IsEmpty())
        return;
    if (MessageDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    AgruparRomaneios();
    Close();
}

VELTA_REGISTER_FORM(TF_Faturamento_Agrupar_Romaneios)
