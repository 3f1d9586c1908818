// Grids over real datasets, rendered offscreen: the search dialog with the
// rows of its query, and the kit's grid with a tick column that the person
// clicks.

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <set>

#include "QtUi.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KitGrid.h"
#include "support/db/TestDatabase.h"

namespace velta::test {
namespace {

using namespace velta::ui;
using velta::db::FieldType;

using GridTest = QtUiTest;

QString CellText(QTableView& table, int row, int column) {
    return table.model()->index(row, column).data().toString();
}

TEST_F(GridTest, SearchDialogShowsTheRowsOfItsQueryAndReturnsTheOneChosen) {
    velta::testing::TestDatabase database;
    for (const char* row : {"1, 'FRIGORIFICO ALFA', 'FRIG'", "2, 'CARNES DO VALE', 'SOAP'",
                            "3, 'BETA ALIMENTOS', 'AGRI'", "4, 'ALFA BETA COMERCIO', 'FRIG'"})
        database.Db().ExecSQL(std::string("insert into velta_fis.empresa (codigo_empresa, "
                                          "razao_social, ramo_atividade) values (") +
                              row + ")");
    auto dialog = Make<TF_PesquisaGlobal2>();
    QString chosen;
    WhenModal([&] {
        GrabTo(*dialog, "search-dialog");
        auto* table = WidgetAs<QTableView>(dialog->DBGrid1);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->model()->rowCount(), 4);
        EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(),
                  QStringLiteral("Razão Social"));
        std::set<std::string> names;
        for (int row = 0; row < 4; ++row)
            names.insert(CellText(*table, row, 1).toStdString());
        EXPECT_EQ(names, (std::set<std::string>{"ALFA BETA COMERCIO", "BETA ALIMENTOS",
                                                "CARNES DO VALE", "FRIGORIFICO ALFA"}));
        // Each column as wide as its title at least.
        EXPECT_GE(table->columnWidth(1), table->fontMetrics().horizontalAdvance("Razão Social"));
        // The person double-clicks the third row: the dialog takes it.
        chosen = CellText(*table, 2, 0);
        const QRect cell = table->visualRect(table->model()->index(2, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    });
    const rtl::Variant result = dialog->Open(
        "select codigo_empresa \"Código\", razao_social \"Razão Social\" from velta_fis.empresa", 1,
        2, 1, pgStyle::pgWordSearch);
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(rtl::VarToStr(result), chosen.toStdString());
}

class TickForm : public Form {
public:
    explicit TickForm(Component* owner) : Form(owner, "TickForm") {
        SetCaption("Romaneios");
        SetBounds(0, 0, 420, 220);
        loads.AddFieldDef("SELECAO", FieldType::Integer);
        loads.AddFieldDef("ROMANEIO", FieldType::Integer);
        loads.AddFieldDef("PESO", FieldType::Float);
        loads.Open();
        for (auto [ticked, number, weight] :
             {std::tuple{1, 7001, 14730.0}, {0, 7002, 9650.0}, {0, 7004, 17910.5}}) {
            loads.Append();
            loads.FieldByName("SELECAO").SetAsInteger(ticked);
            loads.FieldByName("ROMANEIO").SetAsInteger(number);
            loads.FieldByName("PESO").SetAsFloat(weight);
            loads.Post();
        }
        loads.First();
        grid.SetParent(this);
        grid.SetAlign(Align::alClient);
        grid.CreateLevel(&view, "cxGrid1Level1");
        view.SetDataSource(&source);
        view.SetFooter(true);
        tick.SetFieldName("SELECAO");
        tick.SetCaption("Faturar");
        tick.SetCheckBox(1, 0);
        number.SetFieldName("ROMANEIO");
        number.SetCaption("Romaneio");
        number.SetEditing(false);
        weight.SetFieldName("PESO");
        weight.SetCaption("Peso");
        weight.SetEditing(false);
        weight.SetDisplayFormat(",0.000");
        weight.SetFooterSummary(SummaryKind::skSum, ",0.000");
        for (GridColumn* c : {&tick, &number, &weight})
            view.AddColumn(*c);
        // The heavy load in red.
        view.OnGetContentStyle = [this](GridTableView&, int record, GridColumn*, CellStyle& style) {
            if (view.Value(record, weight).AsFloat() > 15000)
                style.TextColor = clRed;
        };
    }
    db::MemTable loads{"Q_Romaneio"};
    db::DataSource source{&loads, "DS_Romaneio"};
    KitGrid grid{this, "cxGrid1"};
    GridDBTableView view{this, "cxGrid1DBTableView1"};
    GridDBColumn tick{this, "colSelecao"}, number{this, "colRomaneio"}, weight{this, "colPeso"};
};

TEST_F(GridTest, KitGridShowsATickColumnThatThePersonClicks) {
    auto* form = App().CreateForm<TickForm>();
    int scrolls = 0;
    form->loads.AfterScroll = [&](db::Dataset&) { ++scrolls; };
    form->Show();
    GrabTo(*form, "grid-tick-column");
    // Painting reads the rows it shows, and nothing more: once shown, the
    // grid leaves its dataset alone.
    const int shown = scrolls;
    QTest::qWait(100);
    EXPECT_EQ(scrolls, shown);
    auto* table = WidgetAs<QTableView>(form->grid);
    ASSERT_NE(table, nullptr);
    QAbstractItemModel& model = *table->model();
    ASSERT_EQ(model.rowCount(), 4);  // three loads and the footer
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Faturar"));
    EXPECT_EQ(model.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(CellText(*table, 2, 2), QStringLiteral("17.910,500"));
    EXPECT_EQ(model.index(2, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(CellText(*table, 3, 2), QStringLiteral("42.290,500"));

    // A click on the second load's tick: the dataset's value and the widget
    // both follow.
    const QRect cell = table->visualRect(model.index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    form->loads.CheckBrowseMode();
    form->loads.RecNo();
    EXPECT_EQ(form->view.Value(1, form->tick).AsInteger(), 1);
    EXPECT_EQ(form->view.FocusedRowIndex(), 1);
    Settle();
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(table->currentIndex().row(), 1);
    EXPECT_EQ(form->ActiveControl(), &form->grid.Site());
}

class RecordForm : public Form {
public:
    explicit RecordForm(Component* owner) : Form(owner, "RecordForm") {
        SetBounds(0, 0, 430, 120);
        clients.AddFieldDef("NOME", FieldType::String, 60);
        clients.AddFieldDef("UF", FieldType::String, 2);
        clients.Open();
        for (auto [name, state] : {std::pair{"Açougue Central", "MG"}, {"Bom Preço", "SP"}}) {
            clients.Append();
            clients.FieldByName("NOME").SetAsString(name);
            clients.FieldByName("UF").SetAsString(state);
            clients.Post();
        }
        clients.First();
        name.SetParent(this);
        name.SetBounds(10, 10, 200, 21);
        name.SetDataSource(&source);
        name.SetDataField("NOME");
        state.SetParent(this);
        state.SetBounds(10, 40, 40, 21);
        state.SetDataSource(&source);
        state.SetDataField("UF");
        states.AddFieldDef("UF", FieldType::String, 2);
        states.AddFieldDef("NOME", FieldType::String, 60);
        states.Open();
        for (auto [code, title] : {std::pair{"MG", "Minas Gerais"}, {"SP", "São Paulo"}}) {
            states.Append();
            states.FieldByName("UF").SetAsString(code);
            states.FieldByName("NOME").SetAsString(title);
            states.Post();
        }
        stateName.SetParent(this);
        stateName.SetBounds(60, 40, 150, 21);
        stateName.SetDataSource(&source);
        stateName.SetDataField("UF");
        stateName.SetKeyField("UF");
        stateName.SetListField("NOME");
        stateName.SetListSource(&stateSource);
        list.SetParent(this);
        list.SetBounds(220, 10, 200, 100);
        list.SetDataSource(&source);
    }
    db::MemTable clients{"Q_Cliente"};
    db::DataSource source{&clients, "DS_Cliente"};
    DBEdit name{this, "name"}, state{this, "state"};
    db::MemTable states{"Q_Estado"};
    db::DataSource stateSource{&states, "DS_Estado"};
    DBLookupComboBox stateName{this, "stateName"};
    DBGrid list{this, "list"};
};

TEST_F(GridTest, DataAwareEditsShowTheCurrentRecordAndWriteWhatIsTypedOnExit) {
    auto* form = App().CreateForm<RecordForm>();
    int scrolls = 0;
    form->clients.AfterScroll = [&](db::Dataset&) { ++scrolls; };
    form->states.AfterScroll = [&](db::Dataset&) { ++scrolls; };
    form->Show();
    auto* name = WidgetAs<QLineEdit>(form->name);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Açougue Central"));
    auto* list = WidgetAs<QTableView>(form->list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CellText(*list, 1, 0), QStringLiteral("Bom Preço"));
    const int shown = scrolls;
    QTest::qWait(100);
    EXPECT_EQ(scrolls, shown);

    // The cursor moved by code: the edits show the new record, the grid's
    // current row follows.
    form->clients.Next();
    Settle();
    EXPECT_EQ(name->text(), QStringLiteral("Bom Preço"));
    EXPECT_EQ(list->currentIndex().row(), 1);

    name->setFocus();
    Settle();
    name->selectAll();
    QTest::keyClicks(name, "Casa de Carnes");
    EXPECT_EQ(form->clients.State(), db::DatasetState::Edit);
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), &form->state);
    EXPECT_TRUE(WidgetAs<QLineEdit>(form->state)->hasFocus());
    form->clients.Post();
    EXPECT_EQ(form->clients.FieldByName("NOME").AsString(), "Casa de Carnes");

    // The look-up box lists the list dataset's names and shows the name of
    // the record's key; the person picks another.
    auto* lookup = WidgetAs<QComboBox>(form->stateName);
    ASSERT_NE(lookup, nullptr);
    ASSERT_EQ(lookup->count(), 2);
    EXPECT_EQ(lookup->currentText(), QStringLiteral("São Paulo"));
    emit lookup->activated(0);
    EXPECT_EQ(rtl::VarToStr(form->stateName.KeyValue()), "MG");
    EXPECT_EQ(lookup->currentText(), QStringLiteral("Minas Gerais"));
}

}  // namespace
}  // namespace velta::test
