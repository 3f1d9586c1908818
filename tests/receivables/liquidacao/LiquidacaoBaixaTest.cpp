// The settlement run: one work row per title, the direct settlement of a
// single-title type through the receipt line, the titles a batch takes and
// the run's refusals.

#include "LiquidacaoBase.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/db/dataset/Field.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"

using namespace velta;
using namespace velta::test;

namespace {

class LiquidacaoBaixaTest : public LiquidacaoBase {
protected:
    double Faturas() { return Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA"); }
};

TEST_F(LiquidacaoBaixaTest, ACashSettlementWritesOneRowAndTheTitleReadsSettled) {
    // Overdue 10 days: fine 20 and 10 x 1.50 interest go into addition 1.
    Titulo(1, "N1", 10, 1000, -10, ", MULTA, MORA_DIARIA", ", 20, 1.5");
    Tela();
    Chaves({1});
    Tipo(1);
    ui->ExpectModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        EXPECT_TRUE(d.AdrockDBDateTimeEdit1.Enabled());
        EXPECT_EQ(d.LabelCA1.Caption(), "Juros recebidos");
        const db::Dataset& w = *d.MainTable;
        EXPECT_DOUBLE_EQ(w.FieldByName("VALOR_BRUTO").AsFloat(), 1000);
        EXPECT_DOUBLE_EQ(w.FieldByName("ACRESCIMO1").AsFloat(), 35);
        EXPECT_DOUBLE_EQ(w.FieldByName("VALOR_LIQUIDO").AsFloat(), 1035);
        Click(d.B_Grava);
    });
    Click(tela->B_Baixar);
    EXPECT_EQ(Faturas(), 1);
    EXPECT_EQ(Escalar("SELECT CONTA_ACRESCIMO1 FROM VELTA_FIN.RECEBIMENTO_FATURA"), 501);
    EXPECT_EQ(Escalar("SELECT CONTA_DESCONTO1 FROM VELTA_FIN.RECEBIMENTO_FATURA"), 0);
    EXPECT_EQ(
        Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA = TRUNC(SYSDATE)"
                " AND VALOR_RECEBIDO = 1035 AND CODIGO_TIPO_BAIXA = 1"
                " AND USUARIO_BAIXA = 'TESTE'"),
        1);
    // The settled title leaves the open list.
    EXPECT_EQ(tela->Q_Titulo_Aberto.RecordCount(), 0);
}

// Amounts binary floating point cannot hold: 1 000,10 three days late with
// a fine of 0,10 and 0,20 a day is 1 000,80 received, to the cent, in the
// line and in the title.
TEST_F(LiquidacaoBaixaTest, InterestOnAnAwkwardAmountIsExactToTheCent) {
    Titulo(1, "N1", 10, 1000.10, -3, ", MULTA, MORA_DIARIA", ", 0.10, 0.20");
    Tela();
    Chaves({1});
    Tipo(1);
    ui->ExpectModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        const db::Dataset& w = *d.MainTable;
        EXPECT_EQ(w.FieldByName("VALOR_BRUTO").AsFloat(), 1000.10);
        EXPECT_EQ(w.FieldByName("ACRESCIMO1").AsFloat(), 0.70);
        EXPECT_EQ(w.FieldByName("VALOR_LIQUIDO").AsFloat(), 1000.80);
        Click(d.B_Grava);
    });
    Click(tela->B_Baixar);
    EXPECT_EQ(Escalar("SELECT VALOR_RECEBIDO FROM VELTA_FIN.TITULO_RECEBER"), 1000.80);
}

