// Numbered notes printed from the invoiced-notes screen on a file database
// (its commits are not synced one by one): no job reaches the printer before
// the log holding its number is on the disk, the run's jobs go a batch at a
// time after one sync, and a disk that refuses the sync prints nothing and
// says which stored notes did not print.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotasFixture.h"
#include "SincroniasDoLog.h"
#include "platform/textprint/ReleaseBatch.h"
#include "printing/nota_saida/U_ImpressaoNotaSaidaGalvorim.h"
#include "support/db/ServerDatabases.h"

using namespace velta;
using namespace velta::test;

namespace {

// The layer over the disk goes in before the fixture opens its file.
struct ComSincronias {
    SincroniasDoLog log;
};

class EntregaDuravelTest : protected ComSincronias, public NotasTest {
protected:
    EntregaDuravelTest() : NotasTest(true) {}
    void SetUp() override {
        if (velta::testing::OnServer())
            GTEST_SKIP() << "the file's log and its syncs (the server's commit is on its disk "
                            "when it answers)";
        NotasTest::SetUp();
        ASSERT_NE(reinterpret_cast<void*>(&ex_ImpressaoNotaSaidaGalvorim), nullptr);
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 1499)");
    }
    // `n` notes of one item, 4001 onwards, of orders 3001 onwards.
    std::vector<int> Notas(int n) {
        std::vector<int> notas;
        for (int i = 1; i <= n; ++i) {
            if (i > 3)
                Pedido(3000 + i, 300, "F", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
            NotaGerada(4000 + i, 3000 + i, 1);
            notas.push_back(4000 + i);
        }
        return notas;
    }
    void Imprime() { Click(F_Nota_Faturada->b_imprime_nota); }
};

TEST_F(EntregaDuravelTest, NenhumaNotaVaiParaAImpressoraAntesDeSeuNumeroEstarNoDisco) {
    const int lote = static_cast<int>(textprint::ReleaseBatch::kJobs);
    const std::vector<int> todas = Notas(1 + 7 + lote + 3);
    AbreNotas();
    // What a power cut could still take back as each job leaves.
    std::vector<int> porSincronizar;
    registro->aoImprimir = [&] { porSincronizar.push_back(log.escritasPorSincronizar); };
    // One note; a run of one batch; a run across two batches.
    int primeira = 0, numero = 1499;
    for (const int n : {1, 7, lote + 3}) {
        SCOPED_TRACE(std::to_string(n) + " notes");
        const std::vector<int> notas(todas.begin() + primeira, todas.begin() + primeira + n);
        primeira += n;
        Seleciona(notas);
        porSincronizar.clear();
        const int antes = log.sincronias;
        registro->impressoes = 0;
        Imprime();
        EXPECT_EQ(registro->impressoes, n);
        EXPECT_EQ(porSincronizar, std::vector<int>(static_cast<std::size_t>(n), 0));
        EXPECT_GE(log.sincronias - antes, (n + lote - 1) / lote);
        numero += n;
        EXPECT_EQ(Estado(notas.back()), std::to_string(numero) + " I");
    }
    registro->aoImprimir = {};
}

// The disk refuses the sync: the notes stay stored as printed (their commit
// is in the log), nothing reaches the printer, and the error names every
// note of the batch; the disk back, their reprint prints the same numbers.
TEST_F(EntregaDuravelTest, SincroniaRecusadaNaoImprimeENomeiaAsNotasGravadas) {
    const std::vector<int> notas = Notas(2);
    AbreNotas();
    Seleciona(notas);
    log.recusa = true;
    ui->ExpectMessageContaining(
        "A impressora não recebeu o trabalho: ORA-01115: cannot write the database log to the "
        "disk (disk I/O error). Ficaram gravados como impressos, com seus números: nota 001500, "
        "nota 001501; na reimpressão os números são os mesmos.");
    Imprime();
    log.recusa = false;
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Estado(4001), "1500 I");
    EXPECT_EQ(Estado(4002), "1501 I");
    EXPECT_FALSE(Db().InTransaction());
    Seleciona(notas);
    registro->bytes.clear();
    Imprime();
    EXPECT_EQ(registro->impressoes, 2);
    EXPECT_NE(registro->bytes.find("001500"), std::string::npos);
    EXPECT_NE(registro->bytes.find("001501"), std::string::npos);
    EXPECT_EQ(UltimoNumero(), "1501");
}

// Reprints draw no number and have nothing to wait for: with no numbered job
// held before them, each reaches the printer as it ends, before the next
// note is set up.
TEST_F(EntregaDuravelTest, ReimpressaoSemNotasRetidasVaiLogoParaAImpressora) {
    NotaGerada(4001, 3001, 1, 0, "I");
    NotaGerada(4002, 3002, 1, 0, "I");
    AbreNotas();
    Seleciona({4001, 4002});
    std::vector<int> setupsAoImprimir;
    registro->aoImprimir = [&] { setupsAoImprimir.push_back(registro->setups); };
    const int antes = registro->setups;
    Imprime();
    registro->aoImprimir = {};
    EXPECT_EQ(setupsAoImprimir, (std::vector<int>{antes + 1, antes + 2}));
}

}  // namespace
