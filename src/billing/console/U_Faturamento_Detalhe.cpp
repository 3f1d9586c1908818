/*
 * Lists the orders of a load in a read-only grid and lets the user take an expedited order back to
 * expedition. The constructor builds the button, both queries and the grid, and FormShow decides
 * from the configuration whether the button appears. Each scroll of Q_Pedido then enables or
 * disables it for the current order. A click runs the update and reopens Q_Pedido, so grid and
 * button follow the stored state.
 */
#include "billing/console/U_Faturamento_Detalhe.h"

#include <utility>

#include "framework/global/U_VELTA.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Faturamento_Detalhe* F_Faturamento_Detalhe = nullptr;

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(Component* AOwner)
    : TF_Single_Form(AOwner, "F_Faturamento_Detalhe") {
    SetCaption("Detalhe do Romaneio");
    SetBounds(0, 0, 900, 480);
    b_ContinuarExpedicao.SetParent(&ToolBar1);
    b_ContinuarExpedicao.SetBounds(0, 0, 140, ToolBar1.ButtonHeight());
    b_ContinuarExpedicao.SetCaption("&Voltar para Expedição");
    b_ContinuarExpedicao.SetHint("Continuar Expedição");
    b_ContinuarExpedicao.SetShowHint(true);
    b_ContinuarExpedicao.SetFlat(true);
    b_ContinuarExpedicao.SetVisible(false);
    b_ContinuarExpedicao.OnClick = Bind(this, &TF_Faturamento_Detalhe::b_ContinuarExpedicaoClick);

    Q_Pedido.SetDatabaseName("Data_Base");
    // The NVL makes a load without a master count as its own. With :SEQUENCIAL_ROMANEIO = 10, load
    // 10 (no master) and load 11 (master 10) both match; with 11, load 11 does not, because its
    // master takes precedence.
    Q_Pedido.SQL().SetText(
        "SELECT /*PRG# 4405*/ P.SEQUENCIAL_ROMANEIO, P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO,\n"
        "       P.ORDEM_CARREGAMENTO, P.DATA_EMISSAO, P.DATA_CHEGADA, P.CODIGO_CLIENTE,\n"
        "       C.RAZAO_SOCIAL, P.SEQUENCIAL_REPRESENTANTE CODIGO_REPRESENTANTE,\n"
        "       REP.NOME RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO, NVL(P.EXPEDIDO, 0) EXPEDIDO,\n"
        "       DECODE(P.SITUACAO, 'A', 'ABERTO', 'E', 'EXPEDIDO', 'F', 'FATURADO', 'CA', "
        "'CANCELADO')\n"
        "         SITUACAO_PEDIDO\n"
        "  FROM VELTA_VEN.PEDIDO P\n"
        "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELTA_FIN.REPRESENTANTE REP\n"
        "         ON REP.SEQUENCIAL_REPRESENTANTE = P.SEQUENCIAL_REPRESENTANTE\n"
        " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO");
    Q_Pedido.AfterScroll = [this](db::Dataset& d) { Q_PedidoAfterScroll(d); };
    Q_ContinuarExpedicao.SetDatabaseName("Data_Base");
    // The block commits by itself, so the change is final once ExecSQL returns and cannot be
    // rolled back by the caller.
    Q_ContinuarExpedicao.SQL().SetText(
        "BEGIN /*PRG #7843*/\n"
        "  UPDATE VELTA_VEN.PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n"
        "  COMMIT;\n"
        "END;");

    cxGrid1.SetParent(this);
    cxGrid1.SetAlign(Align::alClient);
    cxGrid1DBTableView1.SetDataSource(&DS_Pedido);
    cxGrid1DBTableView1.SetEditing(false);
    cxGrid1.CreateLevel(&cxGrid1DBTableView1, "cxGrid1Level1");
    // SITUACAO_PEDIDO is the decoded text for display; the handlers test the raw SITUACAO.
    // EXPEDIDO and SEQUENCIAL_PEDIDO get no column but must stay in the SELECT, since the button
    // code reads them.
    for (auto [campo, legenda] :
         {std::pair{"SEQUENCIAL_ROMANEIO", "Romaneio"}, std::pair{"NUMERO_PEDIDO", "Número Pedido"},
          std::pair{"ORDEM_CARREGAMENTO", "Sequência"}, std::pair{"DATA_EMISSAO", "Data Emissão"},
          std::pair{"DATA_CHEGADA", "Data Chegada"}, std::pair{"CODIGO_CLIENTE", "Cliente"},
          std::pair{"RAZAO_SOCIAL", "Razão Social"}, std::pair{"CODIGO_REPRESENTANTE", "Agente"},
          std::pair{"RAZAO_SOCIAL_REPRESENTANTE", "Razão Social"},
          std::pair{"SITUACAO_PEDIDO", "Situação"}}) {
        GridColumn& coluna =
            cxGrid1DBTableView1.CreateColumn(std::string("cxGrid1DBTableView1") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
        coluna.SetEditing(false);
    }
}

void TF_Faturamento_Detalhe::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    v_forma_faturamento = rtl::VarToStr(ValorConfiguracao("forma_faturamento"));
    // Must come before the call below, because Q_PedidoAfterScroll returns at once while the
    // button is hidden. A query opened before the form shows has its scroll ignored, hence the
    // explicit call.
    b_ContinuarExpedicao.SetVisible(v_forma_faturamento == "P");
    if (Q_Pedido.Active())
        Q_PedidoAfterScroll(Q_Pedido);
}

void TF_Faturamento_Detalhe::Q_PedidoAfterScroll(db::Dataset& DataSet) {
    (void)DataSet;
    if (!b_ContinuarExpedicao.Visible())
        return;
    // IsEmpty is tested first so that no field is read without a row. An order with EXPEDIDO 0, or
    // null turned into 0 by the query, leaves the button disabled.
    b_ContinuarExpedicao.SetEnabled(!Q_Pedido.IsEmpty() &&
                                    Q_Pedido.FieldByName("SITUACAO").AsString() != "C" &&
                                    Q_Pedido.FieldByName("EXPEDIDO").AsFloat() != 0);
}

void TF_Faturamento_Detalhe::b_ContinuarExpedicaoClick(Component* Sender) {
    (void)Sender;
    if (Q_Pedido.IsEmpty())
        return;
    // An invoiced order with EXPEDIDO set still has the button enabled, so the refusal happens
    // here, with its reason shown.
    if (Q_Pedido.FieldByName("SITUACAO").AsString() == "F") {
        MessageDlg(
            "ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar "
            "para expedição.!",
            MsgDlgType::mtInformation, mbOK);
        return;
    }
    // Kept in a local variable because the row is gone after Close; it serves both the update and
    // the Locate that returns to the same order.
    const rtl::Variant pedido = Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value();
    Q_ContinuarExpedicao.ParamByName("sequencial_pedido").SetValue(pedido);
    Q_ContinuarExpedicao.ExecSQL();
    Q_Pedido.Close();
    Q_Pedido.Open();
    Q_Pedido.Locate("SEQUENCIAL_PEDIDO", pedido);
}

VELTA_REGISTER_FORM(TF_Faturamento_Detalhe)
