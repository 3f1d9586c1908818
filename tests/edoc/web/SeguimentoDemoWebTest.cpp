// The demo's web branch after a send: load 55001's invoice, sent from
// "Gerenciador e-Doc", gets its slip, has the carrier's e-mail and the
// client's expedition file queued and its trip handed to Trafegus; CT-e
// 4951, sent from its load, is endorsed at the cargo insurer; load 4901, in
// typing, is undone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DemoWebFixture.h"
#include "boleto/U_EdocImpressaoBoleto_Console.h"
#include "edoc/kit/GeradorBoletos.h"
#include "peers/insurer/InsurerPeer.h"
#include "peers/monitoring/MonitoringPeer.h"
#include "platform/rtl/Encoding.h"
#include "support/net/FakeSmtpServer.h"

namespace velta::test {
namespace {

// Runs the demo's sends on a machine with no printer or desktop: scripts named lp and xdg-open
// come first in PATH and write their arguments to log files in the test's folder. PATH and the
// slip generator are process-wide, so TearDown puts the one back and clears the other.
class SeguimentoDemoWeb : public DemoWeb {
protected:
    void SetUp() override {
        DemoWeb::SetUp();
        RegistrarGeradorBoletosConsole();
        // The print queue and the desktop's opener write down what they get.
        const std::string bin = pasta.Path() + "/bin";
        std::filesystem::create_directories(bin);
        for (const char* programa : {"lp", "xdg-open"}) {
            const std::string caminho = bin + "/" + programa;
            // The temporary stream is closed at the end of the statement, so the script is
            // complete before its permissions change. The folder is written into the script now,
            // while $* is expanded at each call, which appends one line.
            std::ofstream(caminho)
                << "#!/bin/sh\necho \"$*\" >> " << pasta.Path() << "/" << programa << ".log\n";
            // A file made by ofstream isn't executable, and the PATH search would pass over it and
            // reach the real program.
            std::filesystem::permissions(caminho, std::filesystem::perms::owner_all);
        }
        // getenv may return null, which a std::string can't be built from. The value is copied
        // because the setenv below may invalidate the pointer.
        caminhoAnterior = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (bin + ":" + caminhoAnterior).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", caminhoAnterior.c_str(), 1);
        RegistrarGeradorBoletos({});
        DemoWeb::TearDown();
    }
    std::string caminhoAnterior;
    // Returns the first column of each row as text, so a COUNT comes back as one string such as
    // "1". No rows give an empty vector, which fails a comparison instead of breaking the test.
    // Params is empty, so the SQL must carry its values as literals.
    std::vector<std::string> LinhasDemo(const std::string& sql) {
        std::vector<std::string> r;
        db::Statement s = base.Prepare(sql);
        s.Bind(db::Params());
        while (s.Step())
            r.push_back(rtl::VarToStr(s.Value(0)));
        s.Reset();
        return r;
    }
};

TEST_F(SeguimentoDemoWeb, SendingLoad55001MakesItsSlipAndQueuesTheCarrierAndExpeditionMail) {
    // The company's mail server is the mail drop, as velta-host sets it.
    velta::testing::FakeSmtpServer caixa;
    // Written before the console opens, so that the send already finds the mail drop's port. There
    // is no WHERE: the setting changes for every company in the table.
    base.ExecSQL("UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " +
                 std::to_string(caixa.Port()));
    std::vector<std::string> log;
    NaCarga(55001, [&](TF_eDoc& c) {
        Click(c.btnEnvia);
        log = LinhasLogWeb(c);
    });
    std::string texto;
    for (const std::string& l : log)
        texto += l + "\n";
    // The checks below are about what follows an authorised invoice, so the test stops here if it
    // isn't, with the console's log as the explanation.
    ASSERT_EQ(Coluna(55001, "SITUACAO"), "A") << texto;
    EXPECT_NE(std::find(log.begin(), log.end(), "0|Iniciando geração e envio dos Boletos..."),
              log.end())
        << texto;
    EXPECT_EQ(LinhasDemo("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE "
                         "SEQUENCIAL_TITULO_RECEBER = 55001"),
              std::vector<std::string>{"1"});
    // The expedition file to the client's billing address, as a CSV.
    const auto anexos = LinhasDemo(
        "SELECT A.NOME_ARQUIVO || '|' || N.DESTINATARIO FROM VELTA.NOTIFICACAO N JOIN "
        "VELTA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO WHERE "
        "N.ID_PROCESSO_NOTIFICACAO = 7 AND N.CHAVE = '55001'");
    // File name and recipient are joined in one string, so a single comparison also checks the
    // count: a second address or attachment would add an element and fail.
    EXPECT_EQ(anexos, std::vector<std::string>{"EXPEDICAO_NF61501.csv|nfe@acouguecentral.example"})
        << texto;
    const auto csv = LinhasDemo(
        "SELECT A.ANEXO FROM VELTA.NOTIFICACAO N JOIN VELTA.NOTIFICACAO_ANEXO A ON "
        "A.ID_NOTIFICACAO = N.ID_NOTIFICACAO WHERE N.ID_PROCESSO_NOTIFICACAO = 7 AND N.CHAVE = "
        "'55001'");
    ASSERT_EQ(csv.size(), 1u);
    // The attachment is held in Windows-1252, while the accented literals below are UTF-8.
    const std::string conteudo = rtl::Win1252ToUtf8(csv[0]);
    // rfind with position 0 matches only at the start, so this fixes the column order and the CRLF
    // that ends the heading.
    EXPECT_EQ(
        conteudo.rfind("Número da Nota;Número da Caixa;Lote;Peso Líquido;Data de Produção\r\n", 0),
        0u)
        << conteudo;
    // The semicolons on both sides make these whole fields: box and lot must be neighbours, and a
    // longer box number wouldn't match.
    EXPECT_NE(conteudo.find(";CX550001;L5501;"), std::string::npos) << conteudo;
    // The carrier's e-mail of the load.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "0|E-mail do Romaneio (55001) enviado para Transportadora (2001)."),
              log.end())
        << texto;
    // Both are true: the mail drop received them and the queue says so.
    EXPECT_EQ(LinhasDemo("SELECT COUNT(*) FROM VELTA.NOTIFICACAO WHERE CHAVE = '55001' AND "
                         "ID_PROCESSO_NOTIFICACAO = 7 AND ENVIADO = 1 AND DATA_ENVIO IS NOT NULL"),
              std::vector<std::string>{"1"});
    // Not limited to process 7, so the carrier's e-mail must have left too. TRUNC(SYSDATE) is
    // today's midnight and keeps older rows of the demo out of the count.
    EXPECT_EQ(LinhasDemo("SELECT COUNT(*) FROM VELTA.NOTIFICACAO WHERE ENVIADO = 0 AND "
                         "DATA_CRIACAO >= TRUNC(SYSDATE)"),
              std::vector<std::string>{"0"});
    bool expedicao = false;
    for (const auto& mail : caixa.Mails())
        expedicao = expedicao || std::find(mail.recipients.begin(), mail.recipients.end(),
                                           "nfe@acouguecentral.example") != mail.recipients.end();
    EXPECT_TRUE(expedicao);
    // One for the client and one for the carrier at least; further mails are allowed.
    EXPECT_GE(caixa.Mails().size(), 2u);
}

// The insurer's and the monitoring provider's stand-ins as scripts/run hands
// them to the library (the addresses and credentials are settings; the
// insurer's password never in the database).
class SeguimentoDemoWebPares : public SeguimentoDemoWeb {
protected:
    void SetUp() override {
        SeguimentoDemoWeb::SetUp();
        // Both peers are started before their addresses are read into the environment and the
        // API's row.
        seguradora.Start();
        monitor.Start();
        setenv("VELTA_AVERBACAO_URL", seguradora.Url().c_str(), 1);
        setenv("VELTA_AVERBACAO_SENHA_36001", "Demo-Averb@", 1);
        setenv("VELTA_TRAFEGUS_APP", "381", 1);
        base.ExecSQL("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = '" + monitor.BaseUrl() +
                     "', USUARIO = 'velta', SENHA = 'Segr3do-Demo!' WHERE ID_INTEGRACAO_API = "
                     "15801");
    }
    // The peers stop last, so they still answer while the console and the demo are taken down. The
    // variables are removed because later tests in the same process would see them.
    void TearDown() override {
        SeguimentoDemoWeb::TearDown();
        for (const char* v :
             {"VELTA_AVERBACAO_URL", "VELTA_AVERBACAO_SENHA_36001", "VELTA_TRAFEGUS_APP"})
            unsetenv(v);
        monitor.Stop();
        seguradora.Stop();
    }
    // These credentials must equal the ones SetUp puts in the environment and in INTEGRACAO_API;
    // change them in both places.
    peers::InsurerPeer seguradora{{"velta", "Demo-Averb@", "DEMO-ATM"}, Esquemas() + "/cte_v4_0"};
    peers::MonitoringPeer monitor{{"", "velta", "Segr3do-Demo!", "381"}};
};

TEST_F(SeguimentoDemoWebPares, Load55001GoesToTripMonitoringAndCTe4951IsEndorsed) {
    std::vector<std::string> log;
    NaCarga(55001, [&](TF_eDoc& c) {
        Click(c.btnEnvia);
        log = LinhasLogWeb(c);
    });
    std::string texto;
    for (const std::string& l : log)
        texto += l + "\n";
    EXPECT_NE(std::find(log.begin(), log.end(), "32768|Envio da Integração Concluída!"), log.end())
        << texto;
    // Stops the test when no trip arrived, as the next line reads element 0.
    ASSERT_EQ(monitor.Trips().size(), 1u) << texto;
    EXPECT_NE(monitor.Trips()[0].find("\"viag_codigo_externo\": \"55001\""), std::string::npos);

    // The first load's console closed before the second opens.
    ui::Free(ui::App().FindComponent("F_eDoc"));
    NaCarga(4951, [&](TF_eDoc& c) {
        // The same send button serves both documents; here the trip page is made active first, so
        // that the click sends the CT-e.
        c.PageControl1.SetActivePage(&c.TabSheetViagem);
        Click(c.btnEnvia);
        log = LinhasLogWeb(c);
    });
    // Without this, a failure on the CT-e would also print the first load's log.
    texto.clear();
    for (const std::string& l : log)
        texto += l + "\n";
    EXPECT_EQ(LinhasDemo("SELECT SITUACAO_AVERBACAO FROM VELTA_FIS.CTE_SEGURO WHERE ID_CTE = 4951"),
              std::vector<std::string>{"A"})
        << texto;
    // COUNT over a column skips nulls, so "1" shows that the endorsement number was stored and not
    // merely that the row exists.
    EXPECT_EQ(LinhasDemo("SELECT COUNT(NUMERO_AVERBACAO) FROM VELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO "
                         "WHERE ID_CTE_VIAGEM_PEDIDO = 4951"),
              std::vector<std::string>{"1"});
}

// Both messages are expected before the click because the undo shows them while Click is still
// running: first the question, answered Yes, then the closing notice.
TEST_F(SeguimentoDemoWeb, LoadInTypingIsUndoneFromTheLoadPage) {
    NaCarga([&](TF_eDoc& c) {
        c.b_SelecionarTodos.Click();
        ui->ExpectMessage("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")
            .Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(c.btnDesfazer);
    });
    EXPECT_EQ(LinhasDemo("SELECT COUNT(*) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = "
                         "4901"),
              std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace velta::test
