// The settlement run's cheque type end to end: the cheque dialog with its
// cheque entry, the balance of cheques and lines, OK's receipts and links,
// Cancela undoing every cheque, and the goods return's transaction kept.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "Cmc7Fixture.h"

#include "../liquidacao/LiquidacaoBase.h"
#include "platform/db/dataset/Field.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/settlement/LeitorCheque.h"
#include "receivables/settlement/LeituraCheque.h"
#include "receivables/settlement/screens/U_ConfiguraLeitorCheque.h"
#include "receivables/settlement/screens/U_Recebimento_Titulo_Cheque.h"
#include "receivables/settlement/screens/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "support/serial/PseudoTerminal.h"

using namespace velta;
using namespace velta::test;

namespace {

// Each script runs inside the dialogs: Cheques queues the cheque dialog's handler and then presses
// B_Baixar, and within it Adiciona queues the entry's handler and presses B_Adiciona. The database
// is mostly checked after Cheques returns, when the dialog has closed and its transaction has been
// settled.
class LiquidacaoChequeTest : public LiquidacaoBase {
protected:
    LiquidacaoChequeTest() {
        // No dialog is left from another test (and the dialog's unit, with
        // its registration, is in this program).
        EXPECT_EQ(F_Recebimento_Titulo_Cheque, nullptr);
        // Settlement type 6 gets account 100 and cheques get species 2, the two values the first
        // test looks for in CHEQUE_PRE. The reader is switched off here so that entries are typed;
        // ChequeLeitorTest switches it on again after this constructor has run.
        for (const char* sql : {
                 "UPDATE VELTA_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = 100,"
                 " PERMITE_ALTERAR_CONTA = 1 WHERE CODIGO_TIPO_BAIXA = 6",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO,"
                 " CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'CH', 'Cheque')",
                 "UPDATE VELTA_FIN.PARAMETROS SET SEQUENCIAL_ESPECIE_CHEQUE = 2",
                 "UPDATE VELTA.CONFIG_VELTA SET UTILIZA_LEITOR_CHEQUE = 0",
             })
            base_.Db().ExecSQL(sql);
    }

    using Acao = std::function<void(TF_Recebimento_Titulo_Cheque&)>;
    // A cheque run of the selected `chaves`, the dialog driven by `acao`.
    void Cheques(std::initializer_list<double> chaves, const Acao& acao) {
        Tela();
        Chaves(chaves);
        Tipo(6);
        // The mark applies to the row the dataset stands on, so the cursor has to be moved to a
        // title before its row is selected. Marking without the Locate would select one row
        // several times.
        for (double c : chaves) {
            tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(c));
            tela->DBGrid3.SetCurrentRowSelected(true);
        }
        // The handler is queued before the click because the dialog opens and closes within it.
        // Locals that `acao` captures by reference are therefore filled by the time Cheques
        // returns.
        ui->ExpectModal("TF_Recebimento_Titulo_Cheque",
                        [&](ui::Form& f) { acao(static_cast<TF_Recebimento_Titulo_Cheque&>(f)); });
        Click(tela->B_Baixar);
    }
    // One typed cheque of `valor` through "Adiciona"; `proposto` receives
    // the amount the entry opened with.
    void Adiciona(TF_Recebimento_Titulo_Cheque& d, double valor, double* proposto = nullptr) {
        // Called from within the cheque dialog's own handler, so two modals are nested here: `d`
        // is still open while the entry runs, and it must be, since its B_Adiciona is what opens
        // the entry.
        ui->ExpectModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
            // The entry edits the current row of the settlement screen's own query. The script
            // writes the fields there instead of typing, so no rule tied to leaving a control is
            // exercised by this helper.
            db::Query& c = tela->Q_Cheque_Pre;
            // Has to be read before VALOR is overwritten below, or the caller would get back its
            // own `valor` instead of the proposal.
            if (proposto != nullptr)
                *proposto = c.FieldByName("VALOR").AsFloat();
            EXPECT_EQ(c.FieldByName("CODIGO_ESPECIE").AsString(), "CH");
            EXPECT_EQ(e.Label_Cliente.Caption(), "Açougue Dez");
            c.FieldByName("CODIGO_BANCO").SetAsFloat(1);
            c.FieldByName("CODIGO_AGENCIA").SetAsString("0001");
            c.FieldByName("NUMERO_CONTA").SetAsString("4455");
            // The number follows the count of cheques already in the query, so two cheques of the
            // same run do not share bank, agency, account and number.
            c.FieldByName("NUMERO_CHEQUE").SetAsFloat(tela->Q_Cheque_Pre.RecordCount() + 10);
            c.FieldByName("VENCIMENTO").SetAsDateTime(hoje + 30);
            c.FieldByName("VALOR").SetAsFloat(valor);
            Click(e.B_Grava);
        });
        Click(d.B_Adiciona);
    }
    // The argument is pasted after FROM, so a caller may pass a bare table name or a table
    // followed by its WHERE conditions.
    double Conta(const std::string& tabela) { return Escalar("SELECT COUNT(*) FROM " + tabela); }
};

