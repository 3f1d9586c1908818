// The word-processor machinery of the document models: one merged copy per
// row of the master query, Word's numbered copies, OpenOffice's hidden and
// visible copies, printing through LibreOffice and the print queue, and the
// refusals (no word processor, a field the query lacks, a file name that
// would leave the temporary folder).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/documents/U_EditorTexto.h"
#include "framework/documents/wordproc/FakePrintSystem.h"
#include "framework/documents/wordproc/SampleDocuments.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/office/OfficeDocument.h"
#include "platform/office/Printers.h"
#include "platform/office/WordProcessor.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using velta::office::OfficeDocument;
using velta::office::OpenDocument;
namespace docs = velta::testdocs;
namespace fs = std::filesystem;

namespace {

// Runs TEditorTexto over three entities and a temporary folder, with fake print commands where
// printing is tested. A merge test writes a model file, starts Word or OpenOffice, and calls
// Mescla, which leaves the copies in DocWord or DocOpenOffice to be compared, shown, printed or
// closed. Documents handed to the viewer are collected as text in mostrados. The viewer and the
// list of automation servers outlive a test, so TearDown puts both back.
class EditorTextoTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        // The keys run from 1 to 3, so the ATE limit is also the number of copies: 2 gives ALFA
        // and BETA, 0 gives none. The & in the first name has to survive the XML inside the
        // document formats.
        banco.Db().ExecSQL(
            "insert into velta_ven.entidade (id_entidade, codigo_entidade, nome, uf) values "
            "(1, 11, 'ALFA & FILHOS', 'GO')");
        banco.Db().ExecSQL(
            "insert into velta_ven.entidade (id_entidade, codigo_entidade, nome, uf) values "
            "(2, 22, 'BETA', 'SP')");
        banco.Db().ExecSQL(
            "insert into velta_ven.entidade (id_entidade, codigo_entidade, nome, uf) values "
            "(3, 33, 'GAMA', 'MT')");
        // Model 1: a master query over the entities and a lookup query.
        banco.Db().ExecSQL(
            "insert into velta.modelo_documento_query values (1, 1, 'Pesquisa', "
            "'select 1 from dual', 1, null)");
        banco.Db().ExecSQL(
            "insert into velta.modelo_documento_query values (2, 1, 'Entidades', "
            "'select codigo_entidade, nome, uf from velta_ven.entidade where id_entidade <= "
            ":ATE order by 1', 0, null)");
        // The closing slash is needed because model paths are built by putting the file name right
        // after this text.
        editor.DiretorioTemp = pasta.Path() + "/";
        // The previous viewer is kept for TearDown. The lambda writes to this fixture, so it must
        // not stay installed after the test ends.
        anterior = velta::office::SetDocumentViewer(
            [this](const OpenDocument& d) { mostrados.push_back(d.Content().Text()); });
        mestre.SQL().Add(
            "select codigo_entidade, nome, uf from velta_ven.entidade where id_entidade <= :ATE "
            "order by 1");
    }
    void TearDown() override {
        velta::office::SetDocumentViewer(anterior);
        // One test takes every server away; the next one must find both again.
        velta::office::SetAutomationServers(
            {velta::office::kWordApplication, velta::office::kOpenOfficeServiceManager});
        UiTest::TearDown();
    }

    // The model file, written as the windows write it.
    std::string Modelo(const std::string& bytes, const std::string& nome) {
        const std::string caminho = editor.CaminhoModelo(nome);
        TEditorTexto::GravarModelo(caminho, bytes);
        return caminho;
    }
    void Mescla(const std::string& caminho, const std::string& tipo, int ate,
                bool botaoImprime = false) {
        // Closing first lets a later merge in the same test run the query with the new limit
        // instead of reusing the open rows.
        mestre.Close();
        mestre.ParamByName("ATE").SetAsInteger(ate);
        // The 1 is the model whose query rows SetUp inserted. The callback knows only the query
        // named Entidades and answers null for other names.
        editor.MesclarDocumento(caminho, tipo, botaoImprime, 1,
                                [this](const std::string& nome) -> velta::db::Dataset* {
                                    return nome == "Entidades" ? &mestre : nullptr;
                                });
    }
    // A printed and closed copy stays in the list as a null pointer; it is shown as "(fechada)"
    // instead of being read.
    static std::vector<std::string> Textos(const std::vector<OpenDocument*>& copias) {
        std::vector<std::string> textos;
        for (const OpenDocument* c : copias)
            textos.push_back(c ? c->Content().Text() : "(fechada)");
        return textos;
    }

    velta::testing::TestDatabase banco;
    docs::TempFolder pasta;
    TEditorTexto editor;
    velta::db::Query mestre{"RBqry_Entidades"};
    std::vector<std::string> mostrados;
    velta::office::DocumentViewer anterior;
};

