// The printed-invoice mode of the console (a company without NF-e): typing
// invoices printed on their categories' stored layouts and marked printed
// only once the job was handed to the queue, the refusals before printing,
// and "Integral" cancelling a printed invoice.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "KitConsoleFixture.h"
#include "edoc/U_eDocNFeCancelamento.h"
#include "edoc/U_eDocValidaNumeroNota.h"
#include "platform/db/Params.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::test;

namespace {

// The print queue: records every job; the job chosen by FalhaNo fails as a
// printer that refuses it.
class Fila : public report::ReportService {
public:
    explicit Fila(std::vector<std::vector<std::string>>& jobs) : jobs_(jobs) {}
    // The n-th job from now fails.
    void FalhaNo(int n) { falha = tentativas_ + n; }
    bool PrintDialog(report::Report&) override { return true; }
    void Preview(report::Report&, const report::Document&) override {}
    void Print(const report::Document& documento, const report::SpoolTarget&) override {
        // Failed attempts count too. After two earlier jobs, FalhaNo(2) sets the mark to 4: the
        // third job is recorded and the fourth throws before it reaches the list. The initial 0
        // never matches, as counting starts at 1.
        if (++tentativas_ == falha)
            throw rtl::Exception("lp: impressora recusou o trabalho");
        // The texts of all pages go into one list, so one entry of jobs is one print job however
        // many pages it has.
        std::vector<std::string> textos;
        for (int i = 0; i < documento.PageCount(); ++i)
            for (const std::string& t : documento.Texts(i))
                textos.push_back(t);
        jobs_.push_back(textos);
    }

private:
    // The list belongs to the fixture, so the records do not depend on the queue's own lifetime.
    std::vector<std::vector<std::string>>& jobs_;
    int tentativas_ = 0;
    int falha = 0;
};

// A layout: its name and the invoice's number.
std::string Layout(const std::string& titulo) {
    // The title tells a test which layout was used and the bound field which invoice was printed.
    // The JSON returned is what goes into the LAYOUT column.
    report::Report r(titulo);
    r.DataPipeline = "RBpp_NotaFiscal";
    r.AddBand(report::BandKind::Title, "Titulo", 10).Add<report::Label>("lblTitulo").Caption =
        titulo;
    auto& numero =
        r.AddBand(report::BandKind::Detail, "Detalhe", 6).Add<report::DBText>("dbNumero");
    numero.DataPipeline = "RBpp_NotaFiscal";
    numero.DataField = "NUMERO_DOCUMENTO";
    numero.Width = 40;
    return r.SaveToJson();
}

bool Tem(const std::vector<std::string>& textos, const std::string& texto) {
    // The whole text must match: "101" is not found in "1010".
    return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

// Switches the seeded company to printed invoices and replaces the report service with a recording
// queue. A test creates invoices with Notas and a console with Cria, then Imprime runs the modal;
// jobs shows what was printed and Impressas what was marked.
class NotaImpressaTest : public KitConsoleTest {
protected:
    void SetUp() override {
        KitConsoleTest::SetUp();
        auto fila = std::make_unique<Fila>(jobs);
        // The raw pointer is taken before ownership moves to the report service, and is usable
        // until TearDown puts the previous service back.
        fila_ = fila.get();
        anterior_ = report::SetReportService(std::move(fila));
        // The base SetUp inserts this flag as 1, so the change has to come after it.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
        for (const auto& [id, titulo] : {std::pair{1, "MODELO A"}, std::pair{2, "MODELO B"}}) {
            db::Params p;
            p.CreateParam("ID").SetAsInteger(id);
            p.CreateParam("DESCRICAO").SetAsString(titulo);
            p.CreateParam("LAYOUT").SetAsString(Layout(titulo));
            Db().ExecSQL(
                "INSERT INTO VELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, "
                "LAYOUT) VALUES (:ID, :DESCRICAO, :LAYOUT)",
                p);
        }
        // Categories 1 and 2 use the layouts of the same number; category 3 has none, for the
        // refusal of a missing layout.
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "ID_LAYOUT_NOTA_FISCAL) VALUES (1, 'VENDA', 1), (2, 'EXPORTACAO', 2), (3, "
            "'BONIFICACAO', NULL)");
        Romaneio(1);
    }
    void TearDown() override {
        report::SetReportService(std::move(anterior_));
        KitConsoleTest::TearDown();
    }

    // Invoices 1..n of load 1 in typing, numbered from 101, categories 1
    // and 2 in turn.
    void Notas(int n) {
        for (int i = 1; i <= n; ++i) {
            Nota(i, 100 + i, 1, "D");
            // The expression gives 1 for odd and 2 for even invoices: 1, 2, 1 and so on. Nota
            // itself sets no category.
            Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET CATEGORIA = " + std::to_string(2 - i % 2) +
                 " WHERE ID_NOTA_FISCAL = " + std::to_string(i));
        }
    }
    std::int64_t Impressas() {
        return Conta("SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A'");
    }
    // "Imprime" on the load with every invoice ticked, `antes` scripting
    // what the click shows.
    void Imprime(std::function<void()> antes, bool marcaPrimeira = false) {
        AoAbrir(ui, [antes, marcaPrimeira](TF_eDoc_Nativo& f) {
            EXPECT_TRUE(f.Pnl_Impressao.Visible());
            // A printed invoice is not ticked when the list opens.
            if (marcaPrimeira)
                f.DBTVRomaneio.ClickCell(0, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
            // The expectations must be in place before the click, since the click is what opens
            // the dialogs and messages.
            antes();
            Click(f.btnImprimeNota);
        });
        Chave14(1);
        // The scripted run takes place inside this call, so results can be checked as soon as
        // Imprime returns.
        console->gerenciarRomaneio();
    }
    // The note-number dialog answered with the first invoice's number.
    void Confirma(const std::string& numero = "101") {
        ui->ExpectModal("TF_eDocValidaNumeroNota", [numero](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocValidaNumeroNota&>(f);
            Fill(d.Edit1, numero);
            Click(d.SpeedButton2);
        });
    }

    std::vector<std::vector<std::string>> jobs;
    Fila* fila_ = nullptr;

private:
    std::unique_ptr<report::ReportService> anterior_;
};

}  // namespace

