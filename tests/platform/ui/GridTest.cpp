#include <gtest/gtest.h>

#include "platform/db/dataset/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/KitGrid.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::db::DatasetState;
using velta::db::FieldType;
using velta::rtl::Variant;

namespace {

struct Order {
    int number;
    const char* region;
    double weight;
    int situation;
};

// Orders of two regions; a grid of the console's kind: a tick column
// (SELECAO_EDOC 1/0) on a list that is otherwise read-only.
class Grids : public velta::test::UiTest {
protected:
    void SetUp() override {
        orders.AddFieldDef("NUMERO_PEDIDO", FieldType::Integer);
        orders.AddFieldDef("REGIAO", FieldType::String, 20);
        orders.AddFieldDef("PESO", FieldType::Float);
        orders.AddFieldDef("SITUACAO", FieldType::Integer);
        orders.AddFieldDef("SELECAO_EDOC", FieldType::Integer);
        orders.Open();
        const Order rows[] = {{10, "Sul", 1.5, 0},
                              {11, "Norte", 2.0, 1},
                              {12, "Sul", 3.25, 0},
                              {13, "Norte", 4.0, 2},
                              {14, "Sul", 5.0, 0}};
        for (const Order& o : rows) {
            orders.Append();
            orders.FieldByName("NUMERO_PEDIDO").SetAsInteger(o.number);
            orders.FieldByName("REGIAO").SetAsString(o.region);
            orders.FieldByName("PESO").SetAsFloat(o.weight);
            orders.FieldByName("SITUACAO").SetAsInteger(o.situation);
            orders.FieldByName("SELECAO_EDOC").SetAsInteger(0);
            orders.Post();
        }
        orders.First();

        grid.SetParent(&form);
        grid.CreateLevel(&view, "cxGrid1Level1");
        view.SetDataSource(&source);
        tick.SetFieldName("SELECAO_EDOC");
        tick.SetCheckBox(1, 0);
        number.SetFieldName("NUMERO_PEDIDO");
        number.SetCaption("Pedido");
        number.SetEditing(false);
        number.SetFooterSummary(SummaryKind::skCount, "0 Pedidos");
        region.SetFieldName("REGIAO");
        region.SetCaption("Região");
        region.SetEditing(false);
        weight.SetFieldName("PESO");
        weight.SetCaption("Peso");
        weight.SetEditing(false);
        weight.SetDisplayFormat(",0.000");
        weight.SetFooterSummary(SummaryKind::skSum, ",0.000");
        weight.SetGroupSummary(SummaryKind::skSum, ",0.00");
        for (GridColumn* c : {&tick, &number, &region, &weight})
            view.AddColumn(*c);
    }

