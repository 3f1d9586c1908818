// The transport-document printing of the CT-e selected in a console: the
// kinds each selection has, the authorisation check over the whole
// selection, one model document per CT-e from its own file, and the
// console's freight-letter and fuelling routines.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/reports/U_Preview.h"
#include "framework/global/KeyLists.h"
#include "framework/documents/U_eDocImpressaoDocumentos.h"
#include "framework/documents/wordproc/ModelFixtures.h"
#include "framework/documents/wordproc/SampleDocuments.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/office/WordProcessor.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/Variant.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::rtl::Variant;
using velta::test::Click;
namespace docs = velta::testdocs;
namespace report = velta::report;

namespace {

// The console that opens the window: it only records what it is asked.
class ConsoleFalsa : public Form, public IConsoleDocumentosCTe {
public:
    // The form stands where the real console would: Abre makes it the owner of the window under
    // test, and it implements the interface through which the window asks for freight letters and
    // fuelling.
    explicit ConsoleFalsa(Component* owner) : Form(owner, "F_eDoc") {}
    void imprimeCartaFrete(bool p_imprimir) override {
        // The wording records both which routine was called and with which flag, so one comparison
        // of chamadas covers kind, mode and order.
        chamadas.push_back(std::string("carta ") + (p_imprimir ? "imprime" : "visualiza"));
    }
    void previewAbastecimentoViagem(bool p_imprimir) override {
        chamadas.push_back(std::string("abastecimento ") + (p_imprimir ? "imprime" : "visualiza"));
    }
    std::vector<std::string> chamadas;
};

// The pipeline 'Cte' is the name of query 81, which belongs to model 8. There is no title band, so
// a page holds just the label and the number for each row, and a document with one CT-e has
// exactly two texts.
std::string LayoutDeclaracao() {
    report::Report r("DECLARAÇÃO");
    r.DataPipeline = "Cte";
    report::Band& detalhe = r.AddBand(report::BandKind::Detail, "Detalhe", 6);
    detalhe.Add<report::Label>("lblDeclaro").Caption = "Declaro o CT-e";
    auto& numero = detalhe.Add<report::DBText>("dbNumero");
    numero.DataField = "NUMERO_DOCUMENTO";
    numero.Left = 60;
    return r.SaveToJson();
}

// The fixture captures reports in impressos and word-processor copies in mostrados, and keeps a
// recording console for the kinds the window does not produce itself. Each test opens the window
// through Abre with the CT-e it needs.
class EDocImpressaoDocumentosTest : public velta::test::UiTest {
protected:
    EDocImpressaoDocumentosTest() {
        anteriorServico =
            report::SetReportService(std::make_unique<docs::RecordingReportService>(impressos));
        anteriorVisor =
            velta::office::SetDocumentViewer([this](const velta::office::OpenDocument& d) {
                mostrados.push_back(d.Content().Text());
            });
    }
    // Both replacements are global and point into this fixture, so they are taken out before its
    // members are destroyed.
    ~EDocImpressaoDocumentosTest() override {
        report::SetReportService(std::move(anteriorServico));
        velta::office::SetDocumentViewer(anteriorVisor);
    }

