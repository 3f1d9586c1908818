// The printed-invoice mode of the console (a company without NF-e): typing
// invoices printed on their categories' stored layouts and marked printed
// only once the job was handed to the queue, the refusals before printing,
// and "Integral" cancelling a printed invoice.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../KitConsoleFixture.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "edoc/utilities/U_eDocValidaNumeroNota.h"
#include "platform/db/Params.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/KitGrid.h"
#include "support/report/ServicoDeRelatorio.h"

using namespace velta;
using namespace velta::test;

namespace {

// The print queue: records every job; the job chosen by FalhaNo fails as a
// printer that refuses it.
class Fila : public test::ServicoDeRelatorio {
public:
    // Keeps a reference to the caller's vector, so the tests can read and clear the recorded jobs
    // while the report service owns the queue. The vector must outlive the queue.
    explicit Fila(std::vector<std::vector<std::string>>& jobs) : jobs_(jobs) {}
    // The n-th job from now fails.
    void FalhaNo(int n) { falha = tentativas_ + n; }
    // Answers true as a confirmed printer dialog does, so a run goes on to Print without a window.
    bool PrintDialog(report::Report&) override { return true; }
    void Preview(report::Report&, const report::Document&) override {}
    void Print(const report::Document& documento, const report::SpoolTarget&) override {
        // The attempt is counted before the comparison, so a refused job counts too. With falha at
        // its initial 0 nothing fails, because the first attempt is already number 1. The throw
        // comes before the recording below, which keeps a refused job out of jobs_.
        if (++tentativas_ == falha)
            throw rtl::Exception("lp: impressora recusou o trabalho");
        // The texts of the job's pages are joined in page order into one flat list, so a test
        // looks for a text without knowing its page.
        std::vector<std::string> textos;
        for (int i = 0; i < documento.PageCount(); ++i)
            for (const std::string& t : documento.Texts(i))
                textos.push_back(t);
        jobs_.push_back(textos);
    }

private:
    // One entry per accepted job, in the order printed; the storage belongs to the fixture.
    std::vector<std::vector<std::string>>& jobs_;
    // Jobs attempted since the queue was created, refused ones included. Clearing the jobs vector
    // does not reset it, which is why FalhaNo adds to it.
    int tentativas_ = 0;
    // The absolute attempt number that fails, not a distance from now.
    int falha = 0;
};

// A layout: its name and the invoice's number.
std::string Layout(const std::string& titulo) {
    // Builds the report in code and returns it as JSON, the form in which the LAYOUT column stores
    // it. The title is printed as a label, so a recorded job shows which layout was used.
    report::Report r(titulo);
    r.DataPipeline = "RBpp_NotaFiscal";
    r.AddBand(report::BandKind::Title, "Titulo", 10).Add<report::Label>("lblTitulo").Caption =
        titulo;
    // The number is a data-bound text in the detail band: it comes out only if the pipeline named
    // here delivers the invoice's row at print time.
    auto& numero =
        r.AddBand(report::BandKind::Detail, "Detalhe", 6).Add<report::DBText>("dbNumero");
    numero.DataPipeline = "RBpp_NotaFiscal";
    numero.DataField = "NUMERO_DOCUMENTO";
    numero.Width = 40;
    return r.SaveToJson();
}

// A layout of the form's printed lines: one text per header column, one
// under the other.
std::string LayoutCabecalho(const std::vector<std::string>& campos) {
    // Every field is a text element of its own, so a recorded job holds each column's value as a
    // separate string that can be compared whole.
    report::Report r("CABECALHO");
    r.DataPipeline = "RBpp_NotaFiscal";
    // The band grows with the list, 6 units per field: 24 fields need 144, and the last one starts
    // at 138. A fixed height would leave the lower fields outside the band.
    auto& detalhe = r.AddBand(report::BandKind::Detail, "Detalhe", 6.0 * campos.size());
    for (std::size_t i = 0; i < campos.size(); ++i) {
        auto& campo = detalhe.Add<report::DBText>("db" + campos[i]);
        campo.DataPipeline = "RBpp_NotaFiscal";
        campo.DataField = campos[i];
        campo.Top = 6.0 * i;
        campo.Width = 190;
    }
    return r.SaveToJson();
}

// Compares whole texts, not parts: "101" is not found in "EMBARQUE No.: 1 Pedido: 4711 NF: 101". A
// short value such as "60" therefore needs a text element of its own.
bool Tem(const std::vector<std::string>& textos, const std::string& texto) {
    return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

// Fixture of a company that prints its invoices, with two layouts, three categories and load 1
// ready. A test creates invoices with Notas, then the console with Cria, and then calls Imprime,
// which uses the console pointer and so cannot come before Cria.
class NotaImpressaTest : public KitConsoleTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the statements below already use its database.
        KitConsoleTest::SetUp();
        auto fila = std::make_unique<Fila>(jobs);
        // The plain pointer is taken before the move hands the queue to the report service;
        // afterwards it is the way left to reach FalhaNo.
        fila_ = fila.get();
        anterior_ = report::SetReportService(std::move(fila));
        Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
        // The title serves as both the description and the printed label of the layout, so "MODELO
        // A" in a job proves that layout 1 was read from the table.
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
        // Category 3 has no layout on purpose: it is the one that stops a run halfway.
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "ID_LAYOUT_NOTA_FISCAL) VALUES (1, 'VENDA', 1), (2, 'EXPORTACAO', 2), (3, "
            "'BONIFICACAO', NULL)");
        Romaneio(1);
    }
    void TearDown() override {
        // Putting the former service back ends the use of the queue while the jobs vector it
        // writes to still exists. fila_ must not be used after this.
        report::SetReportService(std::move(anterior_));
        KitConsoleTest::TearDown();
    }

    // Invoices 1..n of load 1 in typing, numbered from 101, categories 1
    // and 2 in turn.
    void Notas(int n) {
        for (int i = 1; i <= n; ++i) {
            // Creates the invoice in typing ("D") on load 1; its category is set by the update
            // that follows.
            Nota(i, 100 + i, 1, "D");
            // 2 - i % 2 gives category 1 for odd and 2 for even ids: invoice 1 gets 2 - 1 = 1,
            // invoice 2 gets 2 - 0 = 2. Neighbouring invoices thus need different layouts.
            Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET CATEGORIA = " + std::to_string(2 - i % 2) +
                 " WHERE ID_NOTA_FISCAL = " + std::to_string(i));
        }
    }
    // Counts situation 'A' over the whole table, so invoices a test marked itself are included.
    std::int64_t Impressas() {
        return Conta("SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A'");
    }
    // "Imprime" on the load with every invoice ticked, `antes` scripting
    // what the click shows.
    void Imprime(std::function<void()> antes, bool marcaPrimeira = false) {
        // AoAbrir takes the script for the console's opening; it runs when gerenciarRomaneio below
        // shows the form.
        AoAbrir(ui, [antes, marcaPrimeira](TF_eDoc_Nativo& f) {
            EXPECT_TRUE(f.Pnl_Impressao.Visible());
            // A printed invoice is not ticked when the list opens.
            if (marcaPrimeira)
                f.DBTVRomaneio.ClickCell(0, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
            // The expected dialogs are registered before the click, because they open while the
            // click is still being handled.
            antes();
            Click(f.btnImprimeNota);
        });
        // The load is chosen anew on each call, so one test can run "Imprime" several times on the
        // same console.
        Chave14(1);
        console->gerenciarRomaneio();
    }
    // The note-number dialog answered with the first invoice's number.
    void Confirma(const std::string& numero = "101") {
        // The default is the number Notas gives its first invoice, 100 + 1. The dialog is expected
        // once per run, however many invoices are ticked.
        ui->ExpectModal("TF_eDocValidaNumeroNota", [numero](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocValidaNumeroNota&>(f);
            Fill(d.Edit1, numero);
            Click(d.SpeedButton2);
        });
    }

    // Outer index: the accepted job; inner list: its texts. It gathers over several runs until a
    // test clears it.
    std::vector<std::vector<std::string>> jobs;
    // Not owned: the report service holds the queue, and the pointer is good until TearDown swaps
    // it out.
    Fila* fila_ = nullptr;

private:
    // The service found at SetUp, held here so that TearDown can return it.
    std::unique_ptr<report::ReportService> anterior_;
};

}  // namespace

