// The item dialog's expedition criteria (FIFO/FEFO by production or validity
// dates, or by lot) with their quantity limit.
#include <memory>

#include "framework/global/Controls.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::item;

// Builds the criteria tab once: controls, SQL and handlers. It has to run before the other
// criteria methods, because ExibeColunasCriterio dereferences the grid columns created here and
// ReabreCriterioExpedicao binds a parameter of the SQL added here.
void TF_DigitacaoPedidoDetalheProduto::MontaCriterios() {
    lblCriterios.SetVisible(false);
    gbFifoFefo.SetParent(&TabSheet2);
    gbFifoFefo.SetCaption(" FIFO / FEFO ");
    gbFifoFefo.SetBounds(4, 90, 620, 106);
    RBDataProducao.SetParent(&gbFifoFefo);
    RBDataProducao.SetBounds(8, 18, 130, 17);
    RBDataProducao.SetCaption("Data de Produção");
    RBDataProducao.SetChecked(true);
    RbDataValidade.SetParent(&gbFifoFefo);
    RbDataValidade.SetBounds(144, 18, 130, 17);
    RbDataValidade.SetCaption("Data de Validade");
    // Each button is 90 wide with a gap of 6, so they start at 300, 396 and 492 and the last ends
    // at 582, inside the 620 of the group box.
    int x = 300;
    for (SpeedButton* b : {&B_Adiciona, &B_Altera, &B_Exclui}) {
        b->SetParent(&gbFifoFefo);
        b->SetBounds(x, 14, 90, 24);
        x += 96;
    }
    DBGrid1.SetParent(&gbFifoFefo);
    DBGrid1.SetBounds(8, 42, 604, 60);
    DBGrid1View.SetDataSource(&DS_CriterioExpedicao);
    // The grid only shows the rows; changes go through the buttons, where the checks on automatic
    // criteria and on the limit apply.
    DBGrid1View.SetEditing(false);
    for (auto [campo, legenda] :
         {std::pair{"DATA_INICIAL", "Data Inicial"}, std::pair{"DATA_FINAL", "Data Final"},
          std::pair{"QUANTIDADE", "Quantidade"}}) {
        GridColumn& c = DBGrid1View.CreateColumn(std::string("DBGrid1View") + campo);
        c.SetFieldName(campo);
        c.SetCaption(legenda);
    }
    DBGrid1.CreateLevel(&DBGrid1View, "DBGrid1Level1");
    // A double click takes the same path as B_Altera, and does nothing while that button is
    // disabled.
    DBGrid1View.OnCellDblClick = [this](GridTableView&, GridColumn&) {
        if (B_Altera.Enabled())
            B_AlteraClick(&B_Altera);
    };

    // With cached updates a posted row stays in the dataset until the updates are applied; the
    // statements of Upd_CriterioExpedicao then write it.
    Q_CriterioExpedicao.SetCachedUpdates(true);
    Q_CriterioExpedicao.SetUpdateObject(&Upd_CriterioExpedicao);
    Q_CriterioExpedicao.SQL().Add(
        "SELECT /*PRG# 271*/ C.ID_CRITERIO_EXPEDICAO, C.SEQUENCIAL_ITEM_PEDIDO, C.DATA_INICIAL,"
        " C.DATA_FINAL, C.QUANTIDADE, C.USUARIO_CRIACAO, NVL(C.AUTOMATICO, 0) AUTOMATICO,"
        " C.NUMERO_LOTE, C.CRITERIO FROM VELTA_VEN.CRITERIO_EXPEDICAO C"
        " WHERE C.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"
        " ORDER BY C.ID_CRITERIO_EXPEDICAO");
    // AUTOMATICO is in neither the INSERT nor the UPDATE: the 0 given to a new record serves the
    // dataset only, and a Null in the table is read back as 0 by the NVL of the SELECT.
    Upd_CriterioExpedicao.InsertSQL().SetText(
        "INSERT INTO VELTA_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO,"
        " DATA_INICIAL, DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO, NUMERO_LOTE, CRITERIO)"
        " VALUES (:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO, :DATA_INICIAL, :DATA_FINAL,"
        " :QUANTIDADE, :USUARIO_CRIACAO, :NUMERO_LOTE, :CRITERIO)");
    // The OLD_ parameter carries the key as it was before the edit, so the row is found by its
    // stored value.
    Upd_CriterioExpedicao.ModifySQL().SetText(
        "UPDATE VELTA_VEN.CRITERIO_EXPEDICAO SET ID_CRITERIO_EXPEDICAO = :ID_CRITERIO_EXPEDICAO,"
        " SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL = :DATA_INICIAL,"
        " DATA_FINAL = :DATA_FINAL, QUANTIDADE = :QUANTIDADE, USUARIO_CRIACAO = :USUARIO_CRIACAO,"
        " NUMERO_LOTE = :NUMERO_LOTE, CRITERIO = :CRITERIO"
        " WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO");
    Upd_CriterioExpedicao.DeleteSQL().SetText(
        "DELETE FROM VELTA_VEN.CRITERIO_EXPEDICAO"
        " WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO");
    // A new criterion takes its key from the sequence at once, so a cancelled record leaves a gap
    // in the numbers. The item's key is copied from the item row, which therefore must already
    // have one.
    Q_CriterioExpedicao.OnNewRecord = [this](db::Dataset& d) {
        d.FieldByName("ID_CRITERIO_EXPEDICAO")
            .SetValue(Valor("SELECT Velta_Ven.SQ_Criterio_Expedicao.NEXTVAL FROM DUAL", {}));
        d.FieldByName("SEQUENCIAL_ITEM_PEDIDO")
            .SetValue(CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO"));
        d.FieldByName("AUTOMATICO").SetValue(0);
    };
    Q_CriterioExpedicao.BeforePost = [this](db::Dataset& d) { Q_CriterioExpedicaoBeforePost(d); };
    // Units of the item: its quantity times the sum of its product's composition, or times 1
    // without a composition. For 10 units of a product whose composition sums to 12 this gives
    // 120; an item not sold by unit ('U') gives 0.
    Q_Peso.SQL().Add(
        "SELECT /*PRG# 271*/ CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0)"
        " ELSE 0 END * NVL((SELECT SUM(C.QUANTIDADE) FROM VELTA_VEN.COMPOSICAO C"
        " WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO), 1) UNIDADES"
        " FROM VELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido");

    // The handlers are attached last, when the columns that ExibeColunasCriterio looks up exist.
    RBDataProducao.OnClick = [this](Component*) { ExibeColunasCriterio(); };
    RbDataValidade.OnClick = [this](Component*) { ExibeColunasCriterio(); };
    B_Adiciona.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_AdicionaClick);
    B_Altera.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_AlteraClick);
    B_Exclui.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick);
}

