// The kit's grid on the real table: band captions over the column titles
// in the bands' colours, master rows that the person expands into a table of
// their detail records, and combo, look-up and button cells used in the
// cell.

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "QtUi.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/KitGrid.h"

namespace velta::test {
namespace {

using namespace velta::ui;
using velta::db::FieldType;

// Loads (the master records) with their orders (the details), the load
// columns under two bands.
class LoadsForm : public Form {
public:
    // The members declared below the constructor are already built when its body runs, so the
    // tables, views and columns can be wired here by address.
    explicit LoadsForm(Component* owner) : Form(owner, "LoadsForm") {
        SetCaption("Romaneios");
        SetBounds(0, 0, 520, 320);
        loads.AddFieldDef("ROMANEIO", FieldType::Integer);
        loads.AddFieldDef("PESO_VENDIDO", FieldType::Float);
        loads.AddFieldDef("PESO_EXPEDIDO", FieldType::Float);
        loads.Open();
        // The first row alone spells out std::tuple. The bare lists after it take the type deduced
        // from it, so a new row needs one integer and two doubles.
        for (auto [number, sold, shipped] :
             {std::tuple{7001, 1200.0, 1180.0}, {7002, 860.0, 860.0}, {7003, 400.0, 0.0}}) {
            loads.Append();
            loads.FieldByName("ROMANEIO").SetAsInteger(number);
            loads.FieldByName("PESO_VENDIDO").SetAsFloat(sold);
            loads.FieldByName("PESO_EXPEDIDO").SetAsFloat(shipped);
            loads.Post();
        }
        // Appending leaves the cursor on the last load, so it goes back to 7001. The loads keep
        // the order they were added in, which is why the tests can speak of records 0, 1 and 2 for
        // 7001, 7002 and 7003.
        loads.First();
        orders.AddFieldDef("ROMANEIO", FieldType::Integer);
        orders.AddFieldDef("PEDIDO", FieldType::Integer);
        orders.AddFieldDef("CLIENTE", FieldType::String, 30);
        orders.Open();
        // The orders of load 7001 are kept apart by the order of 7002, so its details have to be
        // found by key and not as a run of neighbouring rows. Load 7003 has no order.
        for (auto [load, order, client] : {std::tuple{7001, 51, "FRIGORIFICO ALFA"},
                                           {7002, 52, "CARNES DO VALE"},
                                           {7001, 53, "BETA ALIMENTOS"}}) {
            orders.Append();
            orders.FieldByName("ROMANEIO").SetAsInteger(load);
            orders.FieldByName("PEDIDO").SetAsInteger(order);
            orders.FieldByName("CLIENTE").SetAsString(client);
            orders.Post();
        }
        orders.First();

        grid.SetParent(this);
        grid.SetAlign(Align::alClient);
        // The level is kept by reference because the detail level is hung under it once the detail
        // view is ready.
        GridLevel& top = grid.CreateLevel(&view, "cxGrid1Level1");
        view.SetDataSource(&loadSource);
        // A column names its band by the position in this list, so the order of these three calls
        // fixes what the band indexes 0, 1 and 2 below mean.
        view.Bands().push_back({"Romaneio", 0, true, clDefault});
        view.Bands().push_back({"Vendido", 0, true, RGB(159, 207, 255)});
        view.Bands().push_back({"Expedido", 0, true, RGB(255, 255, 136)});
        // The sold and the shipped weight share the title "Peso", so the band above is what tells
        // them apart. The columns are added in this order, which puts ROMANEIO first in the model.
        for (auto [column, field, caption, band] : {std::tuple{&number, "ROMANEIO", "Número", 0},
                                                    {&sold, "PESO_VENDIDO", "Peso", 1},
                                                    {&shipped, "PESO_EXPEDIDO", "Peso", 2}}) {
            column->SetFieldName(field);
            column->SetCaption(caption);
            column->SetBandIndex(band);
            column->SetWidth(110);
            view.AddColumn(*column);
        }
        detailView.SetDataSource(&orderSource);
        // These two names pair the records: a detail row belongs to a load when both ROMANEIO
        // values match. Load 7001 thus gets the orders 51 and 53, and 7002 gets 52.
        detailView.SetMasterKeyFieldNames("ROMANEIO");
        detailView.SetDetailKeyFieldNames("ROMANEIO");
        order.SetFieldName("PEDIDO");
        order.SetCaption("Pedido");
        client.SetFieldName("CLIENTE");
        client.SetCaption("Cliente");
        client.SetWidth(200);
        detailView.AddColumn(order);
        detailView.AddColumn(client);
        detailLevel.SetGridView(&detailView);
        // This nesting makes the loads expandable and adds the expander column in front. With the
        // detail level hidden the table has 3 columns, with it shown 4.
        top.Add(&detailLevel);
    }
    // Members are built from top to bottom and destroyed in reverse. Each table therefore stands
    // before the data source that takes its address, and the tables go last, after the grid, the
    // views and the columns.
    db::MemTable loads{"Q_Romaneio"};
    db::DataSource loadSource{&loads, "DS_Romaneio"};
    db::MemTable orders{"Q_Pedido"};
    db::DataSource orderSource{&orders, "DS_Pedido"};
    KitGrid grid{this, "cxGrid1"};
    GridDBBandedTableView view{this, "cxGrid1DBBandedTableView1"};
    GridDBBandedColumn number{this, "colRomaneio"}, sold{this, "colVendido"},
        shipped{this, "colExpedido"};
    GridDBTableView detailView{this, "cxGrid1DBTableView2"};
    GridDBColumn order{this, "colPedido"}, client{this, "colCliente"};
    GridLevel detailLevel{this, "cxGrid1Level2"};
};

using KitGridTest = QtUiTest;

// Row and column are those of the table's model, so an open detail row and the expander column
// count too. The rectangle is in viewport coordinates, which is why the click goes to the viewport
// and not to the table itself.
void Click(QTableView& table, int row, int column) {
    const QRect cell = table.visualRect(table.model()->index(row, column));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
}

// With the detail level hidden before the form shows, header section and column index agree: 0 is
// the load number, 1 the sold weight and 2 the shipped weight.
TEST_F(KitGridTest, BandsStandOverTheirColumnsInTheirColours) {
    auto* form = App().CreateForm<LoadsForm>();
    form->detailLevel.SetVisible(false);
    form->Show();
    Settle();
    auto* table = WidgetAs<QTableView>(form->grid);
    ASSERT_NE(table, nullptr);
    QHeaderView* header = table->horizontalHeader();
    ASSERT_EQ(table->model()->columnCount(), 3);  // no detail: no expander column
    // The band row sits above the titles: the header is taller than a plain one.
    QHeaderView plain(Qt::Horizontal);
    // The plain header gets the same model, so its height is worked out from the same titles. The
    // margin of 8 pixels keeps a small difference in style from passing for a band row.
    plain.setModel(table->model());
    EXPECT_GT(header->height(), plain.sizeHint().height() + 8);
    // The picture is read 8 pixels into a section and 4 below the top, a point inside the band
    // row. The position is used directly as an image pixel, which holds at a device pixel ratio of
    // 1.
    const QImage picture = header->viewport()->grab().toImage();
    const auto bandColour = [&](int section) {
        return picture.pixelColor(header->sectionViewportPosition(section) + 8, 4);
    };
    EXPECT_EQ(bandColour(1), QColor(159, 207, 255));
    EXPECT_EQ(bandColour(2), QColor(255, 255, 136));
    // The first band was given clDefault, whose colour depends on the surroundings, so it is
    // merely checked to differ from its neighbour's blue.
    EXPECT_NE(bandColour(0), QColor(159, 207, 255));
    GrabTo(*form, "kit-grid-bands");

    // A click on a band sorts nothing; a click on a title sorts by its column.
    const int x = header->sectionViewportPosition(1) + 20;
    // Both clicks share the same x, 20 pixels into the section and away from the edge where a
    // header is resized. Just the height differs: 4 falls on the band, the header's height less 5
    // on the title.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 4));
    Settle();
    EXPECT_EQ(form->sold.SortOrder(), SortOrder::soNone);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() - 5));
    Settle();
    EXPECT_EQ(form->sold.SortOrder(), SortOrder::soAscending);
    // Ascending by sold weight gives 400, 860, 1200, so load 7003 moves from the last row to the
    // first.
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("7003"));

    // A hidden band takes its columns with it.
    form->view.Bands()[1].Visible = false;
    // The band's flag is a plain field set through the list, so the pending messages and events
    // run before the columns are counted. Band 1 holds the sold weight alone, which leaves 3 - 1 =
    // 2 columns.
    App().ProcessMessages();
    Settle();
    EXPECT_EQ(table->model()->columnCount(), 2);
}

