// Two connections numbering the titles of one bank on one file database at
// the same time never give one number twice, nor two numbers to a title.

#include <functional>
#include <set>
#include <string>
#include <thread>

#include "boleto/SlipsFixture.h"
#include "platform/db/Params.h"

namespace {

TEST_F(SlipsTest, TwoConnectionsNeverShareANumber) {
    // Forty titles of bank 001, numbered by two connections in turns.
    for (int i = 0; i < 40; ++i)
        Exec(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, VALOR,"
            " DATA_EMISSAO, DATA_VENCIMENTO) VALUES (" +
            std::to_string(5250 + i) +
            ", 1, 'N', 1001, 1, 5001, 100, TRUNC(SYSDATE), TRUNC(SYSDATE) + 10)");
    const int antes =
        std::stoi(Um("SELECT NUMERO_BOLETO FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
    auto numerar = [this](int primeiro) {
        velta::db::Database outra("Outra" + std::to_string(primeiro));
        outra.Params().Add("SERVER NAME=" + caminhoBanco);
        outra.Params().Add("LOCK TIMEOUT=60000");
        outra.Params().SetValue("USER NAME", "TESTE");
        outra.Params().SetValue("PASSWORD", velta::database::demo::kDemoPassword);
        outra.Open();
        // Every title twice, from both ends: a title keeps the number it got.
        for (int k = 0; k < 40; ++k) {
            const int titulo = primeiro == 0 ? 5250 + k : 5289 - k;
            outra.StartTransaction();
            velta::db::Params p;
            p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(titulo);
            outra.ExecSQL(
                "begin velta_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);"
                " end;",
                p);
            outra.Commit();
        }
    };
    // A failure in a thread is reported here, not left to end the program.
    std::string erroA, erroB;
    auto emTurnos = [&numerar](int primeiro, std::string& erro) {
        try {
            numerar(primeiro);
        } catch (const std::exception& e) {
            erro = e.what();
        }
    };
    std::thread a(emTurnos, 0, std::ref(erroA));
    std::thread b(emTurnos, 1, std::ref(erroB));
    a.join();
    b.join();
    ASSERT_EQ(erroA, "");
    ASSERT_EQ(erroB, "");
    const auto numeros = Linhas(
        "SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER"
        " BETWEEN 5250 AND 5289");
    const std::set<std::string> distintos(numeros.begin(), numeros.end());
    EXPECT_EQ(numeros.size(), 40u);
    EXPECT_EQ(distintos.size(), 40u);
    EXPECT_EQ(Um("SELECT NUMERO_BOLETO FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = 1"),
              std::to_string(antes + 40));
}

}  // namespace
