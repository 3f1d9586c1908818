// The console's "Documentos" button on the demo's billed load 2700 (company
// 2): the trade bills of the portfolio note by the configured layout, the
// slips of the others, the settled-titles warning, the PlugBoleto accounts
// (bank numbers drawn, no slip), the pending-stubs report and the pallet
// voucher; and the receipts button.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "../Carga2700Fixture.h"
#include "boleto/U_EdocImpressaoBoleto_Console.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/freight/U_eDoc_Impressao_Comprovantes.h"
#include "framework/global/KeyLists.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "platform/ui/Application.h"
#include "printing/duplicata/U_Impressao_Duplicata_Edoc.h"
#include "support/fiscal/TestPki.h"
#include "support/report/ServicoDeRelatorio.h"

using namespace velta;

namespace {

// Puts each text of the document on a line of its own, page after page and with no mark between
// pages. A label and its value can then be matched as neighbours, as in "Quantidade
// Pallet:\n12\n", and a line break on both sides pins a whole text.
std::string Texto(const report::Document& d) {
    std::string r;
    for (int p = 0; p < d.PageCount(); ++p)
        for (const std::string& t : d.Texts(p))
            r += t + "\n";
    return r;
}

class DocumentosTest : public Carga2700Test {
protected:
    void SetUp() override {
        Carga2700Test::SetUp();
        // Referring to the symbol makes the linker bring in its object file even from a static
        // library. The tests otherwise reach this layout only through the name stored in the
        // settings.
        ASSERT_NE(reinterpret_cast<void*>(&EX_EDOC_IMPRESSAO_DUPLICATA_SINCLOVE), nullptr);
        // Environment variables belong to the whole process, so TearDown removes both again. They
        // point into this test's own folder, where ArquivosDuplicata later looks for the bills.
        setenv("VELTA_KIT_DIR", raiz.c_str(), 1);
        setenv("VELTA_PASTA_DUPLICATAS", (raiz + "/").c_str(), 1);
        RegistrarGeradorBoletosConsole();
        // The print queue writes down every argument of each job.
        {
            // Replaces the print command by a script that appends its arguments to lp.log, one
            // line a job. Writing the file sets no execute permission, so an executable lp must
            // already be in place. The enclosing block closes the stream, and so completes the
            // script, before any job can run it.
            std::ofstream lp(raiz + "/bin/lp", std::ios::trunc);
            lp << "#!/bin/sh\necho \"$*\" >> " << raiz << "/lp.log\n";
        }
        pki = std::make_unique<velta::testing::TestPki>(raiz);
        // Company 2 on the kit console, its certificate in the kit's folder.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 2");
        // The certificate file is created while this statement is being put together, and what
        // CompanyPkcs12 returns goes into the path column; pki must therefore exist by now.
        Exec(
            "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE, "
            "VERSAO_XML, QTD_DIAS_NOTIFICACAO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
            "EDOC_SENHA, EDOC_DELIMITADOR, CAMINHO_CERTIFICADO, SENHA_CERTIFICADO) VALUES (2, 2, "
            "'4.00', 50, '127.0.0.1', '9', 'DEMO', 'velta', 'x', '|', '" +
            pki->CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "p") + "', 'p')");
    }
    void TearDown() override {
        // Lets queued events run while the form still exists; only then is a console freed that a
        // test may have left open.
        ui::App().ProcessMessages();
        if (F_eDoc_Nativo != nullptr)
            ui::Free(F_eDoc_Nativo);
        // The two registrations outlive a test, so they are replaced by empty ones to keep later
        // tests from using them.
        RegistrarGeradorBoletos({});
        RegistrarVisualizadorDuplicatas({});
        unsetenv("VELTA_PASTA_DUPLICATAS");
        unsetenv("VELTA_KIT_DIR");
        pki.reset();
        SlipsTest::TearDown();
    }
    void Layout(const std::string& nome) {
        // There is no WHERE, so the setting changes in every row. The name goes into the statement
        // as it is: blanks and letter case are kept, which the layout cases rely on, and an
        // apostrophe would break the SQL.
        Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_DUPLICATA = '" + nome + "'");
    }
    // The next preview: its pages' texts.
    std::shared_ptr<std::string> Previa() {
        // The text is shared with the script because it is filled only when the preview opens,
        // after this method has returned. It stays empty until then. Two calls in a row script two
        // previews, in that order.
        auto texto = std::make_shared<std::string>();
        ui->ExpectModal("TF_Preview", [texto](ui::Form&) {
            // Pages are generated only if the viewer has none yet, so that Texto has something to
            // read.
            if (F_Preview->ppViewer1.PageCount() == 0)
                F_Preview->ppViewer1.GeneratePages();
            *texto = Texto(F_Preview->ppViewer1.Pages());
            velta::test::Click(F_Preview->B_Sair);
        });
        return texto;
    }
    // The console on the load with every invoice ticked, then `acao`.
    void Console(const std::function<void(TF_eDoc_Nativo&)>& acao) {
        // The list is emptied first because one test may call Console several times, and ids from
        // an earlier call would otherwise add up.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 2700);
        InsereClausulaIn(14, 2701);
        ui->ExpectModal("TF_eDoc_Nativo", [acao](ui::Form& form) {
            auto& f = dynamic_cast<TF_eDoc_Nativo&>(form);
            f.b_SelecionarTodos.Click();
            acao(f);
            velta::test::Click(f.B_Sair);
        });
        // Returns after acao has run and the form has been closed. Callers may therefore capture
        // their locals by reference and read the results on the next line.
        dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 2))->gerenciarRomaneio();
    }
    std::unique_ptr<velta::testing::TestPki> pki;
    // The trade-bill files written for the printer.
    int ArquivosDuplicata() {
        int n = 0;
        // Finding "Dup-" at position 0 makes this a prefix test, and each hit adds 1. Subfolders
        // are not searched. Nothing deletes the files between cases, so callers compare the counts
        // before and after.
        for (const auto& e : std::filesystem::directory_iterator(raiz))
            n += e.path().filename().string().rfind("Dup-", 0) == 0;
        return n;
    }
    std::string Arquivo(const std::string& nome) {
        // A file that does not exist reads as an empty string, so an empty lp.log and a missing
        // one both mean that no job was printed.
        std::ifstream in(raiz + "/" + nome);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

// The bill previews, printer files and messages of each layout setting.
TEST_F(DocumentosTest, TheTradeBillLayoutChoosesWhatPrints) {
    const std::string titulo =
        "SELECT TR.SITUACAO_DUPLICATA FROM VELTA_FIN.TITULO_RECEBER TR JOIN "
        "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = "
        "TR.SEQUENCIAL_TITULO_RECEBER WHERE RT.SEQUENCIAL_PEDIDO = 2701";
    // Set once, before the loop, so a title turned to 'I' stays that way. The one layout that does
    // this comes last in the table; any case placed after it would find 'I' where it expects 'G'.
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G'");
    struct Caso {
        const char* layout;
        const char* aviso;  // the warning, when the layout is refused
        bool previa;        // the library's bills previewed
        bool arquivo;       // a text file of bills spooled
        bool boletos;       // the slips spooled
    };
    // An unknown layout stops the slips as well, while an empty one skips the bills and still
    // prints the slips. The last two names, in lower case and one with blanks around it, must be
    // recognised regardless of case and outer spaces.
    const Caso casos[] = {
        {"Layout X",
         "Layout de Duplicata (Layout X) não homologado para o eDoc! Verifique os parametros de "
         "configuração do sistema.",
         false, false, false},
        {"", nullptr, false, false, true},
        {"padrao", nullptr, true, false, true},
        {" ex_edoc_impressao_duplicata_sinclove ", nullptr, false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout);
        Layout(c.layout);
        Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER_BOLETO");
        // The log and the bill files only grow, so their state before the click is noted and each
        // case is judged by what it added.
        const std::size_t antes = Arquivo("lp.log").size();
        const int arquivosAntes = ArquivosDuplicata();
        std::shared_ptr<std::string> previa;
        Console([&](TF_eDoc_Nativo& f) {
            if (c.aviso)
                ui->ExpectMessage(c.aviso);
            if (c.previa)
                previa = Previa();
            velta::test::Click(f.btnDocumentos);
            // The button must be enabled again after every case, the refused layout included.
            EXPECT_TRUE(f.btnDocumentos.Enabled());
        });
        // The queue program writes its note on its own time.
        std::string lp = Arquivo("lp.log").substr(antes);
        // Waits for the job at most 100 times 20 ms, about two seconds, and only where slips are
        // expected. The other cases look at the log once and go on.
        for (int i = 0; c.boletos && lp.find("Merge.pdf") == std::string::npos && i < 100; ++i) {
            usleep(20000);
            lp = Arquivo("lp.log").substr(antes);
        }
        if (previa) {
            // The bill spells out its amount between asterisks, here 11,970 reais.
            EXPECT_NE(previa->find("**onze mil novecentos e setenta reais**"), std::string::npos)
                << *previa;
        }
        EXPECT_EQ(ArquivosDuplicata() - arquivosAntes, c.arquivo ? 1 : 0);
        EXPECT_EQ(lp.find("Merge.pdf") != std::string::npos, c.boletos) << lp;
        // Two slips for three ticked invoices: those of orders 2700 and 2702. Order 2701 is the
        // one billed by trade bill, so its title is the one followed by the status check.
        EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO"),
                  c.boletos ? "2" : "0");
        // The client layout's bill: its title marked printed once spooled.
        EXPECT_EQ(Um(titulo), c.arquivo ? "I" : "G");
        // The working lists under these keys must be empty after each run, even a refused one; ids
        // left there could get into a later run.
        EXPECT_TRUE(
            Linhas("SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE IN (0, 2, 7, 8, 9)").empty());
    }
}

