// Invoice layouts in VELTA_FIS.LAYOUT_NOTA_FISCAL: the list and its editor,
// the designer on a layout with the consoles' invoice data, the save
// question, and the paper forms of the print system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reports/ReportDesigner.h"
#include "framework/reports/ReportTemplate.h"
#include "framework/documents/U_ConsultasNotaLayout.h"
#include "framework/documents/U_LayoutNotaFiscal.h"
#include "framework/documents/U_LayoutNotaFiscalDetalhe.h"
#include "framework/documents/wordproc/FakePrintSystem.h"
#include "framework/documents/wordproc/ModelFixtures.h"
#include "framework/documents/wordproc/SampleDocuments.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/office/PrinterForms.h"
#include "platform/office/Printers.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/Variant.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::rtl::VarToStr;
using velta::test::Click;
using velta::test::Fill;
namespace docs = velta::testdocs;
namespace report = velta::report;
using velta::office::CurrentPrinter;
using velta::office::PrinterConnection;

namespace {

// Drives the invoice layout list, its editor and the designer through scripted windows over a test
// database, then reads the tables or prints a report to see what was kept. SetUp stores an empty
// layout 100 with an invoice that leads to it, and shows the list. Windows and messages are
// announced before the click that raises them, because the click returns only after the modal
// window has closed. The last two tests use the list window's printer methods against a fake print
// system.
class LayoutNotaFiscalTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        // The rows form a chain from invoice 7 to layout 100: nota_saida 70 joins invoice 7 to
        // order 30, the order has category 3, and the category names layout 100. The layout column
        // is left unset, so the designer first meets a layout with no template.
        for (const char* sql : {
                 "insert into velta_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao) "
                 "values (100, 'DANFE SIMPLES')",
                 "insert into velta_ven.categoria_pedido (sequencial_categoria_pedido, descricao, "
                 "id_layout_nota_fiscal) values (3, 'VENDA', 100)",
                 "insert into velta_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, "
                 "sequencial_categoria_pedido) values (30, 1, 3001, 3)",
                 "insert into velta_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie) "
                 "values (7, 1234, '1')",
                 "insert into velta_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, "
                 "sequencial_pedido) values (70, 7, 30)",
                 "insert into velta_nfe.item_nota (id_item_nota, id_nota_fiscal, descricao) "
                 "values (1, 7, 'PICANHA')",
                 "insert into velta_nfe.item_nota (id_item_nota, id_nota_fiscal, descricao) "
                 "values (2, 7, 'ALCATRA')",
             })
            banco.Db().ExecSQL(sql);
        lista = Create<TF_LayoutNotaFiscal>(nullptr);
        // The window is kept in the fixture for the tests and in the global as well, so code that
        // reaches the list through F_LayoutNotaFiscal gets this same instance.
        F_LayoutNotaFiscal = lista;
        lista->Show();
    }
    void TearDown() override {
        // The window goes first, while the base fixture and the database it reads are still there.
        Free(lista);
        UiTest::TearDown();
    }

    std::vector<std::string> Rows(const std::string& sql) { return docs::RowsOf(banco.Db(), sql); }
    // Gives an empty string both for a null layout and for a missing row, so an empty result means
    // that no template is stored.
    std::string LayoutGravado() {
        velta::db::Statement st = banco.Db().Prepare(
            "select layout from velta_fis.layout_nota_fiscal where id_layout_nota_fiscal = 100");
        st.Bind({});
        return st.Step() && !st.IsNull(0) ? std::string(st.AsText(0)) : std::string();
    }
    // Opens the editor on layout 100 and, in it, the designer.
    void AbreDesigner(const std::function<void(TppDesigner&)>& noDesigner) {
        // ASSERT_TRUE leaves only this helper. If the row is not found, noDesigner does not run,
        // but the calling test goes on to its later checks.
        ASSERT_TRUE(lista->MainTable.Locate("ID_LAYOUT_NOTA_FISCAL", velta::rtl::Variant(100)));
        // The expectations nest as the windows do: the editor is announced before B_Altera, and
        // the designer from inside the editor, before B_AbrirArquivo. Both windows are closed
        // again when this method returns, so callers can read the stored layout straight away.
        ui->ExpectModal("F_LayoutNotaFiscalDetalhe", [&](Form&) {
            ui->ExpectModal("TppDesigner",
                            [&](Form& f) { noDesigner(static_cast<TppDesigner&>(f)); });
            Click(F_LayoutNotaFiscalDetalhe->B_AbrirArquivo);
            Click(F_LayoutNotaFiscalDetalhe->B_Sair);
        });
        Click(lista->B_Altera);
    }

    velta::testing::TestDatabase banco;
    TF_LayoutNotaFiscal* lista = nullptr;
};

