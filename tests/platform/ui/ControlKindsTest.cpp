/*
 * Checks the control classes twice over: at compile time for which properties each kind exposes,
 * and at run time for how the controls behave. The concepts turn "does this call compile" into a
 * constant that the static_asserts compare, so a property added to or removed from a listed kind
 * stops the build. The run-time tests build controls owned by a form, drive them by code and by
 * simulated clicks and keys, and compare the state and the order of the events fired. Code changes
 * and user actions are exercised side by side, because several events are expected for only one of
 * them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/KitGrid.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;

namespace {

// Reading or writing a property the kind does not have does not compile.
template <class T>
concept HasCaption = requires(T& c) {
    // The body of a requires expression is never executed; it only has to be well-formed for T.
    // Both the setter and the getter must exist for the concept to hold.
    c.SetCaption(std::string());
    c.Caption();
};
template <class T>
concept HasText = requires(T& c) {
    c.SetText(std::string());
    c.Text();
};
template <class T>
concept HasReadOnly = requires(T& c) {
    // Only the setter is probed here, so a kind that has just a getter counts as not having the
    // property.
    c.SetReadOnly(true);
};
template <class T>
concept HasColor = requires(T& c) {
    c.SetColor(clWhite);
};
template <class T>
concept HasChecked = requires(T& c) {
    c.SetChecked(true);
};

static_assert(HasCaption<Label> && HasCaption<Button> && HasCaption<Panel> && HasCaption<Form>);
static_assert(HasCaption<SpeedButton> && HasCaption<TabSheet> && HasCaption<CheckBox>);
// The negative checks matter as much as the positive ones: an edit holds text, not a caption, so a
// caption member inherited by accident from a common base would fail here.
static_assert(!HasCaption<Edit> && !HasCaption<DBEdit> && !HasCaption<Memo> &&
              !HasCaption<ComboBox>);
static_assert(!HasCaption<Bevel> && !HasCaption<Image> && !HasCaption<KitTextEdit>);
static_assert(HasText<Edit> && HasText<MaskEdit> && HasText<KitTextEdit> && !HasText<Label>);
static_assert(!HasText<Button> && !HasText<Panel>);
static_assert(HasReadOnly<Edit> && HasReadOnly<DBMemo> && HasReadOnly<KitDBRadioGroup>);
static_assert(HasReadOnly<DBGrid> && !HasReadOnly<Button> && !HasReadOnly<Label> &&
              !HasReadOnly<CheckBox>);
static_assert(HasColor<Edit> && HasColor<Panel> && !HasColor<Bevel> && !HasColor<Button>);
static_assert(HasChecked<CheckBox> && HasChecked<KitCheckBox> && !HasChecked<Button>);

TEST(ControlKinds, EachKindAnswersItsDelphiClassName) {
    Component owner(nullptr, "F");
    // Built by a lambda that is called at once, so the finished list can be const. The owner is
    // declared before it and therefore still exists when the list destroys the components.
    const std::vector<std::pair<std::unique_ptr<Component>, const char*>> kinds = [&owner] {
        std::vector<std::pair<std::unique_ptr<Component>, const char*>> k;
        // The pointer argument serves only to deduce T and is never dereferenced, which is why the
        // calls below can pass null. Each call constructs a real T, so a kind must be
        // constructible from an owner alone.
        auto add = [&k, &owner]<class T>(T*, const char* name) {
            k.emplace_back(std::make_unique<T>(&owner), name);
        };
        add(static_cast<Label*>(nullptr), "TLabel");
        add(static_cast<Edit*>(nullptr), "TEdit");
        add(static_cast<MaskEdit*>(nullptr), "TMaskEdit");
        add(static_cast<Memo*>(nullptr), "TMemo");
        add(static_cast<RichEdit*>(nullptr), "TRichEdit");
        add(static_cast<Button*>(nullptr), "TButton");
        add(static_cast<SpeedButton*>(nullptr), "TSpeedButton");
        add(static_cast<CheckBox*>(nullptr), "TCheckBox");
        add(static_cast<RadioButton*>(nullptr), "TRadioButton");
        add(static_cast<RadioGroup*>(nullptr), "TRadioGroup");
        add(static_cast<ComboBox*>(nullptr), "TComboBox");
        add(static_cast<ListBox*>(nullptr), "TListBox");
        add(static_cast<Panel*>(nullptr), "TPanel");
        add(static_cast<GroupBox*>(nullptr), "TGroupBox");
        add(static_cast<Bevel*>(nullptr), "TBevel");
        add(static_cast<Shape*>(nullptr), "TShape");
        add(static_cast<Image*>(nullptr), "TImage");
        add(static_cast<PageControl*>(nullptr), "TPageControl");
        add(static_cast<TabSheet*>(nullptr), "TTabSheet");
        add(static_cast<ToolBar*>(nullptr), "TToolBar");
        add(static_cast<ToolButton*>(nullptr), "TToolButton");
        add(static_cast<StatusBar*>(nullptr), "TStatusBar");
        add(static_cast<ProgressBar*>(nullptr), "TProgressBar");
        add(static_cast<Splitter*>(nullptr), "TSplitter");
        add(static_cast<ScrollBox*>(nullptr), "TScrollBox");
        add(static_cast<DateEdit*>(nullptr), "TDateEdit");
        add(static_cast<CurrencyEdit*>(nullptr), "TCurrencyEdit");
        add(static_cast<SpinEdit*>(nullptr), "TSpinEdit");
        add(static_cast<CalcEdit*>(nullptr), "TRxCalcEdit");
        add(static_cast<DBEdit*>(nullptr), "TDBEdit");
        add(static_cast<DBMemo*>(nullptr), "TDBMemo");
        add(static_cast<DBCheckBox*>(nullptr), "TDBCheckBox");
        add(static_cast<DBComboBox*>(nullptr), "TDBComboBox");
        add(static_cast<DBLookupComboBox*>(nullptr), "TDBLookupComboBox");
        add(static_cast<DBRadioGroup*>(nullptr), "TDBRadioGroup");
        add(static_cast<DBText*>(nullptr), "TDBText");
        add(static_cast<DBDateEdit*>(nullptr), "TDBDateEdit");
        add(static_cast<DBGrid*>(nullptr), "TDBGrid");
        add(static_cast<KitDateEdit*>(nullptr), "TcxDateEdit");
        add(static_cast<KitDBDateEdit*>(nullptr), "TcxDBDateEdit");
        add(static_cast<KitDBCalcEdit*>(nullptr), "TcxDBCalcEdit");
        add(static_cast<KitDBSpinEdit*>(nullptr), "TcxDBSpinEdit");
        add(static_cast<KitDBMemo*>(nullptr), "TcxDBMemo");
        add(static_cast<KitDBLookupComboBox*>(nullptr), "TcxDBLookupComboBox");
        add(static_cast<KitRadioGroup*>(nullptr), "TcxRadioGroup");
        add(static_cast<KitButton*>(nullptr), "TcxButton");
        add(static_cast<KitGrid*>(nullptr), "TcxGrid");
        add(static_cast<GridDBBandedTableView*>(nullptr), "TcxGridDBBandedTableView");
        add(static_cast<MainMenu*>(nullptr), "TMainMenu");
        add(static_cast<PopupMenu*>(nullptr), "TPopupMenu");
        return k;
    }();
    // The name is asked through the Component base, so a kind that does not override ClassName
    // would answer its base's name and fail.
    for (const auto& [component, name] : kinds)
        EXPECT_EQ(component->ClassName(), name);
    // Kinds and their descendants are dynamic_cast; the kit's button is a button.
    KitButton kit(&owner);
    // The cast to Control first makes the dynamic_cast a real run-time question; straight from
    // KitButton it would be an upcast settled by the compiler.
    EXPECT_NE(dynamic_cast<Button*>(static_cast<Control*>(&kit)), nullptr);
    DateEdit date(&owner);
    EXPECT_NE(dynamic_cast<CustomEdit*>(static_cast<Control*>(&date)), nullptr);
    KitDBDateEdit kitDate(&owner);
    // The data-bound date edit is a sibling of the plain one, not a descendant: code that looks
    // for KitDateEdit by dynamic_cast does not find it.
    EXPECT_EQ(dynamic_cast<KitDateEdit*>(static_cast<Control*>(&kitDate)), nullptr);
}

class Controls : public velta::test::UiTest {
protected:
    // A fixture member outlives the locals of a test body, so the controls declared in a test are
    // destroyed before the form that owns them.
    Form form{nullptr, "F"};
};

TEST_F(Controls, OnlyTheActivePageIsShownAndHoldsFocusableControls) {
    PageControl pages(&form, "pgcPrincipal");
    TabSheet first(&form, "tbsExpedicao"), second(&form, "tbsFaturamento");
    Edit edit(&form, "edtPedido");
    pages.SetParent(&form);
    first.SetPageControl(&pages);
    second.SetPageControl(&pages);
    edit.SetParent(&second);
    std::vector<std::string> events;
    pages.OnChanging = [&](Component*, bool& allow) {
        events.push_back("changing");
        // The event is recorded before this line runs, so the size is 1 on the first click, which
        // is refused, and 2 on the second, which is allowed.
        allow = !events.empty() && events.size() > 1;
    };
    pages.OnChange = [&](Component*) { events.push_back("change"); };
    form.Show();
    EXPECT_EQ(pages.ActivePage(), &first);
    // The edit sits on the second page while the first is active, so it cannot take the focus even
    // though the form is shown.
    EXPECT_FALSE(edit.CanFocus());
    pages.ClickTab(&second);  // refused the first time
    EXPECT_EQ(pages.ActivePage(), &first);
    pages.ClickTab(&second);
    EXPECT_EQ(pages.ActivePageIndex(), 1);
    EXPECT_FALSE(first.Visible());
    EXPECT_TRUE(edit.CanFocus());
    // The refused click leaves a "changing" without a "change"; the accepted one adds both, in
    // that order.
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changing", "change"}));
    pages.SetActivePageIndex(0);  // by code: no events
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(Controls, PagesDeclaredBeforeTheirPageControlOutliveIt) {
    // A form's members are destroyed in reverse order: a page declared before
    // its page control is destroyed after it and must not reach it.
    TabSheet page(&form, "tsMultiCte");
    {
        // The inner scope ends the page control's life while the page is still alive, the same
        // order as between such form members.
        PageControl pages(&form, "pgPrincipal");
        pages.SetParent(&form);
        page.SetPageControl(&pages);
        EXPECT_EQ(page.PageIndex(), 0);
    }
    // The page must have been detached by then: its pointer is null and its index -1, not the 0 it
    // had while attached.
    EXPECT_EQ(page.PageControl(), nullptr);
    EXPECT_EQ(page.PageIndex(), -1);
}

TEST_F(Controls, ChoicesAndTheirEvents) {
    std::vector<std::string> events;
    CheckBox check(&form, "cbAutorizados");
    check.OnClick = [&](Component*) {
        events.push_back(check.Checked() ? "checked" : "unchecked");
    };
    check.SetChecked(true);  // by code too, as Delphi does
    check.MouseClick();
    RadioGroup group(&form, "rgTipoFiltro");
    group.Items().Assign({"Todos", "Meu Pedido"});
    group.OnClick = [&](Component*) {
        events.push_back("group " + std::to_string(group.ItemIndex()));
    };
    group.SetItemIndex(1);
    // Setting the index it already has fires nothing, so "group 1" is expected just once in the
    // list at the end.
    group.SetItemIndex(1);
    RadioButton a(&form, "RadioButton1"), b(&form, "RadioButton2");
    // The two radio buttons share a parent, and that makes them exclude each other: clicking b
    // clears a.
    a.SetParent(&form);
    b.SetParent(&form);
    a.SetChecked(true);
    b.MouseClick();
    EXPECT_FALSE(a.Checked());
    ComboBox combo(&form, "ComboBox2");
    combo.SetStyle(ComboBoxStyle::csDropDownList);
    combo.Items().Assign({"Contendo", "Iniciado", "Finalizado"});
    combo.OnChange = [&](Component*) { events.push_back("change " + combo.Text()); };
    combo.OnCloseUp = [&](Component*) { events.push_back("closeup"); };
    combo.SetItemIndex(0);  // by code: no OnChange
    combo.Select("Finalizado");
    // A text that is not among the items throws and leaves no event behind; the final list holds
    // only the events of "Finalizado", the change before the close-up.
    EXPECT_THROW(combo.Select("Igual"), EInvalidOperation);
    SpeedButton up(&form, "sb1"), down(&form, "sb2");
    up.SetParent(&form);
    down.SetParent(&form);
    // The shared non-zero group index makes the two buttons exclusive, so pressing the second
    // releases the first.
    up.SetGroupIndex(1);
    down.SetGroupIndex(1);
    up.MouseClick();
    down.MouseClick();
    EXPECT_FALSE(up.Down());
    EXPECT_TRUE(down.Down());
    EXPECT_EQ(events, (std::vector<std::string>{"checked", "unchecked", "group 1",
                                                "change Finalizado", "closeup"}));
}

TEST_F(Controls, EditsTypeWithinTheirLimits) {
    form.Show();
    Edit edit(&form, "Edit1");
    edit.SetParent(&form);
    edit.SetMaxLength(3);
    edit.SetCharCase(EditCharCase::ecUpperCase);
    // The limit counts characters, not bytes: "ç" takes two bytes in UTF-8, yet "ABÇ" fits in 3
    // and "de" is dropped. Backspace then removes the whole "Ç".
    velta::test::Fill(edit, "abçde");
    EXPECT_EQ(edit.Text(), "ABÇ");
    velta::test::PressKey(form, VK_BACK);
    EXPECT_EQ(edit.Text(), "AB");
    edit.SetReadOnly(true);
    velta::test::TypeText(form, "x");
    EXPECT_EQ(edit.Text(), "AB");

    SpinEdit spin(&form, "SpinEdit1");
    spin.SetParent(&form);
    spin.SetMinValue(1);
    spin.SetMaxValue(3);
    spin.SetValue(3);
    velta::test::Focus(spin);
    // The value is already at the maximum of 3, so the up key leaves it there; the down key gives
    // 2.
    velta::test::PressKey(form, VK_UP);
    EXPECT_EQ(spin.Value(), 3);
    velta::test::PressKey(form, VK_DOWN);
    EXPECT_EQ(spin.Value(), 2);

    CurrencyEdit amount(&form, "edtValor");
    amount.SetParent(&form);
    amount.SetDisplayFormat(",0.00");
    // The "x" is refused. Text keeps what was typed, "1234,5", while DisplayText applies the
    // format with its thousands separator and two decimals once the focus has left.
    velta::test::Fill(amount, "1234.5x");  // '.' is the decimal separator's key
    EXPECT_EQ(amount.Text(), "1234,5");
    EXPECT_DOUBLE_EQ(amount.Value(), 1234.5);
    velta::test::Focus(edit);
    EXPECT_EQ(amount.DisplayText(), "1.234,50");

    DateEdit date(&form, "edtData");
    date.SetParent(&form);
    velta::test::Fill(date, "31/02/2024");
    // The expectation is set before the focus moves, because leaving the edit is what validates
    // the date and raises the message. The focus then stays on the date edit.
    ui->ExpectMessage("'31/02/2024' is not a valid date").WithType(MsgDlgType::mtError);
    velta::test::Focus(edit);
    EXPECT_EQ(form.ActiveControl(), &date);
}

TEST_F(Controls, MemoLinesAddStartsANewLineAfterTypedText) {
    Memo memo(&form, "mmoTexto");
    memo.SetText("Prezado cliente,");
    memo.AddLine("segue a nota.");
    memo.AddLine("Att.");
    // The typed text has no line break at its end, so the first AddLine puts one in before its own
    // text. The final break does not count as a fourth line.
    EXPECT_EQ(memo.Text(), "Prezado cliente,\r\nsegue a nota.\r\nAtt.\r\n");
    EXPECT_EQ(memo.LineCount(), 3);
}

TEST_F(Controls, TheRichLogKeepsColoursAndSavesItsText) {
    RichEdit log(&form, "redtResultado");
    log.AddLine("Consultando Romaneio...");
    log.AddLine("Rejeição 539", clRed, fsBold);
    // The attributes are put back to the defaults before the third line, which is expected to
    // compare equal to a default TextAttributes while the second keeps its red and bold.
    log.SelAttributes() = {clWindowText, 0};
    log.AddLine("Autorizado");
    ASSERT_EQ(log.RichLines().size(), 3u);
    EXPECT_EQ(log.RichLines()[1].Attributes, (TextAttributes{clRed, fsBold}));
    EXPECT_EQ(log.RichLines()[2].Attributes, TextAttributes{});
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-velta_log.txt";
    log.SaveToFile(path);
    // Binary mode reads the bytes as they are, so the CRLF endings can be compared exactly. The
    // colours leave no trace in the file.
    std::ifstream in(path, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(path);
    EXPECT_EQ(saved, "Consultando Romaneio...\r\nRejeição 539\r\nAutorizado\r\n");
    log.ClearLines();
    EXPECT_TRUE(log.RichLines().empty());
    EXPECT_THROW(log.SaveToFile("/nonexistent/dir/log.txt"), EInvalidOperation);
}

}  // namespace