TEST_F(KitGridTest, AMasterRowExpandsIntoTheTableOfItsDetails) {
    auto* form = App().CreateForm<LoadsForm>();
    std::vector<int> asked;
    // The handler notes each request and refuses record 2, which is load 7003. The vector is a
    // local of the test held by reference, so the handler must not run after the test's body ends.
    form->view.OnDetailExpanding = [&asked](GridTableView&, int record, bool& allow) {
        asked.push_back(record);
        allow = record != 2;
    };
    form->Show();
    Settle();
    auto* table = WidgetAs<QTableView>(form->grid);
    ASSERT_NE(table, nullptr);
    QAbstractItemModel& model = *table->model();
    // The expander takes column 0 and moves the data one to the right: the load number is now in
    // column 1.
    ASSERT_EQ(model.columnCount(), 4);  // the expander and the three loads' columns
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("+"));
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("7002"));

    // The first load opens: its two orders show in a table below it.
    Click(*table, 0, 0);
    Settle();
    EXPECT_EQ(asked, std::vector<int>{0});
    EXPECT_TRUE(form->view.MasterRecordExpanded(0));
    // An open load adds one row to the model, however many details it has: 3 + 1 = 4. The new row
    // is 1, so load 7002 moves from row 1 to row 2.
    ASSERT_EQ(model.rowCount(), 4);
    // The sign of an open row is the typographic minus, not the hyphen of the keyboard. A
    // comparison with "-" would fail.
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("−"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("7002"));
    // The detail table is a widget laid over column 1 of the extra row, not data of the model. The
    // cast gives null when no table is there.
    auto* details = qobject_cast<QTableView*>(table->indexWidget(model.index(1, 1)));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(details->isVisible());
    ASSERT_EQ(details->model()->rowCount(), 2);
    EXPECT_EQ(details->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Cliente"));
    // Row 1 of the details is order 53, the third record of the orders: order 52 between them
    // belongs to another load and is left out.
    EXPECT_EQ(details->model()->index(1, 1).data().toString(), QStringLiteral("BETA ALIMENTOS"));
    // The row must have room for the detail table's own header and two order rows of at least 18
    // pixels.
    EXPECT_GE(table->rowHeight(1), details->horizontalHeader()->height() + 2 * 18);
    GrabTo(*form, "kit-grid-master-detail");

    // A click on an order focuses it in the detail view, which takes the keys.
    Click(*details, 1, 0);
    Settle();
    EXPECT_EQ(form->grid.FocusedView(), &form->detailView);
    // The click also moves the cursor of the orders table. Detail row 1 has to be turned into the
    // dataset's third record, or the field would read 52.
    EXPECT_EQ(form->orders.FieldByName("PEDIDO").AsInteger(), 53);

    // The second load too; the third is refused by the form.
    Click(*table, 2, 0);
    Settle();
    // The rows are now 7001, its details, 7002, its details, 7003. The second detail table is
    // therefore in row 3 and the third load in row 4.
    ASSERT_EQ(model.rowCount(), 5);
    details = qobject_cast<QTableView*>(table->indexWidget(model.index(3, 1)));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->model()->rowCount(), 1);
    Click(*table, 4, 0);
    Settle();
    EXPECT_EQ(model.rowCount(), 5);
    // The click was on grid row 4, yet the handler received record 2: it is given the number of
    // the load, not counting the open detail rows. A refused request is noted as well, but adds no
    // row.
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));

    // Closing the first takes its details away.
    Click(*table, 0, 0);
    Settle();
    EXPECT_FALSE(form->view.MasterRecordExpanded(0));
    // Five rows less the closed detail row make 4. Load 7002 returns to row 1 and stays open, so
    // its table has to follow from row 3 to row 2.
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("7002"));
    EXPECT_NE(qobject_cast<QTableView*>(table->indexWidget(model.index(2, 1))), nullptr);
}

