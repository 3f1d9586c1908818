// The document-model window on a real database: models chosen by number
// within the user's document groups, the parameter panel built from the
// model's parameters, report models filled from their own queries into real
// pages, word-processor models merged per row of the master query, printing
// without the window, and the refusals of bad models.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/documents/U_ImprimeDocumento.h"
#include "framework/reports/U_Preview.h"
#include "framework/documents/wordproc/FakePrintSystem.h"
#include "framework/documents/wordproc/ModelFixtures.h"
#include "framework/documents/wordproc/SampleDocuments.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/office/OfficeDocument.h"
#include "platform/office/Programs.h"
#include "platform/office/WordProcessor.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Editors.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::rtl::Variant;
using velta::test::Click;
using velta::test::Fill;
namespace docs = velta::testdocs;
namespace report = velta::report;

namespace {

// The layout of model 1: a title and one line per entity.
std::string LayoutEntidades() {
    // Models 1, 3 and 6 all store this layout, and the helper returns the JSON text that
    // InsertModel saves, so the tests exercise loading the layout as well as printing it.
    report::Report r("RELAÇÃO DE ENTIDADES");
    // The pipeline name has to equal the name of a query row of the model. Query 11 in SetUp is
    // called 'Entidades', and that is how its rows reach the detail band.
    r.DataPipeline = "Entidades";
    r.AddBand(report::BandKind::Title, "Titulo", 10).Add<report::Label>("lblTitulo").Caption =
        "Entidades por UF";
    report::Band& detalhe = r.AddBand(report::BandKind::Detail, "Detalhe", 6);
    // The name is added before the code, and the expected texts follow that order: "ALFA", "11"
    // for one row. Swapping the two elements would break the comparisons on Textos.
    auto& nome = detalhe.Add<report::DBText>("dbNome");
    nome.DataField = "NOME";
    nome.Width = 80;
    auto& codigo = detalhe.Add<report::DBText>("dbCodigo");
    codigo.DataField = "CODIGO_ENTIDADE";
    codigo.Left = 90;
    return r.SaveToJson();
}

// Flattens the pages into one list in page order, so a test can compare a whole document at once
// without depending on where a page ends.
std::vector<std::string> Textos(const report::Document& d) {
    std::vector<std::string> textos;
    for (int i = 0; i < d.PageCount(); ++i)
        for (const std::string& t : d.Texts(i))
            textos.push_back(t);
    return textos;
}

// The fixture replaces three pieces of global state (the search form, the report service and the
// document viewer) and puts them back afterwards. Printed reports collect in impressos and
// word-processor copies in mostrados, so a test checks the output without a printer or an office
// program on screen.
class ImprimeDocumentoTest : public velta::test::UiTest {
protected:
    // The member initialisers have already run here, so janela exists before the replacements are
    // installed. That is enough because the window needs them only when a model is run or a lookup
    // is opened.
    ImprimeDocumentoTest() {
        // The lookup button of the parameter panel works through this global form, so it has to
        // exist before a test clicks such a button.
        F_PesquisaGlobal5 = App().CreateForm<TF_PesquisaGlobal5>();
        anteriorServico =
            report::SetReportService(std::make_unique<docs::RecordingReportService>(impressos));
        // The lambda keeps a pointer to this fixture, so the destructor must put the former viewer
        // back before the fixture is gone.
        anteriorVisor =
            velta::office::SetDocumentViewer([this](const velta::office::OpenDocument& d) {
                mostrados.push_back(d.Content().Text());
            });
    }
    // The window goes first, while the form and the services it uses are still in place. The
    // automation servers are set again in every case because one test empties that list, and the
    // setting would otherwise reach the tests that follow.
    ~ImprimeDocumentoTest() override {
        janela.reset();
        Free(F_PesquisaGlobal5);
        F_PesquisaGlobal5 = nullptr;
        report::SetReportService(std::move(anteriorServico));
        velta::office::SetDocumentViewer(anteriorVisor);
        velta::office::SetAutomationServers(
            {velta::office::kWordApplication, velta::office::kOpenOfficeServiceManager});
    }