TEST_F(DocumentosTest, SettledTitlesOrAnInvoiceInTypingMakeNoSlip) {
    // Only the titles of orders 2700 and 2702, the ones that would get slips, are settled. The
    // title of order 2701 stays open, and still nothing reaches the printer.
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE "
        "SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM "
        "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT WHERE RT.SEQUENCIAL_PEDIDO IN (2700, 2702))");
    Layout("");
    Console([&](TF_eDoc_Nativo& f) {
        ui->ExpectMessage(
            "Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
            "direto no programa de Títulos a Receber.");
        velta::test::Click(f.btnDocumentos);
    });
    EXPECT_EQ(Arquivo("lp.log"), "");

    // The bills print before the check of the selection; no slip after it.
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");
    // Read beforehand because the refusal quotes the number of the offending invoice.
    const std::string numero =
        Um("SELECT NF.NUMERO_DOCUMENTO FROM VELTA_NFE.NOTA_FISCAL NF JOIN VELTA_MAT.NOTA_SAIDA "
           "NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_PEDIDO = 2702");
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (SELECT "
        "ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 2702)");
    Layout("PADRAO");
    Console([&](TF_eDoc_Nativo& f) {
        // The preview is scripted ahead of the message, as the bills come first. One invoice in
        // typing then holds back the slips of the whole selection: order 2700 is in order, yet the
        // log stays empty.
        Previa();
        ui->ExpectMessage("Não é permitido a impressão dos Documentos da(s) nota(s) " + numero +
                          " pois somente é permitido a impressão de Documentos de notas fiscais "
                          "Autorizadas ou Emitidas em Contingência! ");
        velta::test::Click(f.btnDocumentos);
    });
    EXPECT_EQ(Arquivo("lp.log"), "");
}

