// Two workstations numbering returns of one company at the same time, on one
// file database: each number is drawn under the table lock and stored with
// the return's mark in the same transaction, so no number is given twice,
// also for a company whose last number has no row yet.

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "printing/nota_devolucao/ConsultasNotaDevolucao.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;

namespace {

// Two threads, each with its own connection to one database, number separate halves of the same 40
// returns for company 2. After both have ended, the main connection reads back the stored numbers
// and the company's sequence row, which together show whether a number was repeated or skipped.
class NumeracaoDevolucaoConcorrenteTest : public test::UiTest {};

TEST_F(NumeracaoDevolucaoConcorrenteTest, DuasConexoesNuncaDaoUmNumeroDuasVezes) {
    velta::testing::TestDatabase base(true);
    constexpr int kDevolucoes = 40;
    for (int n = 1; n <= kDevolucoes; ++n)
        base.Db().ExecSQL(
            "INSERT INTO VELTA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SITUACAO) VALUES (" +
            std::to_string(n) + ", 'P')");
    // Takes 20 returns from primeira on: 1 to 20 for the first station, 21 to 40 for the second.
    // No return is shared, so the stations compete only for the number.
    auto estacao = [&](const std::string& nome, int primeira) {
        std::unique_ptr<db::Database> conexao = base.OpenAnother(nome);
        for (int n = primeira; n < primeira + kDevolucoes / 2; ++n) {
            // Opened before the number is drawn and confirmed after the mark is stored. If the
            // draw were committed apart from the mark, a failure in between would leave a number
            // used up with no return carrying it.
            printing::TransacaoNota transacao(*conexao);
            const double numero = printing::ProximoNumeroFormulario(*conexao, 2);
            db::Params p;
            p.CreateParam("nota").SetAsFloat(numero);
            p.CreateParam("empresa").SetAsFloat(2);
            p.CreateParam("ID_DEVOLUCAO_CLIENTE").SetAsFloat(n);
            conexao->ExecSQL(printing::SqlMarcaDevolucao(""), p);
            transacao.Confirma();
        }
    };
    std::string erroA, erroB;
    // An exception leaving a thread's function would end the whole process through std::terminate,
    // so its text is kept for the main thread. Each string is written by one thread and read only
    // after the join, which is why no mutex is needed.
    std::thread a([&] {
        try {
            estacao("Estacao_A", 1);
        } catch (const std::exception& e) {
            erroA = e.what();
        }
    });
    std::thread b([&] {
        try {
            estacao("Estacao_B", kDevolucoes / 2 + 1);
        } catch (const std::exception& e) {
            erroB = e.what();
        }
    });
    a.join();
    b.join();
    ASSERT_EQ(erroA, "");
    ASSERT_EQ(erroB, "");
    // The set drops duplicates, so 40 entries with a lowest of 1 and a highest of 40 mean each
    // whole number was given exactly once.
    std::set<double> numeros;
    db::Statement s = base.Db().Prepare(
        "SELECT NUMERO_NOTA_ENTRADA FROM VELTA_VEN.DEVOLUCAO_CLIENTE WHERE SITUACAO = 'I'");
    s.Bind(db::Params());
    while (s.Step())
        numeros.insert(s.Value(0).AsFloat());
    s.Reset();
    EXPECT_EQ(numeros.size(), static_cast<std::size_t>(kDevolucoes));
    EXPECT_EQ(*numeros.begin(), 1);
    EXPECT_EQ(*numeros.rbegin(), kDevolucoes);
    // The company starts without a row, so both stations may find none at their first draw; a
    // second row inserted then would make the count 2.
    db::Statement u = base.Db().Prepare(
        "SELECT COUNT(1), MAX(SEQUENCIA_NOTA) FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE "
        "CODIGO_EMPRESA = 2");
    u.Bind(db::Params());
    ASSERT_TRUE(u.Step());
    EXPECT_EQ(u.Value(0).AsFloat(), 1);
    EXPECT_EQ(u.Value(1).AsFloat(), kDevolucoes);
    u.Reset();
}

}  // namespace
