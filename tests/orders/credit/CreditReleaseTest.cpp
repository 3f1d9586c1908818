// The order detail's client credit: the credit limit with its block, the
// per-order and per-day limits, card orders, the replicated history's
// refresh; the release of an order the registry could not confirm
// ("&Habilitar Pedido" and its reason); and leaving a re-invoicing order with
// a zero-priced item.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../OrdersFixture.h"
#include "framework/U_Login_Confirmacao.h"
#include "orders/entry/detail/U_MotivoSintegra.h"
#include "platform/db/Routines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

// Checks the credit rules from inside the open order detail: a test writes its client, parameter
// and order rows, then Edita opens the order and runs the given action as the modal form's user.
// The limit methods are called directly with amounts made by M, one exactly on the limit and one a
// cent above it. The release tests click the button instead, and queue the login, reason dialog
// and messages before the click that brings them up. The results are then read in the form, in the
// database or in both, to show that the two agree.
velta::rtl::Currency M(double valor) {
    return velta::rtl::Currency::FromDouble(valor);
}

class CreditReleaseTest : public OrdersTest {
protected:
    // Sets the limit block on the order category as well as on the client and gives 1000 of
    // credit. The updates have no WHERE, so they reach every row, and a test that needs other
    // limits overwrites them before it opens the order.
    CreditReleaseTest() {
        Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
        Exec("UPDATE VELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, LIMITE_CREDITO = 1000");
    }
    // The action is captured by value because it runs later, when the modal form opens. The
    // ASSERT_TRUE ends only this helper when it fails, so the calling test goes on after it.
    void Edita(int pedido, std::function<void(TF_DigitacaoPedidoDetalhe&)> acao) {
        ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [acao](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            acao(d);
            // The action may have closed the form itself, so it is closed here only while it is
            // still visible and has no modal result.
            if (f.Visible() && f.ModalResult() == ui::mrNone) {
                LargaCabecalho(d);
                d.Close();
            }
        });
        ASSERT_TRUE(EditaPedidoDoRomaneio(nullptr, pedido));
    }
    // A null or empty result reads as 0, so a check against 0 does not tell a zero value from a
    // missing one.
    double Numero(const std::string& sql) {
        const rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? 0 : v.AsFloat();
    }
};

TEST_F(CreditReleaseTest, TheCreditLimitBlocksOneCentAboveTheAvailableValue) {
    // 1000 of credit, 100 in open titles, 125 of this order pending: 775.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR)"
        " VALUES (1, 10, 100)");
    Pedido(1, "A", 0);
    Item(11, 1);
    Edita(1, [](TF_DigitacaoPedidoDetalhe& d) {
        // The limit itself is still allowed: 100 + 125 + 775 is exactly 1000, and 775.01 makes it
        // 1000.01.
        EXPECT_FALSE(d.UltrapassouLimiteCredito(false, M(775)));
        EXPECT_TRUE(d.UltrapassouLimiteCredito(false, M(775.01)));
        // Without the client's block nothing is exceeded.
        d.Q_Credito_Cliente.Close();
        // With the credit query closed and the species type set to CT, 100000 passes both the
        // credit limit and the per-order limit, although only 775 was left before.
        d.MainTable->FieldByName("TIPO_ESPECIE_COBRANCA").SetAsString("CT");
        EXPECT_FALSE(d.UltrapassouLimiteCredito(false, M(100000)));
        EXPECT_FALSE(d.UltrapassouLimitePedido(M(100000)));
    });
}

