/*
 * Binds edits, check boxes, a radio group, a look-up box, a label and a navigator to in-memory
 * tables and checks the traffic both ways. The fixture fills the tables, binds the controls
 * through data sources and shows the form. Tests then move the cursor, write fields by code or act
 * as a person would through the scripted UI, and compare what the controls show with what the
 * fields hold. Typed text waits in its control until the focus leaves it or the dataset posts, so
 * many tests focus an unbound edit to force the write. The later tests pin down when a control
 * must load from its field again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/db/dataset/MemTable.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Form.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::db::DatasetState;
using velta::db::FieldType;
using velta::rtl::Variant;

namespace {

// A load table of three rows and a carrier list for the look-up.
class DataControls : public velta::test::UiTest {
protected:
    // The column definitions go in before Open and the rows after it, since the rows are appended
    // to an open table. Binding comes once both tables hold data, so a control finds a current
    // record as soon as it knows its field.
    void SetUp() override {
        loads.AddFieldDef("SEQUENCIAL_ROMANEIO", FieldType::Integer);
        loads.AddFieldDef("PLACA_VEICULO", FieldType::String, 8);
        loads.AddFieldDef("LIBERADO", FieldType::String, 1);
        loads.AddFieldDef("TIPO_ROMANEIO", FieldType::String, 1);
        loads.AddFieldDef("SEQUENCIAL_TRANSPORTADORA", FieldType::Integer);
        loads.AddFieldDef("SELECAO_EDOC", FieldType::Integer);
        loads.AddFieldDef("FRETE", FieldType::Float);
        loads.Open();
        AddLoad(101, "ABC1234", "S", "P", 7);
        AddLoad(102, "XYZ9876", "N", "F", 8);
        AddLoad(103, "", "N", "A", 7);
        // Appending left the cursor on the last load. The tests count on starting at load 101,
        // with plate ABC1234, kind P and carrier 7.
        loads.First();
        carriers.AddFieldDef("CODIGO", FieldType::Integer);
        carriers.AddFieldDef("RAZAO_SOCIAL", FieldType::String, 40);
        carriers.Open();
        for (auto [code, name] :
             {std::pair{7, "Transportes Alfa"}, std::pair{8, "Rodoviário Beta"}}) {
            carriers.Append();
            carriers.FieldByName("CODIGO").SetAsInteger(code);
            carriers.FieldByName("RAZAO_SOCIAL").SetAsString(name);
            carriers.Post();
        }

        // edtOutro gets a parent but no data source: it is the neutral place the tests send the
        // focus to when a bound control has to be left.
        for (WinControl* c : std::vector<WinControl*>{&edtPlaca, &edtFrete, &cbLiberado, &cxSelecao,
                                                      &rgTipo, &lkTransportadora, &edtOutro})
            c->SetParent(&form);
        edtPlaca.SetDataSource(&DS_Romaneio);
        edtPlaca.SetDataField("PLACA_VEICULO");
        edtFrete.SetDataSource(&DS_Romaneio);
        edtFrete.SetDataField("FRETE");
        cbLiberado.SetDataSource(&DS_Romaneio);
        cbLiberado.SetDataField("LIBERADO");
        // The column holds letters, so the box needs to know which one means ticked: load 101 with
        // "S" shows a tick, load 102 with "N" shows none.
        cbLiberado.SetValueChecked("S");
        cbLiberado.SetValueUnchecked("N");
        // These values are integers to match the SELECAO_EDOC column; the 0 that AddLoad stores
        // shows as an empty box.
        cxSelecao.SetValueChecked(1);
        cxSelecao.SetValueUnchecked(0);
        cxSelecao.SetDataSource(&DS_Romaneio);
        cxSelecao.SetDataField("SELECAO_EDOC");
        // Captions and stored values pair up by position, so both lists must keep the same order
        // and length: a field value of "F" is at position 1 and selects "Faturado".
        rgTipo.Items().Assign({"Pendente", "Faturado", "Autorizado"});
        rgTipo.Values().Assign({"P", "F", "A"});
        rgTipo.SetDataSource(&DS_Romaneio);
        rgTipo.SetDataField("TIPO_ROMANEIO");
        // The list side says where to look and what to show, the data side which key to look for:
        // carrier 7 in the load matches CODIGO 7 and shows "Transportes Alfa".
        lkTransportadora.SetListSource(&DS_Carriers);
        lkTransportadora.SetKeyField("CODIGO");
        lkTransportadora.SetListField("RAZAO_SOCIAL");
        lkTransportadora.SetDataSource(&DS_Romaneio);
        lkTransportadora.SetDataField("SEQUENCIAL_TRANSPORTADORA");
        lblRomaneio.SetParent(&form);
        lblRomaneio.SetDataSource(&DS_Romaneio);
        lblRomaneio.SetDataField("SEQUENCIAL_ROMANEIO");
        form.Show();
    }

    // Appends and posts one load, so the table must be open already, and the cursor ends on the
    // new row. Selection and freight start at 0 in all the rows; a later test relies on the
    // freight being equal in neighbouring loads.
    void AddLoad(int number, const char* plate, const char* released, const char* kind,
                 int carrier) {
        loads.Append();
        loads.FieldByName("SEQUENCIAL_ROMANEIO").SetAsInteger(number);
        loads.FieldByName("PLACA_VEICULO").SetAsString(plate);
        loads.FieldByName("LIBERADO").SetAsString(released);
        loads.FieldByName("TIPO_ROMANEIO").SetAsString(kind);
        loads.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsInteger(carrier);
        loads.FieldByName("SELECAO_EDOC").SetAsInteger(0);
        loads.FieldByName("FRETE").SetAsFloat(0);
        loads.Post();
    }

    // Members are destroyed in reverse order of declaration: first the controls, then the form
    // that owns them, then the data sources and last the tables. Moving a table below its source
    // would leave the source pointing at a destroyed table during teardown.
    velta::db::MemTable loads{"Q_Romaneio"};
    velta::db::MemTable carriers{"Q_Transportadora"};
    velta::db::DataSource DS_Romaneio{&loads, "DS_Romaneio"};
    velta::db::DataSource DS_Carriers{&carriers, "DS_Transportadora"};
    Form form{nullptr, "F_Teste"};
    DBEdit edtPlaca{&form, "edtPlaca"};
    KitDBCurrencyEdit edtFrete{&form, "edtFrete"};
    DBCheckBox cbLiberado{&form, "cbLiberado"};
    KitDBCheckBox cxSelecao{&form, "cxSelecao"};
    DBRadioGroup rgTipo{&form, "rgTipo"};
    DBLookupComboBox lkTransportadora{&form, "lkTransportadora"};
    Edit edtOutro{&form, "edtOutro"};
    DBText lblRomaneio{&form, "lblRomaneio"};
};

// The data side is bound here before the list side is complete. Until the key and list fields are
// known the box shows an empty text; once both are set it resolves key 7 without any further call.
TEST_F(DataControls, ALookupBoxCanBeSetUpInAnyOrder) {
    DBLookupComboBox lookup{&form, "lkOutraOrdem"};
    lookup.SetParent(&form);
    lookup.SetDataSource(&DS_Romaneio);
    lookup.SetDataField("SEQUENCIAL_TRANSPORTADORA");
    lookup.SetListSource(&DS_Carriers);
    EXPECT_EQ(lookup.Text(), "");
    lookup.SetKeyField("CODIGO");
    lookup.SetListField("RAZAO_SOCIAL");
    EXPECT_EQ(lookup.Text(), "Transportes Alfa");
}

TEST_F(DataControls, ControlsShowTheCurrentRecordAndFollowTheCursor) {
    EXPECT_EQ(edtPlaca.Text(), "ABC1234");
    EXPECT_TRUE(cbLiberado.Checked());
    EXPECT_FALSE(cxSelecao.Checked());
    EXPECT_EQ(rgTipo.ItemIndex(), 0);
    EXPECT_EQ(lkTransportadora.Text(), "Transportes Alfa");
    EXPECT_EQ(lblRomaneio.Caption(), "101");
    // No control is called here: moving the cursor is enough for the bound controls to show load
    // 102, with its "N", "F" and carrier 8.
    loads.Next();
    EXPECT_EQ(edtPlaca.Text(), "XYZ9876");
    EXPECT_FALSE(cbLiberado.Checked());
    EXPECT_EQ(rgTipo.ItemIndex(), 1);
    EXPECT_EQ(lkTransportadora.Text(), "Rodoviário Beta");
    // A closed dataset has no current record, so the controls go blank instead of keeping the
    // values of load 102.
    loads.Close();
    EXPECT_EQ(edtPlaca.Text(), "");
    EXPECT_EQ(lblRomaneio.Caption(), "");
}

TEST_F(DataControls, AnEditPutsTheDatasetInEditStateAndWritesOnExit) {
    velta::test::Fill(edtPlaca, "QWE5678");
    EXPECT_EQ(loads.State(), DatasetState::Edit);
    EXPECT_EQ(loads.FieldByName("PLACA_VEICULO").AsString(), "ABC1234");  // not yet written
    // Leaving the control is what moves the text into the field; the record itself is still
    // unposted at this point.
    velta::test::Focus(edtOutro);
    EXPECT_EQ(loads.FieldByName("PLACA_VEICULO").AsString(), "QWE5678");
    loads.Post();
    // Going away and back makes the edit load from the posted record, so the text compared below
    // is the stored one and not what was left from typing.
    loads.Next();
    loads.Prior();
    EXPECT_EQ(edtPlaca.Text(), "QWE5678");
}

// The focus never leaves the edit before Post, so Post itself has to collect the pending text. The
// comma is the decimal separator: "150,5" is stored as 150.5.
TEST_F(DataControls, PostWritesThePendingEditOfTheFocusedControl) {
    velta::test::Fill(edtFrete, "150,5");
    loads.Post();
    EXPECT_DOUBLE_EQ(loads.FieldByName("FRETE").AsFloat(), 150.5);
    // The display text is compared after leaving the edit, where it carries two decimals: 150.5
    // shows as "150,50".
    velta::test::Focus(edtOutro);
    EXPECT_EQ(edtFrete.DisplayText(), "150,50");
}

TEST_F(DataControls, EscInAnEditPutsTheFieldValueBack) {
    velta::test::Fill(edtPlaca, "ZZZ");
    velta::test::PressKey(form, VK_ESCAPE);
    EXPECT_EQ(edtPlaca.Text(), "ABC1234");
    // Esc must also drop the pending write, not just repaint the text. If "ZZZ" were still
    // waiting, leaving the edit would store it.
    velta::test::Focus(edtOutro);
    EXPECT_EQ(loads.FieldByName("PLACA_VEICULO").AsString(), "ABC1234");
}

// Goes through three separate refusals: the whole dataset read-only, a single field read-only, and
// a data source that does not begin edits by itself. In all of them the control must go back to,
// or stay on, the field's value.
TEST_F(DataControls, AReadOnlyDatasetRefusesTheEdit) {
    loads.SetReadOnly(true);
    velta::test::Fill(edtPlaca, "QWE5678");
    velta::test::Click(cbLiberado);
    velta::test::Click(cxSelecao);
    EXPECT_EQ(edtPlaca.Text(), "ABC1234");
    EXPECT_TRUE(cbLiberado.Checked());
    EXPECT_FALSE(cxSelecao.Checked());
    // A refused edit must not leave the dataset in Edit state, or a later Post or cursor move
    // would act on an edit nobody could make.
    EXPECT_EQ(loads.State(), DatasetState::Browse);

    loads.SetReadOnly(false);
    loads.FieldByName("PLACA_VEICULO").SetReadOnly(true);
    velta::test::Fill(edtPlaca, "QWE5678");
    EXPECT_EQ(edtPlaca.Text(), "ABC1234");
    // The dataset accepts writes again and LIBERADO is writable, so the click is refused here
    // because the source no longer turns it into an edit.
    DS_Romaneio.SetAutoEdit(false);
    velta::test::Click(cbLiberado);
    EXPECT_TRUE(cbLiberado.Checked());
}

TEST_F(DataControls, ChoicesWriteTheirValuesIntoTheField) {
    velta::test::Click(cbLiberado);  // S -> N
    velta::test::Click(cxSelecao);   // 0 -> 1, the tick
    // Item 2 is "Autorizado", and what reaches the field is the entry at the same position in
    // Values, "A".
    rgTipo.ClickItem(2);
    // The choice is made by the text shown, but the key of that carrier, 8, is what gets written
    // to the load.
    lkTransportadora.SelectText("Rodoviário Beta");
    velta::test::Focus(edtOutro);
    loads.Post();
    EXPECT_EQ(loads.FieldByName("LIBERADO").AsString(), "N");
    EXPECT_EQ(loads.FieldByName("SELECAO_EDOC").AsInteger(), 1);
    EXPECT_EQ(loads.FieldByName("TIPO_ROMANEIO").AsString(), "A");
    EXPECT_EQ(loads.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 8);
    // A text that is in no row of the list is an error, not a way to clear the choice.
    EXPECT_THROW(lkTransportadora.SelectText("Nenhuma"), EInvalidOperation);
}

TEST_F(DataControls, AnUnboundLookupKeepsTheChoiceAndItsCloseUpSeesIt) {
    // With no data source there is no field to hold the choice, so the box has to keep the key
    // itself.
    DBLookupComboBox filtro(&form, "Combo_Empresa");
    filtro.SetParent(&form);
    filtro.SetListSource(&DS_Carriers);
    filtro.SetKeyField("CODIGO");
    filtro.SetListField("RAZAO_SOCIAL");
    filtro.SetKeyValue(7);
    EXPECT_EQ(filtro.Text(), "Transportes Alfa");
    // Entering it, or its list set again, keeps the key set by code.
    velta::test::Focus(filtro);
    filtro.SetListSource(&DS_Carriers);
    EXPECT_EQ(filtro.KeyValue(), Variant(7));
    EXPECT_EQ(filtro.Text(), "Transportes Alfa");

    std::vector<Variant> seen;
    // The handler reads the key from inside the event, so the recorded values prove that the new
    // key is in place before the close-up is announced.
    filtro.OnCloseUp = [&](Component*) { seen.push_back(filtro.KeyValue()); };
    filtro.SelectText("Rodoviário Beta");
    velta::test::Focus(edtOutro);
    EXPECT_EQ(filtro.KeyValue(), Variant(8));
    EXPECT_EQ(filtro.Text(), "Rodoviário Beta");
    filtro.SelectText("Transportes Alfa");
    // Two selections give two close-ups, in the order they were made; leaving the box between them
    // adds none.
    EXPECT_EQ(seen, (std::vector<Variant>{Variant(8), Variant(7)}));
    // The records were left alone.
    EXPECT_EQ(loads.State(), DatasetState::Browse);
    EXPECT_EQ(loads.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsInteger(), 7);
}

TEST_F(DataControls, ANumberTooLargeForItsColumnIsRefusedNamingTheFieldAndTheOldValueStays) {
    // The expected message names the field by this label's caption and not by the column name
    // FRETE. The label ends at x 90, just left of the edit that starts at x 100 on nearly the same
    // height, which is what ties the two together.
    Label caption{&form, "lbFrete"};
    caption.SetParent(&form);
    caption.SetCaption("Valor do Frete");
    edtFrete.SetBounds(100, 40, 80, 21);
    caption.SetBounds(10, 43, 80, 13);
    loads.Edit();
    loads.FieldByName("FRETE").SetAsFloat(250);
    loads.Post();
    loads.FieldByName("FRETE").SetDigits(4);  // a NUMBER(6,2) column
    // The order of the cases matters: the first one is accepted and stores 9999.99, which is the
    // old value the other two must leave alone. 9999,99 has four digits before the comma and fits;
    // 10000 has five and 123456,5 has six.
    const struct {
        const char* typed;
        double stored;
        bool refused;
    } cases[] = {
        {"9999,99", 9999.99, false}, {"10000", 9999.99, true}, {"123456,5", 9999.99, true}};
    for (const auto& c : cases) {
        velta::test::Fill(edtFrete, c.typed);
        // The expected message is registered before the focus moves, because the write, and with
        // it the refusal, happens while the edit is being left.
        if (c.refused)
            ui->ExpectMessage("O valor " + std::string(c.typed) +
                              " é grande demais para \"Valor do Frete\": cabem 4 dígitos antes "
                              "da vírgula")
                .WithType(MsgDlgType::mtError);
        velta::test::Focus(edtOutro);
        ui.Verify();
        EXPECT_DOUBLE_EQ(loads.FieldByName("FRETE").AsFloat(), c.stored) << c.typed;
        if (c.refused) {
            // After a refusal the focus stays on the edit, so the person can correct the number.
            EXPECT_EQ(form.ActiveControl(), &edtFrete) << c.typed;
        }
    }
}

TEST_F(DataControls, TheNavigatorInsertsAndDeletesWithoutAsking) {
    DBNavigator nav(&form, "DBNavigator1");
    nav.SetDataSource(&DS_Romaneio);
    // The visible buttons are a set of bits, one per button. It also limits BtnClick: a button
    // left out of the set throws when clicked by code.
    nav.SetVisibleButtons(NavigateBit(NavigateButton::nbInsert) |
                          NavigateBit(NavigateButton::nbDelete));
    nav.SetConfirmDelete(false);
    nav.BtnClick(NavigateButton::nbInsert);
    EXPECT_EQ(loads.State(), DatasetState::Insert);
    EXPECT_EQ(edtPlaca.Text(), "");  // the new record shows
    // Cancelling drops the inserted record, so the delete that follows starts from the three loads
    // of the fixture and leaves two.
    loads.Cancel();
    nav.BtnClick(NavigateButton::nbDelete);
    EXPECT_EQ(loads.RecordCount(), 2);
    EXPECT_THROW(nav.BtnClick(NavigateButton::nbNext), EInvalidOperation);  // not shown
    nav.SetConfirmDelete(true);
    // With confirmation on, the click asks first, and answering cancel must leave the count at
    // two.
    ui->ExpectMessage("Delete record?").Answer(mrCancel);
    nav.BtnClick(NavigateButton::nbDelete);
    EXPECT_EQ(loads.RecordCount(), 2);
}

// A control keeps the field it found while nothing moves it; a reopen with
// other columns, controls that were off meanwhile, another dataset on the
// source or the dataset's end each make it find the field again.
TEST_F(DataControls, ABoundControlFindsItsFieldAgainWhateverMovedIt) {
    // Reopens the table with two columns and a single record. Columns such as FRETE and LIBERADO
    // are no longer defined while their controls are still bound by name, so those controls must
    // cope with finding no field.
    const auto reabre = [&](const char* placa) {
        loads.Close();
        loads.ClearFieldDefs();
        loads.AddFieldDef("OBSERVACAO", FieldType::String, 20);
        loads.AddFieldDef("PLACA_VEICULO", FieldType::String, 8);
        loads.Open();
        loads.Append();
        loads.FieldByName("PLACA_VEICULO").SetAsString(placa);
        loads.Post();
    };
    reabre("NEW0001");
    EXPECT_EQ(edtPlaca.Text(), "NEW0001");
    // Typing checks the other direction: the edit has to write into the field of the reopened
    // table, not just read from it.
    velta::test::Fill(edtPlaca, "NEW0002");
    velta::test::Focus(edtOutro);
    EXPECT_EQ(loads.FieldByName("PLACA_VEICULO").AsString(), "NEW0002");
    loads.Post();

    // While controls are disabled they do not follow the close and reopen, so EnableControls has
    // to make them catch up in one go.
    loads.DisableControls();
    reabre("OFF0001");
    loads.EnableControls();
    EXPECT_EQ(edtPlaca.Text(), "OFF0001");

    {
        // This table lives in an inner block on purpose: it is destroyed while the data source
        // still points at it.
        velta::db::MemTable outra{"Q_Outra"};
        outra.AddFieldDef("PLACA_VEICULO", FieldType::String, 8);
        outra.Open();
        outra.Append();
        outra.FieldByName("PLACA_VEICULO").SetAsString("OUT0001");
        outra.Post();
        DS_Romaneio.SetDataSet(&outra);
        EXPECT_EQ(edtPlaca.Text(), "OUT0001");
    }
    EXPECT_EQ(edtPlaca.Text(), "");
    // The control must hold null here; a kept pointer would refer to a field that died with its
    // table.
    EXPECT_EQ(edtPlaca.Field(), nullptr);
    DS_Romaneio.SetDataSet(&loads);
    EXPECT_EQ(edtPlaca.Text(), "OFF0001");
    EXPECT_EQ(edtPlaca.Field(), &loads.FieldByName("PLACA_VEICULO"));
}

// An edit that begins or is cancelled loads again only the controls whose
// field or whose own state moved since their last load; the others already
// show what a load would.
TEST_F(DataControls, AnEditBegunOrCancelledLoadsAgainOnlyWhatMoved) {
    // Counts the loads and then passes them on to the base class, so the edit behaves as a plain
    // one while being watched.
    struct CountingEdit : DBEdit {
        using DBEdit::DBEdit;
        int loadsSeen = 0;
        void LoadFromField(velta::db::Field* field) override {
            ++loadsSeen;
            DBEdit::LoadFromField(field);
        }
    };
    CountingEdit plate{&form, "edtPlacaContada"}, freight{&form, "edtFreteContado"};
    for (CountingEdit* e : {&plate, &freight}) {
        e->SetParent(&form);
        e->SetDataSource(&DS_Romaneio);
    }
    plate.SetDataField("PLACA_VEICULO");
    freight.SetDataField("FRETE");
    // Returns the loads seen since the last call, plate first and freight second, and sets both
    // counters back to zero. Calling it without using the result just discards what came before.
    const auto loaded = [&] {
        const std::pair<int, int> seen{plate.loadsSeen, freight.loadsSeen};
        plate.loadsSeen = freight.loadsSeen = 0;
        return seen;
    };
    // Drops the loads caused by the binding above, so the next count belongs to Edit alone.
    loaded();
    loads.Edit();
    // Beginning an edit changes the state but no value, so neither control loads.
    EXPECT_EQ(loaded(), std::pair(0, 0));
    loads.FieldByName("PLACA_VEICULO").SetAsString("NEW0001");
    EXPECT_EQ(loaded(), std::pair(1, 0));
    EXPECT_EQ(plate.Text(), "NEW0001");
    // The same value written again leaves the control; over a text typed and
    // not written yet, it is shown again.
    loads.FieldByName("PLACA_VEICULO").SetAsString("NEW0001");
    EXPECT_EQ(loaded(), std::pair(0, 0));
    velta::test::Fill(plate, "TYPED");
    // Clears whatever the typing itself may have counted, leaving the next pair to the write by
    // code.
    loaded();
    loads.FieldByName("PLACA_VEICULO").SetAsString("NEW0001");
    EXPECT_EQ(loaded(), std::pair(1, 0));
    EXPECT_EQ(plate.Text(), "NEW0001");
    // The load replaced the typed text, so nothing is pending when the edit is left; otherwise
    // "TYPED" would overwrite the field here.
    velta::test::Focus(edtOutro);
    EXPECT_EQ(loads.FieldByName("PLACA_VEICULO").AsString(), "NEW0001");
    loaded();
    // The cancel brings ABC1234 back into the plate field, while the freight never changed and
    // needs no load.
    loads.Cancel();
    EXPECT_EQ(loaded(), std::pair(1, 0));
    EXPECT_EQ(plate.Text(), "ABC1234");
    EXPECT_EQ(edtPlaca.Text(), "ABC1234");
    freight.SetEnabled(false);  // how it looks: nothing to load
    loads.Edit();
    loads.Cancel();
    EXPECT_EQ(loaded(), std::pair(0, 0));
    freight.SetText("9");  // what it shows: loaded again
    loads.Edit();
    EXPECT_EQ(loaded(), std::pair(0, 1));
    EXPECT_EQ(freight.Text(), "0");
    loads.Cancel();
    // Loads 101 and 102 both have a freight of 0, so moving between them loads the plate alone.
    // The cursor moving is not by itself a reason to load.
    loads.Next();
    EXPECT_EQ(loaded(), std::pair(1, 0));
    EXPECT_EQ(plate.Text(), "XYZ9876");
    EXPECT_EQ(lkTransportadora.Text(), "Rodoviário Beta");
}

// Whatever moved a control or its field since its last load, an edit begun
// (or cancelled) shows it as a load would.
TEST_F(DataControls, WhatMovedAControlSinceItsLoadIsShownAgainOnEditOrCancel) {
    DBEdit edtValor{&form, "edtValor"};
    edtValor.SetParent(&form);
    // The format pattern is written with a point as decimal mark, but the text comes out with a
    // comma: 0 shows as "0,00".
    loads.FieldByName("FRETE").SetDisplayFormat("#,##0.00");
    edtValor.SetDataSource(&DS_Romaneio);
    edtValor.SetDataField("FRETE");
    ASSERT_EQ(edtValor.Text(), "0,00");
    // One way of getting a control out of step. `move` does it and `shown` tells whether the
    // control is right again. The cases share one form and one dataset, so display formats set in
    // one carry over: "0.000" gives "0,000", then "0.0" gives "0,0", which the last case still
    // expects.
    struct Case {
        const char* what;
        std::function<void()> move;
        bool cancel;  // the edit begun by `move` is cancelled; else one begins
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"a text typed and not written", [&] { velta::test::Fill(edtPlaca, "ZZZ"); }, true,
         [&] { return edtPlaca.Text() == "ABC1234"; }},
        {"a text the screen set", [&] { edtPlaca.SetText("QQQ"); }, false,
         [&] { return edtPlaca.Text() == "ABC1234"; }},
        {"a box the screen ticked off", [&] { cbLiberado.SetChecked(false); }, false,
         [&] { return cbLiberado.Checked(); }},
        {"a focused edit that was left",
         [&] {
             velta::test::Focus(edtValor);
             loads.Edit();
             loads.Cancel();
             velta::test::Focus(edtOutro);
         },
         false, [&] { return edtValor.Text() == "0,00"; }},
        {"another display format", [&] { loads.FieldByName("FRETE").SetDisplayFormat("0.000"); },
         false, [&] { return edtValor.Text() == "0,000"; }},
        {"a display format set while editing",
         [&] {
             loads.Edit();
             loads.FieldByName("FRETE").SetDisplayFormat("0.0");
         },
         true, [&] { return edtValor.Text() == "0,0"; }},
        {"a focused edit whose field can no longer be written",
         [&] {
             // The field turns read-only in the middle of an edit while its control has the focus.
             // The cancel must still bring the formatted text back. The flag is not reset, which
             // is harmless as long as this case stays last.
             velta::test::Focus(edtValor);
             loads.Edit();
             loads.FieldByName("FRETE").SetReadOnly(true);
         },
         true, [&] { return edtValor.Text() == "0,0"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.move();
        if (c.cancel) {
            loads.Cancel();
        } else {
            // The control must be right as soon as the edit begins and still be right after the
            // cancel, so it is checked at both moments. The cancel also returns the dataset to
            // browsing for the next case.
            loads.Edit();
            EXPECT_TRUE(c.shown());
            loads.Cancel();
        }
        EXPECT_TRUE(c.shown());
    }
}

// A calculated field is worked out again on a cancel without telling its
// controls which values moved: they compare what they show; a data field
// kept as it was, at another place of a new field list, is still told.
TEST_F(DataControls, ACancelShowsACalculatedValueWorkedOutAgain) {
    velta::db::MemTable items{"Q_Itens"};
    items.AddFieldDef("QTDE", FieldType::Float);
    items.AddField("TOTAL", FieldType::Float, 0, velta::db::FieldKind::Calculated);
    // The handler captures the price by reference, so changing this variable alters the next
    // calculation without the dataset knowing: 2 * 3 gives 6, later 5 * 3 gives 15.
    double price = 2;
    items.OnCalcFields = [&](velta::db::Dataset& d) {
        d.FieldByName("TOTAL").SetAsFloat(price * d.FieldByName("QTDE").AsFloat());
    };
    items.Open();
    items.Append();
    items.FieldByName("QTDE").SetAsFloat(3);
    items.Post();
    velta::db::DataSource source{&items, "DS_Itens"};
    DBEdit total{&form, "edtTotal"}, quantity{&form, "edtQtde"};
    for (DBEdit* e : {&total, &quantity}) {
        e->SetParent(&form);
        e->SetDataSource(&source);
    }
    total.SetDataField("TOTAL");
    quantity.SetDataField("QTDE");
    ASSERT_EQ(total.Text(), "6");
    items.Edit();
    // The price changes after the edit has begun and no field is written, so the cancel is the
    // step that brings out the new total.
    price = 5;
    items.Cancel();
    EXPECT_EQ(total.Text(), "15");
    EXPECT_EQ(quantity.Text(), "3");

    items.Close();
    items.ClearFieldDefs();
    // OUTRO is now defined ahead of QTDE, which used to come first. A control or a cancel that
    // went by the old position would miss the quantity.
    items.AddFieldDef("OUTRO", FieldType::Float);
    items.AddFieldDef("QTDE", FieldType::Float);
    items.Open();
    items.Append();
    items.FieldByName("QTDE").SetAsFloat(4);
    items.Post();
    items.Edit();
    items.FieldByName("QTDE").SetAsFloat(7);
    EXPECT_EQ(quantity.Text(), "7");
    // The value goes from 7 back to the posted 4, and the edit has to be told although the field
    // has changed places.
    items.Cancel();
    EXPECT_EQ(quantity.Text(), "4");
}

TEST_F(DataControls, KindsAnswerTheirClassNamesAndAncestry) {
    EXPECT_EQ(edtPlaca.ClassName(), "TDBEdit");
    EXPECT_EQ(edtFrete.ClassName(), "TcxDBCurrencyEdit");
    // The casts go through Control* so that dynamic_cast examines the object at run time; a direct
    // cast from DBEdit* to a base would be settled by the compiler. A bound edit shares the custom
    // base with the plain edit but is not one itself, so code looking for Edit will not match it.
    EXPECT_NE(dynamic_cast<CustomEdit*>(static_cast<Control*>(&edtPlaca)), nullptr);
    EXPECT_EQ(dynamic_cast<Edit*>(static_cast<Control*>(&edtPlaca)), nullptr);  // not a TEdit
    EXPECT_EQ(dynamic_cast<CustomEdit*>(static_cast<Control*>(&edtFrete)), nullptr);
    EXPECT_NE(dynamic_cast<KitCustomCurrencyEdit*>(static_cast<Control*>(&edtFrete)), nullptr);
    EXPECT_EQ(dynamic_cast<KitCurrencyEdit*>(static_cast<Control*>(&edtFrete)), nullptr);
}

}  // namespace