TEST_F(NotaImpressaTest, FiftyTypingInvoicesPrintOnTheirCategoriesLayoutsAndBecomePrinted) {
    // Fifty is the largest selection accepted; the next test shows 51 refused.
    Notas(50);
    Cria();
    // The number dialog is expected once for the whole run, not once per invoice.
    Imprime([this] { Confirma(); });
    // ASSERT stops the test here if jobs are missing, before jobs[0] and jobs[1] are read.
    ASSERT_EQ(jobs.size(), 50u);
    EXPECT_TRUE(Tem(jobs[0], "MODELO A") && Tem(jobs[0], "101"))
        << ::testing::PrintToString(jobs[0]);
    EXPECT_TRUE(Tem(jobs[1], "MODELO B") && Tem(jobs[1], "102"))
        << ::testing::PrintToString(jobs[1]);
    EXPECT_EQ(Impressas(), 50);
}

TEST_F(NotaImpressaTest, WhatIsRefusedBeforePrintingPrintsAndMarksNothing) {
    const struct {
        const char* caso;
        int notas;
        const char* situacaoPrimeira;
        const char* mensagem;
    } casos[] = {
        {"51 invoices", 51, "D", "Atenção! Envio não permitido, selecione no máximo 50 Notas"},
        {"one printed", 2, "A", "Atenção! Somente é permitido imprimir Notas em Digitação!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Notas numbers its rows from 1 again, so the previous case's rows must go first.
        Exec("DELETE FROM VELTA_NFE.NOTA_FISCAL");
        Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA");
        Exec("DELETE FROM VELTA_VEN.PEDIDO");
        Notas(c.notas);
        Exec(std::string("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = '") + c.situacaoPrimeira +
             "' WHERE ID_NOTA_FISCAL = 1");
        // The second case starts with one invoice already marked 'A', so the check is that the
        // count stays the same, not that it is zero.
        const std::int64_t antes = Impressas();
        Cria();
        // The printed invoice opens unticked, so the second case ticks it by hand; otherwise the
        // selection would hold only the invoice in typing and nothing would be refused.
        Imprime([this, &c] { ui->ExpectMessage(c.mensagem); },
                std::string(c.situacaoPrimeira) == "A");
        ui.Verify();
        EXPECT_TRUE(jobs.empty());
        EXPECT_EQ(Impressas(), antes);
    }
}

TEST_F(NotaImpressaTest, ARunStopsAtACategoryWithoutLayoutOrAFailedJobKeepingWhatPrinted) {
    Notas(3);
    Cria();
    // Cancelling the number dialog prints nothing.
    Imprime([this] { ui->ExpectModal("TF_eDocValidaNumeroNota", [](ui::Form& f) { f.Close(); }); });
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(Impressas(), 0);
    // The third invoice's category has no layout: the first two stay printed.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET CATEGORIA = 3 WHERE ID_NOTA_FISCAL = 3");
    Imprime([this] {
        Confirma();
        ui->ExpectMessage("Layout não cadastrado na Categoria BONIFICACAO! Por favor, verifique!");
    });
    // Invoices are printed and marked one after another, so the stop at the third leaves the first
    // two complete.
    EXPECT_EQ(jobs.size(), 2u);
    EXPECT_EQ(Impressas(), 2);
    // A job the queue refuses leaves its invoice in typing.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CATEGORIA = 1");
    // The earlier run left two jobs here; clearing them lets the count below cover this run alone.
    jobs.clear();
    fila_->FalhaNo(2);
    Imprime([this] {
        Confirma();
        ui->ExpectMessageContaining("impressora recusou o trabalho");
    });
    // Invoice 1 was recorded and marked. The job of invoice 2 threw, which also kept invoice 3
    // from being tried.
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND "
                    "ID_NOTA_FISCAL = 1"),
              1);
    EXPECT_EQ(Impressas(), 1);
}

