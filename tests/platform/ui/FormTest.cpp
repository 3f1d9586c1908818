#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "TestForms.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::ui::testing::EntryScreen;

namespace {

class Forms : public velta::test::UiTest {};

// A dialog that asks before closing and refuses the first time.
class AskingDialog : public Form {
    VELTA_UI_CLASS("TAskingDialog")
public:
    explicit AskingDialog(Component* owner) : Form(owner, "F_Asking") {
        OnCreate = [this](Component*) { events.push_back("create"); };
        OnShow = [this](Component*) { events.push_back("show"); };
        OnActivate = [this](Component*) { events.push_back("activate"); };
        OnHide = [this](Component*) { events.push_back("hide"); };
        OnDestroy = [this](Component*) { events.push_back("destroy"); };
        OnCloseQuery = [this](Component*, bool& canClose) {
            canClose = MessageDlg("Dados alterados. Deseja gravar o registro?",
                                  MsgDlgType::mtConfirmation, mbYesNoCancel) != mrCancel;
        };
        OnClose = [this](Component*, CloseAction& action) {
            events.push_back("close");
            action = closeAction;
        };
        B_Grava.SetParent(this);
        B_Grava.SetModalResult(mrOk);
    }
    Button B_Grava{this, "B_Grava"};
    CloseAction closeAction = CloseAction::caHide;
    std::vector<std::string> events;
};

TEST_F(Forms, ShowModalRunsTheScriptAndAnswersTheModalResult) {
    auto dialog = Make<AskingDialog>();
    ui->ExpectModal("TAskingDialog", [](Form& f) {
        auto& d = static_cast<AskingDialog&>(f);
        velta::test::Click(d.B_Grava);  // the close is refused first
        velta::ui::App().ProcessMessages();
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.ModalResult(), mrNone);
        velta::test::Click(d.B_Grava);
    });
    ui->ExpectMessage("Dados alterados. Deseja gravar o registro?")
        .WithCaption("Confirmação")
        .Answer(mrCancel);
    ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(mrYes);
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(dialog->events,
              (std::vector<std::string>{"create", "show", "activate", "close", "hide"}));
}

TEST_F(Forms, AModalResultSetWhileShowingClosesTheFormAtOnce) {
    auto dialog = Make<AskingDialog>();
    dialog->OnCloseQuery = nullptr;
    dialog->OnShow = [&dialog](Component*) { dialog->B_Grava.Click(); };  // a single hit
    ui->ExpectModal("TAskingDialog", [](Form&) {});
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(dialog->Visible());
}

TEST_F(Forms, CloseOfAModalFormGivesCancel) {
    auto dialog = Make<AskingDialog>();
    dialog->OnCloseQuery = nullptr;
    ui->ExpectModal("F_Asking", [](Form& f) { f.Close(); });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_THROW((dialog->Show(), dialog->ShowModal()), EInvalidOperation);
}

TEST_F(Forms, CloseActionFreeReleasesTheFormAtTheNextMessageLoop) {
    auto* dialog = App().CreateForm<AskingDialog>();
    dialog->OnCloseQuery = nullptr;
    dialog->closeAction = CloseAction::caFree;
    bool destroyed = false;
    dialog->OnDestroy = [&destroyed](Component*) { destroyed = true; };
    dialog->Show();
    EXPECT_EQ(App().OpenForms().back(), dialog);
    dialog->Close();
    EXPECT_FALSE(destroyed);
    App().ProcessMessages();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(App().FindComponent("F_Asking"), nullptr);
}

TEST_F(Forms, AnUnexpectedMessageFailsTheScript) {
    EXPECT_THROW(ShowMessage("Atenção! Romaneio sem notas."), InteractionFailure);
    ASSERT_EQ(ui->Failures().size(), 1u);
    EXPECT_NE(ui->Failures()[0].find("Atenção! Romaneio sem notas."), std::string::npos);
    ASSERT_EQ(ui->Messages().size(), 1u);  // recorded all the same
    ui->ClearFailures();

    ui->ExpectMessage("Operação não realizada!").WithCaption(".:: Atenção ::.");
    EXPECT_THROW(MessageBox("Operação não realizada!", ".:: Advertência ::.", MB_OK),
                 InteractionFailure);
    ui->ClearFailures();

    ui->ExpectMessageContaining("ORA-02291").Answer(mrOk);
    ShowMessage("Erro: ORA-02291: integrity constraint violated");

    ui->ExpectMessage("Confirma?").Answer(mrOk);  // not a button of a Yes/No box
    EXPECT_THROW(MessageDlg("Confirma?", MsgDlgType::mtConfirmation, mbYesNo), InteractionFailure);
    ui->ClearFailures();
}

