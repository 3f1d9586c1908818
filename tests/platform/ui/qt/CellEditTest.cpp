// Data grids edited in the cell, on the real table: a double click opens the
// cell's editor (a line for texts, numbers and dates, a list for a
// look-up), Enter writes the value through the grid into the dataset, as
// the grid's own editing does; a read-only column opens nothing.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "QtUi.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KitGrid.h"

namespace velta::test {
namespace {

using namespace velta::ui;
using velta::db::FieldType;

class OrdersForm : public Form {
public:
    explicit OrdersForm(Component* owner) : Form(owner, "OrdersForm") {
        SetCaption("Pedidos");
        SetBounds(0, 0, 640, 260);
        units.AddFieldDef("UNIDADE", FieldType::Integer);
        units.AddFieldDef("NOME", FieldType::String, 20);
        units.Open();
        for (auto [code, name] : {std::pair{1, "KG"}, std::pair{2, "CX"}}) {
            units.Append();
            units.FieldByName("UNIDADE").SetAsInteger(code);
            units.FieldByName("NOME").SetAsString(name);
            units.Post();
        }
        orders.AddFieldDef("CLIENTE", FieldType::String, 30);
        orders.AddFieldDef("PESO", FieldType::Float);
        orders.AddFieldDef("ENTREGA", FieldType::DateTime);
        orders.AddFieldDef("UNIDADE", FieldType::Integer);
        db::Field& unit =
            orders.AddField("NOME_UNIDADE", FieldType::String, 20, db::FieldKind::Lookup);
        unit.SetLookupDataSet(&units);
        unit.SetKeyFields("UNIDADE");
        unit.SetLookupKeyFields("UNIDADE");
        unit.SetLookupResultField("NOME");
        orders.Open();
        orders.Append();
        orders.FieldByName("CLIENTE").SetAsString("FRIGORIFICO ALFA");
        orders.FieldByName("PESO").SetAsFloat(10);
        orders.FieldByName("UNIDADE").SetAsInteger(1);
        orders.Post();
        grid.SetParent(this);
        grid.SetAlign(Align::alClient);
        grid.SetDataSource(&source);
    }
    db::MemTable units{"Q_Unidade"};
    db::MemTable orders{"Q_Pedido"};
    db::DataSource source{&orders, "DS_Pedido"};
    DBGrid grid{this, "DBGrid1"};
};

using CellEditTest = QtUiTest;

// Double-clicks the cell, types `text` into its editor and presses Enter.
void TypeIntoCell(QTableView& table, int row, int column, const QString& text) {
    const QRect cell = table.visualRect(table.model()->index(row, column));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor in column " << column;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

int ColumnOf(DBGrid& grid, const std::string& field) {
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        if (grid.Columns(c).Field() != nullptr && grid.Columns(c).Field()->FieldName() == field)
            return c;
    }
    return -1;
}

TEST_F(CellEditTest, TextNumberDateAndLookUpCellsWriteThroughTheGrid) {
    auto* form = App().CreateForm<OrdersForm>();
    form->Show();
    auto* table = WidgetAs<QTableView>(form->grid);
    ASSERT_NE(table, nullptr);
    Settle();
    TypeIntoCell(*table, 0, ColumnOf(form->grid, "CLIENTE"), QStringLiteral("CARNES DO VALE"));
    Settle();
    TypeIntoCell(*table, 0, ColumnOf(form->grid, "PESO"), QStringLiteral("12,5"));
    Settle();
    TypeIntoCell(*table, 0, ColumnOf(form->grid, "ENTREGA"), QStringLiteral("17/12/2026"));
    Settle();
    // The look-up offers the list's names; choosing one writes its key.
    const int lookup = ColumnOf(form->grid, "NOME_UNIDADE");
    ASSERT_GE(lookup, 0);
    const QRect cell = table->visualRect(table->model()->index(0, lookup));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    combo->setCurrentIndex(combo->findText(QStringLiteral("CX")));
    QTest::keyClick(combo, Qt::Key_Return);
    Settle();
    GrabTo(*form, "grid-cell-editing");
    form->orders.Post();
    EXPECT_EQ(form->orders.FieldByName("CLIENTE").AsString(), "CARNES DO VALE");
    EXPECT_DOUBLE_EQ(form->orders.FieldByName("PESO").AsFloat(), 12.5);
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", form->orders.FieldByName("ENTREGA").AsDateTime()),
              "17/12/2026");
    EXPECT_EQ(form->orders.FieldByName("UNIDADE").AsInteger(), 2);
    EXPECT_EQ(form->orders.FieldByName("NOME_UNIDADE").AsString(), "CX");

    // A read-only grid opens no editor.
    form->grid.SetReadOnly(true);
    Settle();
    EXPECT_FALSE(table->model()->flags(table->model()->index(0, 0)) & Qt::ItemIsEditable);
}

}  // namespace
}  // namespace velta::test
