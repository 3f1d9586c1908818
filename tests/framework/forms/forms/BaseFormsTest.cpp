// The single-form bases as a screen inherits them: the tool bar with
// "&Sair", Esc that clicks it (a screen's own handler included), and the
// Enter key of each generation.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "framework/forms/C_Form.h"
#include "framework/forms/C_Form5.h"
#include "framework/forms/C_Global_Form7.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace velta::ui;

namespace {

// A screen on a base: two edits and a memo under the tool bar, and its own
// exit handler that runs the base's.
template <class Base>
class TF_Tela : public Base {
public:
    explicit TF_Tela(Component* owner) : Base(owner, "F_Tela") {
        for (Edit* e : {&Edit1, &Edit2})
            e->SetParent(this);
        Memo1.SetParent(this);
        // Fixed tab orders settle which control follows Edit1, which the Enter test depends on.
        Edit1.SetTabOrder(0);
        Edit2.SetTabOrder(1);
        Memo1.SetTabOrder(2);
    }
    // Notes whether the screen is still visible before the base's handler closes it. A list
    // holding one true therefore means that the handler ran once, on an open screen.
    void B_SairClick(Component* Sender) override {
        saidas.push_back(this->Visible());
        Base::B_SairClick(Sender);
    }
    Edit Edit1{this, "Edit1"};
    Edit Edit2{this, "Edit2"};
    Memo Memo1{this, "Memo1"};
    std::vector<bool> saidas;
};

class BaseFormsTest : public ::testing::Test {
protected:
    void SetUp() override { App().SetBackend(&backend); }
    void TearDown() override {
        // The backend is a member of the fixture and dies with it, so App must let go of it first.
        // The failures it recorded are then checked after every test.
        App().SetBackend(nullptr);
        EXPECT_TRUE(backend.Failures().empty());
    }
    HeadlessBackend backend;
};

// Its tests run once per base in the list, so a case written here states behaviour that both
// generations share.
template <class G>
class BothGenerations : public BaseFormsTest {};
using Generations = ::testing::Types<TF_Single_Form, TF_Single_Form5>;
TYPED_TEST_SUITE(BothGenerations, Generations);

TYPED_TEST(BothGenerations, EscOnAModalScreenRunsTheScreensOwnExitHandlerAndCloses) {
    auto tela = Make<TF_Tela<TypeParam>>();
    // Queued first because ShowModal does not return until the screen closes. The this-> is needed
    // since backend is inherited through a base class that depends on the type parameter.
    this->backend.ExpectModal("F_Tela", [](Form& form) { form.PressKey(VK_ESCAPE); });
    EXPECT_EQ(tela->ShowModal(), mrCancel);
    EXPECT_EQ(tela->saidas, std::vector<bool>{true});
}

TYPED_TEST(BothGenerations, EscOnAModelessScreenHidesItOnce) {
    auto tela = Make<TF_Tela<TypeParam>>();
    int fechamentos = 0;
    // Counts the closings and leaves the close action as it is; one count shows that a single Esc
    // closes the screen just once.
    tela->OnClose = [&](Component*, CloseAction&) { ++fechamentos; };
    tela->Show();
    tela->PressKey(VK_ESCAPE);
    EXPECT_FALSE(tela->Visible());
    EXPECT_EQ(fechamentos, 1);
    EXPECT_EQ(tela->saidas, std::vector<bool>{true});
}

TYPED_TEST(BothGenerations, EnterMovesToTheNextControlAcrossTheForm) {
    auto tela = Make<TF_Tela<TypeParam>>();
    tela->Show();
    tela->Edit1.SetFocus();
    tela->PressKey(VK_RETURN);
    EXPECT_TRUE(tela->Edit2.Focused());
    EXPECT_EQ(tela->Edit1.Text(), "");
}

TEST_F(BaseFormsTest, EnterInAMemoBreaksTheLineInGeneration5AndMovesOnInTheOlderBase) {
    auto novo = Make<TF_Tela<TF_Single_Form5>>();
    novo->Show();
    novo->Memo1.SetFocus();
    novo->TypeText("a");
    // The memo keeps the key here, so a, Enter and b make two lines.
    novo->PressKey(VK_RETURN);
    novo->TypeText("b");
    EXPECT_TRUE(novo->Memo1.Focused());
    EXPECT_EQ(novo->Memo1.LineCount(), 2);
    // Hidden so that the first screen is out of the way when keys go to the second.
    novo->Hide();

    auto antigo = Make<TF_Tela<TF_Single_Form>>();
    antigo->Show();
    antigo->Memo1.SetFocus();
    antigo->PressKey(VK_RETURN);
    EXPECT_FALSE(antigo->Memo1.Focused());
    // The empty text shows that the older base used the key up for the move, so no line break
    // reached the memo.
    EXPECT_EQ(antigo->Memo1.Text(), "");
}

TEST_F(BaseFormsTest, TheFrameCarriesItsNamesCaptionsAndHints) {
    struct Caso {
        Form* form;
        const char* dica;
        const char* menu;
    };
    auto antigo = Make<TF_Single_Form>();
    auto novo = Make<TF_Single_Form5>();
    // In this loop only the hint and the menu caption differ by base; the button reads &Sair on
    // both, even where the menu item says &Salir.
    for (const Caso& caso : {Caso{antigo.get(), "Cerra la pantalla", "&Salir"},
                             Caso{novo.get(), "Fechar a tela", "&Sair"}}) {
        SCOPED_TRACE(caso.form->ClassName());
        EXPECT_EQ(caso.form->Caption(), "<Inserir um Título>");
        EXPECT_TRUE(caso.form->KeyPreview());
        auto* painel = caso.form->template Find<Panel>("Panel_ToolBar");
        // ASSERT rather than EXPECT, because the pointer is dereferenced further down; the other
        // parts that are looked into get the same check.
        ASSERT_NE(painel, nullptr);
        EXPECT_EQ(painel->Height(), 37);
        EXPECT_EQ(painel->Color(), clWhite);
        auto* barra = caso.form->template Find<ToolBar>("ToolBar1");
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(barra->Parent(), painel);
        EXPECT_EQ(barra->ButtonWidth(), 70);
        EXPECT_EQ(barra->ButtonHeight(), 26);
        auto* sair = caso.form->template Find<SpeedButton>("B_Sair");
        ASSERT_NE(sair, nullptr);
        EXPECT_EQ(sair->Parent(), barra);
        EXPECT_EQ(sair->Caption(), "&Sair");
        EXPECT_EQ(sair->Hint(), caso.dica);
        EXPECT_EQ(sair->Font().Style, fsBold);
        EXPECT_EQ(sair->Font().FontColor, clNavy);
        auto* item = caso.form->template Find<MenuItem>("Sair1");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Caption(), caso.menu);
        // This shortcut ties Esc to the Sair1 item on both bases.
        EXPECT_EQ(item->ShortCut(), ShortCut(VK_ESCAPE, 0));
        EXPECT_NE(caso.form->template Find<Bevel>("Bevel_Panel"), nullptr);
        EXPECT_NE(caso.form->template Find<Panel>("Panel_TopToolBar"), nullptr);
    }
    EXPECT_NE(novo->Find<Panel>("Panel_Separator_1"), nullptr);
    EXPECT_EQ(antigo->Find<Panel>("Panel_Separator_1"), nullptr);
}