TEST_F(LayoutNotaFiscalTest, ANewLayoutTakesItsKeyFromTheSequenceAndItsNameInUpperCase) {
    ui->ExpectModal("F_LayoutNotaFiscalDetalhe", [&](Form&) {
        TF_LayoutNotaFiscalDetalhe& editor = *F_LayoutNotaFiscalDetalhe;
        EXPECT_TRUE(editor.DBEdit1.ReadOnly());
        // The ç and ã take the upper-casing beyond ASCII letters: the row must hold NOTA
        // EXPORTAÇÃO.
        Fill(editor.DBEdit2, "nota exportação");
        Click(editor.B_Grava);
    });
    Click(lista->B_Novo);
    // The new row gets key 1 although 100 is already in the table, so the number does not come
    // from the highest key.
    EXPECT_EQ(Rows("select id_layout_nota_fiscal, descricao from velta_fis.layout_nota_fiscal "
                   "order by 1"),
              (std::vector<std::string>{"1|NOTA EXPORTAÇÃO", "100|DANFE SIMPLES"}));
    EXPECT_FALSE(lista->B_Localiza.Visible());
    EXPECT_FALSE(lista->B_Print.Visible());

    // The deletion works on the current row, so the cursor is moved to the new layout first;
    // layout 100 must survive.
    ASSERT_TRUE(lista->MainTable.Locate("ID_LAYOUT_NOTA_FISCAL", velta::rtl::Variant(1)));
    ui->ExpectMessage("Deseja excluir registro?").Answer(mrYes);
    Click(lista->B_Exclui);
    EXPECT_EQ(Rows("select id_layout_nota_fiscal from velta_fis.layout_nota_fiscal"),
              std::vector<std::string>{"100"});
}

TEST_F(LayoutNotaFiscalTest, TheDesignerSeesTheConsolesDataAndASavedTemplatePrintsWithIt) {
    AbreDesigner([&](TppDesigner& d) {
        // An empty layout starts a blank template named with the description.
        EXPECT_EQ(d.Report->Name, "DANFE SIMPLES");
        EXPECT_TRUE(d.Report->Bands().empty());
        EXPECT_EQ(d.Caption(), "Gerador de Relatórios");
        report::Pipeline* nota = d.Report->FindPipeline(kPipelineNotaFiscal);
        ASSERT_NE(nota, nullptr);
        EXPECT_EQ(nota->UserName, kPipelineNotaFiscal);
        velta::db::Query console;
        PreparaConsultaNotaFiscal(console);
        // The editor's query must have the same text as the one the consoles prepare. A field
        // placed in the designer is then also there when a console prints.
        EXPECT_EQ(F_LayoutNotaFiscalDetalhe->Q_NotaFiscal.SQL().Text(), console.SQL().Text());
        EXPECT_EQ(F_LayoutNotaFiscalDetalhe->Q_NotaFiscal.ParamByName("ID_NOTA_FISCAL").dataType,
                  velta::db::FieldType::Float);
        ASSERT_NE(d.Report->FindPipeline(kPipelineItemNota), nullptr);

        // The person lays out the invoice number and the items.
        d.Report->DataPipeline = kPipelineItemNota;
        // The report runs over the items, while the title shows invoice data. Its two texts
        // therefore name the invoice pipeline themselves instead of relying on the report's.
        report::Band& titulo = d.Report->AddBand(report::BandKind::Title, "Titulo", 10);
        auto& numero = titulo.Add<report::DBText>("dbNumero");
        numero.DataPipeline = kPipelineNotaFiscal;
        numero.DataField = "NUMERO_DOCUMENTO";
        auto& categoria = titulo.Add<report::DBText>("dbCategoria");
        categoria.DataPipeline = kPipelineNotaFiscal;
        categoria.DataField = "DESC_CATEGORIA";
        categoria.Left = 40;
        // The detail band is repeated for each row of the report's pipeline. dbItem names no
        // pipeline of its own, so DESCRICAO is read from the items.
        d.Report->AddBand(report::BandKind::Detail, "Itens", 6)
            .Add<report::DBText>("dbItem")
            .DataField = "DESCRICAO";
        // Marks the design as changed, so that Close raises the question announced next and Yes
        // writes the template to the row.
        d.Modified = true;
        ui->ExpectMessage("Deseja salvar as alterações?").Answer(mrYes);
        d.Close();
    });
    const std::string gravado = LayoutGravado();
    // Stops here when nothing was stored, as the printing below would have no template to load.
    ASSERT_FALSE(gravado.empty());

    // A console prints invoice 7 on the stored layout through the same data.
    velta::db::Query nota, itens;
    PreparaConsultaNotaFiscal(nota);
    PreparaConsultaItemNota(itens);
    // Both queries take the same invoice key, as a float like the parameter type checked above,
    // and are opened before the report reads them.
    for (velta::db::Query* q : {&nota, &itens}) {
        q->ParamByName("ID_NOTA_FISCAL").SetAsFloat(7);
        q->Open();
    }
    // The layout number is found through the order's category: invoice 7, order 30, category 3,
    // layout 100.
    EXPECT_EQ(nota.FieldByName("ID_LAYOUT_NOTA_FISCAL").AsInteger(), 100);
    report::DBPipeline ppNota(kPipelineNotaFiscal, nota), ppItens(kPipelineItemNota, itens);
    report::Report r;
    // The template refers to its data by pipeline name, so this report needs pipelines under the
    // same two names the designer offered.
    r.BindPipeline(ppNota);
    r.BindPipeline(ppItens);
    CarregaTemplate(r, gravado, "DANFE SIMPLES");
    const report::Document d = r.Generate();
    // The title prints once and gives 1234 and VENDA; the detail band prints once for each item
    // and gives PICANHA, then ALCATRA.
    EXPECT_EQ(d.Texts(0), (std::vector<std::string>{"1234", "VENDA", "PICANHA", "ALCATRA"}));
}

