// Numeric fields typed into as a clerk does on the real widgets: a click or a
// Tab enters the field with its whole text selected, so what is typed is the
// whole number; the value shows with the Brazilian separators once the field
// is left, and a text that is no number is refused naming the field.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "QtUi.h"
#include "framework/forms/NumEdit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"

namespace velta::test {
namespace {

using namespace velta::ui;

// A form with room for one numeric field and a second, plain edit, which gives the focus somewhere
// to come from and to go to.
class NumberForm : public Form {
public:
    explicit NumberForm(Component* owner) : Form(owner, "NumberForm") {
        SetCaption("Números");
        SetBounds(0, 0, 420, 160);
        caption.SetParent(this);
        // The label lies left of the field's place and on its line, 23 against 20 from the top.
        // Nothing else here ties the two together, and the refusal message is expected to quote
        // this caption.
        caption.SetBounds(10, 23, 120, 13);
        caption.SetCaption("Nro. 1º Boleto");
        other.SetParent(this);
        other.SetBounds(140, 60, 150, 21);
    }
    // Puts `field` on the form, right of the caption, before `other` in the
    // tab order.
    void Place(WinControl& field) {
        field.SetParent(this);
        field.SetBounds(140, 20, 150, 21);
        // Being first in the tab order, the field is reached from `other` by Shift+Tab.
        field.SetTabOrder(0);
    }
    Label caption{this, "Label3"};
    Edit other{this, "other"};
};

// One numeric control to try: how to build it, how to read its number and what it shows. The
// control belongs to the caller through the unique_ptr, even though the form is passed as its
// owner.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<WinControl>(Form&)> make;
    std::function<double(const WinControl&)> value;
    const char* shown;  // after typing "1000" and leaving
};

// The parameter hides the Edit control's name inside the template. The cast is unchecked, so a row
// of the table must name a class that its control really derives from.
template <class Edit>
double ValueOf(const WinControl& control) {
    return static_cast<const Edit&>(control).Value();
}

std::vector<Kind> Kinds() {
    return {
        {"CurrencyEdit, decimals",
         [](Form& form) { return std::make_unique<CurrencyEdit>(&form, "edtValor"); },
         ValueOf<CustomNumericEdit>, "1.000,00"},
        {"CurrencyEdit, empty when 0",
         [](Form& form) {
             // With no decimals, "#,#" groups the thousands and shows 1.000, while the plain "0"
             // of the next kind shows 1000.
             auto edit = std::make_unique<CurrencyEdit>(&form, "boleto_1");
             edit->SetDecimalPlaces(0);
             edit->SetDisplayFormat("#,#");
             return edit;
         },
         ValueOf<CustomNumericEdit>, "1.000"},
        {"CurrencyEdit, a 0 shown",
         [](Form& form) {
             auto edit = std::make_unique<CurrencyEdit>(&form, "Romaneio_Inicial");
             edit->SetDecimalPlaces(0);
             edit->SetDisplayFormat("0");
             return edit;
         },
         ValueOf<CustomNumericEdit>, "1000"},
        {"CalcEdit", [](Form& form) { return std::make_unique<CalcEdit>(&form, "edtPeso"); },
         ValueOf<CustomNumericEdit>, "1.000,00"},
        {"TNumEdit",
         [](Form& form) {
             auto edit = std::make_unique<TNumEdit>(&form, "edtQuantidade");
             edit->SetDecimals(2);
             edit->SetShowSeparator(true);
             return edit;
         },
         ValueOf<TNumEdit>, "1.000,00"},
        {"KitCurrencyEdit",
         [](Form& form) {
             // Starting from 25 makes the selection matter: if the old text were not replaced,
             // typing 1000 would leave its digits mixed with 25.
             auto edit = std::make_unique<KitCurrencyEdit>(&form, "cxValor");
             edit->SetValue(25);
             return edit;
         },
         ValueOf<KitCustomNumberEdit>, "1.000,00"},
        {"KitCalcEdit", [](Form& form) { return std::make_unique<KitCalcEdit>(&form, "cxCalc"); },
         ValueOf<KitCustomNumberEdit>, "1000"},
        {"KitSpinEdit",
         [](Form& form) {
             // The spin edit also starts with a value, so the typed number has to replace the 3.
             auto edit = std::make_unique<KitSpinEdit>(&form, "cxSpin");
             edit->SetValue(3);
             return edit;
         },
         ValueOf<KitCustomNumberEdit>, "1000"},
    };
}

class NumericEditTest : public QtUiTest {
protected:
    // Shows the form as the window the person works in (a click in it then
    // only moves the focus).
    void ShowActive(Form& form) {
        form.Show();
        QWidget* window = Window(form);
        // Keyboard focus follows the active window, so the wait comes before any click or key. A
        // failed wait ends this helper and not the calling test.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

// Each kind is entered in both ways, on a new form each time, so no focus or text is carried from
// one round to the next.
TEST_F(NumericEditTest, ClickOrTabThenTypingGivesTheNumberTyped) {
    for (const bool byTab : {false, true}) {
        for (const Kind& kind : Kinds()) {
            SCOPED_TRACE(std::string(kind.name) + (byTab ? ", by Tab" : ", by click"));
            auto* form = App().CreateForm<NumberForm>();
            std::unique_ptr<WinControl> field = kind.make(*form);
            form->Place(*field);
            ShowActive(*form);
            auto* edit = WidgetAs<QLineEdit>(*field);
            auto* other = WidgetAs<QLineEdit>(form->other);
            ASSERT_NE(edit, nullptr);
            if (byTab) {
                // The focus starts in `other`, since the field stands before it: Shift+Tab then
                // steps back into the field.
                other->setFocus();
                Settle();
                QTest::keyClick(other, Qt::Key_Tab, Qt::ShiftModifier);
            } else {
                QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
            }
            Settle();
            ASSERT_EQ(form->ActiveControl(), field.get());
            // A field that shows nothing passes with two empty texts. For the others this is what
            // lets the typed digits replace the old value.
            EXPECT_EQ(edit->selectedText(), edit->text());
            QTest::keyClicks(edit, "1000");
            // Leaving the field is what turns the typed digits into the formatted text, so number
            // and text are read after the focus has moved.
            other->setFocus();
            Settle();
            EXPECT_EQ(form->ActiveControl(), &form->other);
            EXPECT_DOUBLE_EQ(kind.value(*field), 1000);
            EXPECT_EQ(edit->text().toStdString(), kind.shown);
            // The field goes before the form that was named as its owner and parent. From here on
            // `edit` must not be used, as its control is gone.
            field.reset();
            Free(form);
            Settle();
        }
    }
}

TEST_F(NumericEditTest, EditingKeysAndPasteWorkOnTheStandardNumericEdits) {
    auto* form = App().CreateForm<NumberForm>();
    CurrencyEdit field(form, "edtValor");
    form->Place(field);
    ShowActive(*form);
    auto* edit = WidgetAs<QLineEdit>(field);
    // The click selects the whole text, so what is typed next replaces the initial value.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, "1234,5");
    // Home and Delete take the first digit; End and Backspace the last.
    QTest::keyClick(edit, Qt::Key_Home);
    // Delete makes "1234,5" into "234,5" and Backspace then leaves "234,". The unfinished number
    // stays as typed, because the field has not been left yet.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(field.Text(), "234,");
    // Ctrl+A selects it all: typing replaces it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(edit->selectedText(), QStringLiteral("234,"));
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(field.Text(), "7");
    // A value pasted as the clerk copied it, thousands and all.
    QApplication::clipboard()->setText(QStringLiteral("1.234,56"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // The paste replaces the selected 7. On leaving, the dot is read as the thousands separator
    // and the comma as the decimal one, which gives 1234.56.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    form->other.SetFocus();
    Settle();
    EXPECT_DOUBLE_EQ(field.Value(), 1234.56);
    EXPECT_EQ(edit->text(), QStringLiteral("1.234,56"));
}

// The three texts fail in different ways: a sign between digits, two decimal commas, and an
// exponent beyond the range of a double.
TEST_F(NumericEditTest, ATextThatIsNoNumberIsRefusedNamingTheFieldAndTheOldValueStays) {
    for (const char* typed : {"12-3", "1,2,3", "1e999"}) {
        SCOPED_TRACE(typed);
        auto* form = App().CreateForm<NumberForm>();
        auto owned = std::make_unique<CurrencyEdit>(form, "boleto_1");
        CurrencyEdit& field = *owned;
        field.SetDecimalPlaces(0);
        field.SetDisplayFormat("#,#");
        form->Place(field);
        // This is the value that must survive the refusal.
        field.SetValue(500);
        ShowActive(*form);
        auto* edit = WidgetAs<QLineEdit>(field);
        auto* other = WidgetAs<QLineEdit>(form->other);
        // The focus is put elsewhere first, so that the click really enters the field and selects
        // the 500 that the paste replaces.
        other->setFocus();
        Settle();
        QTest::mouseClick(edit, Qt::LeftButton);
        QApplication::clipboard()->setText(QString::fromUtf8(typed));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QString shown;
        // The handler is set up before the focus moves, because a modal box runs its own event
        // loop and has to be closed from within it. It writes to `shown` by reference, which the
        // test compares once the box is gone.
        WhenModal([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            box->accept();
        });
        other->setFocus();
        Settle();
        EXPECT_EQ(shown.toStdString(),
                  std::string("'") + typed + "' não é um número válido para \"Nro. 1º Boleto\"");
        // The refusal brings the focus back with the wrong text selected, ready to be typed over,
        // while the value is still 500.
        EXPECT_EQ(form->ActiveControl(), &field);
        EXPECT_DOUBLE_EQ(field.Value(), 500);
        EXPECT_EQ(edit->selectedText(), edit->text());
        // The second attempt to leave succeeds without a new entry, and the field shows the old
        // value again in place of the refused text.
        other->setFocus();
        Settle();
        EXPECT_EQ(edit->text(), QStringLiteral("500"));
        owned.reset();
        Free(form);
        Settle();
    }
}

}  // namespace
}  // namespace velta::test