// A list of items whose unit is a combo cell, whose carrier is a look-up
// cell and whose batch has a search button and a clear button.
class ItemsForm : public Form {
public:
    explicit ItemsForm(Component* owner) : Form(owner, "ItemsForm") {
        SetCaption("Itens");
        SetBounds(0, 0, 560, 200);
        carriers.AddFieldDef("CODIGO", FieldType::Integer);
        carriers.AddFieldDef("NOME", FieldType::String, 30);
        carriers.Open();
        // The carrier table has two records, which is also the number of entries expected in the
        // look-up cell's list.
        for (auto [code, name] : {std::pair{4, "TRANSPORTES SUL"}, {8, "RODO NORTE"}}) {
            carriers.Append();
            carriers.FieldByName("CODIGO").SetAsInteger(code);
            carriers.FieldByName("NOME").SetAsString(name);
            carriers.Post();
        }
        items.AddFieldDef("UNIDADE", FieldType::String, 4);
        items.AddFieldDef("TRANSPORTADORA", FieldType::Integer);
        items.AddFieldDef("LOTE", FieldType::String, 10);
        items.Open();
        items.Append();
        items.FieldByName("UNIDADE").SetAsString("KG");
        items.FieldByName("TRANSPORTADORA").SetAsInteger(4);
        items.FieldByName("LOTE").SetAsString("L-01");
        items.Post();
        grid.SetParent(this);
        grid.SetAlign(Align::alClient);
        grid.CreateLevel(&view, "cxGrid1Level1");
        view.SetDataSource(&source);
        unit.SetFieldName("UNIDADE");
        unit.SetCaption("Unidade");
        unit.SetEditor(ColumnEditor::ComboBox);
        // These three entries are the fixed choices of the combo cell. A change here must be
        // matched by the count of 3 that the test passes.
        unit.Items().Assign({"KG", "CX", "PC"});
        carrier.SetFieldName("TRANSPORTADORA");
        carrier.SetCaption("Transportadora");
        carrier.SetWidth(180);
        carrier.SetEditor(ColumnEditor::LookupComboBox);
        // The item stores the carrier's CODIGO while the cell shows its NOME: 4 reads as
        // TRANSPORTES SUL. Picking a name must write the code back.
        carrier.SetLookupList(&carrierSource, "CODIGO", "NOME");
        batch.SetFieldName("LOTE");
        batch.SetCaption("Lote");
        batch.SetWidth(160);
        batch.SetEditor(ColumnEditor::ButtonEdit);
        batch.SetButtonCount(2);
        // The handler keeps the button numbers in the order of the clicks, so the test can check
        // both which button was hit and that it fired once.
        batch.OnButtonClick = [this](GridColumn&, int button) { clicked.push_back(button); };
        // The order of this list gives the model's columns: 0 is the unit, 1 the carrier and 2 the
        // batch.
        for (GridColumn* c : {&unit, &carrier, &batch})
            view.AddColumn(*c);
    }
    db::MemTable carriers{"Q_Transportadora"};
    db::DataSource carrierSource{&carriers, "DS_Transportadora"};
    db::MemTable items{"Q_Item"};
    db::DataSource source{&items, "DS_Item"};
    KitGrid grid{this, "cxGrid1"};
    GridDBTableView view{this, "cxGrid1DBTableView1"};
    GridDBColumn unit{this, "colUnidade"}, carrier{this, "colTransportadora"},
        batch{this, "colLote"};
    std::vector<int> clicked;
};