// "PM" accounts get their titles' bank numbers and a red line, no slip;
// another kind makes the button do nothing.
TEST_F(DocumentosTest, APlugBoletoAccountDrawsTheBankNumbersAndMakesNoSlip) {
    // COUNT over a column skips nulls, so this gives the number of titles that already have a bank
    // number. All are set to null below, and the count starts at 0.
    const std::string numeros =
        "SELECT COUNT(TR.NUMERO_TITULO_BANCO) FROM VELTA_FIN.TITULO_RECEBER TR JOIN "
        "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = "
        "TR.SEQUENCIAL_TITULO_RECEBER WHERE RT.SEQUENCIAL_PEDIDO IN (2700, 2702)";
    Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL");
    Layout("padrao");
    // "XX" goes first because it must leave no trace. "PM" fills in bank numbers that nothing
    // clears again, so the expected "0" would fail after it.
    for (const char* tipo : {"XX", "PM"}) {
        SCOPED_TRACE(tipo);
        Exec(std::string("UPDATE VELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = '") + tipo +
             "' WHERE SEQUENCIAL_CONTA_CORRENTE = 5002");
        std::vector<std::string> log;
        Console([&](TF_eDoc_Nativo& f) {
            // Empties the progress box just before the click, so that the lines collected come
            // from the button alone.
            f.RichProgresso.Clear();
            velta::test::Click(f.btnDocumentos);
            for (const auto& l : f.RichProgresso.RichLines())
                log.push_back(std::to_string(l.Attributes.TextColor) + "|" + l.Text);
        });
        EXPECT_EQ(Arquivo("lp.log"), "");
        if (std::string(tipo) == "XX") {
            EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
            EXPECT_EQ(Um(numeros), "0");
            continue;
        }
        // Each entry is the text colour, a bar and the line; 255 is plain red, which sits in the
        // lowest byte of the colour value. Comparing the whole vector also rules out further
        // lines.
        EXPECT_EQ(log, std::vector<std::string>{
                           "255|A geração de boletos pelo PlugBoleto não está disponível nesta "
                           "instalação. Nenhum boleto foi gerado."});
        // The two numbers are drawn and stored although no slip is made.
        EXPECT_EQ(Um(numeros), "2");
    }
    EXPECT_TRUE(
        Linhas("SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE IN (7, 9, 10, 12, 13)").empty());
}

