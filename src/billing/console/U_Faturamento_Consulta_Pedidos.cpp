/*
 * Lists the orders of one load together with those of the loads grouped under it, and bills that
 * load from the same window. The constructor prepares the query and the grid but opens nothing:
 * sequencial_romaneio has to be set and Q_Pedidos opened from outside. The button moves the
 * console's list to the same load, runs the console's billing and reopens the query, so that the
 * grid shows the new situations.
 */
#include "billing/console/U_Faturamento_Consulta_Pedidos.h"

#include <utility>

#include "billing/console/U_Faturamento.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Faturamento_Consulta_Pedidos* F_Faturamento_Consulta_Pedidos = nullptr;

TF_Faturamento_Consulta_Pedidos::TF_Faturamento_Consulta_Pedidos(Component* AOwner)
    : TF_Single_Form(AOwner, "F_Faturamento_Consulta_Pedidos") {
    SetCaption("Pedidos");
    SetBounds(0, 0, 860, 460);
    b_faturar.SetParent(&ToolBar1);
    b_faturar.SetBounds(0, 0, ToolBar1.ButtonWidth(), ToolBar1.ButtonHeight());
    b_faturar.SetCaption("&Faturar");
    b_faturar.SetHint("Faturar Romaneio e gerar as Notas Fiscais");
    b_faturar.SetShowHint(true);
    b_faturar.SetFlat(true);
    b_faturar.OnClick = Bind(this, &TF_Faturamento_Consulta_Pedidos::b_faturarClick);

    Q_Pedidos.SetDatabaseName("Data_Base");
    // NVL takes the master's number when the load has one and its own otherwise: with load 11
    // grouped under 10, parameter 10 brings the orders of both, while parameter 11 brings none. A
    // situation outside the five listed comes out as null.
    Q_Pedidos.SQL().SetText(
        "SELECT /*PRG# 4405*/ 1 SEL, P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        "       P.DATA_EMISSAO, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL,\n"
        "       CASE P.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'A' THEN 'Aprovado'\n"
        "                       WHEN 'F' THEN 'Faturado' WHEN 'C' THEN 'Cancelado'\n"
        "                       WHEN 'R' THEN 'Reprovado' END SITUACAO,\n"
        "       REP.NOME AGENTE\n"
        "  FROM VELTA_VEN.PEDIDO P\n"
        "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELTA_FIN.REPRESENTANTE REP\n"
        "         ON REP.SEQUENCIAL_REPRESENTANTE = P.SEQUENCIAL_REPRESENTANTE\n"
        " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :sequencial_romaneio\n"
        " ORDER BY P.NUMERO_PEDIDO");

    cxGrid1.SetParent(this);
    cxGrid1.SetAlign(Align::alClient);
    cxGrid1DBTableView1.SetDataSource(&DS_Pedidos);
    cxGrid1DBTableView1.SetEditing(false);
    cxGrid1.CreateLevel(&cxGrid1DBTableView1, "cxGrid1Level1");
    for (auto [campo, legenda] :
         {std::pair{"SEQUENCIAL_PEDIDO", "Pedidos"},
          std::pair{"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria"},
          std::pair{"CODIGO_CLIENTE", "Cliente"}, std::pair{"RAZAO_SOCIAL", "Razão Social"},
          std::pair{"DATA_EMISSAO", "Emissão"}, std::pair{"AGENTE", "Agente"},
          std::pair{"SITUACAO", "Situação"}}) {
        GridColumn& coluna =
            cxGrid1DBTableView1.CreateColumn(std::string("cxGrid1DBTableView1") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
        coluna.SetEditing(false);
    }
}

void TF_Faturamento_Consulta_Pedidos::b_faturarClick(Component* Sender) {
    (void)Sender;
    if (F_Faturamento == nullptr)
        return;
    // The run reopens the console's list on its first load: every billing
    // from here goes to this dialog's load again.
    db::Query& lista = F_Faturamento->Q_Romaneio;
    // The load is taken from the parameter and not from a row, so it is known even when the grid
    // is empty. If the console's list is closed or its filters hide this load, nothing is billed.
    const rtl::Variant romaneio = Q_Pedidos.ParamByName("sequencial_romaneio").value;
    if (!lista.Active() || !lista.Locate("SEQUENCIAL_ROMANEIO", romaneio))
        return;
    try {
        F_Faturamento->faturar();
    } catch (...) {
        // A run that fails midway may already have changed some orders, so the grid is read again
        // before the error goes on to the caller.
        Q_Pedidos.Close();
        Q_Pedidos.Open();
        throw;
    }
    Q_Pedidos.Close();
    Q_Pedidos.Open();
}

VELTA_REGISTER_FORM(TF_Faturamento_Consulta_Pedidos)