// Double-clicks the cell: its editor is a list; picks `text` and presses Enter.
void PickInCell(QTableView& table, int column, const QString& text, int expectedCount) {
    const QRect cell = table.visualRect(table.model()->index(0, column));
    // The single click makes the cell current before the double click opens its editor. The editor
    // is then found as the widget holding the focus, so the window must be able to take it.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    // A failed assertion leaves this helper but not the test that called it, which goes on with
    // its next steps.
    ASSERT_NE(combo, nullptr) << "no list in column " << column;
    ASSERT_EQ(combo->count(), expectedCount);
    // An entry that is not in the list gives index -1 and would leave the combo box with nothing
    // chosen. Enter then ends the editing.
    combo->setCurrentIndex(combo->findText(text));
    QTest::keyClick(combo, Qt::Key_Return);
}

TEST_F(KitGridTest, ComboLookUpAndButtonCellsAreUsedInTheCell) {
    auto* form = App().CreateForm<ItemsForm>();
    form->Show();
    Settle();
    auto* table = WidgetAs<QTableView>(form->grid);
    ASSERT_NE(table, nullptr);
    QAbstractItemModel& model = *table->model();
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("TRANSPORTES SUL"));

    PickInCell(*table, 0, QStringLiteral("CX"), 3);
    Settle();
    PickInCell(*table, 1, QStringLiteral("RODO NORTE"), 2);
    Settle();
    // Both picks change the same record, and one Post stores them before the fields are read.
    form->items.Post();
    EXPECT_EQ(form->items.FieldByName("UNIDADE").AsString(), "CX");
    EXPECT_EQ(form->items.FieldByName("TRANSPORTADORA").AsInteger(), 8);
    Settle();
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("RODO NORTE"));

    // The batch cell's two buttons sit at its right end; each click is its
    // button's, and opens no editor.
    const QRect cell = table->visualRect(model.index(0, 2));
    const QImage picture = table->viewport()->grab().toImage();
    // Moving the left edge by the width less 40 keeps the last 40 pixels of the cell. More than
    // two colours there show that something is drawn beyond a flat background and one other
    // colour.
    EXPECT_GT(DistinctColors(picture.copy(cell.adjusted(cell.width() - 40, 0, 0, 0))), 2);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - 5, cell.center().y()));
    Settle();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - 30, cell.center().y()));
    Settle();
    // The first click, 5 pixels from the right end, is button 1 and the second, 30 pixels from it,
    // is button 0: the buttons are numbered from left to right.
    EXPECT_EQ(form->clicked, (std::vector<int>{1, 0}));
    EXPECT_EQ(qobject_cast<QComboBox*>(QApplication::focusWidget()), nullptr);
    GrabTo(*form, "kit-grid-cell-lists-and-buttons");
}

}  // namespace
}  // namespace velta::test