// One title of 1000 is paid by 600 + 400. The receipt belongs to the title and the link to the
// pair of title and cheque, hence one receipt but 1 x 2 = 2 links.
TEST_F(LiquidacaoChequeTest, OneLineTwoChequesStoreOneReceiptAndTwoLinks) {
    Titulo(1, "N1", 10, 1000, 5);
    double proposto = 0;
    Cheques({1}, [&](TF_Recebimento_Titulo_Cheque& d) {
        EXPECT_EQ(d.Label_Total.Caption(), "1.000,00");
        EXPECT_EQ(d.Edit3.Text(), "12345");
        Adiciona(d, 600, &proposto);
        EXPECT_TRUE(d.B_Adiciona.Enabled());  // one title: any number of cheques
        Adiciona(d, 400);
        EXPECT_EQ(d.Label_TotalCheque.Caption(), "1.000,00");
        Click(d.B_OK);
    });
    // No cheque had been entered when the first entry opened, so the proposal is the title's whole
    // 1000.
    EXPECT_EQ(proposto, 1000);
    EXPECT_EQ(Conta("VELTA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CONTA_CORRENTE = 100"
                    " AND SEQUENCIAL_ESPECIE_TITULO = 2 AND SEQUENCIAL_AGENCIA = 1"
                    " AND CODIGO_CLIENTE = 10 AND TIPO_PESSOA = 'F'"),
              2);
    EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = 1"
                    " AND VALOR_LIQUIDO = 1000 AND CODIGO_TIPO_BAIXA = 6"),
              1);
    EXPECT_EQ(Conta("VELTA_FIN.LINK_RECEBIMENTO_CHEQUE"), 2);
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 1);
    // No transaction was open before the run, so OK has to finish its own. The goods return test
    // below covers the opposite case.
    EXPECT_FALSE(base_.Db().InTransaction());
}

// With several titles the rule is a single cheque for the whole sum: 100 + 200 + 300 = 600.
// B_Adiciona closes after it, and the links become 3 x 1 = 3, next to one receipt for each title.
TEST_F(LiquidacaoChequeTest, ThreeLinesTakeOneChequeLinkedToEach) {
    Titulo(1, "N1", 10, 100, 5);
    Titulo(2, "N2", 10, 200, 5);
    Titulo(3, "N3", 10, 300, 5);
    Cheques({1, 2, 3}, [&](TF_Recebimento_Titulo_Cheque& d) {
        EXPECT_TRUE(d.B_Adiciona.Enabled());
        Adiciona(d, 600);
        EXPECT_FALSE(d.B_Adiciona.Enabled());
        Click(d.B_OK);
    });
    EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 3);
    EXPECT_EQ(Conta("VELTA_FIN.LINK_RECEBIMENTO_CHEQUE"), 3);
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 3);
}