// 10 % off 20,25 until the discount date is 2,025: the discount goes to the
// even cent, 2,02, by the one rounding of amounts, and 18,23 is received.
TEST_F(LiquidacaoBaixaTest, ADiscountOnAnAwkwardAmountRoundsToTheEvenCent) {
    Titulo(2, "N2", 10, 20.25, 10, ", DESCONTO, DATA_DESCONTO", ", 10, TRUNC(SYSDATE) + 5");
    Tela();
    Chaves({2});
    Tipo(1);
    ui->ExpectModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        const db::Dataset& w = *d.MainTable;
        EXPECT_EQ(w.FieldByName("VALOR_BRUTO").AsFloat(), 20.25);
        EXPECT_EQ(w.FieldByName("DESCONTO1").AsFloat(), 2.02);
        Click(d.B_Grava);
    });
    Click(tela->B_Baixar);
    EXPECT_EQ(Escalar("SELECT VALOR_RECEBIDO FROM VELTA_FIN.TITULO_RECEBER"), 18.23);
}

// Interest and discount together, on amounts binary floating point cannot
// hold: 20,25 three days late (fine 0,10, 0,20 a day: 0,70) with its 10 %
// discount still open until its date (2,025, to the even cent 2,02). Every
// cent is followed from the proposal to the stored row and the title:
// 20,25 + 0,70 - 2,02 = 18,93.
TEST_F(LiquidacaoBaixaTest, InterestAndDiscountTogetherKeepEveryCent) {
    Titulo(3, "N3", 10, 20.25, -3, ", MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO",
           ", 0.10, 0.20, 10, TRUNC(SYSDATE) + 5");
    Tela();
    Chaves({3});
    Tipo(1);
    ui->ExpectModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        const db::Dataset& w = *d.MainTable;
        EXPECT_EQ(w.FieldByName("VALOR_BRUTO").AsFloat(), 20.25);
        EXPECT_EQ(w.FieldByName("ACRESCIMO1").AsFloat(), 0.70);
        EXPECT_EQ(w.FieldByName("DESCONTO1").AsFloat(), 2.02);
        // The proposal's net is the updated value (20,95); the line takes
        // it again from the gross when it is saved.
        EXPECT_EQ(w.FieldByName("VALOR_LIQUIDO").AsFloat(), 20.95);
        Click(d.B_Grava);
    });
    Click(tela->B_Baixar);
    EXPECT_EQ(Faturas(), 1);
    for (const auto& [coluna, valor] :
         {std::pair{"VALOR_BRUTO", 20.25}, std::pair{"ACRESCIMO1", 0.70},
          std::pair{"DESCONTO1", 2.02}, std::pair{"VALOR_LIQUIDO", 18.93},
          std::pair{"ACRESCIMO2", 0.0}, std::pair{"DESCONTO2", 0.0}})
        EXPECT_EQ(
            Escalar(std::string("SELECT NVL(") + coluna + ", 0) FROM VELTA_FIN.RECEBIMENTO_FATURA"),
            valor)
            << coluna;
    EXPECT_EQ(Escalar("SELECT VALOR_RECEBIDO FROM VELTA_FIN.TITULO_RECEBER"), 18.93);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"),
              1);
}

TEST_F(LiquidacaoBaixaTest, LeavingTheLineWithSairWritesNothing) {
    Titulo(1, "N1", 10, 1000, 5);
    Tela();
    Chaves({1});
    Tipo(1);
    ui->ExpectModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        Click(static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f).B_Sair);
    });
    Click(tela->B_Baixar);
    EXPECT_EQ(Faturas(), 0);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"), 1);
}