// Closing and opening again makes the query take the current item's key and fetch the rows as the
// database now holds them.
void TF_DigitacaoPedidoDetalheProduto::ReabreCriterioExpedicao() {
    Q_CriterioExpedicao.Close();
    Q_CriterioExpedicao.ParamByName("SEQUENCIAL_ITEM_PEDIDO")
        .SetValue(CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO"));
    Q_CriterioExpedicao.Open();
}

// Once an item has a criterion, its type is fixed: the radio buttons are locked and follow the
// current row. Without rows they are unlocked and keep the choice they had.
void TF_DigitacaoPedidoDetalheProduto::ConfiguraCriterioExpedicao() {
    if (Q_CriterioExpedicao.Active() && !Q_CriterioExpedicao.IsEmpty()) {
        const std::string criterio = Q_CriterioExpedicao.FieldByName("CRITERIO").AsString();
        RBDataProducao.SetEnabled(false);
        RbDataValidade.SetEnabled(false);
        // A lot criterion ("L") leaves both buttons unchecked; the other methods take that state
        // to mean lot.
        RBDataProducao.SetChecked(criterio == "P");
        RbDataValidade.SetChecked(criterio == "V");
    } else {
        RBDataProducao.SetEnabled(true);
        RbDataValidade.SetEnabled(true);
    }
    ExibeColunasCriterio();
}

// Shows the date columns for a production or validity criterion and the quantity column for a lot
// criterion, never both kinds together.
void TF_DigitacaoPedidoDetalheProduto::ExibeColunasCriterio() {
    const bool datas = RBDataProducao.Checked() || RbDataValidade.Checked();
    DBGrid1View.ColumnByFieldName("DATA_INICIAL")->SetVisible(datas);
    DBGrid1View.ColumnByFieldName("DATA_FINAL")->SetVisible(datas);
    DBGrid1View.ColumnByFieldName("QUANTIDADE")->SetVisible(!datas);
}

// Reads the item from the database, not from the dialog's row, so a quantity typed but not yet
// saved does not count. The add and change handlers therefore call GravaEVoltaParaEdicao first.
double TF_DigitacaoPedidoDetalheProduto::UnidadesDoItem() {
    Q_Peso.Close();
    Q_Peso.ParamByName("sequencial_item_pedido")
        .SetValue(CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO"));
    Q_Peso.Open();
    return Q_Peso.IsEmpty() ? 0 : Numero(Q_Peso.FieldByName("UNIDADES").Value());
}

// Saves the item and reopens it for editing, so the user can go on in the dialog; outside edit
// mode it does nothing.
void TF_DigitacaoPedidoDetalheProduto::GravaEVoltaParaEdicao() {
    if (EmEdicao()) {
        Grava();
        EditaItem();
    }
}

namespace {

// Runs `acao` on a criteria dialog owned by the item dialog; the dialog is
// released afterwards, also after an error.
template <class F>
void ComDialogoCriterio(TF_DigitacaoPedidoDetalheProduto& item, F&& acao) {
    std::unique_ptr<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao, ComponentDeleter> dialogo(
        Create<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(&item));
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = dialogo.get();
    try {
        acao(*dialogo);
    } catch (...) {
        // The global is cleared before the unique_ptr releases the dialog, so it does not outlive
        // the object it points to. The same holds for the normal exit below.
        F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;
        throw;
    }
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;
}

void Advertencia(const char* texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbYes, 0);
}

// Reloads the criteria and the tab's state when the dialog's action ends,
// whatever its outcome.
struct ReabreCriterios {
    TF_DigitacaoPedidoDetalheProduto& f;
    // Runs on every way out of the scope, including a refusal by BeforePost. The catch is needed
    // because a destructor that lets an exception out ends the program.
    ~ReabreCriterios() {
        try {
            f.ReabreCriterioExpedicao();
            f.ConfiguraCriterioExpedicao();
        } catch (...) {
        }
    }
};

}  // namespace

// Adds a criterion by hand. The item is saved first, then the values that
// Q_CriterioExpedicaoBeforePost compares are set, and only then is the record created.
void TF_DigitacaoPedidoDetalheProduto::B_AdicionaClick(Component* Sender) {
    (void)Sender;
    if (!B_Adiciona.Enabled())
        return;
    // NumeroItem gives 0 for a Null campaign, so an item without one passes.
    if (NumeroItem(*this, "ID_CAMPANHA_FIFO") != 0) {
        Advertencia("Para a campanha FIFO o critério de Expedição será incluido automaticamente!");
        return;
    }
    ComDialogoCriterio(*this, [this](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& d) {
        GravaEVoltaParaEdicao();
        // Mode 0 makes BeforePost add the typed quantity to the saved sum without taking an old
        // one off.
        situacao_alteracao = 0;
        peso_anterior = 0;
        quantidade_pedido = UnidadesDoItem();
        if (!Q_CriterioExpedicao.Active())
            ReabreCriterioExpedicao();
        // Declared after the query is known to be open and before NovoRegistro, so the reload
        // happens even if that call throws, and while the dialog still exists.
        ReabreCriterios reabre{*this};
        d.NovoRegistro(Q_CriterioExpedicao);
    });
}

void TF_DigitacaoPedidoDetalheProduto::B_AlteraClick(Component* Sender) {
    (void)Sender;
    // The grid's double click also ends here, so the handler checks for a current row itself.
    if (!B_Altera.Enabled() || !Q_CriterioExpedicao.Active() || Q_CriterioExpedicao.IsEmpty())
        return;
    if (Numero(Q_CriterioExpedicao.FieldByName("AUTOMATICO").Value()) == 1) {
        Advertencia("Critério de Expedição incluido automaticamente, não será possível Alterar !");
        return;
    }
    ComDialogoCriterio(*this, [this](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& d) {
        // The key is kept before the item is saved, so that Locate can put the cursor back on the
        // chosen criterion before AlteraRegistro works on it.
        const rtl::Variant atual = Q_CriterioExpedicao.FieldByName("ID_CRITERIO_EXPEDICAO").Value();
        GravaEVoltaParaEdicao();
        peso_anterior = rtl::Int(Numero(Q_CriterioExpedicao.FieldByName("QUANTIDADE").Value()));
        // Mode 1 tells BeforePost that the saved sum already contains this criterion, whose old
        // quantity must come off.
        situacao_alteracao = 1;
        quantidade_pedido = UnidadesDoItem();
        Q_CriterioExpedicao.Locate("ID_CRITERIO_EXPEDICAO", atual);
        d.AlteraRegistro(Q_CriterioExpedicao);
    });
}

void TF_DigitacaoPedidoDetalheProduto::B_ExcluiClick(Component* Sender) {
    (void)Sender;
    if (!B_Exclui.Enabled() || !Q_CriterioExpedicao.Active() || Q_CriterioExpedicao.IsEmpty())
        return;
    if (Numero(Q_CriterioExpedicao.FieldByName("AUTOMATICO").Value()) == 1) {
        Advertencia("Critério de Expedição incluido automaticamente, não será possível Excluir !");
        return;
    }
    ComDialogoCriterio(*this, [this](TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao& d) {
        // Deleting does not save the item or set the limit values; it only needs the list and the
        // radio buttons refreshed, as removing the last row unlocks them.
        ReabreCriterios reabre{*this};
        d.ExcluiRegistro(Q_CriterioExpedicao, true, 0);
    });
}

// Completes the record from the radio buttons and refuses a quantity above the item's units. It
// relies on situacao_alteracao, peso_anterior and quantidade_pedido as the add and change handlers
// left them.
void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(db::Dataset& DataSet) {
    DataSet.FieldByName("USUARIO_CRIACAO").SetValue(Valor("SELECT USER FROM DUAL", {}));
    const bool producao = RBDataProducao.Checked(), validade = RbDataValidade.Checked();
    // Only the fields of the chosen type keep a value: dates for "P" and "V", the lot number for
    // "L". The rest is set to Null so that nothing typed under another type is stored.
    if (producao || validade) {
        DataSet.FieldByName("NUMERO_LOTE").SetValue(rtl::Variant::Null());
    } else {
        DataSet.FieldByName("DATA_INICIAL").SetValue(rtl::Variant::Null());
        DataSet.FieldByName("DATA_FINAL").SetValue(rtl::Variant::Null());
    }
    DataSet.FieldByName("CRITERIO").SetValue(producao ? "P" : validade ? "V" : "L");
    if (TextoItem(*this, "TIPO_UNIDADE_MEDIDA") != "U")
        return;  // items sold by the kilo have no limit
    // The sum comes from the table, so it covers saved criteria and not the record being posted.
    const double gravado = Numero(
        Valor("SELECT /*PRG# 271*/ NVL(SUM(C.QUANTIDADE), 0) FROM VELTA_VEN.CRITERIO_EXPEDICAO C,"
              " VELTA_VEN.ITEM_PEDIDO I WHERE C.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
              " AND I.TIPO_UNIDADE_MEDIDA = 'U' AND C.SEQUENCIAL_ITEM_PEDIDO = :ITEM",
              {{"ITEM", CampoItem(*this, "SEQUENCIAL_ITEM_PEDIDO")}}));
    const double digitado = Numero(DataSet.FieldByName("QUANTIDADE").Value());
    // With 30 and 20 saved, adding 10 gives 50 + 10 = 60; changing the 20 to 35 gives 50 - 20 + 35
    // = 65. Against a limit of 60 the first passes, since equality is allowed, and the second is
    // refused.
    const double quantidadeCriterio =
        situacao_alteracao == 1 ? gravado - peso_anterior + digitado : gravado + digitado;
    if (quantidadeCriterio > quantidade_pedido) {
        Aviso("Quantidade do critério(" + rtl::FloatToStr(quantidadeCriterio) +
              ") deve ser menor ou igual a quantidade do Pedido(" +
              rtl::FloatToStr(quantidade_pedido) +
              ")!!\r\rObs: Aqui é considerado a quantidade da composição do produto.");
        // Abort raises an exception that shows no message of its own, which stops the post after
        // the warning above.
        rtl::Abort();
    }
}
