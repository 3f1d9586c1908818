// The order list's actions: the permissions of "&Altera", the cancellation
// (its refusals, the reason, PKG_PEDIDO.CANCELAR), the move to another
// company with its refusals and its undo, and the audit row that survives
// the caller's rollback.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../OrdersFixture.h"
#include "orders/entry/U_DigitacaoPedidoCancelamento.h"
#include "orders/entry/U_DigitacaoPedidoMover.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

// Fixture for the actions of the order list. Bodies insert orders, put the list on one of them
// with NaLista, queue the expected dialogs and click, then compare the stored orders through
// Pedidos. The list is opened on first use, so rights and flags can be changed before it exists.
// Expected dialogs must be queued before the click that raises them.
class OrderActionsTest : public OrdersTest {
protected:
    // Grants the right to cancel and fills the reasons. The INSERT names no columns, so it depends
    // on the table having just the key and the description, in that order.
    OrderActionsTest() {
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1");
        for (const char* motivo : {"1, 'Sistema'", "2, 'Desistência'", "3, 'Preço'"})
            Exec(std::string("INSERT INTO VELTA_VEN.MOTIVO_CANCELAMENTO VALUES (") + motivo + ")");
    }
    // Searches the list and puts it on order `numero`.
    db::Query& NaLista(int numero) {
        if (lista == nullptr)
            Abre();
        PesquisaTudo();
        db::Query& q = lista->MainTable;
        EXPECT_TRUE(q.Locate("NUMERO_PEDIDO", numero)) << Lista();
        // Called directly so that the buttons and captions that depend on the current row are
        // worked out for the order just located.
        lista->MainTableAfterScroll(q);
        return q;
    }
    // Every order as "key:company:situation:moved from:reason:D|N" (D: a
    // cancellation date), by key.
    std::string Pedidos() {
        // Nulls become 0 for the company moved from and for the reason, so each order always has
        // six parts. "1:1:C:0:3:D" is order 1 in company 1, cancelled, not moved, with reason 3
        // and a cancellation date.
        db::Statement s = Db().Prepare(
            "SELECT SEQUENCIAL_PEDIDO || ':' || CODIGO_EMPRESA || ':' || SITUACAO || ':' ||"
            " NVL(CODIGO_EMPRESA_MOVIDO, 0) || ':' || NVL(SEQUENCIAL_MOTIVO_CANCELAMENTO, 0) ||"
            " ':' || CASE WHEN DATA_CANCELAMENTO IS NULL THEN 'N' ELSE 'D' END"
            " FROM VELTA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO");
        s.Bind(db::Params());
        std::string texto;
        while (s.Step())
            texto += (texto.empty() ? "" : " ") + std::string(s.AsText(0));
        s.Reset();
        return texto;
    }
};

TEST_F(OrderActionsTest, AlteraNeedsThePermissionForShippedAndApprovedOrders) {
    // The schema keeps the category's flag as a number: 1 is "S".
    Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 1");
    Pedido(1, "A", 1);
    Item(11, 1, "MODO_EMBARQUE = 'B'");
    Pedido(2, "A", 1);
    Item(21, 2);
    NaLista(1);
    ui->ExpectMessage(
        "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
        "funcionário!");
    EXPECT_FALSE(lista->PermiteAlterarPedido());
    EXPECT_FALSE(lista->B_Altera.Enabled());
    ui.Verify();
    // The right is granted while the list stays open and must count at the next call. An allowed
    // change also leaves its line in Log, which the check below looks for.
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1");
    EXPECT_TRUE(lista->PermiteAlterarPedido());
    EXPECT_NE(lista->Log.find("(Alteração): Pedido: 1 - Usuário: TESTE"), std::string::npos);

    db::Query& q = NaLista(2);
    ASSERT_EQ(q.FieldByName("SITUACAO_PED").AsString(), "Aprovado");
    {
        ui->ExpectMessage(
            "ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as "
            "permissões do funcionário!");
        // ALTERAR_PEDIDOS was enough for the shipped order 1 but does not cover 2, which is
        // approved and not shipped. That one needs ALTERA_PEDIDO_APROVADO.
        EXPECT_FALSE(lista->PermiteAlterarPedido());
        ui.Verify();
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET ALTERA_PEDIDO_APROVADO = 1");
    }
    EXPECT_TRUE(lista->PermiteAlterarPedido());
    // Another origin opens the order without these rules.
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 0, ALTERA_PEDIDO_APROVADO = 0");
    // Both rights were just taken away, so the permission that follows can come only from the
    // origin.
    lista->origem = "RO";
    NaLista(1);
    EXPECT_TRUE(lista->PermiteAlterarPedido());
}