// 600 + 399.99 = 999.99 against 1000: a difference of one cent is already enough for the refusal.
TEST_F(LiquidacaoChequeTest, DifferentTotalsWriteNothingAndCancelaUndoesTheCheques) {
    Titulo(1, "N1", 10, 1000, 5);
    Cheques({1}, [&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, 600);
        Adiciona(d, 399.99);
        ui->ExpectMessage(
            "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes "
            "!\rProcessamento Cancelado.");
        Click(d.B_OK);
        // The refusal leaves the dialog open with both cheques in the query, so the user can
        // correct an amount instead of typing everything again.
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(tela->Q_Cheque_Pre.RecordCount(), 2);  // kept for a correction
        // Counted while the dialog is still open and before Cancela, which shows that the refusal
        // itself stored no receipt, not that Cancela removed one.
        EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
        Click(d.B_Cancela);
    });
    // The cheques were saved through the entry as they were added, so Cancela has to take them
    // back as well; the title must also still be unsettled.
    EXPECT_EQ(Conta("VELTA_FIN.CHEQUE_PRE"), 0);
    EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 0);
    EXPECT_FALSE(base_.Db().InTransaction());
}

TEST_F(LiquidacaoChequeTest, DeletingTheOnlyChequeOfSeveralLinesEnablesAdicionaAgain) {
    Titulo(1, "N1", 10, 100, 5);
    Titulo(2, "N2", 10, 200, 5);
    Cheques({1, 2}, [&](TF_Recebimento_Titulo_Cheque& d) {
        // 300 covers 100 + 200, and being the one cheque allowed for two titles it closes
        // B_Adiciona. Deleting it must bring back both the button and a total of zero.
        Adiciona(d, 300);
        EXPECT_FALSE(d.B_Adiciona.Enabled());
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(d.B_Exclui);
        EXPECT_TRUE(d.B_Adiciona.Enabled());
        EXPECT_EQ(d.Label_TotalCheque.Caption(), "0,00");
        Click(d.B_Cancela);
    });
    EXPECT_EQ(Conta("VELTA_FIN.CHEQUE_PRE"), 0);
}

TEST_F(LiquidacaoChequeTest, NovoInsideTheEntryOfSeveralLinesClosesAfterTheFirstCheque) {
    Titulo(1, "N1", 10, 100, 5);
    Titulo(2, "N2", 10, 200, 5);
    Cheques({1, 2}, [&](TF_Recebimento_Titulo_Cheque& d) {
        // Written out instead of using Adiciona because the entry is left through B_Novo here, not
        // through B_Grava. Nothing presses B_Sair either: the entry closes by itself.
        ui->ExpectModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
            // VALOR is left untouched, so the cheque keeps the proposed 100 + 200 = 300, the
            // amount the total label shows afterwards and the one that lets OK pass.
            tela->Q_Cheque_Pre.FieldByName("CODIGO_BANCO").SetAsFloat(1);
            Click(e.B_Novo);  // saves the first cheque, the second closes the entry
        });
        Click(d.B_Adiciona);
        EXPECT_EQ(tela->Q_Cheque_Pre.RecordCount(), 1);
        EXPECT_FALSE(d.B_Adiciona.Enabled());
        EXPECT_EQ(d.Label_TotalCheque.Caption(), "300,00");
        Click(d.B_OK);
    });
    // One cheque against two titles gives two links; a second cheque saved by B_Novo would have
    // doubled them.
    EXPECT_EQ(Conta("VELTA_FIN.LINK_RECEBIMENTO_CHEQUE"), 2);
}

TEST_F(LiquidacaoChequeTest, InsideAGoodsReturnOkLeavesTheOwnersTransactionOpen) {
    Titulo(1, "N1", 10, 1000, 5);
    // Stands for the goods return that calls the settlement from within its own transaction. The
    // run has to join it, and ending it stays the owner's decision.
    base_.Db().StartTransaction();
    Cheques({1}, [&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, 1000);
        Click(d.B_OK);
    });
    // An assertion that stops the test, because the rollback below proves something only while the
    // owner's transaction is still open.
    ASSERT_TRUE(base_.Db().InTransaction());
    EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 1);
    // Receipt and cheque both disappear with the owner's rollback, so neither the entry's save nor
    // OK committed anything on the way.
    base_.Db().Rollback();
    EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
    EXPECT_EQ(Conta("VELTA_FIN.CHEQUE_PRE"), 0);
}