TEST_F(CreditReleaseTest, PerOrderLimitFallsBackToTheHeadOfficeAndANegativeOneMeansNone) {
    Exec("UPDATE VELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 200");
    Pedido(1, "A", 0, "VALOR = 125");
    Item(11, 1);
    struct Caso {
        const char* preparo;
        double pendente;
        bool excede;
    };
    // The order already holds 125, so a limit of 200 leaves 75, and 75.01 brings it to 200.01. In
    // the last case the client's own limit is 0 and the head office, found by its CGC, allows 150:
    // 125 + 25.01 = 150.01 exceeds it.
    const Caso casos[] = {
        {"UPDATE VELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 200", 75, false},
        {"UPDATE VELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 200", 75.01, true},
        {"UPDATE VELTA_FIN.CLIENTE SET LIMITE_PEDIDO = -1", 100000, false},
        // No own limit: the head office's.
        {"BEGIN UPDATE VELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 0, CGC_MATRIZ = '99.999.999/0001-99';"
         " INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, LIMITE_PEDIDO)"
         " VALUES (11, 'Matriz', '99.999.999/0001-99', 150); END;",
         25.01, true},
    };
    for (const Caso& c : casos) {
        // Every case writes LIMITE_PEDIDO itself and the order is opened again afterwards, so no
        // case depends on the limit left by the one before. The last one also inserts client 11,
        // so it can run only once.
        Exec(c.preparo);
        Edita(1, [&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.UltrapassouLimitePedido(M(c.pendente)), c.excede) << c.preparo;
        });
    }
}

TEST_F(CreditReleaseTest, TheDayLimitCountsTheClientsOtherOrdersOfTheDay) {
    // Type D applies the limit to the whole day. Order 2 books 72 x 12.5 = 900, which leaves 100
    // of the 1000 for order 1, which has no items of its own here.
    Exec("UPDATE VELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 1000, TIPO_LIMITE_PEDIDO = 'D'");
    Pedido(1, "A", 0);
    Pedido(2, "A", 0);
    Item(21, 2, "QUANTIDADE = 72, VALOR_UNITARIO = 12.5");  // 900 booked
    Pedido(3, "C", 0);
    Item(31, 3, "QUANTIDADE = 1000");  // cancelled: not counted
    Edita(1, [](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_FALSE(d.UltrapassouLimiteDia(M(100)));
        EXPECT_TRUE(d.UltrapassouLimiteDia(M(100.01)));
    });
    // Other orders that already reach the limit leave no room.
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = 80 WHERE SEQUENCIAL_ITEM_PEDIDO = 21");
    // With 80 x 12.5 = 1000 the other order uses up the limit by itself, so a single cent is
    // already too much.
    Edita(1, [](TF_DigitacaoPedidoDetalhe& d) { EXPECT_TRUE(d.UltrapassouLimiteDia(M(0.01))); });
    // Without a limit nothing is exceeded.
    Exec("UPDATE VELTA_FIN.CLIENTE SET LIMITE_PEDIDO = 0");
    Edita(1, [](TF_DigitacaoPedidoDetalhe& d) { EXPECT_FALSE(d.UltrapassouLimiteDia(M(5000))); });
}

TEST_F(CreditReleaseTest, ThreeFailedHistoryRefreshesLeaveTheLimitOutdatedInRed) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    auto& registro = db::RoutineRegistry::Instance();
    // This is a copy and not a pointer into the registry, so it still holds the working body after
    // falha is registered in its place.
    const db::Routine original = *registro.Find("VELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE");
    // The package is shared by the tests of this program: put it back however
    // this one ends.
    struct Restaura {
        // The reference is valid in the destructor because original is declared first and so is
        // destroyed after restaura.
        const db::Routine& r;
        ~Restaura() { db::RoutineRegistry::Instance().Register(r); }
    } restaura{original};
    int chamadas = 0;
    // Only the body is replaced, and the rest of the routine's definition stays as it was. The
    // counter goes up before the throw, so failed calls are counted too.
    db::Routine falha = original;
    falha.body = [&chamadas](db::RoutineCall&) -> rtl::Variant {
        ++chamadas;
        throw rtl::Exception("ORA-02068: falha na conexão com o banco mestre");
    };
    registro.Register(falha);
    Pedido(1, "A", 0);
    Item(11, 1);
    // The clock is read before the order is opened because the waits happen during the opening.
    const std::int64_t relogio = ui->ClockMs();
    Edita(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        // The opening tried three times, a second apart on the screen's clock.
        EXPECT_EQ(chamadas, 3);
        // Three tries take 3000 ms, one second for each try and not just for the two gaps between
        // them.
        EXPECT_EQ(ui->ClockMs() - relogio, 3000);
        EXPECT_EQ(d.Q_Credito_Cliente.FieldByName("OBSERVACAO_ATUALIZACAO").AsString(),
                  "LIMITE DESATUALIZADO!!!");
        EXPECT_EQ(d.dbObsAtualizacaoLimiteCredito.Font().FontColor, ui::clRed);
        EXPECT_TRUE(d.dbObsAtualizacaoLimiteCredito.Visible());
        // Later reloads of the same opening do not call the procedure.
        d.atualizaCreditoCliente();
        EXPECT_EQ(chamadas, 3);
    });
    // A refresh that works: the memo is black again.
    registro.Register(original);
    // Opening the order again calls the procedure again: the three failures are not remembered
    // from one opening to the next.
    Edita(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_NE(d.Q_Credito_Cliente.FieldByName("OBSERVACAO_ATUALIZACAO").AsString(),
                  "LIMITE DESATUALIZADO!!!");
        EXPECT_EQ(d.dbObsAtualizacaoLimiteCredito.Font().FontColor, ui::clBlack);
    });
}

