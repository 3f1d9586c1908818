#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/i18n/Translation.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;
using i18n::Texts;

namespace {

// A list screen with its translation table, as the generation-5 bases keep it.
class ListScreen : public ui::Form {
    VELTA_UI_CLASS("TListScreen")
public:
    explicit ListScreen(ui::Component* owner) : ui::Form(owner, "F_Lista") {
        SetCaption("Pedidos");
        B_Sair.SetParent(this);
        B_Sair.SetCaption("&Sair");
        B_Sair.SetHint("Fechar a janela");
        rgTipo.SetParent(this);
        rgTipo.Items().Assign({"Todos", "Meu Pedido"});
        rgTipo.SetItemIndex(1);
        Edit1.SetParent(this);
        Edit1.SetText("typed by the person");
        view.AddColumn(colPedido);
        colPedido.SetCaption("Pedido");
        siLang.AddCaption("", {"Pedidos", "Pedidos", "Orders"});
        siLang.AddCaption("B_Sair", {"&Sair", "&Salir", "E&xit"});
        siLang.AddCaption("Sair1", {"&Sair", "&Salir", "E&xit"});
        siLang.AddCaption("colPedido", {"Pedido", "", "Order"});
        siLang.AddCaption("Edit1", {"x", "y", "z"});  // an edit has no caption
        siLang.AddCaption("NoSuchControl", {"a", "b", "c"});
        siLang.AddHint("B_Sair", {"Fechar a janela", "Cerra la ventana", "Close the window"});
        siLang.AddItems("rgTipo",
                        {{{"Todos", "Meu Pedido"}, {"Todos", "Mi Pedido"}, {"All", "My Order"}}});
        siLang.AddMessage("IDS_0", {"Listagem ", "Listado", "Report"});
        siLang.AddMessage("IDS_1", {"Deseja excluir registro?", "", "Do you delete record?"});
    }
    ui::SpeedButton B_Sair{this, "B_Sair"};
    ui::RadioGroup rgTipo{this, "rgTipo"};
    ui::Edit Edit1{this, "Edit1"};
    ui::MenuItem Sair1{this, "Sair1", "&Sair"};
    ui::GridDBTableView view{this, "view"};
    ui::GridDBColumn colPedido{this, "colPedido"};
    i18n::Translation siLang{this, "siLang_F_Lista"};
};

class Translations : public ::testing::Test {
protected:
    void TearDown() override { i18n::Dispatcher().SetActiveLanguage(i18n::Portuguese); }
};

TEST_F(Translations, AFormComesUpInTheActiveLanguageAndFollowsItsChanges) {
    i18n::Dispatcher().SetActiveLanguage(i18n::Spanish);
    auto form = ui::Make<ListScreen>();
    EXPECT_EQ(form->B_Sair.Caption(), "&Salir");
    EXPECT_EQ(form->B_Sair.Hint(), "Cerra la ventana");
    EXPECT_EQ(form->Sair1.Caption(), "&Salir");
    EXPECT_EQ(form->colPedido.Caption(), "Pedido");  // no Spanish text: Portuguese
    EXPECT_EQ(form->rgTipo.Items()[1], "Mi Pedido");
    EXPECT_EQ(form->rgTipo.ItemIndex(), 1);
    EXPECT_EQ(form->siLang.GetText("IDS_0") + form->Caption(), "ListadoPedidos");
    EXPECT_EQ(form->siLang.GetText("IDS_1"), "Deseja excluir registro?");
    EXPECT_EQ(form->Edit1.Text(), "typed by the person");

    i18n::Dispatcher().SetActiveLanguage(i18n::English);
    EXPECT_EQ(form->Caption(), "Orders");
    EXPECT_EQ(form->B_Sair.Caption(), "E&xit");
    EXPECT_EQ(form->colPedido.Caption(), "Order");
    EXPECT_EQ(form->rgTipo.Items()[0], "All");
    EXPECT_EQ(form->siLang.GetText("IDS_1"), "Do you delete record?");
    EXPECT_EQ(form->siLang.GetTextOrDefault("IDS_9", "?"), "?");

    i18n::Dispatcher().SetActiveLanguage(7);  // not a language: Portuguese
    EXPECT_EQ(i18n::Dispatcher().ActiveLanguage(), i18n::Portuguese);
    EXPECT_EQ(form->siLang.GetText("IDS_0"), "Listagem ");
    EXPECT_EQ(form->B_Sair.Caption(), "&Sair");
}

TEST_F(Translations, FreedFormsLeaveTheDispatcherAndDetachedTablesKeepTheirOwnLanguage) {
    {
        auto form = ui::Make<ListScreen>();
        EXPECT_EQ(i18n::Dispatcher().Translations().size(), 1u);
    }
    EXPECT_TRUE(i18n::Dispatcher().Translations().empty());
    i18n::Dispatcher().SetActiveLanguage(i18n::English);

    auto form = ui::Make<ListScreen>();
    form->siLang.SetDispatcher(nullptr);
    form->siLang.SetActiveLanguage(i18n::Spanish);
    EXPECT_EQ(form->B_Sair.Caption(), "&Salir");
    i18n::Dispatcher().SetActiveLanguage(i18n::Portuguese);
    EXPECT_EQ(form->B_Sair.Caption(), "&Salir");
}

TEST(KitLocalizer, AnswersTheChosenLanguageOfItsFileOnceActive) {
    const auto path = std::filesystem::temp_directory_path() /
                      (std::to_string(getpid()) + "-velta_traducao_kit.ini");
    {
        std::ofstream out(path);
        out << "[English]\nsGridGroupByBoxCaption=Drag a column header here\n"
            << "[Portuguese (Brazil)]\nsGridGroupByBoxCaption=Arraste o cabeçalho de uma coluna "
               "aqui\n"
            << "; comment\nsGridNoDataInfo=<Sem dados>\n";
    }
    i18n::KitLocalizer localizer;
    ASSERT_TRUE(localizer.LoadFromFile(path.string()));
    std::filesystem::remove(path);
    ASSERT_EQ(localizer.LanguageCount(), 2);
    localizer.SetLanguage(1);
    EXPECT_EQ(localizer.Text("sGridNoDataInfo", "<No data>"), "<No data>");  // not active yet
    localizer.SetActive(true);
    EXPECT_EQ(localizer.LanguageName(1), "Portuguese (Brazil)");
    EXPECT_EQ(localizer.Text("sGridGroupByBoxCaption", ""),
              "Arraste o cabeçalho de uma coluna aqui");
    EXPECT_EQ(localizer.Text("sGridNoDataInfo", "<No data>"), "<Sem dados>");
    EXPECT_EQ(localizer.Text("sMissing", "fallback"), "fallback");
    EXPECT_FALSE(localizer.LoadFromFile(path.string()));  // gone: not an error, nothing changes
    EXPECT_EQ(localizer.LanguageCount(), 2);
}

}  // namespace