// ---- the cheque entry's reader

class ChequeLeitorTest : public LiquidacaoChequeTest {
protected:
    // The workstation name must match the ESTACAO written by Leitor, or its settings row would not
    // be this station's. COM4 leads to the pseudo terminal and opens; COM8 leads to a path that
    // does not exist, so opening it fails. The member `pty_` is built before this body runs, so
    // its device path is already there.
    ChequeLeitorTest() {
        setenv("ClientName", "CAIXA-TESTE", 1);
        setenv("VELTA_SERIAL_COM4", pty_.DevicePath().c_str(), 1);
        setenv("VELTA_SERIAL_COM8", "/nonexistent/ttyCheque", 1);
        base_.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET UTILIZA_LEITOR_CHEQUE = 1");
        Titulo(1, "N1", 10, 1000, 5);
    }
    // Environment variables belong to the whole process; left set, they would carry this station's
    // name and ports into tests that run later.
    ~ChequeLeitorTest() override {
        for (const char* v : {"ClientName", "VELTA_SERIAL_COM4", "VELTA_SERIAL_COM8"})
            unsetenv(v);
    }
    // Call it before Entrada, since the entry takes up the reader's settings as it opens. The
    // tests use 'S' for a reader on a serial port and 'L' for one that types into the field.
    void Leitor(const std::string& tipo, const std::string& porta) {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR,"
            " PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR,"
            " PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) VALUES (1, 'CAIXA-TESTE', '" +
            tipo + "', '" + porta + "', 9600, 8, 1, 'Nenhum', 'Nenhum')");
    }
    // The entry of a first cheque, driven by `acao`; the settlement is then
    // cancelled.
    // `mensagem`: what the entry says as it opens.
    void Entrada(const std::function<void(TF_Recebimento_Titulo_Cheque_Detalhe&)>& acao,
                 const std::string& mensagem = {}) {
        Cheques({1}, [&](TF_Recebimento_Titulo_Cheque& d) {
            if (!mensagem.empty())  // said while the entry opens, before it is shown
                ui->ExpectMessage(mensagem);
            ui->ExpectModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& f) {
                acao(static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f));
                // The unfinished row is dropped before leaving, so whatever the reader put into it
                // never becomes a saved cheque and Cancela has nothing of it to undo.
                tela->Q_Cheque_Pre.Cancel();
                Click(static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f).B_Sair);
            });
            Click(d.B_Adiciona);
            Click(d.B_Cancela);
        });
    }
    // A null field comes back as an empty string, which lets the refusal tests compare untouched
    // columns with "".
    std::string Campo(const char* nome) {
        const db::Field& f = tela->Q_Cheque_Pre.FieldByName(nome);
        return f.IsNull() ? std::string() : f.AsString();
    }

    PseudoTerminal pty_;
};

// Bank 237, agency 1234, cheque 004567 and account 0000987654. The tests expect cheque 4567 and
// account 987654, so the leading zeros must be gone after the reading.
const std::string kLinhaLeitor = LinhaCmc7("237", "1234", "018", "004567", "5", "0000987654");