TEST_F(LayoutNotaFiscalTest, CancelKeepsTheDesignerOpenAndNoDropsTheChanges) {
    AbreDesigner([&](TppDesigner& d) {
        d.Report->AddBand(report::BandKind::Title, "Titulo", 10);
        d.Modified = true;
        ui->ExpectMessage("Deseja salvar as alterações?").Answer(mrCancel);
        // CloseQuery is called directly to see the answer to Cancel: it refuses to close, and the
        // added band is still in the report.
        EXPECT_FALSE(d.CloseQuery());
        EXPECT_EQ(d.Report->Bands().size(), 1u);
        ui->ExpectMessage("Deseja salvar as alterações?").Answer(mrNo);
        d.Close();
    });
    // After No the row still has no template, so the band was dropped with the designer.
    EXPECT_EQ(LayoutGravado(), "");
}

TEST_F(LayoutNotaFiscalTest, TheDesignerKeepsALayoutInAFileAndTakesOneFromAFile) {
    docs::TempFolder pasta;
    AbreDesigner([&](TppDesigner& d) {
        d.Report->AddBand(report::BandKind::Title, "Titulo", 10)
            .Add<report::Label>("lblTitulo")
            .Caption = "NOTA";
        // The name is given without an extension, and the file is opened below as danfe.json:
        // saving adds the ending.
        ui->ExpectFileDialog(FileDialogRequest::Kind::Save).Answer(pasta / "danfe");
        Click(d.SalvarArquivo1);
        // Empties the report between saving and opening, so the one band counted afterwards can
        // only have come from the file.
        d.Report->Clear();
        ui->ExpectFileDialog(FileDialogRequest::Kind::Open).Answer(pasta / "danfe.json");
        Click(d.AbrirArquivo1);
        // Taking a layout from a file counts as a change. That is why closing asks the question
        // and Yes puts the file's content in the database.
        EXPECT_TRUE(d.Modified);
        // The report keeps the description of the layout being edited as its name, not the name of
        // the file.
        EXPECT_EQ(d.Report->Name, "DANFE SIMPLES");
        ASSERT_EQ(d.Report->Bands().size(), 1u);
        ui->ExpectMessage("Deseja salvar as alterações?").Answer(mrYes);
        Click(d.Fechar1);
    });
    // A fresh report without pipelines is enough here, because the label carries its own text.
    report::Report gravado;
    CarregaTemplate(gravado, LayoutGravado(), "DANFE SIMPLES");
    EXPECT_EQ(gravado.Generate().Texts(0), std::vector<std::string>{"NOTA"});
}