// The first field is split over two pieces of text, as word processors often store it, and uf is
// in lower case; both must still be matched. The fields stand in four places but count as three,
// because NOME appears twice.
const docs::Paragraphs kContrato = {{"Contratante: ", "<<NO", "ME>>", " (<<uf>>)"},
                                    {"Assina <<NOME>>, código <<CODIGO_ENTIDADE>>."}};

TEST_F(EditorTextoTest, WordMergesOneCopyPerRowAndKeepsTheEarlierCopiesUnderNumberedNames) {
    const std::string caminho = Modelo(docs::Docx(kContrato), "contrato.docx");
    ASSERT_TRUE(editor.IniciarWord());
    Mescla(caminho, kEditorWord, 3);
    EXPECT_EQ(Textos(editor.DocWord),
              (std::vector<std::string>{
                  "Contratante: ALFA & FILHOS (GO)\nAssina ALFA & FILHOS, código 11.\n",
                  "Contratante: BETA (SP)\nAssina BETA, código 22.\n",
                  "Contratante: GAMA (MT)\nAssina GAMA, código 33.\n"}));
    // The row number and .doc go after the whole model name, giving contrato.docx0.doc and
    // contrato.docx1.doc. The last copy keeps the model's own path.
    EXPECT_EQ(editor.DocWord[0]->FullName(), caminho + "0.doc");
    EXPECT_EQ(editor.DocWord[1]->FullName(), caminho + "1.doc");
    EXPECT_EQ(editor.DocWord[2]->FullName(), caminho);
    // The saved copies are documents of their own; the model file is untouched.
    EXPECT_EQ(OfficeDocument::FromFile(caminho + "1.doc").Text(),
              "Contratante: BETA (SP)\nAssina BETA, código 22.\n");
    // The third copy bears this path but has not been saved, so the file on disk still holds the
    // three fields.
    EXPECT_EQ(OfficeDocument::FromFile(caminho).MergeFields().size(), 3u);

    // Merging in Word shows nothing by itself; the copies reach the viewer only through
    // MostrarWord.
    EXPECT_TRUE(mostrados.empty());
    editor.MostrarWord();
    EXPECT_EQ(mostrados.size(), 3u);
    editor.FecharEditores();
    // Closing the editors empties the list and drops the Word object, so a further merge has to
    // start with IniciarWord again.
    EXPECT_TRUE(editor.DocWord.empty());
    EXPECT_EQ(editor.MSWord, nullptr);
}

TEST_F(EditorTextoTest, OpenOfficeShowsItsCopiesUnlessPrintingAndAnEmptyQueryOpensNone) {
    const std::string caminho = Modelo(docs::Odt(kContrato), "contrato.odt");
    ASSERT_TRUE(editor.IniciarOpenOffice());
    Mescla(caminho, kEditorOpenOffice, 2);
    // Unlike Word, OpenOffice shows each copy during the merge, in row order.
    EXPECT_EQ(mostrados, Textos(editor.DocOpenOffice));
    EXPECT_EQ(mostrados.size(), 2u);

    // The viewer's list only grows, so it is emptied before checking that the printing merge shows
    // nothing.
    mostrados.clear();
    ASSERT_TRUE(editor.IniciarOpenOffice());
    Mescla(caminho, kEditorOpenOffice, 2, /*botaoImprime=*/true);
    EXPECT_TRUE(mostrados.empty());
    // Two copies, not four: those of the first merge are no longer in the list.
    ASSERT_EQ(editor.DocOpenOffice.size(), 2u);
    EXPECT_TRUE(editor.DocOpenOffice[0]->Hidden());

    ASSERT_TRUE(editor.IniciarOpenOffice());
    // No entity has a key of 0 or less, so the query is empty and the list ends up empty as well.
    Mescla(caminho, kEditorOpenOffice, 0);
    EXPECT_TRUE(editor.DocOpenOffice.empty());
}