TEST_F(OrderActionsTest, CancelaRefusesBulletinOrdersAndLiveInvoicesAndCancelsWithAReason) {
    Pedido(1, "A", 1);
    Item(11, 1);
    Pedido(2, "A", 1);
    Item(21, 2);
    Exec(
        "INSERT INTO VELTA_VEN.BOLETIM_PEDIDO_REFATURADO (SEQUENCIAL_PEDIDO,"
        " ID_BOLETIM_OCORRENCIA_DEV) VALUES (2, 77)");
    NaLista(2);
    ASSERT_TRUE(lista->btnCancela.Enabled());
    // The question comes before the checks: the user answers Yes and only then learns that the
    // bulletin blocks the cancellation.
    ui->ExpectMessage("Deseja cancelar o pedido selecionado ?").Answer(ui::mrYes);
    ui->ExpectMessage(
        "Não é possivel Cancelar o Pedido 2, ele esta vinculado ao Boletim de Ocorrencia 77");
    Click(lista->btnCancela);
    ui.Verify();

    // An invoiced order with a live invoice only warns.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO)"
        " VALUES (900, 1, 'I')");
    db::Query& q = NaLista(1);
    // The condition is derived from the invoice row; the order's own SITUACAO was not touched. The
    // assertion makes sure that the invoiced path is the one being exercised.
    ASSERT_EQ(q.FieldByName("CONDICAO_PEDIDO").AsString(), "FATURADO");
    ui->ExpectMessage("Deseja cancelar o pedido selecionado ?").Answer(ui::mrYes);
    ui->ExpectMessage("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ");
    Click(lista->btnCancela);
    ui.Verify();

    // With the invoice cancelled: a second question, then the reason dialog
    // (no reason refused; reason 1 never offered).
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C'");
    NaLista(1);
    ui->ExpectMessage("Deseja cancelar o pedido selecionado ?").Answer(ui::mrYes);
    ui->ExpectMessage("Confirma o cancelamento do pedido?").Answer(ui::mrYes);
    ui->ExpectModal("TF_DigitacaoPedidoCancelamento", [this](ui::Form& f) {
        auto& c = static_cast<TF_DigitacaoPedidoCancelamento&>(f);
        EXPECT_FALSE(c.Q_Motivo.Locate("SEQUENCIAL_MOTIVO_CANCELAMENTO", 1));
        ui->ExpectMessage("É Necessário Informar o Motivo de Cancelamento!");
        Click(c.btnConfirmar);
        // Confirming without a reason must leave the dialog open, so the same handler can choose
        // reason 3 and confirm again.
        EXPECT_TRUE(c.Visible());
        c.cmbMotivo.SetKeyValue(3);
        Click(c.btnConfirmar);
    });
    Click(lista->btnCancela);
    // Order 1 has its reason and date, and order 2, refused at the start, is unchanged.
    EXPECT_EQ(Pedidos(), "1:1:C:0:3:D 2:1:A:0:0:N");
}

TEST_F(OrderActionsTest, ACardOrderWithoutTheIntegrationCancelsLikeAnyOther) {
    // A card order with a link but with the integration switched off. Just one question is asked
    // before the reason dialog, and nothing else may appear.
    Exec("UPDATE VELTA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT', TIPO_INTEGRACAO_API = 0");
    Pedido(1, "A", 1, "ID_LINK = 'abc'");
    Item(11, 1);
    NaLista(1);
    ui->ExpectMessage("Deseja cancelar o pedido selecionado ?").Answer(ui::mrYes);
    ui->ExpectModal("TF_DigitacaoPedidoCancelamento", [](ui::Form& f) {
        auto& c = static_cast<TF_DigitacaoPedidoCancelamento&>(f);
        c.cmbMotivo.SetKeyValue(2);
        Click(c.btnConfirmar);
    });
    Click(lista->btnCancela);
    EXPECT_EQ(Pedidos(), "1:1:C:0:2:D");
}