TEST_F(LiquidacaoBaixaTest, TheRunRefusesWhatItCannotSettle) {
    const struct {
        const char* nome;
        const char* preparo;
        int tipo;
        const char* mensagem;
    } casos[] = {
        {"a species the type may not settle",
         "INSERT INTO VELTA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA VALUES (2, 7)", 2,
         "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
         "título(s): N1, N2!"},
        {"a conversion of two clients", "SELECT 1 FROM DUAL", 3,
         "ATENÇÃO: Os titulos devem ser do mesmo cliente !"},
        {"no financial parameters", "DELETE FROM VELTA_FIN.PARAMETROS", 2,
         "Atenção! É preciso configurar a tabela de parâmetros financeiros!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        base_.Db().ExecSQL("DELETE FROM VELTA_FIN.TITULO_RECEBER");
        base_.Db().ExecSQL("DELETE FROM VELTA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA");
        Titulo(1, "N1", 10, 100, 5, ", ID_ESPECIE_COBRANCA", ", 7");
        Titulo(2, "N2", 20, 200, 5, ", ID_ESPECIE_COBRANCA", ", 7");
        Titulo(3, "N3", 10, 300, 5);
        base_.Db().ExecSQL(c.preparo);
        Tela();
        Chaves({1, 2, 3});
        Tipo(c.tipo);
        for (double s : {1.0, 2.0, 3.0}) {
            tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(s));
            tela->DBGrid3.SetCurrentRowSelected(true);
        }
        ui->ExpectMessage(c.mensagem);
        Click(tela->B_Baixar);
        ui.Verify();
        EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_TITULO"), 0);
        ui::Free(tela);
        tela = nullptr;
    }
}

TEST_F(LiquidacaoBaixaTest, ABankRunWithCriterionChaveTakesTheSelectionAndTheCursor) {
    for (int i = 1; i <= 5; ++i)
        Titulo(i, "N" + std::to_string(i), 10, 100 * i, 5);
    const struct {
        std::vector<double> selecionados;
        double cursor;
        std::vector<double> esperados;
    } casos[] = {
        {{}, 2, {2}},
        {{1, 3, 5}, 4, {1, 3, 4, 5}},
        {{1, 3, 5}, 3, {1, 3, 5}},
    };
    for (const auto& c : casos) {
        Tela();
        Chaves({1, 2, 3, 4, 5});
        Tipo(2);
        for (double s : c.selecionados) {
            tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(s));
            tela->DBGrid3.SetCurrentRowSelected(true);
        }
        tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(c.cursor));
        std::vector<double> linhas;
        ui->ExpectModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& f) {
            db::Query& w = tela->Q_Recebimento_Titulo;
            for (w.First(); !w.Eof(); w.Next())
                linhas.push_back(w.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
            Click(static_cast<TF_Recebimento_Titulo_Banco&>(f).B_Cancela);
        });
        Click(tela->B_Baixar);
        ui.Verify();
        EXPECT_EQ(linhas, c.esperados);
        EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.MOVIMENTO_BANCARIO"), 0);
        ui::Free(tela);
        tela = nullptr;
    }
}

TEST_F(LiquidacaoBaixaTest, ABankRunWithCriterionClienteTakesOnlyTheSelection) {
    for (int i = 1; i <= 3; ++i)
        Titulo(i, "N" + std::to_string(i), 10, 100 * i, 5);
    auto& t = Tela();
    t.ComboBox1.SetItemIndex(2);
    t.ComboBox1Change(&t.ComboBox1);
    Fill(t.Edit2, "10");
    t.Edit2Exit(&t.Edit2);
    Click(t.b_executa);
    Tipo(2);
    t.Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(1.0));
    t.DBGrid3.SetCurrentRowSelected(true);
    t.Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(3.0));
    int linhas = 0;
    ui->ExpectModal("TF_Recebimento_Titulo_Banco", [&](ui::Form& f) {
        linhas = t.Q_Recebimento_Titulo.RecordCount();
        Click(static_cast<TF_Recebimento_Titulo_Banco&>(f).B_Cancela);
    });
    Click(t.B_Baixar);
    EXPECT_EQ(linhas, 1);
}

// An installation without the cheque dialog (this program links none): the
// run writes its work rows and stops before the dialog.
TEST_F(LiquidacaoBaixaTest, AChequeRunStopsBeforeItsDialogWithOnlyWorkRows) {
    Titulo(1, "N1", 10, 100, 5);
    Titulo(2, "N2", 10, 200, 5);
    Tela();
    Chaves({1, 2});
    Tipo(6);
    ui->ExpectMessage("Tela não disponível nesta instalação");
    Click(tela->B_Baixar);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 1);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.CHEQUE_PRE"), 0);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"), 2);
}

}  // namespace
