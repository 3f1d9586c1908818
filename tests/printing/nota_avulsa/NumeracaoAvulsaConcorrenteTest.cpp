// Two workstations printing standalone notes of one company at the same
// time, on one file database: each number is drawn under the table lock and
// stored with its mark in the same transaction, so no number is given twice,
// also for a company whose last printed number has no row yet.

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;

namespace {

class NumeracaoAvulsaConcorrenteTest : public test::UiTest {};

TEST_F(NumeracaoAvulsaConcorrenteTest, DuasConexoesNuncaDaoUmNumeroDuasVezes) {
    velta::testing::TestDatabase base(true);
    constexpr int kNotas = 40;
    for (int n = 1; n <= kNotas; ++n)
        base.Db().ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
            "NOTA_SAIDA, ORIGEM, SITUACAO) VALUES (" +
            std::to_string(n) + ", 2, 0, 'M', 'G')");
    auto estacao = [&](const std::string& nome, int primeira) {
        std::unique_ptr<db::Database> conexao = base.OpenAnother(nome);
        for (int n = primeira; n < primeira + kNotas / 2; ++n) {
            printing::TransacaoNota transacao(*conexao);
            const double numero = printing::ProximoNumeroFormulario(*conexao, 2);
            printing::MarcaNotaAvulsaImpressa(*conexao, numero, rtl::Variant(2), rtl::Variant(n));
            transacao.Confirma();
        }
    };
    std::string erroA, erroB;
    std::thread a([&] {
        try {
            estacao("Estacao_A", 1);
        } catch (const std::exception& e) {
            erroA = e.what();
        }
    });
    std::thread b([&] {
        try {
            estacao("Estacao_B", kNotas / 2 + 1);
        } catch (const std::exception& e) {
            erroB = e.what();
        }
    });
    a.join();
    b.join();
    ASSERT_EQ(erroA, "");
    ASSERT_EQ(erroB, "");

    std::set<double> numeros;
    db::Statement s =
        base.Db().Prepare("SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I'");
    s.Bind(db::Params());
    while (s.Step())
        numeros.insert(s.Value(0).AsFloat());
    s.Reset();
    EXPECT_EQ(numeros.size(), static_cast<std::size_t>(kNotas));
    EXPECT_EQ(*numeros.begin(), 1);
    EXPECT_EQ(*numeros.rbegin(), kNotas);
    db::Statement u = base.Db().Prepare(
        "SELECT COUNT(1), MAX(SEQUENCIA_NOTA) FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE "
        "CODIGO_EMPRESA = 2");
    u.Bind(db::Params());
    ASSERT_TRUE(u.Step());
    EXPECT_EQ(u.Value(0).AsFloat(), 1);
    EXPECT_EQ(u.Value(1).AsFloat(), kNotas);
    u.Reset();
}

}  // namespace
