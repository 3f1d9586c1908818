// The shipped-box transfer to an order that lives only in the master
// database (@MASTER, a second file attached to the connection): every box
// moves in one transaction over both files, in replication mode on both
// sides; a failure at the master side leaves both files as they were and
// the replication mode off.

#include <gtest/gtest.h>

#include "../KitConsoleFixture.h"
#include "database/schema/Schema.h"
#include "edoc/expedition/U_ExportacaoProdutosExpedidos.h"
#include "platform/db/Database.h"
#include "platform/ui/Types.h"
#include "support/db/ServerDatabases.h"
#include "support/db/TestDatabase.h"
#include "support/db/WriteRefusals.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

// Both tests expect this question when btnInsereTodos is clicked, and both answer it with mrYes.
const char* const kTodas =
    "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
    "origem/destino ?";

// Fixture with two databases. The main one holds order 10, whose item 101 carries boxes C1 and C2;
// the master one holds order 30, whose item 301 takes the same product and starts with no boxes. A
// transfer from 10 to 30 therefore has to delete on one side and insert on the other.
class ExpedicaoMasterTest : public KitConsoleTest {
protected:
    ExpedicaoMasterTest() : KitConsoleTest(true) {}
    void SetUp() override {
        KitConsoleTest::SetUp();
        // The master database: one of its own with the schema (a file, or a
        // database of the same server), under a connection name of its own.
        master = std::make_unique<db::Database>("Master_Teste");
        // The address starts as a file in the temporary folder and is replaced by the server's Uri
        // when the tests run on a server. Whichever is used goes both to the master connection
        // and, at the end of SetUp, to the main one, so the two reach the same database.
        std::string endereco = pasta / "master.db";
        if (velta::testing::OnServer()) {
            masterServidor = std::make_unique<velta::testing::ServerTestDatabase>();
            endereco = masterServidor->Uri();
            master->Params().SetValue("SERVER NAME", endereco);
            master->CreateFrom(masterServidor->Template());
        } else {
            master->Params().SetValue("SERVER NAME", endereco);
            velta::database::CreateFromSchemaTemplate(*master, velta::testing::SchemaTemplate());
        }
        // Product 1 is needed on both sides because item 101 here and item 301 at the master both
        // refer to it.
        for (db::Database* d : {&Db(), master.get()})
            d->ExecSQL(
                "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME) VALUES "
                "(1, '100', 'PICANHA')");
        Exec(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
            "SITUACAO) VALUES (10, 1, 10, 'A')");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO) VALUES (101, 10, 1)");
        // The two boxes hang on item 101, the item CaixasLocais filters by, so that count starts
        // at 2.
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, PESO, NUMERO_CAIXA) VALUES (1, 101, 1, 10, 'C1'), (2, 101, 1, "
            "12, 'C2')");
        // Order 30 exists only at the master database.
        master->ExecSQL(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
            "'FRIGORIFICO VELTA LTDA', '11.222.333/0001-81', 'SP')");
        master->ExecSQL(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
            "SITUACAO) VALUES (30, 1, 30, 'A')");
        master->ExecSQL(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO) VALUES (301, 30, 1)");
        // Set before any dialog opens or any @MASTER query runs, since both depend on the main
        // connection knowing where the second database is.
        Db().Params().SetValue("MASTER DATABASE", endereco);
    }

    // Runs a whole successful transfer. The script is registered first because ShowModal does not
    // return until the dialog closes; the Close at the end of the script is what lets Free be
    // reached.
    void Transfere() {
        ui->ExpectModal("TF_ExportacaoProdutosExpedidos", [this](ui::Form& f) {
            auto& d = dynamic_cast<TF_ExportacaoProdutosExpedidos&>(f);
            Fill(d.edPedidoOrigem, "10");
            Focus(d.edItemOrigem);
            Fill(d.edPedidoDestino, "30");
            Focus(d.edItemDestino);
            // Each Focus makes the previous field lose the focus after it was filled. The item
            // fields are only passed through and stay blank, so all products of the order are
            // covered.
            Focus(d.edItemOrigem);
            // C1 and C2 are the two rows. A wrong count returns from the lambda here, before the
            // transfer is started.
            ASSERT_EQ(d.Q_Origem.RecordCount(), 2);
            // The answer has to be registered before the click, because the question comes up
            // while the click is still being handled.
            ui->ExpectMessage(kTodas).Answer(ui::mrYes);
            Click(d.btnInsereTodos);
            d.Close();
        });
        auto* d = ui::Create<TF_ExportacaoProdutosExpedidos>(nullptr);
        d->ShowModal();
        ui::Free(d);
    }
    // Counts the master's boxes whatever their item. SetUp puts none there, so any count above 0
    // comes from the transfer.
    std::int64_t CaixasMaster() {
        return Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE@MASTER");
    }
    std::int64_t CaixasLocais() {
        return Conta(
            "SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE "
            "SEQUENCIAL_ITEM_PEDIDO = 101");
    }
    std::int64_t Replicacao() { return Conta("SELECT VELTA.PKG_RPL.REPLICATION_MODE FROM DUAL"); }

    // Members are destroyed in reverse order, so the master connection goes first, then the server
    // database, and the folder holding the file last. Keep this order of declaration.
    velta::testing::TempFolder pasta;
    // Stays null when the master database is a plain file.
    std::unique_ptr<velta::testing::ServerTestDatabase> masterServidor;
    std::unique_ptr<db::Database> master;
};

}  // namespace

TEST_F(ExpedicaoMasterTest, TheBoxesMoveToTheMasterOrderInOneTransaction) {
    Transfere();
    EXPECT_EQ(CaixasLocais(), 0);
    EXPECT_EQ(CaixasMaster(), 2);
    // The total alone would not show where the boxes landed; this ties both numbers to item 301.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE "
                    "SEQUENCIAL_ITEM_PEDIDO = 301 AND NUMERO_CAIXA IN ('C1', 'C2')"),
              2);
    EXPECT_EQ(Replicacao(), 0);
}

// Only C2 is refused, so an insert of C1 can succeed first. Finding 0 boxes at the master and
// still 2 here shows that an accepted box is undone along with the refused one.
TEST_F(ExpedicaoMasterTest, AFailureAtTheMasterLeavesBothFilesAsTheyWere) {
    // The master refuses the second box.
    velta::testing::RefuseWrites(
        *master, {"RECUSA_C2", "VELTA_VEN.ITEM_PEDIDO_LOTE", "INSERT", "NEW.NUMERO_CAIXA = 'C2'",
                  "ORA-20001: caixa C2 bloqueada"});
    ui->ExpectModal("TF_ExportacaoProdutosExpedidos", [this](ui::Form& f) {
        auto& d = dynamic_cast<TF_ExportacaoProdutosExpedidos&>(f);
        Fill(d.edPedidoOrigem, "10");
        Focus(d.edItemOrigem);
        Fill(d.edPedidoDestino, "30");
        Focus(d.edItemDestino);
        Focus(d.edItemOrigem);
        ui->ExpectMessage(kTodas).Answer(ui::mrYes);
        // The button's own Click is called so that the exception comes out into EXPECT_THROW. The
        // script then goes on to Close, which ends ShowModal and lets the counts below be checked.
        EXPECT_THROW(d.btnInsereTodos.Click(), std::exception);
        d.Close();
    });
    auto* d = ui::Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    d->ShowModal();
    ui::Free(d);
    EXPECT_EQ(CaixasLocais(), 2);
    EXPECT_EQ(CaixasMaster(), 0);
    EXPECT_EQ(Replicacao(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_ETIQUETA"), 0);
}