TEST_F(ChequeLeitorTest, ASerialFrameFillsTheChequeFromItsMagneticLine) {
    Leitor("S", "COM4");
    Entrada([&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
        EXPECT_EQ(e.Lampada.Hint(), "Leitor Ativado");
        // While the reader is active these fields are locked against typing; b_desbloqueia is the
        // way to enter the line by hand.
        EXPECT_TRUE(e.DBEdit1.ReadOnly());
        EXPECT_TRUE(e.DBEdit6.ReadOnly());
        EXPECT_TRUE(e.b_desbloqueia.Enabled());
        // The frame is the magnetic line between the control characters STX (2) and ETX (3).
        pty_.Send("\x02" + kLinhaLeitor + "\x03");
        // Two clocks are involved: the real pause gives the bytes time to cross the terminal
        // device, then the simulated clock is moved on so that the form's timed work runs and
        // picks them up.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        AdvanceClock(ui.Backend(), 60);
        EXPECT_EQ(Campo("CODIGO_BARRA"), LeLinhaCheque(kLinhaLeitor).codigoBarra);
        EXPECT_EQ(Campo("CODIGO_BARRA").size(), 30u);
        EXPECT_EQ(Campo("CODIGO_BANCO"), "237");
        EXPECT_EQ(Campo("CODIGO_AGENCIA"), "1234");
        EXPECT_EQ(tela->Q_Cheque_Pre.FieldByName("NUMERO_CHEQUE").AsFloat(), 4567);
        EXPECT_EQ(Campo("NUMERO_CONTA"), "987654");
    });
}

TEST_F(ChequeLeitorTest, ConfigurarReopensTheReaderAsChosenAndStoresNothing) {
    // COM8 cannot be opened, which is why the entry starts with the connection message, the lamp
    // off and B_Configurar on view.
    Leitor("S", "COM8");
    Entrada(
        [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            ASSERT_TRUE(e.B_Configurar.Visible());
            EXPECT_EQ(e.Lampada.Hint(), "Leitor Desativado");
            // Cancel keeps the workstation's settings (still no reader).
            ui->ExpectModal("TF_ConfiguraLeitorCheque", [&](ui::Form& f) {
                auto& c = static_cast<TF_ConfiguraLeitorCheque&>(f);
                EXPECT_EQ(c.EdtPorta.Text(), "COM8");
                EXPECT_EQ(c.CbVelocidade.Text(), "9600");
                EXPECT_EQ(c.CbDados.Text(), "8");
                Fill(c.EdtPorta, "COM4");
                Click(c.B_Cancela);
            });
            Click(e.B_Configurar);
            // COM4 had been typed before the cancel and would have opened, so a lamp still off
            // means the typed port was discarded.
            EXPECT_EQ(e.Lampada.Hint(), "Leitor Desativado");
            // OK opens the port chosen, which reads the next cheque.
            ui->ExpectModal("TF_ConfiguraLeitorCheque", [&](ui::Form& f) {
                auto& c = static_cast<TF_ConfiguraLeitorCheque&>(f);
                Fill(c.EdtPorta, "COM4");
                Click(c.B_OK);
            });
            Click(e.B_Configurar);
            EXPECT_EQ(e.Lampada.Hint(), "Leitor Ativado");
            pty_.Send("\x02" + kLinhaLeitor + "\x03");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            AdvanceClock(ui.Backend(), 60);
            EXPECT_EQ(Campo("CODIGO_BANCO"), "237");
        },
        kMensagemConexaoLeitor);
    // The dialog's choice is for this entry only.
    EXPECT_EQ(Conta("VELTA_PCP.PARAMETRO_BALANCA WHERE PORTA_LEITOR = 'COM8'"), 1);
}

TEST_F(ChequeLeitorTest, ALineWithAWrongCheckDigitOrALetterBooksNothing) {
    // The account's last digit changed; letters where digits belong.
    std::string trocada = kLinhaLeitor;
    const std::size_t conta = trocada.size() - 3;
    // A 9 wraps to 0 and another digit moves up by one, so the character stays a digit: the line
    // is wrong by its check digit alone, not by a letter.
    trocada[conta] = trocada[conta] == '9' ? '0' : static_cast<char>(trocada[conta] + 1);
    std::string letras = kLinhaLeitor;
    // Three characters replace three, so the length does not change and the refusal cannot come
    // from the size check.
    letras.replace(1, 3, "ABC");
    Leitor("S", "COM4");
    Entrada([&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
        // Both lines go through the same open entry, so the reader also has to keep working after
        // its first refusal.
        for (const std::string& linha : {trocada, letras}) {
            SCOPED_TRACE(linha);
            ui->ExpectMessage(kMensagemErroLeitura);
            pty_.Send("\x02" + linha + "\x03");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            AdvanceClock(ui.Backend(), 60);
            // Verified in each round, so that a message missing for the first line cannot be
            // hidden by the one for the second.
            ui.Verify();
            EXPECT_EQ(Campo("CODIGO_BANCO"), "");
            EXPECT_EQ(Campo("NUMERO_CONTA"), "");
            EXPECT_EQ(Campo("CODIGO_BARRA"), "");
        }
        // Typed into the unlocked field: refused, the focus stays.
        Click(e.b_desbloqueia);
        Fill(e.DBEdit6, trocada);
        ui->ExpectMessage(kMensagemErroLeitura);
        // Leaving the field is what triggers the check; after the refusal the focus has to be back
        // on the barcode.
        Focus(e.DBEdit7);
        EXPECT_TRUE(e.DBEdit6.Focused());
        EXPECT_EQ(Campo("NUMERO_CONTA"), "");
    });
}

