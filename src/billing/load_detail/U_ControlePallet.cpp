#include "billing/load_detail/U_ControlePallet.h"

#include "billing/TransacaoBilling.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_ControlePallet* F_ControlePallet = nullptr;

TF_ControlePallet::TF_ControlePallet(Component* AOwner)
    : TF_Single_Form(AOwner, "F_ControlePallet") {
    SetCaption("Controle Pallet's");
    SetBounds(0, 0, 700, 400);
    SpeedButton1.SetParent(B_Sair.Parent());
    SpeedButton1.SetBounds(B_Sair.Left() + B_Sair.Width(), B_Sair.Top(), B_Sair.Width(),
                           B_Sair.Height());
    SpeedButton1.SetCaption("&Grava");
    SpeedButton1.OnClick = Bind(this, &TF_ControlePallet::SpeedButton1Click);
    grdPedidos.SetParent(this);
    grdPedidos.SetBounds(8, 48, 684, 340);
    grdPedidos.SetDataSource(&ds_pedidos);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"SEQUENCIAL_PEDIDO", "Pedido", 70}, Coluna{"CODIGO_CLIENTE", "Cliente", 70},
          Coluna{"RAZAO_SOCIAL", "Razão Social", 300}, Coluna{"CIDADE", "Cidade", 150},
          Coluna{"QUANTIDADE_PALLET", "Qtde. Pallet", 80}})
        grdPedidos.AddColumn(c.campo, c.titulo, c.largura).ReadOnly =
            std::string_view(c.campo) != "QUANTIDADE_PALLET";

    q_pedidos.SetDatabaseName("Data_Base");
    q_pedidos.SQL().SetText(framework::SqlLines(
        {"SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE,",
         "       SUBSTR(C.RAZAO_SOCIAL, 1, 60) RAZAO_SOCIAL, SUBSTR(C.CIDADE, 1, 30) CIDADE,",
         "       CASE WHEN NVL(P.QUANTIDADE_PALLET, 0) <> 0 THEN P.QUANTIDADE_PALLET",
         "            ELSE (SELECT COUNT(DISTINCT LE.ID_PALLET_EXPEDICAO)",
         "                    FROM VELTA_VEN.ITEM_PEDIDO IP",
         "                    JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
         "IP.SEQUENCIAL_PRODUTO",
         "                    JOIN VELTA_VEN.CLASSIFICACAO_PRODUTO CL",
         "                      ON CL.ID_CLASSIFICACAO_PRODUTO = PR.ID_CLASSIFICACAO_PRODUTO",
         "                    JOIN VELTA_VEN.ITEM_PEDIDO_LOTE L",
         "                      ON L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
         "                    JOIN VELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = "
         "L.ID_LOTE_ENTRADA",
         "                   WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "                     AND CL.TIPO_CLASSIFICACAO = 'CSO') END QUANTIDADE_PALLET",
         "  FROM VELTA_VEN.PEDIDO P",
         "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
         " WHERE P.SEQUENCIAL_ROMANEIO = :p_romaneio", " ORDER BY P.SEQUENCIAL_PEDIDO"}));
    // The quantities are kept in memory until "&Grava" writes them.
    q_pedidos.SetCachedUpdates(true);
    q_pedidos.SetUpdateObject(&upd_pedidos);
    q_pedidos.AfterOpen = [this](db::Dataset& d) {
        d.FieldByName("QUANTIDADE_PALLET").OnChange = [this](db::Field& f) {
            ValidaQuantidadePallet(f);
        };
    };
}

void TF_ControlePallet::ValidaQuantidadePallet(db::Field& Sender) {
    // Forcing the value to 0 below changes the field again.
    if (validando_)
        return;
    struct Guarda {
        bool& b;
        explicit Guarda(bool& v) : b(v) { b = true; }
        ~Guarda() { b = false; }
    } guarda(validando_);
    db::Params p;
    p.CreateParam("PEDIDO").SetValue(q_pedidos.FieldByName("SEQUENCIAL_PEDIDO").Value());
    const auto linha = framework::FirstRow(
        "SELECT /*PRG#4407*/ NVL(SUM(CASE WHEN CL.TIPO_CLASSIFICACAO = 'CSO' THEN 1 END), 0) CSO,"
        "       NVL(SUM(CASE WHEN CL.TIPO_CLASSIFICACAO = 'CCO' THEN 1 END), 0) CCO"
        "  FROM VELTA_VEN.ITEM_PEDIDO IP"
        "  LEFT JOIN VELTA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = "
        "IP.SEQUENCIAL_ITEM_PEDIDO"
        "  LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
        "  LEFT JOIN VELTA_VEN.CLASSIFICACAO_PRODUTO CL"
        "    ON CL.ID_CLASSIFICACAO_PRODUTO = PR.ID_CLASSIFICACAO_PRODUTO"
        " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO",
        p);
    const double cso = linha ? linha->Field("CSO").AsFloat() : 0;
    const double cco = linha ? linha->Field("CCO").AsFloat() : 0;
    if (cso == 0 && cco > 0) {
        if (Sender.AsFloat() != 0)
            Sender.SetAsFloat(0);
        MessageDlg(
            "Atenção! Não é permitido informar quantidade de pallets em pedidos que possuam "
            "apenas Produtos Carne com Osso!",
            MsgDlgType::mtInformation, mbOK);
        return;
    }
    if (Sender.AsFloat() <= 0)
        MessageDlg("Informe um valor maior que zero!", MsgDlgType::mtError, mbOK);
}

void TF_ControlePallet::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    if (q_pedidos.State() == db::DatasetState::Edit)
        q_pedidos.Post();
    int total = 0;
    // Orders and load are written together or not at all.
    billing::Transacao transacao;
    db::Params romaneio;
    romaneio.CreateParam("romaneio")
        .SetAsInteger(q_pedidos.ParamByName("p_romaneio").value.AsInteger());
    for (q_pedidos.First(); !q_pedidos.Eof(); q_pedidos.Next()) {
        const db::Field& f = q_pedidos.FieldByName("QUANTIDADE_PALLET");
        const int quantidade = f.IsNull() ? 0 : static_cast<int>(f.AsFloat());
        if (quantidade <= 0)
            continue;
        total += quantidade;
        db::Params p;
        p.CreateParam("quantidade").SetAsInteger(quantidade);
        p.CreateParam("pedido").SetAsInteger(
            q_pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
        framework::Execute(
            "update velta_ven.pedido set quantidade_pallet = :quantidade where sequencial_pedido "
            "= :pedido",
            p);
    }
    if (total > 0) {
        romaneio.CreateParam("quantidade").SetAsInteger(total);
        framework::Execute(
            "update velta_ven.romaneio set quantidade_pallet = :quantidade where "
            "sequencial_romaneio = :romaneio",
            romaneio);
    }
    transacao.Commit();
    if (total > 0 && vAtualizaQtde)
        vAtualizaQtde(this, total);
    B_Sair.Click();
}

VELTA_REGISTER_FORM(TF_ControlePallet)