TEST_F(EditorTextoTest, AModelWithoutAMasterQueryOpensOneUnmergedCopy) {
    // With a master set on the entity query, only the lookup query is left without one, and that
    // does not serve as a master.
    banco.Db().ExecSQL(
        "update velta.modelo_documento_query set id_query_master = 1 "
        "where id_modelo_documento_query = 2");
    const std::string caminho = Modelo(docs::Docx(kContrato), "contrato.docx");
    ASSERT_TRUE(editor.IniciarWord());
    Mescla(caminho, kEditorWord, 3);
    ASSERT_EQ(editor.DocWord.size(), 1u);
    // The single copy still carries its three fields, so nothing was merged into it.
    EXPECT_EQ(editor.DocWord[0]->Content().MergeFields().size(), 3u);
}

TEST_F(EditorTextoTest, AFieldTheMasterQueryLacksIsRefusedBeforeAnyCopyOpens) {
    // NOME exists in the query and CIDADE does not; one unknown field is enough to refuse the
    // whole model.
    const std::string caminho =
        Modelo(docs::Docx({{"<<NOME>> mora em <<CIDADE>>"}}), "contrato.docx");
    ASSERT_TRUE(editor.IniciarWord());
    try {
        Mescla(caminho, kEditorWord, 3);
        ADD_FAILURE() << "merged a model with a field the query lacks";
    } catch (const ECampoMesclagem& e) {
        EXPECT_EQ(e.Message(),
                  "O campo <<CIDADE>> do modelo não existe na consulta Entidades. Por favor, "
                  "verifique o cadastro do modelo.");
    }
    // Three traces show that the refusal came before the first copy: the list is empty, Word has
    // no open document, and no numbered file was written.
    EXPECT_TRUE(editor.DocWord.empty());
    EXPECT_TRUE(editor.MSWord->Documents().empty());
    EXPECT_FALSE(fs::exists(caminho + "0.doc"));
}

TEST_F(EditorTextoTest, TheWordProcessorFoundFollowsTheServersTheWorkstationOffers) {
    // Word wins when both servers are offered, OpenOffice is taken when it stands alone, and an
    // empty list gives kEditorNenhum.
    const struct {
        std::vector<std::string> servidores;
        const char* editorEncontrado;
    } casos[] = {
        {{velta::office::kWordApplication, velta::office::kOpenOfficeServiceManager}, kEditorWord},
        {{velta::office::kOpenOfficeServiceManager}, kEditorOpenOffice},
        {{}, kEditorNenhum},
    };
    for (const auto& c : casos) {
        velta::office::SetAutomationServers(c.servidores);
        EXPECT_EQ(TEditorTexto::DetectarEditorTexto(), c.editorEncontrado);
    }
    // These checks rely on the last case of the loop, which left no servers, so both programs fail
    // to start.
    ui->ExpectMessage(
          "Não foi possível iniciar o Microsoft Word.\r\nVerifique se este software está "
          "instalado!")
        .WithCaption(".:: Advertência ::.");
    EXPECT_FALSE(editor.IniciarWord());
    ui->ExpectMessage(
        "Não foi possível iniciar o OpenOffice.\r\nVerifique se este software está instalado!");
    EXPECT_FALSE(editor.IniciarOpenOffice());
}

TEST_F(EditorTextoTest, AFileNameFromTheModelRowStaysInTheTemporaryFolder) {
    const std::string dir = editor.DiretorioTemp;
    EXPECT_EQ(editor.CaminhoModelo("contrato.docx"), dir + "contrato.docx");
    // Only the part after the last separator is kept, so ../../etc/passwd becomes passwd inside
    // the temporary folder. Backslashes separate too, and an ending such as .odt-15 is left alone.
    EXPECT_EQ(editor.CaminhoModelo("../../etc/passwd"), dir + "passwd");
    EXPECT_EQ(editor.CaminhoModelo("C:\\Modelos\\termo.odt-15"), dir + "termo.odt-15");
    // Each of these leaves no usable file name: nothing, only blanks, the parent folder, or a path
    // that ends at its slash.
    for (const char* invalido : {"", "  ", "..", "pasta/"})
        EXPECT_THROW(editor.CaminhoModelo(invalido), velta::rtl::Exception) << invalido;
    EXPECT_EQ(TEditorTexto::EnderecoOpenOffice("/tmp/a b.odt"), "file:///tmp/a b.odt");
}

