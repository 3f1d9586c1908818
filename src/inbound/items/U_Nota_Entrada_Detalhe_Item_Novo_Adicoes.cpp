// The item form's additions of the import declaration: the list of the
// item's additions with their manufacturer, and the buttons that add (the
// item stored first), change and delete one through the addition dialog.

#include <string>
#include <tuple>

#include "framework/global/DataBaseAccess.h"
#include "inbound/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/related/MenuGrade.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Sets up the additions tab of the item form and keeps its grid in step with the
// ITEM_ENTRADA_ADICAO table. MontaAdicoes prepares the query, the grid, the buttons and the menu
// but opens nothing; AbreAdicoes binds the current item and runs the query. Adding and changing
// pass an AdicaoItem to a modal dialog, while deleting goes straight to the database, and all
// three then reopen the list. Each handler tests its button's Enabled state itself, because the
// menu and the grid's double click call it directly.
void TF_Nota_Entrada_Detalhe_Item_Novo::MontaAdicoes() {
    Q_Adicao.SetDatabaseName("Data_Base");
    Q_Adicao.SQL().SetText(framework::SqlLines({
        "SELECT /*PRG #1757*/ A.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FABRICANTE, F.CODIGO_FORNECEDOR",
        "  FROM VELTA_MAT.ITEM_ENTRADA_ADICAO A",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = A.CODIGO_FABRICANTE",
        " WHERE A.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada",
        " ORDER BY A.ID_ITEM_ENTRADA_ADICAO",
    }));
    Q_Adicao.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("DESCONTO").SetDisplayFormat("###,###,##0.00");
    };
    cxGrid2.SetParent(&tsAdicao);
    cxGrid2.SetBounds(4, 4, 500, 160);
    cxGrid2.SetDataSource(&DS_Adicao);
    cxGrid2.SetReadOnly(true);
    cxGrid2.AddColumn("NUMERO_ADICAO", "Número Adição");
    cxGrid2.AddColumn("CODIGO_FABRICANTE", "Código Fabricante", 100);
    cxGrid2.AddColumn("DESCONTO", "Desconto", 90);
    for (const auto& [botao, legenda, dica, y] :
         {std::tuple{&SpeedButton12, "Adiciona", "Adiciona um novo registro", 4},
          std::tuple{&SpeedButton13, "Modifica", "Edita o registro corrente", 34},
          std::tuple{&SpeedButton14, "Exclui   ", "Exclui o registro corrente", 64}}) {
        botao->SetParent(&tsAdicao);
        botao->SetBounds(512, y, 80, 25);
        botao->SetCaption(legenda);
        botao->SetHint(dica);
    }
    SpeedButton12.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton12Click);
    SpeedButton13.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click);
    SpeedButton14.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click);
    cxGrid2.OnDblClick = [this](Component*) { SpeedButton13Click(&SpeedButton13); };
    inbound::MontaMenuGrade(cxGrid2, PopupMenu6,
                            {{&Adiciona4, "Adiciona", ShortCut(VK_INSERT, 0),
                              [this] { SpeedButton12Click(&Adiciona4); }},
                             {&Modifica4, "Modifica", ShortCut(VK_RETURN, 0),
                              [this] { SpeedButton13Click(&Modifica4); }},
                             {&Exclui4, "Exclui", ShortCut(VK_DELETE, ssCtrl),
                              [this] { SpeedButton14Click(&Exclui4); }}});
}

// The item's key is read at the moment of the call, so this has to run again whenever the form
// stands on another item. Closing first makes Open run the query with the new key.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreAdicoes() {
    Q_Adicao.Close();
    Q_Adicao.ParamByName("sequencial_item_entrada").SetAsFloat(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    Q_Adicao.Open();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton12Click(Component*) {
    // An addition points to its item by SEQUENCIAL_ITEM_ENTRADA, so an item still being edited is
    // stored first; if that fails, no dialog appears.
    if (ItemEditando() && !GravaItemEmEdicao())
        return;
    // Tested after the store, unlike in the other two handlers, so a change the store makes to the
    // button's state still counts.
    if (!SpeedButton12.Enabled())
        return;
    // Only the item's key is filled in; the id is left as AdicaoItem initialises it, whereas a
    // change carries the id of the row.
    AdicaoItem adicao;
    adicao.sequencialItemEntrada = Valor("SEQUENCIAL_ITEM_ENTRADA");
    TF_NotaEntradaDetalheItemAdicao_Novo dialogo(this, adicao);
    dialogo.ShowModal();
    // The dialog's result is not looked at: the list is read again even after a cancel.
    AbreAdicoes();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click(Component*) {
    if (!SpeedButton13.Enabled() || !Q_Adicao.Active() || Q_Adicao.IsEmpty())
        return;
    // Nulls become empty text. The manufacturer's name and supplier code are null when the LEFT
    // JOIN finds no supplier for the addition.
    const auto texto = [this](const char* campo) {
        const db::Field& f = Q_Adicao.FieldByName(campo);
        return f.IsNull() ? std::string() : f.AsString();
    };
    AdicaoItem adicao;
    adicao.id = Q_Adicao.FieldByName("ID_ITEM_ENTRADA_ADICAO").AsFloat();
    adicao.sequencialItemEntrada = Valor("SEQUENCIAL_ITEM_ENTRADA");
    adicao.numeroAdicao = texto("NUMERO_ADICAO");
    adicao.codigoFornecedor = texto("CODIGO_FORNECEDOR");
    adicao.codigoFabricante = texto("CODIGO_FABRICANTE");
    adicao.razaoSocialFabricante = texto("RAZAO_SOCIAL_FABRICANTE");
    adicao.desconto = rtl::CurrencyOf(Q_Adicao.FieldByName("DESCONTO").Value());
    TF_NotaEntradaDetalheItemAdicao_Novo dialogo(this, adicao);
    dialogo.ShowModal();
    AbreAdicoes();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click(Component*) {
    if (!SpeedButton14.Enabled() || !Q_Adicao.Active() || Q_Adicao.IsEmpty())
        return;
    // Any answer other than yes, closing the box included, keeps the row.
    if (MessageDlg("Deseja excluir registro?", MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    db::Params p;
    // The key comes from the grid's current row, so it must be taken before AbreAdicoes closes the
    // query.
    p.CreateParam("ADICAO").SetAsFloat(Q_Adicao.FieldByName("ID_ITEM_ENTRADA_ADICAO").AsFloat());
    framework::Execute(
        "DELETE FROM VELTA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = :ADICAO", p);
    AbreAdicoes();
}