    // The contract model, 7, comes from the company's parameters, and the declaration model, 8,
    // from documentos_transportadora for entity 5. CT-e 100 reaches entity 5 as its sender with
    // payer role 0; CT-e 200 has sender 9 and reaches it as the payer with role 4.
    void SetUp() override {
        // Entity 102 has the same CNPJ as company 1, which makes trip 2, and so CT-e 200, one
        // carried by the company itself. CT-e 100 has two order rows on trip 1, so a listing that
        // did not remove duplicates would show its documents twice. CT-e 300 and 400 share
        // situation 'D' and differ in the emission form, 1 against 2.
        const char* const linhas[] = {
            "insert into velta_fis.empresa (codigo_empresa, cgc) values (1, '11.111.111/0001-11')",
            "insert into velta_ven.entidade (id_entidade, codigo_entidade, cpf_cnpj) values "
            "(1, 101, '22.222.222/0001-22')",
            "insert into velta_ven.entidade (id_entidade, codigo_entidade, cpf_cnpj) values "
            "(2, 102, '11.111.111/0001-11')",
            "insert into velta_ven.parametros (codigo_empresa, id_modelo_documento_contrato) "
            "values (1, 7)",
            "insert into velta_ven.documentos_transportadora values (1, 5, 8)",
            "insert into velta.grupo_documento_pasta values (10, 1, 'Transporte')",
            "insert into velta.grupo_documento_usuario values (1, 'TESTE')",
            "insert into velta.modelo_documento_query values (71, 7, 'Cte', 'select "
            "numero_documento, id_cte from velta_fis.cte where id_cte in (select numero from "
            "velta.clausula_in where chave = 17)', 0, null)",
            "insert into velta.modelo_documento_query values (81, 8, 'Cte', 'select "
            "numero_documento from velta_fis.cte where id_cte in (select numero from "
            "velta.clausula_in where chave = 17)', 0, null)",
            // CT-e: id, number, situation, emission form, payer role, sender, payer.
            "insert into velta_fis.cte (id_cte, codigo_empresa, numero_documento, tipo_cte, "
            "situacao, forma_emissao, tomador_papel, remetente_id_entidade, tomador_id_entidade) "
            "values (100, 1, 5001, 0, 'A', 1, 0, 5, null)",
            "insert into velta_fis.cte (id_cte, codigo_empresa, numero_documento, tipo_cte, "
            "situacao, forma_emissao, tomador_papel, remetente_id_entidade, tomador_id_entidade) "
            "values (200, 1, 5002, 0, 'A', 1, 4, 9, 5)",
            "insert into velta_fis.cte (id_cte, codigo_empresa, numero_documento, tipo_cte, "
            "situacao, forma_emissao, tomador_papel) values (300, 1, 5003, 0, 'D', 1, 0)",
            "insert into velta_fis.cte (id_cte, codigo_empresa, numero_documento, tipo_cte, "
            "situacao, forma_emissao, tomador_papel) values (400, 1, 5004, 0, 'D', 2, 0)",
            "insert into velta_fis.cte (id_cte, codigo_empresa, numero_documento, tipo_cte, "
            "situacao, forma_emissao, tomador_papel, remetente_id_entidade) values "
            "(600, 1, 5006, 3, 'A', 1, 0, 9)",
            // 900 is replaced by 901: it has no declaration of its own then.
            "insert into velta_fis.cte (id_cte, codigo_empresa, numero_documento, tipo_cte, "
            "situacao, forma_emissao, tomador_papel, remetente_id_entidade) values "
            "(900, 1, 5009, 0, 'A', 1, 0, 5)",
            "insert into velta_fis.cte (id_cte, codigo_empresa, numero_documento, tipo_cte, "
            "situacao, forma_emissao, tomador_papel, remetente_id_entidade, id_cte_substituido) "
            "values (901, 1, 5010, 0, 'A', 1, 0, 5, 900)",
            "insert into velta_fis.cte_viagem (id_cte_viagem, subcontratacao, "
            "subcontratado_id_entidade) values (1, 1, 101)",
            "insert into velta_fis.cte_viagem (id_cte_viagem, subcontratacao, "
            "subcontratado_id_entidade) values (2, 1, 102)",
            "insert into velta_fis.cte_viagem (id_cte_viagem, subcontratacao, "
            "subcontratado_id_entidade) values (3, 1, 101)",
            "insert into velta_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, "
            "id_cte, sequencial_pedido) values (1, 1, 100, 1)",
            "insert into velta_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, "
            "id_cte, sequencial_pedido) values (2, 1, 100, 2)",
            "insert into velta_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, "
            "id_cte, sequencial_pedido) values (3, 2, 200, 3)",
            "insert into velta_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, "
            "id_cte, sequencial_pedido) values (4, 3, 600, 4)",
            "insert into velta_fis.cte_carta_frete (id_cte_carta_frete, id_cte) values (1, 100)",
            "insert into velta_fis.cte_carta_frete (id_cte_carta_frete, id_cte) values (2, 200)",
            "insert into velta_fis.cte_carta_frete (id_cte_carta_frete, id_cte) values (3, 300)",
            "insert into velta_fis.cte_carta_frete (id_cte_carta_frete, id_cte) values (4, 400)",
            "insert into velta_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, "
            "id_cte_viagem) values (1, 1)",
        };
        for (const char* sql : linhas)
            banco.Db().ExecSQL(sql);
        // The two strings are pieces of one paragraph, so the merged text is a single line such as
        // "Contrato do CT-e 5001 (100)". The second field starts a piece of its own.
        docs::InsertModel(banco.Db(), 7, "CONTRATO", "D",
                          docs::Docx({{"Contrato do CT-e <<NUMERO_DOCUMENTO>> (", "<<ID_CTE>>)"}}),
                          "contrato.docx", 10);
        // The report model has no file name, so the names listed for declarations are only the
        // suffix, as in "-100".
        docs::InsertModel(banco.Db(), 8, "DECLARAÇÃO", "R", LayoutDeclaracao(), "", 10);
    }

