#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "TestForms.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timer.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;

namespace {

class Headless : public velta::test::UiTest {};

TEST_F(Headless, ReturnAnswersTheDefaultButtonAndEscapeTheCancelButton) {
    struct Case {
        int flags;
        Word key;
        int expected;
    };
    // "Deseja Sair?" has "Não" for its default button.
    for (const Case& c :
         {Case{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, VK_RETURN, IDNO},
          Case{MB_YESNO | MB_ICONQUESTION, VK_RETURN, IDYES},
          Case{MB_YESNO | MB_ICONQUESTION, VK_ESCAPE, IDNO}, Case{MB_OKCANCEL, VK_RETURN, IDOK},
          Case{MB_OKCANCEL, VK_ESCAPE, IDCANCEL}, Case{MB_OK, VK_ESCAPE, IDOK}}) {
        SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.key));
        ui->ExpectMessage("Deseja Sair?").WithCaption("Confirmação").PressKey(c.key);
        EXPECT_EQ(MessageBox("Deseja Sair?", "Confirmação", c.flags), c.expected);
    }
}

TEST_F(Headless, TimersFireInTimeOrderWhenTheClockAdvances) {
    Component owner(nullptr, "F_Console");
    Timer refresh(&owner, "Timer1"), standBy(&owner, "TimerStandBy");
    std::vector<std::string> ticks;
    refresh.SetEnabled(false);
    refresh.SetInterval(60000);
    refresh.OnTimer = [&](Component*) {
        ticks.push_back("refresh@" + std::to_string(ui->ClockMs()));
    };
    standBy.SetInterval(25000);
    standBy.OnTimer = [&](Component*) {
        ticks.push_back("standby@" + std::to_string(ui->ClockMs()));
        standBy.SetEnabled(false);  // a handler may stop its own timer
    };
    ui->AdvanceClock(59999);
    EXPECT_EQ(ticks, (std::vector<std::string>{"standby@25000"}));
    refresh.SetEnabled(true);  // starts counting now
    EXPECT_TRUE(ui->TimerActive(refresh));
    ui->AdvanceClock(120001);
    EXPECT_EQ(ticks,
              (std::vector<std::string>{"standby@25000", "refresh@119999", "refresh@179999"}));
    refresh.SetEnabled(false);
    ui->AdvanceClock(600000);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(Headless, ATimerErrorGoesToTheApplicationsHandler) {
    Timer timer(nullptr, "TimerSefaz");
    timer.SetInterval(6000);
    timer.OnTimer = [](Component*) { throw velta::rtl::Exception("Falha de conexão"); };
    ui->ExpectMessage("Falha de conexão").WithType(MsgDlgType::mtError);
    ui->AdvanceClock(6000);
}

TEST_F(Headless, InputQueriesAndDialogsAreAnsweredFromTheScript) {
    ui->ExpectInput("Valor igual a").WithCaption("Filtro").Answer("123");
    ui->ExpectInput("Contendo").Cancel();
    std::string value;
    EXPECT_TRUE(InputQuery("Filtro", "Valor igual a", value));
    EXPECT_EQ(value, "123");
    EXPECT_EQ(InputBox("Filtro", "Contendo", "x"), "x");

    SaveDialog save(nullptr, "SaveDialog1");
    save.Title = "Exportar dados do grid";
    save.Filter = "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS";
    save.DefaultExt = "Null";
    ui->ExpectFileDialog(FileDialogRequest::Kind::Save)
        .WithTitle("Exportar dados do grid")
        .Answer("/tmp/notas");
    ui->ExpectFileDialog(FileDialogRequest::Kind::Save).Answer("/tmp/notas.xlsx");
    ui->ExpectFileDialog(FileDialogRequest::Kind::Save).Cancel();
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/tmp/notas.Null");  // a name typed without extension
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/tmp/notas.xlsx");
    EXPECT_FALSE(save.Execute());

    OpenDialog open(nullptr, "OpenDialog1");
    open.AllowMultiSelect = true;
    ui->ExpectFileDialog(FileDialogRequest::Kind::Open).AnswerPaths({"/x/a.xml", "/x/b.xml"});
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.Files, (std::vector<std::string>{"/x/a.xml", "/x/b.xml"}));

    std::string folder = "/home";
    ui->ExpectFileDialog(FileDialogRequest::Kind::Folder).Answer("/srv/xml");
    EXPECT_TRUE(SelectDirectory("Pasta dos XML", "", folder));
    EXPECT_EQ(folder, "/srv/xml");

    PrintDialog print(nullptr, "PrintDialog1");
    ui->ExpectPrinterDialog().Answer("Epson LX-300");
    ASSERT_TRUE(print.Execute());
    EXPECT_EQ(print.PrinterName, "Epson LX-300");

    // A dialog of another kind than the script's next step is a failure.
    ui->ExpectFileDialog(FileDialogRequest::Kind::Open);
    EXPECT_THROW(save.Execute(), InteractionFailure);
    ui->ClearFailures();
}

TEST_F(Headless, ScopedCursorRestoresTheDefaultAlsoOnError) {
    try {
        ScopedCursor wait;
        EXPECT_EQ(Screen().Cursor(), crHourGlass);
        throw velta::rtl::Exception("ORA-01013");
    } catch (const velta::rtl::Exception&) {
    }
    EXPECT_EQ(ui->CursorLog(), (std::vector<Cursor>{crHourGlass, crDefault}));
    EXPECT_EQ(Screen().Cursor(), crDefault);
}

TEST_F(Headless, ClipboardBeepAndTheFormLog) {
    auto form = Make<velta::ui::testing::EntryScreen>();
    form->Show();
    velta::test::Fill(form->Edit1, "12345");
    form->Edit1.SetSelStart(1);
    form->Edit1.SetSelLength(3);
    velta::test::PressKey(*form, 'C', ssCtrl);
    EXPECT_EQ(ClipboardText(), "234");
    velta::test::Focus(form->Edit2);
    velta::test::PressKey(*form, 'V', ssCtrl);
    EXPECT_EQ(form->Edit2.Text(), "234");
    Beep();
    EXPECT_EQ(ui->Beeps(), 1);
    form->Hide();
    EXPECT_EQ(ui->FormLog(), (std::vector<std::string>{"show EntryScreen", "hide EntryScreen"}));
}

TEST(ScriptedUiVerify, ReportsStepsTheScriptStillExpected) {
    EXPECT_NONFATAL_FAILURE(
        {
            velta::test::ScriptedUi scripted;
            scripted->ExpectMessage("Exportação do grid concluída.");
        },
        "the script still expected message 'Exportação do grid concluída.'");
}

TEST_F(Headless, AClickFocusesTheControlFirstAndIsLostWhenTheFocusCannotMove) {
    auto form = Make<velta::ui::testing::EntryScreen>();
    int clicks = 0;
    form->B_OK.OnClick = [&clicks](Component*) { ++clicks; };
    form->Show();
    velta::test::Click(form->B_OK);
    EXPECT_EQ(form->ActiveControl(), &form->B_OK);
    velta::test::Focus(form->Edit1);
    form->Edit1.OnExit = [](Component*) { velta::rtl::Abort(); };
    velta::test::Click(form->B_OK);
    EXPECT_EQ(clicks, 1);
    form->B_OK.SetEnabled(false);
    EXPECT_THROW(velta::test::Click(form->B_OK), InteractionFailure);
}

}  // namespace
