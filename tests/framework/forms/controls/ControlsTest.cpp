// The control routines of the global unit on real control trees: editable
// and read-only screens, enabling with and without markers, tool-bar
// layout, focusing a field on a hidden page, and the export file choice.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "framework/global/Controls.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;

namespace {

// The screen that the switching routines walk. Its containers differ on purpose: Panel1 holds one
// child, Panel2 and GroupBox1 hold two, and the other controls sit directly on the form. Owner and
// parent are separate here: the form owns the controls, while SetParent decides in which container
// a walk finds them.
class TF_Tela : public Form {
public:
    explicit TF_Tela(Component* owner) : Form(owner, "F_Tela") {
        // The members below are already constructed when this body runs, so taking their addresses
        // here is valid although they are declared later in the class.
        for (Control* c : std::initializer_list<Control*>{&Panel1, &Panel2, &GroupBox1, &Button1,
                                                          &Memo1, &KitDBMemo1, &SpeedButton1})
            c->SetParent(this);
        EditSozinho.SetParent(&Panel1);
        EditA.SetParent(&Panel2);
        EditB.SetParent(&Panel2);
        EditGrupo.SetParent(&GroupBox1);
        CheckBox1.SetParent(&GroupBox1);
    }
    // The Form base is built before these members and destroyed after them, so the owner they
    // receive outlives them.
    Panel Panel1{this, "Panel1"};
    Edit EditSozinho{this, "EditSozinho"};
    Panel Panel2{this, "Panel2"};
    Edit EditA{this, "EditA"};
    DBEdit EditB{this, "EditB"};
    GroupBox GroupBox1{this, "GroupBox1"};
    Edit EditGrupo{this, "EditGrupo"};
    CheckBox CheckBox1{this, "CheckBox1"};
    Button Button1{this, "Button1"};
    Memo Memo1{this, "Memo1"};
    KitDBMemo KitDBMemo1{this, "KitDBMemo1"};
    SpeedButton SpeedButton1{this, "SpeedButton1"};
};

class ControlsTest : public velta::test::UiTest {
protected:
    // googletest builds a new fixture object for each test, so a switch left on or off by one test
    // does not reach the next.
    Owned<TF_Tela> tela = Make<TF_Tela>();
};

TEST_F(ControlsTest, ReadOnlyScreenWalksOnlyContainersWithTwoChildren) {
    HabilitaEdicaoTela(*tela, 0);
    EXPECT_FALSE(tela->EditSozinho.ReadOnly());  // a panel with one child is not walked
    // Edit and DBEdit pointers would not give the braced list one element type, so both are cast
    // to their common base.
    for (CustomEdit* e :
         {static_cast<CustomEdit*>(&tela->EditA), static_cast<CustomEdit*>(&tela->EditB)}) {
        EXPECT_TRUE(e->ReadOnly());
        EXPECT_FALSE(e->TabStop());
        EXPECT_EQ(e->Color(), clMenu);
        // An edit is locked through ReadOnly, tab stop and colour while it stays enabled; the
        // buttons and the check box below are locked through Enabled.
        EXPECT_TRUE(e->Enabled());
    }
    EXPECT_TRUE(tela->Memo1.ReadOnly());
    EXPECT_TRUE(tela->Memo1.TabStop());  // a memo keeps its tab stop
    EXPECT_FALSE(tela->Button1.Enabled());
    EXPECT_FALSE(tela->SpeedButton1.Enabled());
    EXPECT_FALSE(tela->CheckBox1.Enabled());
    EXPECT_FALSE(tela->KitDBMemo1.ReadOnly());  // not one of the screen's kinds

    // The way back has to undo the changes to an edit together, or an editable field would stay
    // out of the tab order or keep the locked colour.
    HabilitaEdicaoTela(*tela, 1);
    EXPECT_FALSE(tela->EditA.ReadOnly());
    EXPECT_TRUE(tela->EditA.TabStop());
    EXPECT_EQ(tela->EditA.Color(), clWhite);
    EXPECT_TRUE(tela->Button1.Enabled());
}

TEST_F(ControlsTest, EditableKindsAreExactClassesAndTheKitMemoKeepsItsEnabledState) {
    // A class that adds nothing to Edit except a new type. A routine that accepted descendants
    // would make it read-only and fail the check below.
    class EditDaTela : public Edit {
        using Edit::Edit;
    } derivado(tela.get(), "Derivado");
    derivado.SetParent(tela.get());
    HabilitaEdicaoControle(derivado, 0);
    EXPECT_FALSE(derivado.ReadOnly());

    tela->KitDBMemo1.SetEnabled(false);
    // Called directly, the routine does lock the kit memo, which the walk over the whole screen
    // passes over.
    HabilitaEdicaoControle(tela->KitDBMemo1, 0);
    EXPECT_TRUE(tela->KitDBMemo1.ReadOnly());
    EXPECT_EQ(tela->KitDBMemo1.Color(), clMenu);
    HabilitaEdicaoControle(tela->KitDBMemo1, 1);
    EXPECT_FALSE(tela->KitDBMemo1.ReadOnly());
    // The memo was disabled before the lock, so this shows that unlocking gives back ReadOnly
    // without touching Enabled.
    EXPECT_FALSE(tela->KitDBMemo1.Enabled());
    tela->EditA.SetEnabled(false);
    // HabilitaEdicao behaves differently on this point: it enables an edit that started out
    // disabled.
    HabilitaEdicao(tela->EditA, true);
    EXPECT_TRUE(tela->EditA.Enabled());
}

TEST_F(ControlsTest, DisablingAScreenMakesEditsReadOnlyButLeavesThemEnabled) {
    // This routine divides the kinds in its own way: the single-line edits become read-only, while
    // the memo loses Enabled along with the buttons and the check box.
    HabilitaControles(*tela, false);
    EXPECT_TRUE(tela->EditGrupo.ReadOnly());
    EXPECT_TRUE(tela->EditGrupo.Enabled());
    EXPECT_TRUE(tela->EditB.ReadOnly());
    EXPECT_FALSE(tela->Memo1.Enabled());  // another edit
    EXPECT_FALSE(tela->CheckBox1.Enabled());
    EXPECT_FALSE(tela->Button1.Enabled());
    HabilitaControles(*tela, true);
    EXPECT_FALSE(tela->EditGrupo.ReadOnly());
    EXPECT_TRUE(tela->Memo1.Enabled());
    EXPECT_TRUE(tela->Button1.Enabled());
}

TEST_F(ControlsTest, MarkedDisableAndEnableRestoreExactlyWhatWasEnabled) {
    // Button1 is off before the lock, so a restore that simply enabled whatever it found would be
    // caught by the check after the second call.
    tela->Button1.SetEnabled(false);
    HabilitaControlesMarcados(*tela, false, 77);
    EXPECT_FALSE(tela->SpeedButton1.Enabled());
    EXPECT_TRUE(tela->EditA.ReadOnly());
    // Both calls get the same last argument. What was enabled before the first call has to be
    // enabled after this one, and nothing more.
    HabilitaControlesMarcados(*tela, true, 77);
    EXPECT_FALSE(tela->Button1.Enabled());
    EXPECT_TRUE(tela->SpeedButton1.Enabled());
    EXPECT_TRUE(tela->CheckBox1.Enabled());
    EXPECT_FALSE(tela->EditA.ReadOnly());
}

TEST_F(ControlsTest, ToolBarButtonsAreLaidOutByTag) {
    ToolBar barra(tela.get(), "ToolBar1");
    barra.SetParent(tela.get());
    struct Botao {
        int tag, largura;
        bool visivel;
        int esquerda;  // after the layout
    };
    // Five controls: tags 0 to 4 are laid out; tag 9 is out of range and the
    // hidden one stays where it was.
    const Botao botoes[] = {{2, 30, true, 90},
                            {0, 40, true, 0},
                            {1, 50, true, 40},
                            {9, 20, true, 1003},
                            {3, 10, false, 1004}};
    std::vector<std::unique_ptr<SpeedButton>> controles;
    for (const Botao& b : botoes) {
        // emplace_back returns the new unique_ptr; the reference is to the button it points to, so
        // it stays valid when the vector grows.
        auto& botao = *controles.emplace_back(std::make_unique<SpeedButton>(tela.get()));
        botao.SetParent(&barra);
        // The vector already counts the new button, hence the -1: the first starts at 1000, the
        // fifth at 1004. Starting far to the right makes a button that was not moved easy to tell
        // from one that was.
        botao.SetBounds(1000 + static_cast<int>(controles.size()) - 1, 0, b.largura, 26);
        botao.SetTag(b.tag);
        botao.SetVisible(b.visivel);
    }
    // Positions add up by tag, not by creation order: tag 0 goes to 0, tag 1 to 0 + 40 = 40 and
    // tag 2 to 40 + 50 = 90. The buttons with tags 9 and 3 keep 1003 and 1004.
    OrdenaBotoesBarra(barra);
    for (std::size_t i = 0; i < controles.size(); ++i)
        EXPECT_EQ(controles[i]->Left(), botoes[i].esquerda) << "tag " << botoes[i].tag;
}

TEST_F(ControlsTest, FocaCampoShowsThePageThatHoldsTheField) {
    PageControl paginas(tela.get(), "PageControl1");
    paginas.SetParent(tela.get());
    TabSheet primeira(tela.get(), "TabSheet1"), segunda(tela.get(), "TabSheet2");
    primeira.SetPageControl(&paginas);
    segunda.SetPageControl(&paginas);
    Panel painel(tela.get(), "PanelPagina");
    // The field is two levels below its sheet, so finding the page means climbing past the panel.
    painel.SetParent(&segunda);
    DBEdit campo(tela.get(), "DBEdit1");
    campo.SetParent(&painel);
    // The first page is active when the form appears, so the switch to the second one has to come
    // from FocaCampo.
    paginas.SetActivePage(&primeira);
    tela->Show();
    FocaCampo(campo);
    EXPECT_EQ(paginas.ActivePage(), &segunda);
    EXPECT_TRUE(campo.Focused());
    tela->Hide();
}

TEST_F(ControlsTest, ExportFileChoiceAsksBeforeReplacing) {
    // The process id in the name keeps test processes that run side by side from sharing a file.
    const std::string existente =
        ::testing::TempDir() + std::to_string(getpid()) + "-exporta_existente.xlsx";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the choice looks for it.
    std::ofstream(existente) << "x";
    const std::string semExtensao =
        ::testing::TempDir() + std::to_string(getpid()) + "-exporta_sem_extensao";
    using Kind = FileDialogRequest::Kind;

    // The answers are scripted before the call because the dialog opens and is answered inside it.
    ui->ExpectFileDialog(Kind::Save).WithTitle("Exportar dados do grid").Cancel();
    EXPECT_EQ(EscolheArquivoExportacao(), "");
    ui->ExpectFileDialog(Kind::Save).Answer(existente);
    ui->ExpectMessage("Arquivo já existe. Deseja substituí-lo?").Answer(mrNo);
    // Refusing to replace the file gives the same empty string as cancelling the dialog, so a
    // caller has one case to test for.
    EXPECT_EQ(EscolheArquivoExportacao(), "");
    ui->ExpectFileDialog(Kind::Save).Answer(existente);
    ui->ExpectMessage("Arquivo já existe. Deseja substituí-lo?").Answer(mrYes);
    EXPECT_EQ(EscolheArquivoExportacao(), existente);
    ui->ExpectFileDialog(Kind::Save).Answer(semExtensao);
    // A name typed without an extension comes back with .Null added. No file of that name exists,
    // so no question about replacing is scripted.
    EXPECT_EQ(EscolheArquivoExportacao(), semExtensao + ".Null");
    std::remove(existente.c_str());
}

}  // namespace