// Fifty is the largest selection accepted, and one answer to the number dialog covers the whole
// run. The jobs follow the list, so the first two show invoice 101 on layout A and 102 on layout
// B.
TEST_F(NotaImpressaTest, FiftyTypingInvoicesPrintOnTheirCategoriesLayoutsAndBecomePrinted) {
    Notas(50);
    Cria();
    Imprime([this] { Confirma(); });
    // An assertion rather than an expectation, since the lines below index into the vector.
    ASSERT_EQ(jobs.size(), 50u);
    EXPECT_TRUE(Tem(jobs[0], "MODELO A") && Tem(jobs[0], "101"))
        << ::testing::PrintToString(jobs[0]);
    EXPECT_TRUE(Tem(jobs[1], "MODELO B") && Tem(jobs[1], "102"))
        << ::testing::PrintToString(jobs[1]);
    EXPECT_EQ(Impressas(), 50);
}

TEST_F(NotaImpressaTest, WhatIsRefusedBeforePrintingPrintsAndMarksNothing) {
    // The first case is one invoice above the limit of 50; the second mixes one printed invoice
    // with one in typing, which refuses the selection as a whole.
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
        // The former case's rows are removed because Notas starts again at id 1.
        Exec("DELETE FROM VELTA_NFE.NOTA_FISCAL");
        Exec("DELETE FROM VELTA_MAT.NOTA_SAIDA");
        Exec("DELETE FROM VELTA_VEN.PEDIDO");
        Notas(c.notas);
        Exec(std::string("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = '") + c.situacaoPrimeira +
             "' WHERE ID_NOTA_FISCAL = 1");
        // The baseline is 0 in the first case and 1 in the second, where the test itself marked an
        // invoice as printed. Comparing with zero would fail there.
        const std::int64_t antes = Impressas();
        Cria();
        // The number dialog is not scripted, as both refusals come before it. The printed invoice
        // has to be ticked by hand, or the run would hold just the one in typing and be accepted.
        Imprime([this, &c] { ui->ExpectMessage(c.mensagem); },
                std::string(c.situacaoPrimeira) == "A");
        ui.Verify();
        // The vector is not cleared between the cases, so this also shows that the earlier case
        // printed nothing.
        EXPECT_TRUE(jobs.empty());
        EXPECT_EQ(Impressas(), antes);
    }
}