TEST_F(DocumentosTest, PendingStubsAndThePalletVoucherOfTheLastInvoice) {
    Layout("");
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET IMPRIME_CANHOTO_PENDENTE_FAT = 1, "
        "CANHOTO_PENDENTE_DIAS = 2 WHERE CODIGO_EMPRESA = 2");
    // All three notes left three days ago, past the two days allowed. The changes that follow take
    // two of them off the list: order 2701 gets a stub, and order 2702 moves to yesterday, within
    // the limit.
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET DATA_SAIDA = TRUNC(SYSDATE) - 3 WHERE "
        "SEQUENCIAL_PEDIDO IN (2700, 2701, 2702)");
    // A stub back and a note left yesterday: neither is pending.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA_CANHOTO (SEQUENCIAL_NOTA_SAIDA, NUMERO_CANHOTO) "
        "SELECT SEQUENCIAL_NOTA_SAIDA, '77' FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = "
        "2701");
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET DATA_SAIDA = TRUNC(SYSDATE) - 1 WHERE "
        "SEQUENCIAL_PEDIDO = 2702");
    // Each of the three notes gets a pallet record, so a voucher for the last one alone shows that
    // the others were passed over, not that they had nothing to print.
    Exec(
        "INSERT INTO VELTA_VEN.CONTROLE_PALLET (ID_CONTROLE_PALLET, SEQUENCIAL_NOTA_SAIDA, "
        "QUANTIDADE_PALLET, DATA_EMBARQUE) SELECT SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "12, TO_DATE('15/12/2026', 'DD/MM/YYYY') FROM VELTA_MAT.NOTA_SAIDA WHERE "
        "SEQUENCIAL_PEDIDO IN (2700, 2701, 2702)");
    std::shared_ptr<std::string> canhotos, vales;
    Console([&](TF_eDoc_Nativo& f) {
        // The stub report opens before the pallet vouchers; exchanging these two lines would put
        // each text into the wrong variable.
        canhotos = Previa();
        vales = Previa();
        velta::test::Click(f.btnDocumentos);
    });
    // Only the note of order 2700 is pending.
    EXPECT_NE(canhotos->find("NOTAS FISCAIS COM CANHOTOS PENDENTES"), std::string::npos);
    // Invoice numbers run one ahead of the orders: order 2700 has note 2701, and the notes 2702
    // and 2703 belong to orders 2701 and 2702.
    EXPECT_NE(canhotos->find("Supermercado Bom Preço Ltda\n2701\n"), std::string::npos)
        << *canhotos;
    for (const char* nota : {"\n2702\n", "\n2703\n"})
        EXPECT_EQ(canhotos->find(nota), std::string::npos) << nota;
    // The four copies of the last invoice's note alone.
    std::size_t copias = 0;
    // Counts the title by searching again from one character past each hit until nothing more is
    // found.
    for (auto p = vales->find("Vale Palete PBR\n"); p != std::string::npos;
         p = vales->find("Vale Palete PBR\n", p + 1))
        ++copias;
    EXPECT_EQ(copias, 4u);
    for (const char* texto :
         {"1º Via: Cliente", "2º Via: Cliente", "1º Via: Transportadora", "2º Via: Transportadora",
          "Nota Fiscal:\n2703\n", "15/12/2026", "Quantidade Pallet:\n12\n",
          "Declaro que recebi do fornecedor Frigorífico  a quantidade de paletes"})
        EXPECT_NE(vales->find(texto), std::string::npos) << texto;
    EXPECT_EQ(vales->find("Nota Fiscal:\n2701\n"), std::string::npos);
}