    velta::db::MemTable orders{"Q_Pedido"};
    velta::db::DataSource source{&orders, "DS_Pedido"};
    Form form{nullptr, "F_Grid"};
    KitGrid grid{&form, "cxGrid1"};
    GridDBTableView view{&form, "cxGrid1DBTableView1"};
    GridDBColumn tick{&form, "cxRomaneio"};
    GridDBColumn number{&form, "colPedido"};
    GridDBColumn region{&form, "colRegiao"};
    GridDBColumn weight{&form, "colPeso"};
};

TEST_F(Grids, RowsAreTheDatasetRecordsAndFocusFollowsTheCursor) {
    EXPECT_EQ(view.RowCount(), 5);
    EXPECT_EQ(view.DisplayText(2, weight), "3,250");
    EXPECT_EQ(view.Value(3, number).AsInteger(), 13);
    EXPECT_EQ(orders.RecNo(), 1);  // reading moved nothing for good
    view.SetFocusedRowIndex(3);
    EXPECT_EQ(orders.FieldByName("NUMERO_PEDIDO").AsInteger(), 13);
    orders.First();
    EXPECT_EQ(view.FocusedRowIndex(), 0);
    EXPECT_EQ(view.FooterText(number), "5 Pedidos");
    EXPECT_EQ(view.FooterText(weight), "15,750");
    EXPECT_EQ(grid.ClassName(), "TcxGrid");
    EXPECT_EQ(tick.ClassName(), "TcxGridDBColumn");
}

TEST_F(Grids, TheTickColumnIsTheOnlyEditableCell) {
    view.ClickCell(1, tick);
    view.ClickCell(3, tick);
    view.ClickCell(3, tick);  // ticked and unticked again
    view.ClickCell(4, tick);
    orders.CheckBrowseMode();
    std::vector<int> ticked;
    for (int row = 0; row < view.RowCount(); ++row) {
        if (view.Value(view.Rows(row).recordIndex, tick).AsInteger() == 1)
            ticked.push_back(view.Value(view.Rows(row).recordIndex, number).AsInteger());
    }
    EXPECT_EQ(ticked, (std::vector<int>{11, 14}));
    EXPECT_FALSE(view.EditCell(0, weight, 9.0));
    EXPECT_DOUBLE_EQ(orders.FieldByName("PESO").AsFloat(), 1.5);

    // Space on the focused tick cell, through the grid's site.
    form.Show();
    velta::test::Focus(grid);  // the grid's site takes the focus
    view.SetFocusedRowIndex(0);
    view.SetFocusedColumn(&tick);
    velta::test::PressKey(form, VK_SPACE);
    orders.CheckBrowseMode();
    EXPECT_EQ(orders.FieldByName("SELECAO_EDOC").AsInteger(), 1);
    EXPECT_EQ(form.ActiveControl(), &grid.Site());

    orders.SetReadOnly(true);
    view.ClickCell(2, tick);
    EXPECT_EQ(view.Value(2, tick).AsInteger(), 0);
    EXPECT_EQ(orders.State(), DatasetState::Browse);
}

TEST_F(Grids, GroupsSummariesAndTheExpandedWalk) {
    region.SetGroupIndex(0);
    ASSERT_EQ(view.RowCount(), 2);  // groups start collapsed
    EXPECT_EQ(view.GroupRowText(0), "Região : Norte");
    EXPECT_EQ(view.GroupSummaryText(0, weight), "6,00");
    EXPECT_EQ(view.GroupSummaryText(1, weight), "9,75");
    view.ExpandRow(1, true);
    EXPECT_EQ(view.RowCount(), 5);
    view.ExpandAll();
    ASSERT_EQ(view.RowCount(), 7);
    std::vector<int> walked;
    for (const GridRow& row : view.AllRowsExpanded())
        walked.push_back(row.kind == GridRow::Kind::Group
                             ? -1
                             : view.Value(row.recordIndex, number).AsInteger());
    EXPECT_EQ(walked, (std::vector<int>{-1, 11, 13, -1, 10, 12, 14}));
    view.CollapseAll();
    EXPECT_EQ(view.RowCount(), 2);
    EXPECT_EQ(view.AllRowsExpanded().size(), 7u);
}

TEST_F(Grids, HeaderClicksSortAndFiltersNarrowTheRecords) {
    view.ClickHeader(weight);
    EXPECT_EQ(view.Value(view.Rows(0).recordIndex, number).AsInteger(), 10);
    view.ClickHeader(weight);
    EXPECT_EQ(weight.SortOrder(), SortOrder::soDescending);
    EXPECT_EQ(view.Value(view.Rows(0).recordIndex, number).AsInteger(), 14);
    region.SetFilterValues({"Norte"});
    EXPECT_EQ(view.RecordCount(), 2);
    EXPECT_EQ(view.Value(view.Rows(0).recordIndex, number).AsInteger(), 13);
    EXPECT_EQ(view.FooterText(weight), "6,000");
    region.ClearFilter();
    view.ClickHeader(number);
    EXPECT_EQ(weight.SortOrder(), SortOrder::soNone);
    EXPECT_EQ(view.Value(view.Rows(4).recordIndex, number).AsInteger(), 14);
}

TEST_F(Grids, StylesHintsAndCellButtons) {
    view.ContentEvenStyle = CellStyle{clBlack, clWhite, 0};
    view.ContentOddStyle = CellStyle{clBlack, RGB(240, 240, 240), 0};
    GridDBColumn situation(&form, "colSituacao");
    situation.SetFieldName("SITUACAO");
    view.AddColumn(situation);
    view.OnGetContentStyle = [&situation](GridTableView& v, int record, GridColumn*,
                                          CellStyle& style) {
        if (v.Value(record, situation).AsInteger() == 2)
            style.TextColor = clRed;
    };
    EXPECT_EQ(view.CellStyleOf(0, number).Background, clWhite);
    EXPECT_EQ(view.CellStyleOf(1, number).Background, RGB(240, 240, 240));
    EXPECT_EQ(view.CellStyleOf(3, number).TextColor, clRed);
    EXPECT_EQ(view.CellStyleOf(2, number).TextColor, clBlack);

    number.OnGetCellHint = [](GridColumn& c, int record, std::string& hint) {
        hint = "Pedido " + c.View()->DisplayText(record, c);
    };
    EXPECT_EQ(view.CellHint(1, number), "Pedido 11");

    std::vector<int> searched;
    number.SetEditor(ColumnEditor::ButtonEdit);
    number.OnButtonClick = [this, &searched](GridColumn&, int) {
        searched.push_back(orders.FieldByName("NUMERO_PEDIDO").AsInteger());
    };
    view.ClickCellButton(2, number);
    form.Show();
    grid.SetFocus();
    velta::test::PressKey(form, VK_F3);  // F3 in the focused cell
    EXPECT_EQ(searched, (std::vector<int>{12, 12}));
    EXPECT_THROW(view.ClickCellButton(0, weight), EInvalidOperation);
}

TEST_F(Grids, MultiSelectKeepsTheClickedRecords) {
    view.SetMultiSelect(true);
    view.ClickCell(0, number);
    view.ClickCell(2, number, ssCtrl);
    view.ClickCell(4, number, ssCtrl);
    view.ClickCell(2, number, ssCtrl);
    EXPECT_EQ(view.SelectedRecordIndexes(), (std::vector<int>{0, 4}));
    view.SelectAll();
    EXPECT_EQ(view.SelectedRecordCount(), 5);
}

TEST_F(Grids, MasterDetailShowsTheItemsOfAnExpandedOrder) {
    velta::db::MemTable items("Q_ItemPedido");
    items.AddFieldDef("NUMERO_PEDIDO", FieldType::Integer);
    items.AddFieldDef("PRODUTO", FieldType::String, 10);
    items.Open();
    for (auto [order, product] : {std::pair{11, "P1"}, {12, "P2"}, {11, "P3"}}) {
        items.Append();
        items.FieldByName("NUMERO_PEDIDO").SetAsInteger(order);
        items.FieldByName("PRODUTO").SetAsString(product);
        items.Post();
    }
    velta::db::DataSource itemSource(&items);
    GridDBTableView itemView(&form, "view_ItemPedido");
    itemView.SetDataSource(&itemSource);
    itemView.SetMasterKeyFieldNames("NUMERO_PEDIDO");
    itemView.SetDetailKeyFieldNames("NUMERO_PEDIDO");
    GridLevel itemLevel(&form, "levelItens");
    itemLevel.SetGridView(&itemView);
    grid.Levels(0)->Add(&itemLevel);

    std::vector<int> asked;
    view.OnDetailExpanding = [&asked](GridTableView&, int record, bool& allow) {
        asked.push_back(record);
        allow = record != 0;
    };
    ASSERT_EQ(view.DetailView(), &itemView);
    view.ExpandAllMasters();
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(view.MasterRecordExpanded(0));
    EXPECT_TRUE(view.MasterRecordExpanded(1));
    EXPECT_EQ(view.DetailRecordIndexes(1), (std::vector<int>{0, 2}));
    EXPECT_EQ(view.DetailRecordIndexes(3), std::vector<int>{});
    view.CollapseAllMasters();
    EXPECT_FALSE(view.MasterRecordExpanded(1));

    // A hidden detail level: no details to show, no master to expand.
    itemLevel.SetVisible(false);
    EXPECT_EQ(view.DetailView(), nullptr);
    view.SetMasterRecordExpanded(1, true);
    EXPECT_FALSE(view.MasterRecordExpanded(1));
}

TEST_F(Grids, ComboAndLookUpCellsOfferTheirListsAndWriteTheEntryPicked) {
    velta::db::MemTable situations("Q_Situacao");
    situations.AddFieldDef("CODIGO", FieldType::Integer);
    situations.AddFieldDef("DESCRICAO", FieldType::String, 20);
    situations.Open();
    for (auto [code, name] : {std::pair{0, "Aberto"}, {1, "Faturado"}, {2, "Cancelado"}}) {
        situations.Append();
        situations.FieldByName("CODIGO").SetAsInteger(code);
        situations.FieldByName("DESCRICAO").SetAsString(name);
        situations.Post();
    }
    situations.First();
    velta::db::DataSource situationSource(&situations);
    GridDBColumn situation(&form, "colSituacao");
    situation.SetFieldName("SITUACAO");
    situation.SetEditor(ColumnEditor::LookupComboBox);
    situation.SetLookupList(&situationSource, "CODIGO", "DESCRICAO");
    view.AddColumn(situation);
    region.SetEditing(true);
    region.SetEditor(ColumnEditor::ComboBox);
    region.Items().Assign({"Norte", "Sul", "Centro-Oeste"});

    // The look-up cell shows the list's text for its key.
    EXPECT_EQ(view.DisplayText(3, situation), "Cancelado");
    EXPECT_EQ(situation.Choices(), (std::vector<std::string>{"Aberto", "Faturado", "Cancelado"}));
    EXPECT_EQ(region.Choices(), (std::vector<std::string>{"Norte", "Sul", "Centro-Oeste"}));
    EXPECT_TRUE(weight.Choices().empty());

    // Picking writes the item's text, or the key of the list's row; the list
    // keeps its own cursor.
    ASSERT_TRUE(view.ChooseCellItem(0, region, 2));
    ASSERT_TRUE(view.ChooseCellItem(0, situation, 1));
    orders.Post();
    orders.First();
    EXPECT_EQ(orders.FieldByName("REGIAO").AsString(), "Centro-Oeste");
    EXPECT_EQ(orders.FieldByName("SITUACAO").AsInteger(), 1);
    EXPECT_EQ(view.DisplayText(0, situation), "Faturado");
    EXPECT_EQ(situations.RecNo(), 1);
    EXPECT_THROW(view.ChooseCellItem(0, region, 3), EInvalidOperation);
    EXPECT_THROW(view.ChooseCellItem(0, situation, -1), EInvalidOperation);

    // A closed list: the cell shows nothing and offers nothing.
    situations.Close();
    EXPECT_EQ(view.DisplayText(0, situation), "");
    EXPECT_TRUE(situation.Choices().empty());
}

TEST_F(Grids, ADataGridShowsFieldsOrItsColumnsAndMovesItsSelectedColumn) {
    DBGrid dbgrid(&form, "DBGrid1");
    dbgrid.SetParent(&form);
    dbgrid.SetDataSource(&source);
    ASSERT_EQ(dbgrid.ColumnCount(), 5);
    EXPECT_EQ(dbgrid.Columns(2).Caption(), "PESO");
    EXPECT_EQ(dbgrid.CellText(0), "10");

    dbgrid.AddColumn("NUMERO_PEDIDO", "Pedido", 60);
    dbgrid.AddColumn("PESO", "Peso", 80).ReadOnly = true;
    dbgrid.Columns(1).DisplayFormat = ",0.000";
    ASSERT_EQ(dbgrid.ColumnCount(), 2);
    EXPECT_EQ(dbgrid.CellText(1), "1,500");
    form.Show();
    dbgrid.SetFocus();
    velta::test::PressKey(form, VK_TAB);  // dgTabs: the grid keeps Tab
    EXPECT_EQ(dbgrid.SelectedIndex(), 1);
    EXPECT_EQ(dbgrid.SelectedField()->FieldName(), "PESO");
    velta::test::PressKey(form, VK_DOWN);
    EXPECT_EQ(orders.RecNo(), 2);
    EXPECT_FALSE(dbgrid.EditCell("7"));  // read-only column
    dbgrid.SetSelectedIndex(0);
    EXPECT_TRUE(dbgrid.EditCell("111"));
    orders.Post();
    EXPECT_EQ(orders.FieldByName("NUMERO_PEDIDO").AsInteger(), 111);

    std::vector<std::string> clicked;
    dbgrid.OnTitleClick = [&clicked](DBGridColumn& c) { clicked.push_back(c.FieldName); };
    dbgrid.ClickTitle(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"PESO"}));

    dbgrid.SetOptions(dbgrid.Options() | dgMultiSelect);
    dbgrid.ClickCell(0);
    orders.Next();
    dbgrid.ClickCell(0, ssCtrl);
    EXPECT_EQ(dbgrid.SelectedRows().size(), 2u);
    dbgrid.SetReadOnly(true);
    EXPECT_FALSE(dbgrid.EditCell("5"));
}

}  // namespace