TEST_F(NotaImpressaTest, ARunStopsAtACategoryWithoutLayoutOrAFailedJobKeepingWhatPrinted) {
    // The three invoices get categories 1, 2 and 1, all with a layout until the third is changed
    // below.
    Notas(3);
    Cria();
    // Cancelling the number dialog prints nothing.
    Imprime([this] { ui->ExpectModal("TF_eDocValidaNumeroNota", [](ui::Form& f) { f.Close(); }); });
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(Impressas(), 0);
    // The third invoice's category has no layout: the first two stay printed.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET CATEGORIA = 3 WHERE ID_NOTA_FISCAL = 3");
    // The number dialog is answered first and the missing layout is reported afterwards: it is met
    // when the run reaches the third invoice, not checked for the whole selection beforehand.
    Imprime([this] {
        Confirma();
        ui->ExpectMessage("Layout não cadastrado na Categoria BONIFICACAO! Por favor, verifique!");
    });
    EXPECT_EQ(jobs.size(), 2u);
    EXPECT_EQ(Impressas(), 2);
    // A job the queue refuses leaves its invoice in typing.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CATEGORIA = 1");
    // Drops the two jobs of the run before, so the size below counts this run alone.
    jobs.clear();
    // Two jobs were attempted so far, so the failing one is 2 + 2 = 4: invoice 101 prints as the
    // third attempt and 102 is refused as the fourth. The run ends there, without trying 103.
    fila_->FalhaNo(2);
    Imprime([this] {
        Confirma();
        ui->ExpectMessageContaining("impressora recusou o trabalho");
    });
    EXPECT_EQ(jobs.size(), 1u);
    // Names invoice 1 as the printed one; the total below then rules out that 2 or 3 was marked as
    // well.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND "
                    "ID_NOTA_FISCAL = 1"),
              1);
    EXPECT_EQ(Impressas(), 1);
}