// An authorised inbound return NF-e alone in the console: "Documentos" previews
// the vouchers of its return occurrences of option "C" not yet used, one per
// occurrence, with the return's inbound note and the outbound note.
TEST_F(DocumentosTest, TheReturnVoucherOfAnInboundReturnInvoice) {
    Layout("");
    // Invoice and inbound note share the key 9701, while the printed number is 8801. The voucher
    // shows both, 8801 as the inbound note and 9701 as the voucher number, so the two cannot be
    // mixed up unnoticed.
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, "
        "SITUACAO, SEQUENCIAL_NOTA, NUMERO_DOCUMENTO, SERIE, FORMA_EMISSAO, ORIGEM) VALUES "
        "(9701, 2, 0, 'A', 9701, 8801, '3', 1, 'DE')");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, SERIE, ID_NOTA_FISCAL) VALUES (9701, 2, 8801, '3', 9701)");
    const auto valor = [](const std::string& sql) {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        return q.Fields(0).AsString();
    };
    // The key of the outbound note goes into the occurrences below; its number, read next, is what
    // the voucher prints after "Cupom:".
    const std::string saida = valor(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 2700");
    const std::string numeroSaida =
        valor("SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 2700");
    // 1 and 4 print; 2 was used, 3 is another return option, 5 another note's.
    Exec(
        "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, "
        "OPCAO_DEVOLUCAO, VOUCHER_UTILIZADO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA, "
        "VALOR_TOTAL) VALUES (1, 'C', 0, 9701, " +
        saida + ", 150.5), (2, 'C', 1, 9701, " + saida + ", 222), (3, 'R', 0, 9701, " + saida +
        ", 333), (4, 'C', NULL, 9701, NULL, 44), (5, 'C', 0, 9999, " + saida + ", 555)");
    std::shared_ptr<std::string> voucher;
    ui->ExpectModal("TF_eDoc_Nativo", [&](ui::Form& form) {
        auto& f = dynamic_cast<TF_eDoc_Nativo&>(form);
        // One preview is scripted for all vouchers, so both are expected in the same document.
        voucher = Previa();
        velta::test::Click(f.btnDocumentos);
        velta::test::Click(f.B_Sair);
    });
    // Opens the console on a single invoice by its key, so the load list that Console() fills is
    // not involved.
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 2))->gerenciarNFe(9701);
    ASSERT_TRUE(voucher);
    std::size_t vouchers = 0;
    for (auto p = voucher->find("VOUCHER\n"); p != std::string::npos;
         p = voucher->find("VOUCHER\n", p + 1))
        ++vouchers;
    // Occurrences 1 and 4. The latter has NULL both as its used flag and as its outbound note: a
    // null flag counts as not used, and a missing outbound note does not keep the voucher from
    // printing.
    EXPECT_EQ(vouchers, 2u) << *voucher;
    for (const std::string& texto :
         {std::string("VOUCHER\n150,50\n"), std::string("Número Nota Entrada:\n8801\n"),
          std::string("Série:\n3\n"), "Cupom:\n" + numeroSaida + "\n",
          std::string("Número Voucher:\n9701\n"), std::string("VOUCHER\n44,00\n")})
        EXPECT_NE(voucher->find(texto), std::string::npos) << texto << "\n" << *voucher;
    // The values of occurrences 2, 3 and 5. Each differs from the rest, so a wrong one in the text
    // tells which condition let it through.
    for (const char* valor : {"222,00", "333,00", "555,00"})
        EXPECT_EQ(voucher->find(valor), std::string::npos) << valor;
}