TEST_F(LayoutNotaFiscalTest, ADamagedStoredLayoutOrAnEmptyNameOpensNoDesigner) {
    // The stored text breaks off inside the bands array, so it cannot be parsed as JSON.
    banco.Db().ExecSQL(
        "update velta_fis.layout_nota_fiscal set layout = '{\"format\": \"velta-report\", "
        "\"bands\": [' where id_layout_nota_fiscal = 100");
    // The list was opened in SetUp, before this update; reopening it brings in the damaged text.
    lista->MainTable.Close();
    lista->MainTable.Open();
    ASSERT_TRUE(lista->MainTable.Locate("ID_LAYOUT_NOTA_FISCAL", velta::rtl::Variant(100)));
    ui->ExpectModal("F_LayoutNotaFiscalDetalhe", [&](Form&) {
        // The damaged text is tried first, while the description is still filled in, so that the
        // two refusals stay apart.
        ui->ExpectMessageContaining(
            "O layout \"DANFE SIMPLES\" gravado no banco de dados está danificado");
        Click(F_LayoutNotaFiscalDetalhe->B_AbrirArquivo);
        // A single space counts as an empty description.
        Fill(F_LayoutNotaFiscalDetalhe->DBEdit2, " ");
        ui->ExpectMessage("É necessário preencher o campo Descrição! Por favor, verifique!");
        Click(F_LayoutNotaFiscalDetalhe->B_AbrirArquivo);
        EXPECT_EQ(F_LayoutNotaFiscalDetalhe->Designer, nullptr);
        // A layout without a name is not saved on the way.
        EXPECT_EQ(Rows("select descricao from velta_fis.layout_nota_fiscal"),
                  std::vector<std::string>{"DANFE SIMPLES"});
        // Drops the blank description still pending in the editor before the window is left.
        F_LayoutNotaFiscalDetalhe->Cancela();
        Click(F_LayoutNotaFiscalDetalhe->B_Sair);
    });
    Click(lista->B_Altera);
}

TEST_F(LayoutNotaFiscalTest, TheCustomFormIsDefinedOnceAndItsNumberFollowsTheForms) {
    docs::FakePrintSystem cups;
    lista->SetCustomForm("Custom", 18, 18);  // no printer: nothing happens
    EXPECT_FALSE(CurrentPrinter().GetDeviceMode().has_value());

    cups.Printers({"matricial", "laser"}, "laser");
    // Three paper names give the printer three forms to begin with; in lpoptions notation the
    // asterisk marks the default one.
    cups.Papers("laser", "Letter *A4 Legal");
    lista->SetCustomForm("Custom", 18, 18);
    // The same name with another size changes the form instead of adding one: 3 papers and 1
    // custom form make 4, and the size is that of this second call.
    lista->SetCustomForm("Custom", 21, 15);
    const auto forms = PrinterConnection::Open("laser")->Forms();
    ASSERT_EQ(forms.size(), 4u);
    EXPECT_EQ(forms.back().name, "Custom");
    // Sizes are passed in centimetres and kept in thousandths of a millimetre, so 21 becomes
    // 210000 and 15 becomes 150000.
    EXPECT_EQ(forms.back().width, 210000);
    EXPECT_EQ(forms.back().height, 150000);
    const auto mode = CurrentPrinter().GetDeviceMode();
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(mode->formName, "Custom");
    // The paper number is the form's place in the list, counted from 1: Custom comes fourth, after
    // the three papers.
    EXPECT_EQ(mode->paperSize, 4);
    EXPECT_EQ(mode->fields, velta::office::dmFormName | velta::office::dmPaperSize);
    // Only the current printer, laser, receives the form; the other one stays without any.
    EXPECT_TRUE(PrinterConnection::Open("matricial")->Forms().empty());
}

TEST_F(LayoutNotaFiscalTest, MakingAFormTheDefaultGivesTheSpoolersMessageOnEachFailure) {
    docs::FakePrintSystem cups;
    // Each call must throw with exactly this message; returning normally is recorded as a failure
    // too. The steps below get further each time: no printer, a printer without the form, success,
    // then refusals by the print system.
    auto falha = [&](const char* mensagem) {
        try {
            lista->SetFormToPrinter("Custom");
            ADD_FAILURE() << "expected " << mensagem;
        } catch (const velta::rtl::Exception& e) {
            EXPECT_EQ(e.Message(), mensagem);
        }
    };
    falha("OpenPrinter() failed.");  // no printer
    cups.Printers({"laser"}, "laser");
    falha("Falha no WinSpool.SetPrinter().");  // no such form yet
    lista->SetCustomForm("Custom", 18, 18);
    lista->SetFormToPrinter("Custom");
    // The 18 by 18 form reaches the queue as 180 by 180 millimetres.
    EXPECT_EQ(cups.Read("lpoptions-set"), "laser media=Custom.180x180mm\n");
    cups.Refuse("set");
    falha("Falha no WinSpool.SetPrinter().");
    cups.Refuse("get");
    falha("Falha no GetPrinter!");
}

}  // namespace
