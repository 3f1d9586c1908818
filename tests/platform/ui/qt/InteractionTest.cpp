// What a person does on the real widgets reaches the controls, and what the
// handlers do to the controls reaches the widgets.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "QtUi.h"
#include "framework/forms/C_Form.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"

namespace velta::test {
namespace {

using namespace velta::ui;

class EntryForm : public TF_Single_Form {
public:
    explicit EntryForm(Component* owner) : TF_Single_Form(owner, "EntryForm") {
        SetCaption("Entrada");
        SetBounds(0, 0, 420, 220);
        name.SetParent(this);
        name.SetBounds(10, 50, 150, 21);
        name.OnChange = [this](Component*) {
            ++changes;
            // A handler that disables a control: the button greys.
            ok.SetEnabled(name.Text() != "x");
        };
        city.SetParent(this);
        city.SetBounds(10, 80, 150, 21);
        ok.SetParent(this);
        ok.SetBounds(10, 120, 75, 25);
        ok.SetCaption("&OK");
        ok.SetModalResult(mrOk);
        ok.OnClick = [this](Component*) { clicked.push_back(name.Text()); };
        confirm.SetParent(this);
        confirm.SetBounds(100, 120, 120, 20);
        confirm.SetCaption("Confirmar");
        kind.SetParent(this);
        kind.SetBounds(230, 50, 120, 21);
        kind.SetStyle(ComboBoxStyle::csDropDownList);
        kind.Items().Assign({"Venda", "Remessa", "Devolução"});
        kind.OnChange = [this](Component*) { chosen = kind.Text(); };
    }
    Edit name{this, "name"}, city{this, "city"};
    Button ok{this, "ok"};
    CheckBox confirm{this, "confirm"};
    ComboBox kind{this, "kind"};
    int changes = 0;
    std::vector<std::string> clicked;
    std::string chosen;
};

using InteractionTest = QtUiTest;

TEST_F(InteractionTest, ClickingTheRealButtonRunsTheHandlerAndEndsTheModalLoop) {
    auto* form = App().CreateForm<EntryForm>();
    form->name.SetText("Frigorífico");
    WhenModal([&] {
        auto* button = WidgetAs<QPushButton>(form->ok);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(form->clicked, std::vector<std::string>{"Frigorífico"});
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(Window(*form)->isVisible());
}

TEST_F(InteractionTest, TypingUpdatesTheTextAndAHandlerThatDisablesGreysTheWidget) {
    auto* form = App().CreateForm<EntryForm>();
    form->Show();
    auto* edit = WidgetAs<QLineEdit>(form->name);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    Settle();
    EXPECT_EQ(form->ActiveControl(), &form->name);

    QTest::keyClicks(edit, "abcd");
    EXPECT_EQ(form->name.Text(), "abcd");
    EXPECT_EQ(form->changes, 4);
    // The caret where the person puts it: Home, Delete, then Backspace at
    // the end.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(form->name.Text(), "bcd");
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(form->name.Text(), "bc");
    EXPECT_EQ(edit->text(), QStringLiteral("bc"));

    edit->selectAll();
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(form->name.Text(), "x");
    EXPECT_FALSE(WidgetAs<QPushButton>(form->ok)->isEnabled());
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(WidgetAs<QPushButton>(form->ok)->isEnabled());

    // Text set by code shows in the widget.
    form->name.SetText("Cliente");
    Settle();
    EXPECT_EQ(edit->text(), QStringLiteral("Cliente"));
}

TEST_F(InteractionTest, KeysGoThroughTheFormsKeyboard) {
    auto* form = App().CreateForm<EntryForm>();
    WhenModal([&] {
        auto* edit = WidgetAs<QLineEdit>(form->name);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        // Enter moved the focus to the next control (the base form's rule).
        EXPECT_EQ(form->ActiveControl(), &form->city);
        EXPECT_TRUE(WidgetAs<QLineEdit>(form->city)->hasFocus());
        // Esc is the shortcut of the pop-up menu's Sair item: it clicks
        // "&Sair", which closes the form.
        QTest::keyClick(WidgetAs<QLineEdit>(form->city), Qt::Key_Escape);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

TEST_F(InteractionTest, CheckBoxAndComboBoxChoicesReachTheControls) {
    auto* form = App().CreateForm<EntryForm>();
    form->Show();
    auto* box = WidgetAs<QCheckBox>(form->confirm);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(form->confirm.Checked());
    form->confirm.SetChecked(false);
    Settle();
    EXPECT_FALSE(box->isChecked());

    auto* combo = WidgetAs<QComboBox>(form->kind);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_FALSE(combo->isEditable());
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(form->kind.ItemIndex(), 2);
    EXPECT_EQ(form->chosen, "Devolução");
}

TEST_F(InteractionTest, MessageBoxesAreQtsAndAnswerWithTheButtonClicked) {
    struct Case {
        MsgDlgButtons buttons;
        QMessageBox::StandardButton click;
        ModalResult expected;
    };
    const Case cases[] = {
        {mbYesNo, QMessageBox::No, mrNo},
        {mbYesNo, QMessageBox::Yes, mrYes},
        {mbOKCancel, QMessageBox::Cancel, mrCancel},
    };
    for (const Case& c : cases) {
        QString shownText;
        WhenModal([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            QTest::mouseClick(box->button(c.click), Qt::LeftButton);
        });
        EXPECT_EQ(MessageDlg("Confirma o faturamento?", MsgDlgType::mtConfirmation, c.buttons),
                  c.expected);
        EXPECT_EQ(shownText, QStringLiteral("Confirma o faturamento?"));
    }
}

TEST_F(InteractionTest, MessageBoxesAnswerReturnWithTheDefaultAndEscapeWithTheCancelButton) {
    struct Case {
        MsgDlgButtons buttons;
        ModalResult defaultButton;
        Qt::Key key;
        ModalResult expected;
    };
    const Case cases[] = {
        {mbYesNo, mrNone, Qt::Key_Return, mrYes},       {mbYesNo, mrNo, Qt::Key_Return, mrNo},
        {mbYesNo, mrNone, Qt::Key_Escape, mrNo},        {mbOKCancel, mrNone, Qt::Key_Return, mrOk},
        {mbOKCancel, mrNone, Qt::Key_Escape, mrCancel}, {mbOK, mrNone, Qt::Key_Escape, mrOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buttons) + " " + std::to_string(c.key));
        WhenModal([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(
            MessageDlg("Deseja Sair?", MsgDlgType::mtConfirmation, c.buttons, 0, c.defaultButton),
            c.expected);
    }
}

TEST_F(InteractionTest, FileDialogsAreQtsAndAnswerThePathChosen) {
    const std::string folder = VELTA_BINARY_DIR "/test-output/ui-qt";
    const std::string path = folder + "/nota.xml";
    QDir().mkpath(QString::fromStdString(folder));
    QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly);
    auto dialog = Make<OpenDialog>();
    dialog->Filter = "Arquivos XML|*.xml";
    dialog->InitialDir = folder;
    for (bool accept : {true, false}) {
        QString filter;
        WhenModal([&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            filter = files->selectedNameFilter();
            // The person types the file's name and presses Enter, or Esc.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(path));
            QTest::keyClick(name, accept ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(dialog->Execute(), accept);
        EXPECT_EQ(filter, QStringLiteral("Arquivos XML (*.xml)"));
    }
    EXPECT_EQ(dialog->FileName, path);
}

TEST_F(InteractionTest, TimersTickOnQtTimers) {
    auto timer = Make<Timer>();
    int ticks = 0;
    timer->SetInterval(10);
    timer->OnTimer = [&](Component*) { ++ticks; };
    timer->SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
    timer->SetEnabled(false);
    const int stopped = ticks;
    QTest::qWait(50);
    EXPECT_EQ(ticks, stopped);
}

}  // namespace
}  // namespace velta::test