// The report service's previews, as their pages' texts.
class Previas : public test::ServicoDeRelatorio {
public:
    // Keeps a reference, so the vector must live at least as long as this service is installed.
    explicit Previas(std::vector<std::string>& textos) : textos_(textos) {}
    // Takes the texts during the call and shows nothing, so no preview form has to be scripted.
    // One entry is added for each document.
    void Preview(report::Report&, const report::Document& d) override {
        textos_.push_back(Texto(d));
    }

private:
    std::vector<std::string>& textos_;
};

TEST_F(DocumentosTest, TheReceiptsLeaveOutAnInvoiceInTypingAndPrintTheOthers) {
    const std::string digitacao =
        Um("SELECT NF.NUMERO_DOCUMENTO FROM VELTA_NFE.NOTA_FISCAL NF JOIN VELTA_MAT.NOTA_SAIDA "
           "NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_PEDIDO = 2702");
    Exec(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (SELECT "
        "ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 2702)");
    std::vector<std::string> previas;
    // The previous service is kept so that it can be put back below. The new one writes to a local
    // vector and must not stay installed after this test.
    auto anterior = report::SetReportService(std::make_unique<Previas>(previas));
    Console([&](TF_eDoc_Nativo& f) {
        ui->ExpectModal("TF_eDoc_Impressao_Comprovantes", [&](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDoc_Impressao_Comprovantes&>(form);
            // The stub list is offered and ticked; only the receipts are wanted here.
            EXPECT_TRUE(d.chkRelacaoCanhotos.Enabled());
            EXPECT_TRUE(d.chkRelacaoCanhotos.Checked());
            // With the stub list unticked a single document is left, which the size check after
            // the run relies on.
            d.chkRelacaoCanhotos.SetChecked(false);
            velta::test::Click(d.B_Visualiza);
        });
        // Only the invoice in typing is named, and it does not hold back the others: their
        // receipts are printed in the same run.
        ui->ExpectMessage("Os Documentos " + digitacao +
                          " não serão impressos pois não se encontram Autorizados, Cancelados "
                          "ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
        velta::test::Click(f.btnComprovante);
    });
    report::SetReportService(std::move(anterior));
    ASSERT_EQ(previas.size(), 1u);
    for (const char* nota : {"Nota Fiscal\n2701\n", "Nota Fiscal\n2702\n"})
        EXPECT_NE(previas[0].find(nota), std::string::npos) << previas[0];
    EXPECT_EQ(previas[0].find("Nota Fiscal\n2703\n"), std::string::npos);
    // The demo company prints the slaughter traceability of the orders
    // printed: order 2700's two batches, not those of the invoice left out.
    const auto rastreabilidade = previas[0].find("Comprovante de entrega de mercadorias\n");
    // Must hold before the searches below. They start at this position, and from npos nothing is
    // ever found, so the check that batch 121 is absent would pass without proving anything.
    ASSERT_NE(rastreabilidade, std::string::npos) << previas[0];
    for (const char* texto : {"BOVINO MACHO\n118\n", "BOVINO FEMEA\n119\n"})
        EXPECT_NE(previas[0].find(texto, rastreabilidade), std::string::npos) << texto;
    EXPECT_EQ(previas[0].find("\n121\n", rastreabilidade), std::string::npos);
}