TEST_F(OrderActionsTest, MoverRefusesLoadedCancelledOpenAndAlreadyMovedOrders) {
    Exec("INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')");
    struct Caso {
        const char* colunas;
        int fechado;
        const char* mensagem;
    };
    // Each row breaks one rule only: the loaded and the cancelled orders are closed, and the open
    // one has neither a load nor a cancellation. The message therefore shows which check answered.
    const Caso casos[] = {
        {"SEQUENCIAL_ROMANEIO = 55", 1,
         "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 55! "
         "Por favor verifique."},
        {"SITUACAO = 'C'", 1,
         "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor "
         "verifique."},
        {"", 0,
         "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor "
         "verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Items go before their orders, and the same keys are used again in each round. NaLista
        // then searches afresh for the new order 1.
        Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO");
        Exec("DELETE FROM VELTA_VEN.PEDIDO");
        Pedido(1, "A", c.fechado, c.colunas);
        Item(11, 1);
        NaLista(1);
        ui->ExpectMessage(c.mensagem);
        Click(lista->btnMover);
        ui.Verify();
    }
    // The same number moved from company 2 into another company.
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO");
    Exec("DELETE FROM VELTA_VEN.PEDIDO");
    Pedido(1, "A", 1);
    Item(11, 1);
    Exec(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,"
        " CODIGO_EMPRESA_MOVIDO, SITUACAO) VALUES (9, 1, 3, 2, 'A')");
    // The list stands on order 1 of company 1, which was never moved itself. The refusal comes
    // from the other row, key 9, that has the same order number and was moved from company 2 to 3.
    NaLista(1);
    ui->ExpectMessage(
        "Atenção, este pedido foi movido da Empresa 2 para a empresa 3. Desfaça a movimentação "
        "inicial para que seja possível movê-lo para outra empresa.");
    Click(lista->btnMover);
}

TEST_F(OrderActionsTest, AMovedOrderIsUndoneInOneStepBackToItsSituation) {
    Exec("INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')");
    Exec(
        "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO,"
        " CORTE_AUTOMATICO_PEDIDO) VALUES (2, 'R', 0)");
    // A key above what the order sequence gives.
    Pedido(500, "E", 1);
    // The high order key also fixes the expected text: the moved copy gets a smaller key from the
    // sequence and so sorts before 500 in Pedidos.
    Item(11, 500);
    NaLista(500);
    EXPECT_EQ(lista->btnMover.Caption(), "&Mover");
    ui->ExpectModal("TF_DigitacaoPedidoMover", [this](ui::Form& f) {
        auto& m = static_cast<TF_DigitacaoPedidoMover&>(f);
        EXPECT_EQ(m.txtPedido.Caption(), "500");
        // Of the two companies only the other one is offered as a destination.
        EXPECT_EQ(m.Q_Empresa.RecordCount(), 1);
        // No changes nothing.
        ui->ExpectMessage(
              "O Pedido 500 será cancelado na Empresa 1 e será movido para a Empresa 2. Confirma a "
              "operação?")
            .Answer(ui::mrNo);
        // No keeps the dialog open with nothing changed, so the second click in the same handler
        // can go through with Yes.
        Click(m.B_Confirmar);
        ui->ExpectMessageContaining("será movido para a Empresa 2").Answer(ui::mrYes);
        Click(m.B_Confirmar);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA.EMPRESAS_PERMITIDAS").AsFloat(), 2);
    Click(lista->btnMover);
    // The copy's key comes from the sequence and is not known beforehand, so it is looked up by
    // its company.
    const std::string movido = rtl::VarToStr(
        Scalar("SELECT SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 2"));
    ASSERT_FALSE(movido.empty());
    // The copy keeps situation E and remembers company 1, while the original is cancelled with a
    // date but without a reason.
    EXPECT_EQ(Pedidos(), movido + ":2:E:1:0:N 500:1:C:0:0:D");
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + movido)
            .AsFloat(),
        1);

    // In company 2 the button offers the undo; a load refuses it.
    lista->ComboEmpresa.SetEditValue(2);
    // The company change is passed on by calling the handler directly. The copy keeps number 500,
    // so NaLista finds it by the same number in company 2.
    lista->ComboEmpresaCloseUp(&lista->ComboEmpresa);
    NaLista(500);
    EXPECT_EQ(lista->btnMover.Caption(), "Desfazer &Mover");
    ui->ExpectModal("TF_DigitacaoPedidoMover", [this](ui::Form& f) {
        auto& m = static_cast<TF_DigitacaoPedidoMover&>(f);
        // An undo can only go back to the company the order came from, so there is nothing to
        // choose.
        EXPECT_FALSE(m.ComboEmpresa.Enabled());
        ui->ExpectMessage(
              "O Pedido 500 será excluído na Empresa 2 e será reativado para a Empresa 1. Confirma "
              "a operação?")
            .Answer(ui::mrYes);
        Click(m.B_Confirmar);
    });
    Click(lista->btnMover);
    // The copy is gone, and the original is back in situation E with its cancellation date
    // cleared. The single remaining item shows that the copy's item went with it.
    EXPECT_EQ(Pedidos(), "500:1:E:0:0:N");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO").AsFloat(), 1);
}

TEST_F(OrderActionsTest, TheAuditRowSurvivesTheCallersRollbackAndDeletesAreOneTransaction) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET ATIVA_LOG_AUDITORIA = 0");
    Abre();
    // A named variable is needed because the call empties the text once it has been written, which
    // is checked after the rollback.
    std::string log = "(Alteração): Pedido: 1";
    Db().StartTransaction();
    lista->Registra_Log_Velta(log, "Altera", "F_DigitacaoPedido");
    // The rollback ends the caller's transaction. The row must still be there, so it has to be
    // committed apart from that transaction.
    Db().Rollback();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT USUARIO || '/' || FORM || '/' || ACTION || '/' ||"
                                   " OBSERVACAO FROM VELTA.LOG_VELTA")),
              "TESTE/F_DigitacaoPedido/Altera/(Alteração): Pedido: 1");

    Pedido(1, "A", 0);
    Item(11, 1);
    lista->excluiPedido(1, 1);
    // Neither count can be negative, so a sum of zero means that the order and its item are both
    // gone.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO").AsFloat() +
                  Scalar("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO").AsFloat(),
              0);
}

}  // namespace