    // Access runs from user to group to folder to model. TESTE belongs to group 1, which owns
    // folder 10, while folder 20 belongs to group 2. Model 3 is the one stored in folder 20, so it
    // exists in the table and still cannot be chosen.
    void SetUp() override {
        Exec(
            {"insert into velta_ven.entidade (id_entidade, codigo_entidade, nome, uf) values "
             "(1, 11, 'ALFA', 'GO')",
             "insert into velta_ven.entidade (id_entidade, codigo_entidade, nome, uf) values "
             "(2, 22, 'BETA', 'SP')",
             "insert into velta_ven.entidade (id_entidade, codigo_entidade, nome, uf) values "
             "(3, 33, 'GAMA', 'GO')",
             "insert into velta_ven.entidade (id_entidade, codigo_entidade, nome, uf) values "
             "(4, 44, 'DELTA', 'GO')",
             "insert into velta.grupo_documento_pasta values (10, 1, 'Contratos')",
             "insert into velta.grupo_documento_pasta values (20, 2, 'Diretoria')",
             "insert into velta.grupo_documento_usuario values (1, 'TESTE')",
             "insert into velta.grupo_documento_usuario values (2, 'OUTRO')",
             // 1: a report of the entities of a state, among the codes listed.
             "insert into velta.modelo_documento_query values (11, 1, 'Entidades', 'select "
             "codigo_entidade, nome from velta_ven.entidade where uf = :UF and :INICIO <= "
             "sysdate and codigo_entidade in (select to_number(caracter) from "
             "velta.clausula_in where chave = 3) order by nome', 0, null)",
             "insert into velta.modelo_documento_parametro values (1, 'UF', 'Estado', "
             "'Caracter', 'GO', 40, 1, 0, 0, null)",
             "insert into velta.modelo_documento_parametro values (1, 'INICIO', 'Início', "
             "'Data', null, 90, 2, 0, 0, null)",
             "insert into velta.modelo_documento_parametro values (1, 'CODIGOS', 'Códigos', "
             "'Lista de Valores', null, 120, 3, 0, 0, null)",
             "insert into velta.modelo_documento_parametro values (1, 'OCULTO', 'Oculto', "
             "'Caracter', 'x', 40, 4, 0, 1, null)",
             // 2: a word-processor term per entity, its code looked up by name.
             "insert into velta.modelo_documento_query values (21, 2, 'Termo', 'select nome, "
             "uf from velta_ven.entidade where codigo_entidade = :CODIGO', 0, null)",
             "insert into velta.modelo_documento_query values (22, 2, 'Codigos', 'select "
             "codigo_entidade \"Código\", nome \"Nome\" from velta_ven.entidade', 1, null)",
             "insert into velta.modelo_documento_parametro values (2, 'CODIGO', 'Código', "
             "'Numérico', '11', 60, 1, 1, 0, 22)",
             // 5: a word-processor model with a field its query lacks.
             "insert into velta.modelo_documento_query values (51, 5, 'Termo', 'select nome "
             "from velta_ven.entidade', 0, null)"});
        // Kind "R" stores a JSON layout and no file name; kind "D" stores the bytes of a
        // word-processor file and its name. Model 1 has four parameters, one of them internal, so
        // its panel shows three inputs.
        docs::InsertModel(banco.Db(), 1, "RELAÇÃO DE ENTIDADES", "R", LayoutEntidades(), "", 10);
        docs::InsertModel(banco.Db(), 2, "TERMO DE COMPROMISSO", "D",
                          docs::Docx({{"Eu, <<NOME>>, de <<UF>>, assumo o compromisso."}}),
                          "termo.docx", 10);
        docs::InsertModel(banco.Db(), 3, "SALÁRIOS", "R", LayoutEntidades(), "", 20);
        // The JSON stops inside the bands array, so the model can be chosen by number and fails
        // only when its layout is loaded.
        docs::InsertModel(banco.Db(), 4, "DANIFICADO", "R",
                          "{\"format\": \"velta-report\", \"bands\": [", "", 10);
        // Query 51 selects nome alone, so <<NOME>> can be filled and <<CIDADE>> cannot.
        docs::InsertModel(banco.Db(), 5, "ENDEREÇO", "D",
                          docs::Odt({{"<<NOME>> mora em <<CIDADE>>"}}), "end.odt", 10);
        docs::InsertModel(banco.Db(), 6, "SEM PARÂMETROS", "R", LayoutEntidades(), "", 10);
        // The trailing slash is needed where a file name is appended directly to this folder. A
        // folder per fixture keeps the merged copies of one test away from another's.
        janela->Editor.DiretorioTemp = pasta.Path() + "/";
    }

