// The demo's web branch after a send: load 55001's invoice, sent from
// "Gerenciador e-Doc", gets its slip and has the carrier's e-mail and the
// client's expedition file queued; load 4901, in typing, is undone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DemoWebFixture.h"
#include "boleto/U_EdocImpressaoBoleto_Console.h"
#include "edoc/kit/GeradorBoletos.h"
#include "platform/rtl/Encoding.h"

namespace velta::test {
namespace {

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
            std::ofstream(caminho)
                << "#!/bin/sh\necho \"$*\" >> " << pasta.Path() << "/" << programa << ".log\n";
            std::filesystem::permissions(caminho, std::filesystem::perms::owner_all);
        }
        caminhoAnterior = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (bin + ":" + caminhoAnterior).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", caminhoAnterior.c_str(), 1);
        RegistrarGeradorBoletos({});
        DemoWeb::TearDown();
    }
    std::string caminhoAnterior;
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
    std::vector<std::string> log;
    NaCarga(55001, [&](TF_eDoc& c) {
        Click(c.btnEnvia);
        log = LinhasLogWeb(c);
    });
    std::string texto;
    for (const std::string& l : log)
        texto += l + "\n";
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
    EXPECT_EQ(anexos, std::vector<std::string>{"EXPEDICAO_NF61501.csv|nfe@acouguecentral.example"})
        << texto;
    const auto csv = LinhasDemo(
        "SELECT A.ANEXO FROM VELTA.NOTIFICACAO N JOIN VELTA.NOTIFICACAO_ANEXO A ON "
        "A.ID_NOTIFICACAO = N.ID_NOTIFICACAO WHERE N.ID_PROCESSO_NOTIFICACAO = 7 AND N.CHAVE = "
        "'55001'");
    ASSERT_EQ(csv.size(), 1u);
    const std::string conteudo = rtl::Win1252ToUtf8(csv[0]);
    EXPECT_EQ(
        conteudo.rfind("Número da Nota;Número da Caixa;Lote;Peso Líquido;Data de Produção\r\n", 0),
        0u)
        << conteudo;
    EXPECT_NE(conteudo.find(";CX550001;L5501;"), std::string::npos) << conteudo;
    // The carrier's e-mail of the load.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "0|E-mail do Romaneio (55001) enviado para Transportadora (2001)."),
              log.end())
        << texto;
}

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