namespace {

// A kit grid over a small in-memory table, on the test screen.
struct GradeDoKit {
    explicit GradeDoKit(Form& tela) : grid(&tela, "cxGrid1"), view(&tela, "cxGrid1DBTableView1") {
        tabela.AddFieldDef("PRODUTO", velta::db::FieldType::String, 20);
        tabela.AddFieldDef("PESO", velta::db::FieldType::Float);
        tabela.CreateDataSet();
        for (auto [produto, peso] : {std::pair{"Picanha", 12.5}, std::pair{"Fraldinha", 7.25}}) {
            tabela.Append();
            tabela.FieldByName("PRODUTO").SetAsString(produto);
            tabela.FieldByName("PESO").SetAsFloat(peso);
            tabela.Post();
        }
        // With the form as parent the grid is among the controls a screen walk meets, which the
        // last test of this file needs.
        grid.SetParent(&tela);
        view.SetDataSource(&fonte);
        view.CreateColumn("colProduto").SetFieldName("PRODUTO");
        view.CreateColumn("colPeso").SetFieldName("PESO");
        // The level ties the view, with its columns and data source, to the grid that gets
        // exported.
        grid.CreateLevel(&view);
    }
    // The order of these members matters: the source takes the table's address, and destruction
    // runs backwards, so the view and the grid go before the source and the table they use.
    velta::db::MemTable tabela;
    velta::db::DataSource fonte{&tabela};
    KitGrid grid;
    GridDBTableView view;
};

TEST_F(ControlsTest, GridExportWritesTheChosenSpreadsheetKind) {
    GradeDoKit grade(*tela);
    using Kind = FileDialogRequest::Kind;
    // The upper-case extension checks that the spreadsheet kind is chosen without regard to letter
    // case.
    for (const char* nome : {"exporta.XLSX", "exporta.xls"}) {
        const std::string arquivo = ::testing::TempDir() + std::to_string(getpid()) + "-" + nome;
        // A leftover file would bring up the question about replacing, for which no answer is
        // scripted.
        std::remove(arquivo.c_str());
        ui->ExpectFileDialog(Kind::Save).Answer(arquivo);
        ui->ExpectMessage("Exportação do grid concluída.").WithCaption(".:: Informação ::.");
        ExportaGridExcel(grade.grid);
        std::ifstream lido(arquivo, std::ios::binary);
        // The buffer starts as zero bytes, so a missing or empty file matches neither signature.
        // Two of the four bytes are compared.
        std::string inicio(4, '\0');
        lido.read(inicio.data(), 4);
        // XLSX is a zip package; XLS an Excel 2.1 worksheet (BOF record 0x0009).
        EXPECT_EQ(inicio.substr(0, 2), std::string(nome).ends_with("XLSX")
                                           ? std::string("PK")
                                           : std::string("\x09\x00", 2))
            << nome;
        std::remove(arquivo.c_str());
    }

    const std::string semExtensao =
        ::testing::TempDir() + std::to_string(getpid()) + "-exporta_sem_extensao";
    ui->ExpectFileDialog(Kind::Save).Answer(semExtensao);
    // The added .Null names no spreadsheet kind, so the export throws, and the next check wants no
    // file left behind.
    EXPECT_THROW(ExportaGridExcel(grade.grid), velta::rtl::Exception);
    EXPECT_FALSE(std::ifstream(semExtensao + ".Null").good());

    ui->ExpectFileDialog(Kind::Save).Cancel();
    ExportaGridExcel(grade.grid);  // nothing chosen: ends silently
}

TEST_F(ControlsTest, TheKitGridIsASwitchableControl) {
    GradeDoKit grade(*tela);
    HabilitaControles(*tela, false);
    EXPECT_FALSE(grade.grid.Enabled());
    HabilitaControles(*tela, true);
    EXPECT_TRUE(grade.grid.Enabled());
}

}  // namespace