    void Exec(std::initializer_list<const char*> sqls) {
        for (const char* sql : sqls)
            banco.Db().ExecSQL(sql);
    }
    // Types the model number and leaves the field, as a person does.
    void Escolhe(const std::string& numero) {
        Fill(janela->edtDocumento, numero);
        // The exit handler is called directly, so the model has been looked up and the panel
        // rebuilt by the time this returns. Any message the choice raises must therefore be
        // expected before Escolhe is called.
        janela->edtDocumentoExit(&janela->edtDocumento);
    }
    // Inputs carry the name of their parameter; the companions add a prefix, as in lblCODIGOS,
    // psqCODIGO and lblPsqCODIGO. The type must match the control built for the parameter. The
    // reference is good only until the next Escolhe, which rebuilds the panel.
    template <class T>
    T& Entrada(const std::string& nome) {
        T* c = janela->gbParametros.Find<T>(nome);
        if (!c)
            throw std::runtime_error("no input " + nome);
        return *c;
    }
    // The preview of the next Visualiza: its pages.
    report::Document ProximaVisualizacao() {
        // The pages are held by a shared pointer because the lambda is stored by the scripted
        // interface and may outlive this call.
        auto pagina = std::make_shared<report::Document>();
        // The modal runs inside the click on B_Visualiza below, so its script has to be queued
        // first.
        ui->ExpectModal("TF_Preview", [pagina](Form&) {
            if (F_Preview->ppViewer1.PageCount() == 0)
                F_Preview->ppViewer1.GeneratePages();
            *pagina = F_Preview->ppViewer1.Pages();
            // Closing the preview lets the click return. The pages were copied out just before, so
            // they do not depend on the form staying alive.
            Click(F_Preview->B_Sair);
        });
        Click(janela->B_Visualiza);
        return *pagina;
    }