// ---- "&Habilitar Pedido" ------------------------------------------------------------------

class ReleaseTest : public CreditReleaseTest {
protected:
    // Sets up an order that may be released: the employee has the right, the SEFAZ query is on and
    // the order stands at N. The base constructor has run by then, so the client's credit block
    // and its limit of 1000 apply here as well.
    ReleaseTest() {
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1");
        Exec("UPDATE VELTA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_PEDIDO = 1");
        Pedido(1, "A", 0, "SITUACAO_SINTEGRA = 'N'");
        Item(11, 1);
    }
    // The supervisor's login answered as connected or not.
    void Supervisor(bool conectou) {
        // Each call answers one login, so it is repeated before every click that is to reach the
        // login. The flag is captured by value because the handler runs after this method has
        // returned.
        ui->ExpectModal("TF_Login_Confirmacao", [conectou](ui::Form& f) {
            static_cast<TF_Login_Confirmacao&>(f).conectou = conectou;
            f.Close();
        });
    }
    std::string Situacao() {
        return Scalar("SELECT SITUACAO_SINTEGRA FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")
            .AsString();
    }
    double Ocorrencias() { return Numero("SELECT COUNT(*) FROM VELTA_FIN.OCORRENCIA_CLIENTE"); }
};

TEST_F(ReleaseTest, AReasonReleasesTheOrderWithOneOccurrenceRow) {
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        // The button is enabled by hand, so these tests cover what the click does and not the rule
        // that enables the button.
        d.btnHabilitaPedido.SetEnabled(true);
        Supervisor(true);
        ui->ExpectModal("TF_MotivoSintegra", [this](ui::Form& f) {
            auto& m = static_cast<TF_MotivoSintegra&>(f);
            // An empty reason keeps the dialog.
            ui->ExpectMessage("Informe um Motivo!");
            Click(m.B_Sair);
            // The empty reason vetoes the close: the form stays visible and ok stays false. The
            // same button then closes the dialog once the memo has text.
            EXPECT_FALSE(m.TryCloseModal());
            EXPECT_TRUE(m.Visible());
            EXPECT_FALSE(m.ok);
            m.Memo1.SetText("Cliente com inscrição confirmada por telefone");
            Click(m.B_Sair);
        });
        Click(d.btnHabilitaPedido);
        EXPECT_FALSE(d.btnHabilitaPedido.Enabled());
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_SITUACAO_SINTEGRA").AsString(),
                  "HABILITADO PELO USUÁRIO");
    });
    // F is the stored code behind the description checked in the form. It is read after the form
    // has closed, so it shows that the release was saved.
    EXPECT_EQ(Situacao(), "F");
    EXPECT_EQ(Ocorrencias(), 1);
    EXPECT_EQ(Scalar("SELECT HISTORICO || '/' || TIPO_CONSULTA FROM VELTA_FIN.OCORRENCIA_CLIENTE")
                  .AsString(),
              "Cliente com inscrição confirmada por telefone/O");
}