TEST_F(Forms, AnUnexpectedModalFormFailsAndIsNotLeftOpen) {
    auto screen = Make<EntryScreen>();
    EXPECT_THROW(screen->ShowModal(), InteractionFailure);
    EXPECT_FALSE(screen->Visible());
    EXPECT_TRUE(App().ModalForms().empty());
    ui->ClearFailures();

    ui->ExpectModal("TEntryScreen", [](Form&) {});  // leaves it open
    EXPECT_THROW(screen->ShowModal(), InteractionFailure);
    ui->ClearFailures();
}

TEST_F(Forms, MessageBoxFlagsGiveButtonsIconsAndTheDefaultButton) {
    ui->ExpectMessage("Deseja visualizar a planilha?").WithCaption(".:: Processo Concluído ::.");
    EXPECT_EQ(MessageBox("Deseja visualizar a planilha?", ".:: Processo Concluído ::.",
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDNO);
    const MessageRequest& shown = ui->Messages().back();
    EXPECT_EQ(shown.buttons, mbYesNo);
    EXPECT_EQ(shown.type, MsgDlgType::mtConfirmation);
    EXPECT_EQ(shown.defaultButton, mrNo);
}

TEST_F(Forms, ApplicationRoutesHandlerErrorsToOnException) {
    std::vector<std::string> seen;
    App().OnException = [&seen](Component*, const std::exception& e) { seen.push_back(e.what()); };
    auto screen = Make<EntryScreen>();
    screen->B_OK.OnClick = [](Component*) { throw velta::rtl::Exception("ORA-00001"); };
    screen->Show();
    velta::test::Click(screen->B_OK);
    screen->B_OK.OnClick = [](Component*) { velta::rtl::Abort(); };
    velta::test::Click(screen->B_OK);
    EXPECT_EQ(seen, (std::vector<std::string>{"ORA-00001"}));
}

TEST_F(Forms, ComponentsAreFoundByTheirExactNameAndOwnedOnesAreFreed) {
    auto screen = Make<EntryScreen>();
    EXPECT_EQ(screen->FindComponent("Edit1"), &screen->Edit1);
    EXPECT_EQ(screen->FindComponent("edit1"), nullptr);
    EXPECT_EQ(screen->Find<Edit>("B_OK"), nullptr);  // wrong kind
    EXPECT_THROW(Edit(screen.get(), "EDIT1"), EComponentError);

    auto* runtime = Create<Edit>(screen.get(), "edtRuntime");
    runtime->SetParent(&screen->Panel1);
    EXPECT_EQ(screen->FindComponent("edtRuntime"), runtime);
    EXPECT_EQ(screen->Panel1.ControlCount(), 3);
    Free(runtime);
    EXPECT_EQ(screen->FindComponent("edtRuntime"), nullptr);
    EXPECT_EQ(screen->Panel1.ControlCount(), 2);
    EXPECT_THROW(Free(&screen->Edit1), EInvalidOperation);  // a member is freed with its form

    EXPECT_EQ(screen->ClassName(), "TEntryScreen");
    EXPECT_EQ(screen->Edit1.ClassName(), "TEdit");
    EXPECT_NE(dynamic_cast<velta::ui::testing::BaseDialog*>(screen.get()), nullptr);
}

TEST_F(Forms, AlignedPanelsShareTheParentArea) {
    Form form(nullptr, "F");
    form.SetBounds(0, 0, 400, 300);
    Panel top(&form, "top"), bottom(&form, "bottom"), client(&form, "client");
    for (Panel* p : {&top, &bottom, &client})
        p->SetParent(&form);
    top.SetHeight(37);
    top.SetAlign(Align::alTop);
    bottom.SetHeight(20);
    bottom.SetAlign(Align::alBottom);
    client.SetAlign(Align::alClient);
    EXPECT_EQ(
        (std::vector<int>{top.Top(), top.Width(), bottom.Top(), client.Top(), client.Height()}),
        (std::vector<int>{0, 400, 280, 37, 243}));
    top.Hide();
    EXPECT_EQ(client.Top(), 0);
}

// A form whose controls the layout places: a label beside its edit, a
// check box, and a page control whose second tab starts hidden.
class PlacedForm : public Form {
    VELTA_UI_CLASS("TPlacedForm")
public:
    PlacedForm() : Form(nullptr, "F_Placed") {
        SetBounds(0, 0, 400, 300);
        for (Control* c : std::initializer_list<Control*>{&Label1, &Edit1, &Check1, &Pages})
            c->SetParent(this);
        Label1.SetCaption("Código");
        Check1.SetCaption("Ativo");
        Page1.SetPageControl(&Pages);
        Page2.SetPageControl(&Pages);
        Page2.SetTabVisible(false);
        Note.SetParent(&Page2);
        Note.SetCaption("Observação");
    }
    Label Label1{this, "Label1"};
    Edit Edit1{this, "Edit1"};
    CheckBox Check1{this, "Check1"};
    PageControl Pages{this, "Pages"};
    TabSheet Page1{this, "Page1"};
    TabSheet Page2{this, "Page2"};
    Label Note{this, "Note"};
};

TEST_F(Forms, AFormIsLaidOutAgainOnlyAfterAChangeThatMovesControls) {
    struct Caso {
        const char* change;
        std::function<void(PlacedForm&)> make;
        bool moves;
    };
    const std::vector<Caso> casos = {
        {"an edit's text", [](PlacedForm& f) { f.Edit1.SetText("123"); }, false},
        {"enabled and colour",
         [](PlacedForm& f) {
             f.Edit1.SetEnabled(false);
             f.Check1.SetColor(clRed);
         },
         false},
        {"a check box ticked", [](PlacedForm& f) { f.Check1.SetChecked(true); }, false},
        {"the page shown", [](PlacedForm& f) { f.Pages.SetActivePage(&f.Page2); }, false},
        {"tabs set as they are",
         [](PlacedForm& f) {
             f.Page1.SetTabVisible(true);
             f.Page2.SetTabVisible(false);
         },
         false},
        {"a label's caption", [](PlacedForm& f) { f.Label1.SetCaption("Código do material"); },
         true},
        {"a control hidden", [](PlacedForm& f) { f.Check1.Hide(); }, true},
        {"a hidden tab shown", [](PlacedForm& f) { f.Page2.SetTabVisible(true); }, true},
        {"a control's width", [](PlacedForm& f) { f.Edit1.SetWidth(200); }, true},
        {"a new control", [](PlacedForm& f) { (new Edit(&f, "Edit2"))->SetParent(&f); }, true},
    };
    for (const Caso& caso : casos) {
        PlacedForm form;
        form.Show();
        form.Hide();
        // Shown again untouched: nothing to lay out.
        const int passes = form.LayoutPasses();
        form.Show();
        EXPECT_EQ(form.LayoutPasses(), passes) << caso.change;
        form.Hide();
        const int kept = form.LayoutPasses();
        caso.make(form);
        form.Show();
        EXPECT_EQ(form.LayoutPasses() - kept, caso.moves ? 1 : 0) << caso.change;
    }
}

TEST_F(Forms, ALaidOutChangeMovesWhatFollowsAndAHiddenTabWaitsUntilShown) {
    PlacedForm form;
    form.Show();
    const int top = form.Check1.Top();
    EXPECT_EQ(form.Note.Height(), 13);  // on a hidden tab: not laid out
    form.Hide();
    form.Label1.SetCaption("Código do material de consumo");
    form.Check1.Hide();
    form.Page2.SetTabVisible(true);
    form.Show();
    // The edit follows its longer label; the page control takes the check
    // box's row; the tab's label gets its size.
    EXPECT_GT(form.Edit1.Left(), form.Label1.Left() + 80);
    EXPECT_LE(form.Pages.Top(), top);
    EXPECT_EQ(form.Note.Height(), 17);
}

}  // namespace
