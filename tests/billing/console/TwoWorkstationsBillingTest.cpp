// Two workstations billing one load: the second waits for the first one's
// lock, finds its orders billed and makes nothing; the console that still
// shows the load as ready says so and keeps nothing.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "../ConsoleFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "support/db/ServerDatabases.h"
#include "support/db/Workstation.h"

using namespace velta;
using namespace velta::test;

namespace {

constexpr int kPedidos = 20;

class TwoWorkstationsBillingTest : public ConsoleTest {
protected:
    TwoWorkstationsBillingTest() : ConsoleTest(true) {}

    void SetUp() override {
        Empresa(1, "Frigorífico Teste", "FRIG",
                "IDENTIFICACAO_AMBIENTE_NFE = 1, DESABILITAR_PESAGEM_BALANCAO = 1");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (1, "
            "'Açougue Um', 'SP')");
        Romaneio(301, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L1'");
        for (int i = 1; i <= kPedidos; ++i)
            Pedido(3000 + i, 301, "A", "CODIGO_CLIENTE = 1");
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.5");
    }

    std::int64_t Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }

    // Bills the load through the package in a transaction of `base`.
    static void Fatura(db::Database& base) {
        db::Params p;
        p.CreateParam("ROMANEIO").SetAsFloat(301);
        base.ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:ROMANEIO, TRUNC(SYSDATE)); END;",
                     p);
    }

    // Every order billed once: one invoice, one NF-e draft and one title each.
    void CadaPedidoUmaVez() {
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA"), kPedidos);
        EXPECT_EQ(Conta("SELECT COUNT(DISTINCT SEQUENCIAL_PEDIDO) FROM VELTA_MAT.NOTA_SAIDA"),
                  kPedidos);
        EXPECT_EQ(Conta("SELECT COUNT(DISTINCT NOTA_SAIDA) FROM VELTA_MAT.NOTA_SAIDA"), kPedidos);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL"), kPedidos);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER"), kPedidos);
        EXPECT_EQ(Scalar("SELECT SUM(VALOR_TOTAL) FROM VELTA_MAT.NOTA_SAIDA").AsFloat(),
                  kPedidos * 125.0);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SITUACAO = 'F'"), kPedidos);
    }
};

// This workstation had read the load's orders in its transaction when the
// other one billed and committed the load: its billing reads them again under
// the lock and bills nothing.
TEST_F(TwoWorkstationsBillingTest, AWorkstationThatReadTheOrdersBeforeTheOtherBilledBillsNothing) {
    // (Forked before this one's transaction: a process forked while its
    // parent holds a lock of the file would take the lock for its own.)
    velta::testing::Workstation outra([this](const velta::testing::Workstation::Channel& canal) {
        auto base = OutraEstacao();
        canal.Tell("conectada");
        if (canal.Wait() != "fatura")
            return std::string("sem ordem");
        base->StartTransaction();
        Fatura(*base);
        base->Commit();
        return std::string("ok");
    });
    EXPECT_EQ(outra.Next(), "conectada");
    Db().StartTransaction();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SITUACAO = 'A'"), kPedidos);
    outra.Send("fatura");
    EXPECT_EQ(outra.Finish(), "ok");
    Fatura(Db());
    Db().Commit();
    CadaPedidoUmaVez();
}

// On the server: the other workstation's billing is not yet committed when
// this one bills; this one waits for its lock (the other commits once it sees
// this one waiting) and then bills nothing.
TEST_F(TwoWorkstationsBillingTest, AWorkstationWaitingForTheOthersLockBillsNothing) {
    if (!velta::testing::OnServer())
        GTEST_SKIP() << "another process cannot see a wait for the file's lock; the case "
                        "above is the file's";
    velta::testing::Workstation outra([this](const velta::testing::Workstation::Channel& canal) {
        auto base = OutraEstacao();
        auto olha = OutraEstacao();
        base->StartTransaction();
        Fatura(*base);
        canal.Tell("faturou");
        db::Statement espera = olha->Prepare(
            "SELECT COUNT(1) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
            " AND datname = current_database()");
        for (int vez = 0;; ++vez) {
            espera.Bind(db::Params());
            const bool esperando = espera.Step() && espera.Value(0).AsInteger() > 0;
            espera.Reset();
            if (esperando)
                break;
            if (vez > 100000)
                return std::string("ninguém esperou");
            usleep(1000);
        }
        base->Commit();
        return std::string("ok");
    });
    EXPECT_EQ(outra.Next(), "faturou");
    Db().StartTransaction();
    Fatura(Db());
    Db().Commit();
    EXPECT_EQ(outra.Finish(), "ok");
    CadaPedidoUmaVez();
}

// The console of the second workstation still shows the load ready to bill
// when the first one has billed it: it is told, and nothing is made twice.
TEST_F(TwoWorkstationsBillingTest, TheConsoleShowingTheLoadBilledElsewhereIsTold) {
    AbreTodos();
    velta::testing::Workstation outra([this](const velta::testing::Workstation::Channel&) {
        auto base = OutraEstacao();
        base->StartTransaction();
        Fatura(*base);
        base->Commit();
        return std::string("ok");
    });
    EXPECT_EQ(outra.Finish(), "ok");
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SITUACAO = 'F'"), kPedidos);
    Marca(301);
    ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
    ui->ExpectMessage(
        "O romaneio 301 não possui mais pedido aprovado: foi faturado ou alterado em outra "
        "estação. Nada foi faturado.");
    Click(console->b_faturar);
    ui.Verify();
    EXPECT_FALSE(Db().InTransaction());
    CadaPedidoUmaVez();
}

}  // namespace