    // The order of the members matters: banco, pasta and the two lists come before janela, so they
    // are built before the window and destroyed after it.
    velta::testing::TestDatabase banco;
    docs::TempFolder pasta;
    std::vector<report::Document> impressos;
    std::vector<std::string> mostrados;
    std::unique_ptr<report::ReportService> anteriorServico;
    velta::office::DocumentViewer anteriorVisor;
    Owned<TF_ImprimeDocumento> janela = Make<TF_ImprimeDocumento>();
};

TEST_F(ImprimeDocumentoTest, ThePanelHasOneRowPerVisibleParameterAndTheWindowGrowsWithIt) {
    janela->Show();
    EXPECT_EQ(janela->Height(), 145);
    Escolhe("1");
    EXPECT_EQ(janela->lblDocumento.Caption(), "RELAÇÃO DE ENTIDADES");
    // Three visible parameters add 25 + 25 + 25 + 28 = 103 to the bare 145, giving 248. The group
    // box is 25 + 103 = 128 high. The internal parameter OCULTO adds nothing to either.
    EXPECT_EQ(janela->Height(), 145 + 25 + 25 + 25 + 28);
    EXPECT_EQ(janela->gbParametros.Height(), 25 + 25 + 25 + 25 + 28);
    auto& uf = Entrada<Edit>("UF");
    EXPECT_EQ(uf.Text(), "GO");
    // The text GO and the width 40 come from the parameter's row. The first input sits at 25 and
    // each following one 25 lower, hence 50 for INICIO and 75 for CODIGOS.
    EXPECT_EQ((std::vector<int>{uf.Left(), uf.Top(), uf.Width(), uf.Tag()}),
              (std::vector<int>{104, 25, 40, 1}));
    // INICIO has no default in its row, and the date input then starts at today. That keeps the
    // condition :INICIO <= sysdate true when a test leaves the field alone.
    auto& inicio = Entrada<DateEdit>("INICIO");
    EXPECT_EQ(inicio.Date(), velta::rtl::Date());
    EXPECT_EQ(inicio.Top(), 50);
    auto& codigos = Entrada<Memo>("CODIGOS");
    EXPECT_EQ(codigos.Top(), 75);
    EXPECT_EQ(codigos.Hint(), "Pressione Ctrl+ENTER para adicionar itens");
    EXPECT_EQ(Entrada<Label>("lblCODIGOS").Caption(), "Códigos");
    EXPECT_EQ(Entrada<Label>("lblCODIGOS").Top(), 78);
    EXPECT_EQ(janela->gbParametros.FindComponent("OCULTO"), nullptr);  // internal

    Escolhe("6");  // no parameters: back to the bare window
    EXPECT_EQ(janela->Height(), 145);
    // The inputs of model 1 were removed with the choice of model 6, so uf, inicio and codigos
    // above must not be used from here on.
    EXPECT_EQ(janela->gbParametros.ComponentCount(), 0);

    ui->ExpectMessage("Atenção! Documento não localizado. Por favor verifique.")
        .WithCaption(".:: Advertência ::.");
    Escolhe("3");  // a model of another group's folder
    EXPECT_EQ(janela->gbParametros.ComponentCount(), 0);
}

TEST_F(ImprimeDocumentoTest, AReportModelIsFilledFromItsOwnQueryIntoRealPages) {
    janela->Show();
    Escolhe("1");
    // Of the listed codes, 22 is in SP and drops out under the default state GO; 44 is in GO but
    // not listed. That leaves ALFA and GAMA, ordered by name. The query reads the list from
    // velta.clausula_in, not from a bound parameter.
    Fill(Entrada<Memo>("CODIGOS"), "11\r\n22\r\n33");
    const report::Document paginas = ProximaVisualizacao();
    EXPECT_EQ(Textos(paginas),
              (std::vector<std::string>{"Entidades por UF", "ALFA", "11", "GAMA", "33"}));
    // Searching backwards from position 0 can match only at the very start, so this holds when the
    // file begins with the PDF signature.
    EXPECT_EQ(paginas.Pdf().rfind("%PDF", 0), 0u);

    // Only the state changes and the list of codes stays, so the run with SP gives BETA alone.
    Fill(Entrada<Edit>("UF"), "SP");
    Click(janela->B_Imprime);  // printed at once, without a dialog
    // One document after a preview and a print shows that the preview sent nothing to the report
    // service. The assertion also guards the index on the next line.
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(Textos(impressos[0]), (std::vector<std::string>{"Entidades por UF", "BETA", "22"}));
    EXPECT_TRUE(janela->Consultas.Consultas().empty());  // freed after each run
}

TEST_F(ImprimeDocumentoTest, PrintingWithoutTheWindowTakesTheCallersValuesForItsInputs) {
    // This is a second window, never shown, so the values can come only from the panel defaults
    // and from params.
    auto f = Make<TF_ImprimeDocumento>();
    velta::db::Params params;
    // Only the codes are given: UF keeps GO and INICIO keeps today. The list names 44 before 11,
    // yet the pages show ALFA before DELTA because the query orders by name.
    params.CreateParam("CODIGOS").SetAsString("44\r\n11");
    params.CreateParam("SEM_ENTRADA").SetAsString("ignorado");
    // Visualiza is passed as the button, yet no preview is expected: the pages must arrive at the
    // report service.
    f->ImprimeDocumentoSemTela(1, params, &f->B_Visualiza);
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(Textos(impressos[0]),
              (std::vector<std::string>{"Entidades por UF", "ALFA", "11", "DELTA", "44"}));
}

TEST_F(ImprimeDocumentoTest, AWordModelGivesOneMergedCopyPerRowShownByVisualiza) {
    janela->Show();
    Escolhe("2");
    EXPECT_EQ(Entrada<Edit>("CODIGO").Text(), "11");
    ui->ExpectMessage("Processo Concluído!").WithCaption(".:: Aviso ::.");
    Click(janela->B_Visualiza);
    // Code 11 matches one entity, so there is one copy, with both fields replaced from that row.
    // The final line break is the end of the paragraph.
    EXPECT_EQ(mostrados, std::vector<std::string>{"Eu, ALFA, de GO, assumo o compromisso.\n"});
    ASSERT_EQ(janela->Editor.DocWord.size(), 1u);  // the copies stay open

    // Imprime asks for the printer; cancelled, nothing is printed or said.
    ui->ExpectPrinterDialog().Cancel();
    Click(janela->B_Imprime);
    EXPECT_EQ(janela->Editor.MSWord, nullptr);
}

TEST_F(ImprimeDocumentoTest, AWordModelPrintsThroughLibreOfficeOrSaysItIsMissing) {
    docs::FakePrintSystem cups;
    // The default printer is "matricial" and the dialog is answered with "laser", so the arguments
    // checked below show that the user's choice is what reaches lp.
    cups.Printers({"laser", "matricial"}, "matricial");
    janela->Show();
    Escolhe("2");
    Fill(Entrada<Edit>("CODIGO"), "22");
    ui->ExpectPrinterDialog().Answer("laser");
    ui->ExpectMessage("Processo Concluído!");
    Click(janela->B_Imprime);
    // The file given to the conversion is still a word-processor document, so its merged text can
    // be read back and compared.
    EXPECT_EQ(velta::office::OfficeDocument::FromFile(cups.Path("converted-0")).Text(),
              "Eu, BETA, de SP, assumo o compromisso.\n");
    // One argument per line: the chosen printer, then the model's file name as the title of the
    // job. The number counts the runs from 0, so a second print would leave lp-args-1.
    EXPECT_EQ(cups.Read("lp-args-0"), "-d\nlaser\n-t\ntermo.docx\n");

    // The path names a program that does not exist. The conversion fails before lp is reached,
    // which is why no second set of arguments may appear.
    velta::office::Programs().libreoffice = cups.Path("nao-instalado");
    ui->ExpectPrinterDialog().Answer("laser");
    ui->ExpectMessage(
        "O LibreOffice não está instalado: o documento não pode ser convertido em PDF.");
    Click(janela->B_Imprime);
    EXPECT_EQ(janela->Editor.MSWord, nullptr);  // closed also after the failure
    EXPECT_FALSE(cups.Exists("lp-args-1"));
}

TEST_F(ImprimeDocumentoTest, TheLookupButtonFillsTheCodeAndItsDescriptionWithTheTextBound) {
    janela->Show();
    Escolhe("2");
    ui->ExpectModal("TF_PesquisaGlobal5", [](Form&) {
        // The column is located by the alias that query 22 gives it, "Código", not by
        // codigo_entidade.
        F_PesquisaGlobal5->Query.Locate("Código", Variant(33));
        Click(F_PesquisaGlobal5->B_OK);
    });
    Click(Entrada<SpeedButton>("psqCODIGO"));
    EXPECT_EQ(Entrada<Edit>("CODIGO").Text(), "33");
    EXPECT_EQ(Entrada<Label>("lblPsqCODIGO").Caption(), "GAMA");
    // Pasted into the SQL, this text would make the condition true for every entity and some name
    // would appear. Bound as a value it matches no code, so the description becomes empty.
    Fill(Entrada<Edit>("CODIGO"), "1' or '1'='1");
    janela->SetActiveControl(&janela->edtDocumento);  // leaves the code field
    EXPECT_EQ(Entrada<Label>("lblPsqCODIGO").Caption(), "");
}

TEST_F(ImprimeDocumentoTest, BadModelsAreRefusedWithTheirMessageAndProduceNothing) {
    janela->Show();
    ui->ExpectMessage("Informe um modelo antes !!!").WithCaption(".:: Advertência ::.");
    Click(janela->B_Visualiza);

    ui->ExpectMessage("Atenção! Documento não localizado. Por favor verifique.");
    // The number stays in the field after the refusal, so the print below runs with model 3 still
    // typed and must be refused a second time, with a different message.
    Escolhe("3");
    ui->ExpectMessage("Problemas ao buscar o modelo. Verifique o cadastro de modelos!")
        .WithCaption(".:: Advertência ::.");
    Click(janela->B_Imprime);  // the user's groups hold for running a model too

    Escolhe("4");
    // Only the fixed start of the message is compared, because the reason given by the JSON reader
    // follows the colon.
    ui->ExpectMessageContaining(
        "O layout \"DANIFICADO\" gravado no banco de dados está danificado e não pode ser "
        "carregado: ");
    Click(janela->B_Imprime);

    Escolhe("5");
    ui->ExpectMessage(
        "O campo <<CIDADE>> do modelo não existe na consulta Termo. Por favor, verifique o "
        "cadastro do modelo.");
    Click(janela->B_Visualiza);

    // Model 5 is still chosen, yet the message is now about the missing programs and not about
    // <<CIDADE>>: the programs are looked for before the fields are checked.
    velta::office::SetAutomationServers({});
    ui->ExpectMessage(
        "Não existe nenhum Software necessário para visualizar o documento!\rVerifique a "
        "instalação do Microsoft Office ou OpenOffice");
    Click(janela->B_Visualiza);

    EXPECT_TRUE(impressos.empty());
    EXPECT_TRUE(mostrados.empty());
}

}  // namespace