TEST_F(ReleaseTest, NoRightNoLoginOrACancelledReasonChangeNothing) {
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        d.btnHabilitaPedido.SetEnabled(true);
        // The first click stops at the refused login, so no reason dialog is queued for it. The
        // second gets past the login and is given up in the reason dialog through SpeedButton1.
        Supervisor(false);
        Click(d.btnHabilitaPedido);
        Supervisor(true);
        ui->ExpectModal("TF_MotivoSintegra", [](ui::Form& f) {
            Click(static_cast<TF_MotivoSintegra&>(f).SpeedButton1);
        });
        Click(d.btnHabilitaPedido);
        EXPECT_TRUE(d.btnHabilitaPedido.Enabled());
    });
    EXPECT_EQ(Situacao(), "N");
    EXPECT_EQ(Ocorrencias(), 0);

    Exec("UPDATE VELTA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0");
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        d.btnHabilitaPedido.SetEnabled(true);
        // Neither a login nor a reason dialog is queued: the missing right is reported before
        // either of them.
        ui->ExpectMessage("Usuário sem permissão para Habilitar o Pedido");
        Click(d.btnHabilitaPedido);
    });
    Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'H'");
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        d.btnHabilitaPedido.SetEnabled(true);
        // The employee's right is still switched off from the step above, so getting this message
        // also shows that the order's situation is checked before the permission.
        ui->ExpectMessageContaining(
            "Não é possivel Habilitar o pedido por que o pedido esta com a situação: ");
        Click(d.btnHabilitaPedido);
    });
    EXPECT_EQ(Situacao(), "H");
}

TEST_F(ReleaseTest, AFailedSaveKeepsTheOrderBlockedAndWritesNoReason) {
    // The save is refused by a rule: the reason's row goes with it.
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        d.btnHabilitaPedido.SetEnabled(true);
        // The client's representatives are deleted only once the form is open, so what fails is
        // the save that follows an accepted reason.
        Exec("DELETE FROM VELTA_FIN.CLIENTE_REPRESENTANTE");
        Supervisor(true);
        ui->ExpectModal("TF_MotivoSintegra", [](ui::Form& f) {
            auto& m = static_cast<TF_MotivoSintegra&>(f);
            m.Memo1.SetText("motivo");
            Click(m.B_Sair);
        });
        ui->ExpectMessage("Esse Cliente não é deste Representante!");
        Click(d.btnHabilitaPedido);
        // The record in the form goes back to N along with the database, and the button stays
        // enabled for another try.
        EXPECT_TRUE(d.btnHabilitaPedido.Enabled());
        EXPECT_EQ(d.MainTable->FieldByName("SITUACAO_SINTEGRA").AsString(), "N");
    });
    EXPECT_EQ(Situacao(), "N");
    EXPECT_EQ(Ocorrencias(), 0);
}

// ---- leaving a re-invoicing order with a zero-priced item ---------------------------------

TEST_F(CreditReleaseTest, LeavingAReinvoicingOrderWithAZeroPriceAsksAndNoKeepsIt) {
    // One zero-priced item is enough to bring up the question; item 12 keeps its normal price.
    Pedido(1, "A", 0);
    Item(11, 1, "VALOR_UNITARIO = 0");
    Item(12, 1);
    Abre();
    PesquisaTudo();
    ASSERT_TRUE(lista->MainTable.Locate("SEQUENCIAL_PEDIDO", 1));
    // The order is opened from the list and not through Edita, because origem has to be set on the
    // list before B_Altera opens the detail.
    lista->origem = "BO";
    const char* pergunta =
        "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
        "Deseja continuar?";
    ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        d.exibeMensagem = false;
        // Each close attempt of the modal loop asks; "No" keeps the form.
        ui->ExpectMessage(pergunta).Answer(ui::mrNo);
        // Close asks for the close and TryCloseModal carries out the attempt. Each answer is
        // queued just before its own attempt, first No, which leaves both items in place, and then
        // Yes.
        d.Close();
        EXPECT_FALSE(d.TryCloseModal());
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO"), 2);
        ui->ExpectMessage(pergunta).Answer(ui::mrYes);
        d.Close();
        EXPECT_TRUE(d.TryCloseModal());
    });
    Click(lista->B_Altera);
    // Yes deletes the order together with its items, so both counts are 0.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), 0);
}

}  // namespace