// Fills each table the header draws on with distinct values, prints one invoice and looks for the
// values among its texts. A second, inbound invoice is then read without printing.
TEST_F(NotaImpressaTest, TheFormPrintsTheWordsVatLoadAndExportLinesOfTheInvoiceHeader) {
    Notas(1);
    // The columns stand in the same order as the expected texts further down, so a missing text
    // can be traced to its column by position.
    const std::vector<std::string> campos = {
        "DOCUMENTO_DEST",       "VALOR_PRODUTOS_TEXTO",  "PESO_LIQUIDO_TEXTO",
        "CONDICAO_VENDA",       "PRAZO_MAXIMO",          "TOTAL_EXTENSO_ESPANHOL",
        "TOTAL_EXTENSO_INGLES", "VALOR_IVA_5",           "VALOR_IVA_10",
        "VALOR_IVA_TOTAL",      "MARCA_VEICULO",         "NOME_TRANSPORTADORA",
        "NOME_MOTORISTA",       "IDENTIDADE_MOTORISTA",  "RODAPE_EMBARQUE",
        "VALOR_LIQUIDO",        "REFERENCIA_EXPORTACAO", "NAVIO",
        "DESC_INCOTERM",        "NUMERO_CONTAINER",      "NUMERO_INVOICE",
        "CODIGO_NATUREZA",      "DESC_NATUREZA",         "MARCA_SAIDA"};
    db::Params p;
    // Replaces layout 1, which invoice 1 uses through category 1.
    p.CreateParam("LAYOUT").SetAsString(LayoutCabecalho(campos));
    Db().ExecSQL(
        "UPDATE VELTA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :LAYOUT WHERE "
        "ID_LAYOUT_NOTA_FISCAL = 1",
        p);
    // The invoice of 1 234 567,89 dollars to a client of Asunción, its order
    // of an export sale paid in 60 days with an advance, and its load's
    // vehicle, carrier and driver.
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, RG_INSCRICAO, CIDADE) "
        "VALUES (50, 'IMPORTADORA DEL SUR', '800123456', NULL, 'ASUNCION'), (51, 'JUAN PEREZ', "
        "'12345678901', '4.567.890', 'SAO PAULO')");
    Exec(
        "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', "
        "'US$')");
    Exec(
        "INSERT INTO VELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, "
        "TIPO_CONDICAO) VALUES (7, '30/60 DIAS', 1)");
    // Instalments at 30 and 60 days: the longest term is expected, 60, not their sum or the first.
    Exec(
        "INSERT INTO VELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (1, 7, 30), (2, 7, 60)");
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1234567.89, ID_ENTIDADE_DEST = 50");
    // The advance lowers the net value: 1234567.89 - 1000 = 1233567.89. No WHERE is needed, as
    // Notas(1) made a single order.
    Exec(
        "UPDATE VELTA_VEN.PEDIDO SET NUMERO_PEDIDO = 4711, CODIGO_INDICE = 2, "
        "VALOR_ADIANTAMENTO = 1000, SEQUENCIAL_CONDICAO_PAGAMENTO = 7");
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 1234000.5, VALOR_PRODUTOS = 999, "
        "PESO_LIQUIDO = 18250.5, "
        "CODIGO_NATUREZA_OPERACAO = 7101, DESCRICAO_NATUREZA_OPERACAO = 'VENDA AO EXTERIOR'");
    // VAT is summed by rate: 5% gives 50.25, 10% gives 100.5 + 20 = 120.5, together 170.75. The
    // item at rate 0 must add nothing and break nothing.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE) VALUES (1, 1, 5, 50.25), (2, "
        "1, 10, 100.5), (3, 1, 10, 20), (4, 1, 0, 0)");
    Exec(
        "INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, MARCA) VALUES (9, "
        "'CARRETA FRIGORIFICA', 'SCANIA')");
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CNPJ) "
        "VALUES (3, 'TRANSPORTES DEL PLATA', '80099887')");
    // The driver's identity is reached through the employee's entity, 51, whose RG_INSCRICAO is
    // '4.567.890'.
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (8, "
        "'JUAN PEREZ', 51)");
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET CODIGO_VEICULO = 9, SEQUENCIAL_TRANSPORTADORA = 3, "
        "CODIGO_MOTORISTA = 8 WHERE SEQUENCIAL_ROMANEIO = 1");
    // The stored term is the code CFR, while the form is expected to print its English name, "Cost
    // and Freight".
    Exec(
        "INSERT INTO VELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, SEQUENCIAL_PEDIDO, "
        "NUMERO_REFERENCIA_CLIENTE, "
        "NAVIO, CODIGO_INCOTERM) VALUES (70, 1, 'REF-2024/118', 'MSC ALBA', 'CFR')");
    Exec(
        "INSERT INTO VELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (71, "
        "70, 'INV-0042')");
    Exec(
        "INSERT INTO VELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER) "
        "VALUES (72, 1, 'MSCU1234565')");
    Cria();
    Imprime([this] { Confirma(); });
    ASSERT_EQ(jobs.size(), 1u);
    const std::vector<std::string> esperados = {
        "80012345-6",
        "1234000,50",
        "18250,50",
        "CREDITO",
        "60",
        "un millón doscientos treinta y cuatro mil quinientos sesenta y siete dólares con ochenta "
        "y nueve centavos",
        "one million two hundred thirty-four thousand five hundred sixty-seven dollars and "
        "eighty-nine cents",
        "50,25",
        "120,5",
        "170,75",
        "SCANIA",
        "TRANSPORTES DEL PLATA",
        "JUAN PEREZ",
        "4.567.890",
        "EMBARQUE No.: 1 Pedido: 4711 NF: 101",
        "1233567,89",
        "REF-2024/118",
        "MSC ALBA",
        "Cost and Freight",
        "MSCU1234565",
        "INV-0042",
        "7101",
        "VENDA AO EXTERIOR",
        "X"};
    // Checks presence, not place: a value printed under another column's position would still be
    // found.
    for (const std::string& e : esperados)
        EXPECT_TRUE(Tem(jobs[0], e)) << e << " in " << ::testing::PrintToString(jobs[0]);
    // The products total is the one billing writes, not the older column.
    EXPECT_FALSE(Tem(jobs[0], "999,00"));
    EXPECT_EQ(Impressas(), 1);

    // An inbound invoice reads its inbound note: entry mark, its own
    // currency (guaraníes have no cents) and no shipment footer.
    Exec(
        "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'GUARANI', "
        "'Gs')");
    // TIPO_DOCUMENTO 0 makes the invoice inbound. It has no order and no load, so nothing may be
    // taken from those of invoice 1.
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SITUACAO, TIPO_DOCUMENTO, VALOR_TOTAL) VALUES (2, 1, 900, 'D', 0, 2500000)");
    // Currency and carrier stand on the inbound note itself; the carrier is thus found although no
    // load names it.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "ID_NOTA_FISCAL, CODIGO_INDICE, TOTAL_PRODUTOS, SEQUENCIAL_TRANSPORTADORA) VALUES (5, 1, "
        "2, '3', 2500000, 3)");
    // Called directly, as the data step alone is under test; it leaves the result open in
    // Q_NotaFiscal.
    console->prepararDadosNotaLayout(2);
    ASSERT_EQ(console->Q_NotaFiscal.RecordCount(), 1);
    auto campo = [this](const char* nome) {
        return console->Q_NotaFiscal.FieldByName(nome).AsString();
    };
    EXPECT_EQ(campo("MARCA_ENTRADA"), "X");
    EXPECT_EQ(campo("MARCA_SAIDA"), "");
    EXPECT_EQ(campo("TOTAL_EXTENSO_ESPANHOL"), "dos millones quinientos mil guaraníes");
    // The amount in figures keeps two decimals although the words for guaraníes carry no cents.
    EXPECT_EQ(campo("VALOR_PRODUTOS_TEXTO"), "2500000,00");
    EXPECT_EQ(campo("NOME_TRANSPORTADORA"), "TRANSPORTES DEL PLATA");
    EXPECT_EQ(campo("RODAPE_EMBARQUE"), "");
}