TEST_F(NotaImpressaTest, IntegralCancelsAPrintedInvoice) {
    Notas(1);
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    Exec("INSERT INTO VELTA_MAT.ESTADO (UF, FUSO_HORARIO) VALUES ('SP', '-03:00')");
    Cria();
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        EXPECT_FALSE(f.BtnCancelaFormulario.Enabled());
        // Clearing every tick first makes the next click select exactly this row, whatever was
        // ticked when the list opened.
        f.b_DesmarcarTodos.Click();
        f.DBTVRomaneio.ClickCell(0, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
        // The question comes first and the justification dialog follows only after Yes, so both
        // are scripted before the button is clicked.
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) Nota(s)?").Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocNFeCancelamento", [](ui::Form& d) {
            auto& c = dynamic_cast<TF_eDocNFeCancelamento&>(d);
            EXPECT_EQ(c.imprime, 0);
            Fill(c.MemoJustificativaCancelamento, "Nota impressa com erro de valor");
            Click(c.B_OK);
        });
        Click(f.BtnCancelaIntegral);
        // The button must be usable again once the cancellation has finished, while the console is
        // still open.
        EXPECT_TRUE(f.BtnCancelaIntegral.Enabled());
    });
    Chave14(1);
    console->gerenciarRomaneio();
    // The queries need no WHERE because the test has a single invoice.
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL").AsString(), "C");
    EXPECT_EQ(Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM VELTA_NFE.NOTA_FISCAL").AsString(),
              "Nota impressa com erro de valor");
}