// A screen with a data grid, the kit's grid and a memo, on any base.
template <class Base>
class TF_Grades : public Base {
public:
    explicit TF_Grades(Component* owner) : Base(owner, "F_Grades") {
        tabela.AddFieldDef("A", velta::db::FieldType::String, 5);
        tabela.AddFieldDef("B", velta::db::FieldType::String, 5);
        tabela.AddFieldDef("C", velta::db::FieldType::String, 5);
        tabela.CreateDataSet();
        // A single blank row under three columns: Enter can wrap from C back to A, and RecNo tells
        // that it stayed on the row.
        tabela.Append();
        tabela.Post();
        DBGrid1.SetDataSource(&fonte);
        // The list type is spelled out because the addresses have different types, from which none
        // could be deduced.
        for (WinControl* c : std::initializer_list<WinControl*>{&DBGrid1, &cxGrid1, &Memo1, &Edit1})
            c->SetParent(this);
    }
    velta::db::MemTable tabela;
    // Declared after tabela, whose address it takes, and before the grid bound to it, so each is
    // built before its user and destroyed after it.
    velta::db::DataSource fonte{&tabela};
    DBGrid DBGrid1{this, "DBGrid1"};
    KitGrid cxGrid1{this, "cxGrid1"};
    Memo Memo1{this, "Memo1"};
    Edit Edit1{this, "Edit1"};
};

template <class T>
class EveryGeneration : public BaseFormsTest {};
using Bases = ::testing::Types<TF_Single_Form, TF_Single_Form5, TCF_Global_Form7>;
TYPED_TEST_SUITE(EveryGeneration, Bases);

TYPED_TEST(EveryGeneration, EnterInADataGridMovesToTheNextColumnAndWrapsOnTheSameRow) {
    auto tela = Make<TF_Grades<TypeParam>>();
    tela->Show();
    tela->DBGrid1.SetFocus();
    std::vector<int> colunas;
    for (int i = 0; i < 3; ++i) {
        tela->PressKey(VK_RETURN);
        colunas.push_back(tela->DBGrid1.SelectedIndex());
    }
    // The grid starts on column 0, so three keys give 1, 2 and then 0 again.
    EXPECT_EQ(colunas, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(tela->DBGrid1.Focused());
    EXPECT_EQ(tela->tabela.RecNo(), 1);
}

TYPED_TEST(EveryGeneration, EnterInTheKitsGridAndInAMemoStaysOnlyInGeneration5) {
    // True for TF_Single_Form5 alone, so one test body can demand that focus stays there and
    // leaves the control on the other two bases.
    constexpr bool fica = std::is_same_v<TypeParam, TF_Single_Form5>;
    auto tela = Make<TF_Grades<TypeParam>>();
    tela->Show();
    // The kit's grid is focused through its Site, so that inner control is the one asked about
    // focus.
    for (WinControl* controle :
         std::initializer_list<WinControl*>{&tela->cxGrid1.Site(), &tela->Memo1}) {
        controle->SetFocus();
        tela->PressKey(VK_RETURN);
        EXPECT_EQ(controle->Focused(), fica) << controle->ClassName();
    }
}

}  // namespace