TEST_F(EditorTextoTest, PrintedCopiesGoThroughLibreOfficeToTheQueueWaitingForIt) {
    docs::FakePrintSystem cups;
    cups.Printers({"laser"}, "laser");
    cups.Jobs("laser", 1);  // one job ahead: the first copy waits for it
    const std::string caminho = Modelo(docs::Docx(kContrato), "contrato.docx");
    ASSERT_TRUE(editor.IniciarWord());
    Mescla(caminho, kEditorWord, 2);
    editor.ImprimirDocumentos(kEditorWord, "laser", 2);

    // Each copy is converted by itself, in row order, with its own row's text.
    EXPECT_EQ(OfficeDocument::FromFile(cups.Path("converted-0")).Text(),
              "Contratante: ALFA & FILHOS (GO)\nAssina ALFA & FILHOS, código 11.\n");
    EXPECT_EQ(OfficeDocument::FromFile(cups.Path("converted-1")).Text(),
              "Contratante: BETA (SP)\nAssina BETA, código 22.\n");
    // The arguments are the queue, two printed copies of each document, and the title, which is
    // the copy's file name without its folder.
    EXPECT_EQ(cups.Read("lp-args-0"), "-d\nlaser\n-n\n2\n-t\ncontrato.docx0.doc\n");
    // Searching backwards from position 0 can match only at the start, so this checks how the data
    // sent to the queue begins.
    EXPECT_EQ(cups.Read("lp-data-0").rfind("%PDF-1.4 converted", 0), 0u);
    EXPECT_EQ(cups.Read("jobs-laser"), "0\n");
    // Printed Word copies are closed, saved.
    EXPECT_EQ(editor.DocWord, (std::vector<OpenDocument*>{nullptr, nullptr}));
    EXPECT_TRUE(editor.MSWord->Documents().empty());
    // Closing saves the last copy under the model's own path, so after printing the model file
    // holds BETA's text and no longer the fields.
    EXPECT_EQ(OfficeDocument::FromFile(caminho).Text(),
              "Contratante: BETA (SP)\nAssina BETA, código 22.\n");
}

TEST_F(EditorTextoTest, AQueueThatNeverEmptiesEndsThePrintingWithinTheTimeLimit) {
    docs::FakePrintSystem cups;
    cups.Printers({"laser"}, "laser");
    cups.Jobs("laser", 50);  // a stuck queue (each look finishes one job)
    const std::string caminho = Modelo(docs::Odt(kContrato), "contrato.odt");
    ASSERT_TRUE(editor.IniciarOpenOffice());
    Mescla(caminho, kEditorOpenOffice, 2, /*botaoImprime=*/true);
    // The queue needs 50 looks to empty. If these are more than 24 ms apart on average, 1200 ms
    // run out first and the wait must give up.
    editor.LimiteFilaImpressao = std::chrono::milliseconds(1200);
    // The count is taken before printing, so that the turns made during the wait can be told apart
    // from earlier ones.
    const int voltasAntes = ui->MessageLoopTurns();
    const auto inicio = std::chrono::steady_clock::now();
    try {
        editor.ImprimirDocumentos(kEditorOpenOffice, "laser", 1);
        FAIL() << "the wait never ended";
    } catch (const EFilaImpressao& e) {
        EXPECT_NE(e.Message().find("A fila de impressão da impressora laser não esvaziou"),
                  std::string::npos)
            << e.Message();
    }
    // Far above the 1200 ms limit, to leave room for the conversion and a slow machine while still
    // catching a wait without end.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
    EXPECT_GT(ui->MessageLoopTurns(), voltasAntes + 5);  // the screen kept answering
    EXPECT_TRUE(cups.Exists("lp-args-0"));
    EXPECT_FALSE(cups.Exists("lp-args-1"));  // the second copy was not sent to a stuck queue
}

}  // namespace
