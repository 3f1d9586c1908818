// The slips of the authorised invoices after a send: made by the slip
// screen for the titles without a stored slip, between the console's two
// log lines; an account not homologated stops them with the homologation
// message; a PlugBoleto account makes none and says so.

#include <algorithm>

#include "../Carga2700Fixture.h"
#include "boleto/U_EdocImpressaoBoleto_Console.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/KeyLists.h"
#include "platform/ui/HeadlessBackend.h"

namespace {

class BoletosAposEnvioTest : public Carga2700Test {
protected:
    void SetUp() override {
        Carga2700Test::SetUp();
        setenv("VELTA_KIT_DIR", raiz.c_str(), 1);
        RegistrarGeradorBoletosConsole();
        for (const std::string& n : Linhas("SELECT ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA"
                                           " WHERE SEQUENCIAL_PEDIDO IN (2700, 2701, 2702)"))
            nfes.push_back(std::stoi(n));
        ASSERT_EQ(nfes.size(), 3u);
        console = velta::ui::Create<TF_eDoc_Nativo>(nullptr);
    }
    void TearDown() override {
        velta::ui::Free(console);
        RegistrarGeradorBoletos({});
        unsetenv("VELTA_KIT_DIR");
        SlipsTest::TearDown();
    }
    velta::db::Query& Selecao() {
        Chave(1, nfes);
        console->Q_NFeSelecionada.Close();
        console->Q_NFeSelecionada.Open();
        return console->Q_NFeSelecionada;
    }
    std::vector<std::string> Log() {
        std::vector<std::string> l;
        for (const auto& r : console->RichProgresso.RichLines())
            l.push_back(std::to_string(r.Attributes.TextColor) + "|" + r.Text);
        return l;
    }
    // The stored slips of the titles of orders 2700, 2701 and 2702.
    std::string Boletos() {
        std::string r;
        for (const std::string& n : Linhas(
                 "SELECT (SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO B"
                 "   WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)"
                 " FROM VELTA_FIN.TITULO_RECEBER TR JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
                 "   ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER"
                 " WHERE RT.SEQUENCIAL_PEDIDO IN (2700, 2701, 2702) ORDER BY RT.SEQUENCIAL_PEDIDO"))
            r += (r.empty() ? "" : ",") + n;
        return r;
    }
    std::vector<int> nfes;
    TF_eDoc_Nativo* console = nullptr;
};

}  // namespace

TEST_F(BoletosAposEnvioTest, OnlyTitlesWithoutAStoredSlipGetOneBetweenTheTwoLogLines) {
    EXPECT_EQ(Boletos(), "0,0,0");
    console->gerarBoletosAposEnvio(Selecao());
    auto log = Log();
    const auto inicio =
        std::find(log.begin(), log.end(), "0|Iniciando geração e envio dos Boletos...");
    ASSERT_NE(inicio, log.end()) << ::testing::PrintToString(log);
    EXPECT_NE(std::find(inicio, log.end(), "32768|Geração dos Boletos Concluída..."), log.end())
        << ::testing::PrintToString(log);
    // The portfolio title (2701) gets none.
    EXPECT_EQ(Boletos(), "1,0,1");
    // A second send makes no slip twice.
    console->RichProgresso.Clear();
    console->gerarBoletosAposEnvio(Selecao());
    EXPECT_EQ(Boletos(), "1,0,1");
    EXPECT_TRUE(Linhas("SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE IN (7, 9)").empty());
}

TEST_F(BoletosAposEnvioTest, AnAccountNotHomologatedOrOfPlugBoletoMakesNoSlip) {
    Exec("DELETE FROM VELTA_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 5002");
    ui->ExpectMessageContaining("Não está homologada a impressão de boleto para a conta");
    console->gerarBoletosAposEnvio(Selecao());
    EXPECT_EQ(Boletos(), "0,0,0");
    auto log = Log();
    EXPECT_EQ(std::find(log.begin(), log.end(), "0|Iniciando geração e envio dos Boletos..."),
              log.end());

    Exec(
        "UPDATE VELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE "
        "= 5002");
    console->RichProgresso.Clear();
    console->gerarBoletosAposEnvio(Selecao());
    EXPECT_EQ(Boletos(), "0,0,0");
    log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().substr(0, 4), "255|") << log.back();
}