    // The console selects the CT-e and opens the window.
    TF_eDocImpressaoDocumentos& Abre(std::vector<int> ctes) {
        std::vector<Variant> ids;
        for (int id : ctes)
            ids.emplace_back(id);
        // The selection travels through list 16 and must be written before the window is created
        // and shown. The model queries read list 17 instead, which the window fills for each
        // document; this is how a model sees one CT-e while several are selected.
        GravaClausulaIn(16, ids);
        // The console owns the window and janela is a plain pointer. A test that opens a second
        // window frees the first one before calling Abre again.
        janela = Create<TF_eDocImpressaoDocumentos>(console.get());
        // The folder is set before any button is clicked, so the contract files are written in the
        // test's own folder, where their names can be checked.
        janela->Editor.DiretorioTemp = pasta.Path() + "/";
        janela->Show();
        return *janela;
    }
    // Walks the window's own query and leaves it at its end. Each line is the id, the kind and the
    // file name; kinds without a file leave the blank after the kind, as in "100 AB ".
    std::vector<std::string> Documentos() {
        std::vector<std::string> linhas;
        velta::db::Query& q = janela->ppQ_Reports;
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back(q.FieldByName("ID_CTE").AsString() + " " +
                             q.FieldByName("TIPO").AsString() + " " +
                             q.FieldByName("NOME_ARQUIVO").AsString());
        return linhas;
    }
    // The first four values tell whether the boxes are checked and the last four whether they are
    // enabled, both in the order contract, declaration, freight letter, fuelling. Positions 0 and
    // 4 therefore speak of the same box.
    static std::vector<bool> Caixas(TF_eDocImpressaoDocumentos& f) {
        return {f.chkContrato.Checked(),   f.chkDeclaracao.Checked(),
                f.chkCartaFrete.Checked(), f.chkAbastecimento.Checked(),
                f.chkContrato.Enabled(),   f.chkDeclaracao.Enabled(),
                f.chkCartaFrete.Enabled(), f.chkAbastecimento.Enabled()};
    }

