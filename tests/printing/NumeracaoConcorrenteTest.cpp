// Two workstations numbering the pre-printed forms of one company at the
// same time, on one file database: each note is numbered under the table
// lock and marked in the same transaction, so no number is given twice.

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/db/Statement.h"
#include "platform/ui/Component.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;

namespace {

class NumeracaoConcorrenteTest : public test::UiTest {};

TEST_F(NumeracaoConcorrenteTest, DuasConexoesNuncaDaoUmNumeroDuasVezes) {
    velta::testing::TestDatabase base(true);
    constexpr int kNotas = 40;
    for (int n = 1; n <= kNotas; ++n)
        base.Db().ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
            "NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (" +
            std::to_string(n) + ", 1, " + std::to_string(n) + ", " + std::to_string(n) + ", 'G')");
    // The screen's marking block, as the layouts run it.
    auto tela = ui::Create<TF_Nota_Faturada>(nullptr);
    const std::string marca = tela->Q_Atualiza_NotaC.SQL().Text();

    auto estacao = [&](const std::string& nome, int primeira) {
        std::unique_ptr<db::Database> conexao = base.OpenAnother(nome);
        for (int n = primeira; n < primeira + kNotas / 2; ++n) {
            printing::TransacaoNota transacao(*conexao);
            const double numero = printing::ProximoNumeroFormulario(*conexao, 1);
            db::Params p;
            p.CreateParam("nota").SetAsFloat(numero);
            p.CreateParam("sequencial_nota_saida").SetAsFloat(n);
            p.CreateParam("sequencial_pedido").SetAsFloat(n);
            p.CreateParam("empresa").SetAsFloat(1);
            p.CreateParam("serie").SetAsString("1");
            p.CreateParam("especie").SetAsString("NF");
            conexao->ExecSQL(marca, p);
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
    int impressas = 0;
    while (s.Step()) {
        numeros.insert(s.Value(0).AsFloat());
        ++impressas;
    }
    s.Reset();
    EXPECT_EQ(impressas, kNotas);
    EXPECT_EQ(numeros.size(), static_cast<std::size_t>(kNotas));
    EXPECT_EQ(*numeros.begin(), 1);
    EXPECT_EQ(*numeros.rbegin(), kNotas);
}

}  // namespace
