// The numeric edit as a person types into it: the key filter, the sign key,
// the separator, the full decimal part, the range check on exit and the
// unfocused display.

#include <gtest/gtest.h>

#include <string>

#include "framework/forms/NumEdit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::test::Focus;
using velta::test::TypeText;

namespace {

// Drives a numeric edit with typed keys on a shown form and compares its text, value, selection
// and beep count after each step. A plain edit stands beside it because the range check and the
// formatted display depend on where the focus is. The fixture is built anew for every test, but
// inside one test the text, the limits and the beep count carry over from step to step.
class TF_Numeros : public Form {
public:
    explicit TF_Numeros(Component* owner) : Form(owner, "F_Numeros") {
        NumEdit1.SetParent(this);
        Edit1.SetParent(this);
        NumEdit1.SetTabStop(true);
        Edit1.SetTabStop(true);
    }
    TNumEdit NumEdit1{this, "NumEdit1"};
    Edit Edit1{this, "Edit1"};
};

class NumEditTest : public velta::test::UiTest {
protected:
    void SetUp() override { form->Show(); }
    // Focuses the edit (its text selected) and types `keys`.
    void Type(const std::string& keys) {
        Focus(edit());
        TypeText(*form, keys);
    }
    TNumEdit& edit() { return form->NumEdit1; }
    Owned<TF_Numeros> form = Make<TF_Numeros>();
};

TEST_F(NumEditTest, TheDecimalPartStopsAtDecimalsWithABeep) {
    // With two decimals in force, the keys up to the 4 go in and the 5, typed at the end, is
    // dropped with the single beep.
    Type("12,345");
    EXPECT_EQ(edit().Text(), "12,34");
    EXPECT_EQ(ui->Beeps(), 1);
    EXPECT_DOUBLE_EQ(edit().Value(), 12.34);
}

TEST_F(NumEditTest, AFullStopTypesTheSeparatorAndASecondSeparatorJumpsBehindTheFirst) {
    Type("7.5");
    EXPECT_EQ(edit().Text(), "7,5");
    // From the front of 7,5 the comma only moves the caret behind the existing one, so the 9 lands
    // before the 5.
    edit().SetSelStart(0);
    TypeText(*form, ",9");
    EXPECT_EQ(edit().Text(), "7,95");
    EXPECT_EQ(ui->Beeps(), 0);
}

TEST_F(NumEditTest, ADigitInAFullDecimalPartReplacesTheLastDecimal) {
    Type("12,34");
    // Caret 3 is just behind the comma: the 9 goes in before the 3 and the 4 falls out, so two
    // decimals remain.
    edit().SetSelStart(3);
    TypeText(*form, "9");
    EXPECT_EQ(edit().Text(), "12,93");
}

TEST_F(NumEditTest, TheMinusKeyTogglesTheSignAndLeavesZeroAlone) {
    struct Case {
        std::string text;
        std::string after;
    };
    for (const Case& c : {Case{"15", "-15"}, Case{"-15", "15"}, Case{"0", "0"}}) {
        Focus(edit());
        edit().SetText(c.text);
        // A caret without a selection is what makes the minus key a toggle.
        edit().SetSelStart(1);
        TypeText(*form, "-");
        EXPECT_EQ(edit().Text(), c.after) << c.text;
    }
    edit().SelectAll();
    TypeText(*form, "-");  // the whole text selected: typed like any character
    EXPECT_EQ(edit().Text(), "-");
}

TEST_F(NumEditTest, KeysThatMakeNoNumberAreRefused) {
    Type("a");
    EXPECT_EQ(edit().Text(), "0,00");
    edit().SetText("-15");
    edit().SetSelStart(0);
    TypeText(*form, "3");  // nothing goes in front of the minus sign
    EXPECT_EQ(edit().Text(), "-15");
    EXPECT_EQ(ui->Beeps(), 2);

    // Without decimals the comma has no place: the 4 replaces the selected text and the comma
    // brings the third beep.
    edit().SetDecimals(0);
    Type("4,");
    EXPECT_EQ(edit().Text(), "4");
    EXPECT_EQ(ui->Beeps(), 3);
}

TEST_F(NumEditTest, ThePastedTextReadsItsDigitsAndFirstSeparatorOnly) {
    SetClipboardText("1.234,5");
    Focus(edit());
    TypeText(*form, std::string(1, char(22)));  // Ctrl+V
    EXPECT_EQ(edit().Text(), "1.234,5");
    EXPECT_DOUBLE_EQ(edit().Value(), 1234.5);
    edit().SetText("NumEdit1");
    EXPECT_DOUBLE_EQ(edit().Value(), 0);
}

TEST_F(NumEditTest, LeavingOutOfRangeKeepsTheFocus) {
    edit().SetMinValue(1);
    edit().SetMaxValue(10);
    Type("11");
    Focus(form->Edit1);
    EXPECT_EQ(form->ActiveControl(), &edit());
    EXPECT_EQ(edit().SelLength(), 2);  // "11" selected again
    EXPECT_EQ(ui->Beeps(), 1);

    int foraDaFaixa = 0;
    // A handler takes the beep's place: it runs once and the count stays at 1.
    edit().OnOutOfRange = [&](Component*) { ++foraDaFaixa; };
    Focus(form->Edit1);
    EXPECT_EQ(foraDaFaixa, 1);
    EXPECT_EQ(ui->Beeps(), 1);

    // The refused 11 is still selected, so the 9 replaces it and lies within 1 to 10.
    TypeText(*form, "9");
    Focus(form->Edit1);
    EXPECT_EQ(form->ActiveControl(), &form->Edit1);

    // Both limits at 0 switch the range check off.
    edit().SetMinValue(0);
    edit().SetMaxValue(0);
    Type("99999");
    Focus(form->Edit1);
    EXPECT_EQ(form->ActiveControl(), &form->Edit1);
}

TEST_F(NumEditTest, UnfocusedItShowsTheFormattedValue) {
    Focus(form->Edit1);
    edit().SetValue(1234567.891);
    EXPECT_EQ(edit().Text(), "1234567,89");
    EXPECT_EQ(edit().DisplayText(), "1.234.567,89");
    edit().SetShowSeparator(false);
    EXPECT_EQ(edit().DisplayText(), "1234567,89");
    // Dropping the decimals rounds 1234567,89 up to 1234568 instead of cutting it.
    edit().SetDecimals(0);
    EXPECT_EQ(edit().Text(), "1234568");
    Focus(edit());
    EXPECT_EQ(edit().DisplayText(), "1234568");
    EXPECT_EQ(edit().SelLength(), 7);
}

}  // namespace