    // The database is declared before the console, so it outlives the console and the window that
    // the console owns.
    velta::testing::TestDatabase banco;
    docs::TempFolder pasta;
    std::vector<report::Document> impressos;
    std::vector<std::string> mostrados;
    std::unique_ptr<report::ReportService> anteriorServico;
    velta::office::DocumentViewer anteriorVisor;
    Owned<ConsoleFalsa> console = Make<ConsoleFalsa>();
    TF_eDocImpressaoDocumentos* janela = nullptr;
};

TEST_F(EDocImpressaoDocumentosTest, EachSelectionListsItsDocumentsAndChecksTheirKinds) {
    Abre({100, 200, 900});
    // 200's carrier is one of the companies: no contract and no freight letter.
    EXPECT_EQ(Documentos(),
              (std::vector<std::string>{"100 AB ", "100 CA ", "100 CO contrato.docx-100",
                                        "100 DE -100", "200 DE -200"}));
    // CT-e 100 alone has all four kinds, so every box is checked and enabled although CT-e 200
    // brings only a declaration. A kind needs just one document in the selection.
    EXPECT_EQ(Caixas(*janela), std::vector<bool>(8, true));
    Free(janela);

    Abre({400});  // a freight letter only
    // Only positions 2 and 6 are true: the freight letter is checked and enabled, and the kinds
    // with no document can be neither used nor ticked.
    EXPECT_EQ(Caixas(*janela),
              (std::vector<bool>{false, false, true, false, false, false, true, false}));
    ui->ExpectMessage("Processo Concluído!").WithCaption(".:: Aviso ::.");
    Click(janela->B_Imprime);  // a contingency CT-e that is not authorised prints
    EXPECT_EQ(console->chamadas, std::vector<std::string>{"carta imprime"});
}

TEST_F(EDocImpressaoDocumentosTest, ANormalCteNotAuthorisedStopsTheWholeAction) {
    Abre({100, 300});
    // With three boxes cleared the freight letter is the one kind left, and both CT-e have one.
    // CT-e 100 is authorised, so the refusal can come only from 300.
    janela->chkContrato.SetChecked(false);
    janela->chkDeclaracao.SetChecked(false);
    janela->chkAbastecimento.SetChecked(false);
    // The message gives the document number, 5003, and not the id, 300, by which the CT-e was
    // selected.
    ui->ExpectMessage("O CT-e 5003 Não esta com situação Autorizada! Por favor Verifique.")
        .WithCaption(".:: Advertência ::.");
    Click(janela->B_Visualiza);
    // Now no kind is checked, and the action ends with a request to choose one instead of the
    // message about the situation.
    janela->chkCartaFrete.SetChecked(false);
    ui->ExpectMessage("É Necessário Informar um Tipo de Documento!");
    Click(janela->B_Visualiza);
    // Not even the letter of the authorised CT-e 100 was asked for, so the whole selection is
    // checked before the first document is produced.
    EXPECT_TRUE(console->chamadas.empty());
}

TEST_F(EDocImpressaoDocumentosTest, EachContractComesFromItsOwnFileAndStaysOpenInWord) {
    // Both CT-e travel with carrier 101, whose CNPJ is not that of the company, so each has a
    // contract.
    Abre({100, 600});
    janela->chkCartaFrete.SetChecked(false);
    janela->chkAbastecimento.SetChecked(false);
    janela->chkDeclaracao.SetChecked(false);
    ui->ExpectMessage("Processo Concluído!");
    Click(janela->B_Visualiza);
    EXPECT_EQ(janela->cont, 2);
    // Each copy names one CT-e although both are selected: the contract query was run again for
    // each document with that CT-e alone in its list.
    EXPECT_EQ(mostrados, (std::vector<std::string>{"Contrato do CT-e 5001 (100)\n",
                                                   "Contrato do CT-e 5006 (600)\n"}));
    // The id after the template's name keeps the second contract from overwriting the first in the
    // same folder.
    for (const char* arquivo : {"contrato.docx-100", "contrato.docx-600"})
        EXPECT_TRUE(std::filesystem::exists(pasta / arquivo)) << arquivo;
    EXPECT_EQ(janela->Editor.DocWord.size(), 2u);
    EXPECT_TRUE(console->chamadas.empty());
}

TEST_F(EDocImpressaoDocumentosTest, DeclarationsOnAReportModelArePreviewedAndPrintedPerCte) {
    Abre({100, 200});
    janela->chkContrato.SetChecked(false);
    std::vector<std::string> visualizados;
    // One preview opens per declaration, and both open within the single click below, so both
    // scripts are queued beforehand. Capturing by reference is fine because they run before
    // visualizados leaves scope.
    for (int i = 0; i < 2; ++i)
        ui->ExpectModal("TF_Preview", [&](Form&) {
            if (F_Preview->ppViewer1.PageCount() == 0)
                F_Preview->ppViewer1.GeneratePages();
            for (const std::string& t : F_Preview->ppViewer1.Pages().Texts(0))
                visualizados.push_back(t);
            // The second preview can open only after the first is closed; without this click the
            // loop over the CT-e would not go on.
            Click(F_Preview->B_Sair);
        });
    ui->ExpectMessage("Processo Concluído!");
    Click(janela->B_Visualiza);
    EXPECT_EQ(visualizados,
              (std::vector<std::string>{"Declaro o CT-e", "5001", "Declaro o CT-e", "5002"}));
    // Two CT-e are selected and each routine is called once: the console handles the whole
    // selection itself, unlike the declarations, which are made per CT-e.
    EXPECT_EQ(console->chamadas,
              (std::vector<std::string>{"carta visualiza", "abastecimento visualiza"}));

    // The contract box is still cleared from the start of the test, so only the declarations
    // remain and the console gets no further calls.
    janela->chkCartaFrete.SetChecked(false);
    janela->chkAbastecimento.SetChecked(false);
    ui->ExpectMessage("Processo Concluído!");
    Click(janela->B_Imprime);
    // The two earlier previews left nothing here, so both documents come from this print, one for
    // each CT-e in the order of the selection.
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_EQ(impressos[1].Texts(0), (std::vector<std::string>{"Declaro o CT-e", "5002"}));
}

}  // namespace
