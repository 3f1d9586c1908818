// The settlement run's cheque type end to end: the cheque dialog with its
// cheque entry, the balance of cheques and lines, OK's receipts and links,
// Cancela undoing every cheque, and the goods return's transaction kept.

#include <functional>

#include "../liquidacao/LiquidacaoBase.h"
#include "platform/db/dataset/Field.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/settlement/screens/U_Recebimento_Titulo_Cheque.h"
#include "receivables/settlement/screens/U_Recebimento_Titulo_Cheque_Detalhe.h"

using namespace velta;
using namespace velta::test;

namespace {

class LiquidacaoChequeTest : public LiquidacaoBase {
protected:
    LiquidacaoChequeTest() {
        // No dialog is left from another test (and the dialog's unit, with
        // its registration, is in this program).
        EXPECT_EQ(F_Recebimento_Titulo_Cheque, nullptr);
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
        for (double c : chaves) {
            tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(c));
            tela->DBGrid3.SetCurrentRowSelected(true);
        }
        ui->ExpectModal("TF_Recebimento_Titulo_Cheque", [&](ui::Form& f) {
            acao(static_cast<TF_Recebimento_Titulo_Cheque&>(f));
        });
        Click(tela->B_Baixar);
    }
    // One typed cheque of `valor` through "Adiciona"; `proposto` receives
    // the amount the entry opened with.
    void Adiciona(TF_Recebimento_Titulo_Cheque& d, double valor, double* proposto = nullptr) {
        ui->ExpectModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
            db::Query& c = tela->Q_Cheque_Pre;
            if (proposto != nullptr)
                *proposto = c.FieldByName("VALOR").AsFloat();
            EXPECT_EQ(c.FieldByName("CODIGO_ESPECIE").AsString(), "CH");
            EXPECT_EQ(e.Label_Cliente.Caption(), "Açougue Dez");
            c.FieldByName("CODIGO_BANCO").SetAsFloat(1);
            c.FieldByName("CODIGO_AGENCIA").SetAsString("0001");
            c.FieldByName("NUMERO_CONTA").SetAsString("4455");
            c.FieldByName("NUMERO_CHEQUE").SetAsFloat(tela->Q_Cheque_Pre.RecordCount() + 10);
            c.FieldByName("VENCIMENTO").SetAsDateTime(hoje + 30);
            c.FieldByName("VALOR").SetAsFloat(valor);
            Click(e.B_Grava);
        });
        Click(d.B_Adiciona);
    }
    double Conta(const std::string& tabela) {
        return Escalar("SELECT COUNT(*) FROM " + tabela);
    }
};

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
    EXPECT_FALSE(base_.Db().InTransaction());
}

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

TEST_F(LiquidacaoChequeTest, DifferentTotalsWriteNothingAndCancelaUndoesTheCheques) {
    Titulo(1, "N1", 10, 1000, 5);
    Cheques({1}, [&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, 600);
        Adiciona(d, 399.99);
        ui->ExpectMessage(
            "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes "
            "!\rProcessamento Cancelado.");
        Click(d.B_OK);
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(tela->Q_Cheque_Pre.RecordCount(), 2);  // kept for a correction
        EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
        Click(d.B_Cancela);
    });
    EXPECT_EQ(Conta("VELTA_FIN.CHEQUE_PRE"), 0);
    EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 0);
    EXPECT_FALSE(base_.Db().InTransaction());
}

TEST_F(LiquidacaoChequeTest, DeletingTheOnlyChequeOfSeveralLinesEnablesAdicionaAgain) {
    Titulo(1, "N1", 10, 100, 5);
    Titulo(2, "N2", 10, 200, 5);
    Cheques({1, 2}, [&](TF_Recebimento_Titulo_Cheque& d) {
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
        ui->ExpectModal("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
            tela->Q_Cheque_Pre.FieldByName("CODIGO_BANCO").SetAsFloat(1);
            Click(e.B_Novo);  // saves the first cheque, the second closes the entry
        });
        Click(d.B_Adiciona);
        EXPECT_EQ(tela->Q_Cheque_Pre.RecordCount(), 1);
        EXPECT_FALSE(d.B_Adiciona.Enabled());
        EXPECT_EQ(d.Label_TotalCheque.Caption(), "300,00");
        Click(d.B_OK);
    });
    EXPECT_EQ(Conta("VELTA_FIN.LINK_RECEBIMENTO_CHEQUE"), 2);
}

TEST_F(LiquidacaoChequeTest, InsideAGoodsReturnOkLeavesTheOwnersTransactionOpen) {
    Titulo(1, "N1", 10, 1000, 5);
    base_.Db().StartTransaction();
    Cheques({1}, [&](TF_Recebimento_Titulo_Cheque& d) {
        Adiciona(d, 1000);
        Click(d.B_OK);
    });
    ASSERT_TRUE(base_.Db().InTransaction());
    EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 1);
    base_.Db().Rollback();
    EXPECT_EQ(Conta("VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
    EXPECT_EQ(Conta("VELTA_FIN.CHEQUE_PRE"), 0);
}

}  // namespace