TEST_F(NotaImpressaTest, IntegralCancelsAPrintedInvoice) {
    Notas(1);
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    Exec("INSERT INTO VELTA_MAT.ESTADO (UF, FUSO_HORARIO) VALUES ('SP', '-03:00')");
    Cria();
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        EXPECT_FALSE(f.BtnCancelaFormulario.Enabled());
        // Clearing first makes the click below a tick for certain, leaving exactly row 0 selected.
        f.b_DesmarcarTodos.Click();
        f.DBTVRomaneio.ClickCell(0, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
        // The confirmation comes before the justification dialog, so both are scripted in that
        // order ahead of the click.
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) Nota(s)?").Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocNFeCancelamento", [](ui::Form& d) {
            auto& c = dynamic_cast<TF_eDocNFeCancelamento&>(d);
            EXPECT_EQ(c.imprime, 0);
            Fill(c.MemoJustificativaCancelamento, "Nota impressa com erro de valor");
            Click(c.B_OK);
        });
        Click(f.BtnCancelaIntegral);
        // The button must be usable again once the cancellation has ended.
        EXPECT_TRUE(f.BtnCancelaIntegral.Enabled());
    });
    Chave14(1);
    console->gerenciarRomaneio();
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL").AsString(), "C");
    EXPECT_EQ(Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM VELTA_NFE.NOTA_FISCAL").AsString(),
              "Nota impressa com erro de valor");
}
