// Two workstations numbering the pre-printed forms of one company at the
// same time, on one file database: each note is numbered under the table
// lock and marked in the same transaction, so no number is given twice;
// also when a run of several notes is one transaction (one print job).

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/db/Statement.h"
#include "platform/ui/Component.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida_camdex/TrabalhoUnico.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;

namespace {

constexpr int kNotasConcorrentes = 40;

class NumeracaoConcorrenteTest : public test::UiTest {
protected:
    NumeracaoConcorrenteTest() : base(true) {
        for (int n = 1; n <= kNotasConcorrentes; ++n)
            base.Db().ExecSQL(
                "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                "NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (" +
                std::to_string(n) + ", 1, " + std::to_string(n) + ", " + std::to_string(n) +
                ", 'G')");
    }
    // The marking parameters of note `n` under `numero`.
    static db::Params Marca(int n, double numero) {
        db::Params p;
        p.CreateParam("nota").SetAsFloat(numero);
        p.CreateParam("sequencial_nota_saida").SetAsFloat(n);
        p.CreateParam("sequencial_pedido").SetAsFloat(n);
        p.CreateParam("empresa").SetAsFloat(1);
        p.CreateParam("serie").SetAsString("1");
        p.CreateParam("especie").SetAsString("NF");
        return p;
    }
    // Two stations on connections of their own, each numbering half of the
    // notes (from 1 and from the middle) through `estacao`; then every note
    // is printed under a number of its own, 1 to the count.
    void DuasEstacoes(const std::function<void(db::Database&, int primeira)>& estacao) {
        auto roda = [&](const std::string& nome, int primeira, std::string& erro) {
            try {
                std::unique_ptr<db::Database> conexao = base.OpenAnother(nome);
                estacao(*conexao, primeira);
            } catch (const std::exception& e) {
                erro = e.what();
            }
        };
        std::string erroA, erroB;
        std::thread a([&] { roda("Estacao_A", 1, erroA); });
        std::thread b([&] { roda("Estacao_B", kNotasConcorrentes / 2 + 1, erroB); });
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
        EXPECT_EQ(impressas, kNotasConcorrentes);
        EXPECT_EQ(numeros.size(), static_cast<std::size_t>(kNotasConcorrentes));
        EXPECT_EQ(*numeros.begin(), 1);
        EXPECT_EQ(*numeros.rbegin(), kNotasConcorrentes);
    }

    velta::testing::TestDatabase base;
};

TEST_F(NumeracaoConcorrenteTest, DuasConexoesNuncaDaoUmNumeroDuasVezes) {
    // The screen's marking block, as the layouts run it.
    auto tela = ui::Create<TF_Nota_Faturada>(nullptr);
    const std::string marca = tela->Q_Atualiza_NotaC.SQL().Text();
    DuasEstacoes([&marca](db::Database& conexao, int primeira) {
        for (int n = primeira; n < primeira + kNotasConcorrentes / 2; ++n) {
            printing::TransacaoNota transacao(conexao);
            const double numero = printing::ProximoNumeroFormulario(conexao, 1);
            db::Params p = Marca(n, numero);
            conexao.ExecSQL(marca, p);
            transacao.Confirma();
        }
    });
}

// Runs of five notes in one job each (Vardomelense, Aldroveno, Quessado):
// the run's numbers are drawn under the lock, counting its earlier ones,
// and stored together when its job was handed off.
TEST_F(NumeracaoConcorrenteTest, TrabalhosDeVariasNotasNuncaDaoUmNumeroDuasVezes) {
    auto tela = ui::Create<TF_Nota_Faturada>(nullptr);
    const std::string marca = tela->Q_Atualiza_Nota.SQL().Text();
    DuasEstacoes([&marca](db::Database& conexao, int primeira) {
        for (int inicio = primeira; inicio < primeira + kNotasConcorrentes / 2; inicio += 5) {
            printing::TransacaoNota transacao(conexao);
            printing::NumeracaoDoTrabalho trabalho(conexao);
            for (int n = inicio; n < inicio + 5; ++n) {
                const double numero = trabalho.ProximoNumero(1);
                trabalho.Grava(numero, [&trabalho, &marca, p = Marca(n, numero)]() mutable {
                    trabalho.ExecutaSemCommit(marca, p);
                });
            }
            trabalho.Entrega().grava();
            transacao.Confirma();
        }
    });
}

}  // namespace