TEST_F(ChequeLeitorTest, TwentyNineTypedCharactersAreRefused) {
    Leitor("S", "COM4");
    Entrada([&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
        Click(e.b_desbloqueia);
        // One short of the 30 characters a barcode has. The size has its own message, different
        // from the one for a bad check digit.
        Fill(e.DBEdit6, std::string(29, '1'));
        ui->ExpectMessage(kMensagemTamanhoCodigoBarra);
        Focus(e.DBEdit7);
        EXPECT_TRUE(e.DBEdit6.Focused());
    });
}

TEST_F(ChequeLeitorTest, AnUnopenablePortSaysSoAndTypingStillWorks) {
    Leitor("S", "COM8");
    Entrada(
        [&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
            EXPECT_EQ(e.Lampada.Hint(), "Leitor Desativado");
            Click(e.b_desbloqueia);
            Fill(e.DBEdit6, kLinhaLeitor);
            // The typed line goes through the same reading as a serial frame, but here it starts
            // when the field is left.
            Focus(e.DBEdit7);
            EXPECT_EQ(Campo("CODIGO_BANCO"), "237");
            EXPECT_TRUE(e.DBEdit6.ReadOnly());  // locked again once read
        },
        kMensagemConexaoLeitor);
}

TEST_F(ChequeLeitorTest, ATypingReaderOpensTheBarcodeFieldAtOnce) {
    Leitor("L", "COM4");
    Entrada([&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
        EXPECT_EQ(e.Tipo_Leitor, "L");
        EXPECT_FALSE(e.DBEdit6.ReadOnly());
        // Nothing to unlock: a reader that types needs the field open from the start, and the
        // focus in it, to receive the characters.
        EXPECT_FALSE(e.b_desbloqueia.Enabled());
        EXPECT_TRUE(e.DBEdit6.Focused());
        Fill(e.DBEdit6, kLinhaLeitor);
        Focus(e.DBEdit7);
        EXPECT_EQ(Campo("NUMERO_CONTA"), "987654");
    });
}

TEST_F(ChequeLeitorTest, YesterdaysDueDateIsRefusedAndTodayPasses) {
    Entrada([&](TF_Recebimento_Titulo_Cheque_Detalhe& e) {
        // The date is written while another control has the focus; the check comes when
        // DBDateEdit1 is entered and left again.
        tela->Q_Cheque_Pre.FieldByName("VENCIMENTO_ORIGINAL").SetAsDateTime(hoje - 1);
        Focus(e.DBDateEdit1);
        ui->ExpectMessage("Data de vencimento não pode ser menor que a data atual!");
        Focus(e.DBEdit7);
        EXPECT_TRUE(e.DBDateEdit1.Focused());
        // Today is the earliest date accepted. The focus never left the date control, so moving on
        // runs the check again, and this time the due date takes the same day.
        tela->Q_Cheque_Pre.FieldByName("VENCIMENTO_ORIGINAL").SetAsDateTime(hoje);
        Focus(e.DBEdit7);
        EXPECT_EQ(tela->Q_Cheque_Pre.FieldByName("VENCIMENTO").AsDateTime(), hoje);
    });
}

}  // namespace
