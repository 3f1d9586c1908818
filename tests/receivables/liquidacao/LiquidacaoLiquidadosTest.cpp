// The settled list of a period with its four kinds and totals, the
// cancellation of a settlement or of one receipt, and the correction of the
// accounts of a settled title.

#include "LiquidacaoBase.h"

#include <memory>
#include <vector>

#include "platform/db/dataset/Field.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "support/report/ServicoDeRelatorio.h"

using namespace velta;
using namespace velta::test;

namespace {

// Seeds settlements of four kinds straight into the tables, then works the settled page over them.
// Liquidados opens that page for today, and Vai moves to the row of a kind, on which the detail
// list and the buttons depend. The tests cancel, correct or print from that row and compare the
// tables with the seeded amounts, so a change to the seed moves most expected numbers. Two titles,
// 7 and 8, start open and are part of every open count.
class LiquidacaoLiquidadosTest : public LiquidacaoBase {
protected:
    // Title 1 settled directly (100, addition 5 on account 501), titles 2 to 4
    // by bank movement 50 (200 + 300 + 400), title 5 by cheque 70 (500), title
    // 6 converted (conversion 80) into titles 7 and 8 (300 each).
    LiquidacaoLiquidadosTest() {
        // Titles 1 to 6 are worth 100 to 600; 7 and 8 are 300 each, together the 600 of title 6,
        // which they replace.
        for (int i = 1; i <= 8; ++i)
            Titulo(i, "N" + std::to_string(i), 10, i <= 6 ? 100 * i : 300, 5);
        // The amounts must agree across tables: 95 + 5 gives the 100 of title 1, and the
        // movement's 900 is the sum of its three receipts. Those receipts take their title's
        // number as their own key, so 2, 3 and 4 are in use.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
                 " SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, ACRESCIMO1,"
                 " VALOR_LIQUIDO, CONTA_ACRESCIMO1) VALUES (1, 1, 1, TRUNC(SYSDATE), 95, 5, 100, "
                 "501)",
                 "INSERT INTO VELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                 " SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO,"
                 " DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA)"
                 " VALUES (50, 100, TRUNC(SYSDATE), 10, 'CRE', 'DIVERSOS', 900, 'R', 1)",
                 "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
                 " SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA,"
                 " DATA, VALOR_BRUTO, VALOR_LIQUIDO) SELECT SEQUENCIAL_TITULO_RECEBER, 50,"
                 " SEQUENCIAL_TITULO_RECEBER, 2, TRUNC(SYSDATE), VALOR, VALOR"
                 "  FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (2, 3, 4)",
                 "INSERT INTO VELTA_FIN.CHEQUE_PRE (ID_CHEQUE_PRE, NUMERO_CHEQUE, VALOR,"
                 " CODIGO_CLIENTE) VALUES (70, 123, 500, 10)",
                 "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE,"
                 " SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO)"
                 " VALUES (1, 5, TRUNC(SYSDATE), 6, 500, 500)",
                 "INSERT INTO VELTA_FIN.LINK_RECEBIMENTO_CHEQUE VALUES (1, 1, 70)",
                 "INSERT INTO VELTA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA,"
                 " CODIGO_CLIENTE) VALUES (80, TRUNC(SYSDATE), 10)",
                 "INSERT INTO VELTA_FIN.ITEM_CONVERSAO_RECEBER VALUES (1, 80, 6, 7)",
                 "INSERT INTO VELTA_FIN.ITEM_CONVERSAO_RECEBER VALUES (2, 80, 6, 8)",
                 "BEGIN VELTA_FIN.PKG_TITULO_RECEBER.GERA_BAIXA_CONVERSAO(80, 3); END;",
             })
            base_.Db().ExecSQL(sql);
        // The rows were inserted directly, so each title is brought up to date from them here.
        // Title 6 is not in the loop, as the conversion's own call settles it.
        for (int i = 1; i <= 5; ++i)
            base_.Db().ExecSQL("BEGIN VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(" +
                               std::to_string(i) + "); END;");
    }
    // The settled page of today.
    TF_Recebimento_Titulo& Liquidados() {
        // Setting the page index from code is followed by a direct call of its change handler; the
        // search then runs with both ends of the period on today.
        auto& t = Tela();
        t.PageControl1.SetActivePageIndex(1);
        t.PageControl1Change(&t.PageControl1);
        t.AdrockDateTimeEdit1.SetDate(hoje);
        t.AdrockDateTimeEdit2.SetDate(hoje);
        Click(t.SpeedButton1);
        return t;
    }
    // Leaves the query at its end, so a test that needs a certain row must call Vai afterwards.
    std::vector<std::string> Especies() {
        std::vector<std::string> e;
        db::Query& q = tela->Q_Baixa;
        for (q.First(); !q.Eof(); q.Next())
            e.push_back(q.FieldByName("ESPECIE").AsString());
        return e;
    }
    void Vai(const char* especie) {
        // A failed ASSERT here returns from Vai alone, and the test continues on whatever row is
        // current.
        ASSERT_TRUE(tela->Q_Baixa.Locate("ESPECIE", rtl::Variant(std::string(especie))));
    }
    double Abertos() {
        return Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL");
    }
};

TEST_F(LiquidacaoLiquidadosTest, ListsEveryKindOfSettlementWithTotalAndCount) {
    EXPECT_EQ(Abertos(), 2);  // the conversion's destination titles
    auto& t = Liquidados();
    auto especies = Especies();
    std::sort(especies.begin(), especies.end());
    EXPECT_EQ(especies, (std::vector<std::string>{"CONV.", "CRE", "P R E", "T I T"}));
    // 100 direct + 900 by bank + 500 by cheque + 600 converted = 2100. The count is of
    // settlements, 4, not of the six titles behind them.
    EXPECT_DOUBLE_EQ(t.Q_Baixa.FieldByName("VALOR_TOTAL").AsFloat(), 2100);
    EXPECT_DOUBLE_EQ(t.Q_Baixa.FieldByName("QUANTIDADE_TOTAL").AsFloat(), 4);
    // For each kind: the rows in its detail list, whether its accounts may be corrected, whether a
    // single receipt may be cancelled, and whether it can be printed.
    const struct {
        const char* especie;
        int titulos;
        bool modifica, cancelaUm, imprime;
    } casos[] = {{"T I T", 1, true, false, false},
                 {"CRE", 3, true, true, false},
                 {"P R E", 1, true, false, false},
                 {"CONV.", 1, false, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.especie);
        Vai(c.especie);
        // The detail source depends on the current row, so it is checked before it is followed.
        ASSERT_NE(t.DS_Detalhe.DataSet(), nullptr);
        EXPECT_EQ(t.DS_Detalhe.DataSet()->RecordCount(), c.titulos);
        EXPECT_EQ(t.b_modifica.Enabled(), c.modifica);
        EXPECT_EQ(t.SpeedButton2.Enabled(), c.cancelaUm);
        EXPECT_EQ(t.B_Imprime.Visible(), c.imprime);
    }
    // A type filter of the conversion letter lists the conversion only.
    t.DBLookupComboBox2.SetKeyValue(rtl::Variant(3));
    Click(t.SpeedButton1);
    EXPECT_EQ(Especies(), std::vector<std::string>{"CONV."});
}

TEST_F(LiquidacaoLiquidadosTest, CancellingASettlementRemovesItWholeAndReopensItsTitles) {
    // The order matters because the open counts build up: 2 at first, then 5 after the three bank
    // titles, 6, 7 and 8. The conversion's check also expects RECEBIMENTO_FATURA to be empty, so
    // the direct settlement must be gone by then.
    const struct {
        const char* especie;
        const char* resta;  // what must be gone
        double abertos;
    } casos[] = {
        {"CRE",
         "SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_TITULO R, VELTA_FIN.MOVIMENTO_BANCARIO M"
         " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = 50 OR R.SEQUENCIAL_MOVIMENTO_BANCARIO = 50",
         5},
        {"T I T",
         "SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA WHERE ID_RECEBIMENTO_FATURA = 1", 6},
        {"P R E",
         "SELECT (SELECT COUNT(*) FROM VELTA_FIN.CHEQUE_PRE)"
         " + (SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE) FROM DUAL",
         7},
        {"CONV.",
         "SELECT (SELECT COUNT(*) FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER)"
         " + (SELECT COUNT(*) FROM VELTA_FIN.CONVERSAO_TITULO_RECEBER)"
         " + (SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA) FROM DUAL",
         8},
    };
    auto& t = Liquidados();
    // A No must change nothing: the two titles open at the start are still the only ones.
    ui->ExpectMessage("Deseja Realmente Cancelar a Baixa ?").Answer(ui::mrNo);
    Click(t.b_cancelar);
    EXPECT_EQ(Abertos(), 2);
    // Counts the rows left in the list, lowered once per round inside the check: 3, 2, 1, 0.
    int linhas = 4;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.especie);
        Vai(c.especie);
        ui->ExpectMessage("Deseja Realmente Cancelar a Baixa ?").Answer(ui::mrYes);
        Click(t.b_cancelar);
        ui.Verify();
        EXPECT_EQ(Escalar(c.resta), 0);
        EXPECT_EQ(Abertos(), c.abertos);
        EXPECT_EQ(t.Q_Baixa.RecordCount(), --linhas);
    }
    EXPECT_EQ(Escalar("SELECT SUM(NVL(VALOR_RECEBIDO, 0)) FROM VELTA_FIN.TITULO_RECEBER"), 0);
    // With the list empty there is nothing to cancel, so the button goes off.
    EXPECT_FALSE(t.b_cancelar.Enabled());
    EXPECT_FALSE(base_.Db().InTransaction());
}

TEST_F(LiquidacaoLiquidadosTest, CancellingOneReceiptLowersTheMovementAndTheLastDeletesIt) {
    // Title 3 also has a receipt of another movement: it stays received.
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
        " SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA,"
        " VALOR_BRUTO, VALOR_LIQUIDO) VALUES (30, 51, 3, 2, TRUNC(SYSDATE) - 9, 10, 10)");
    auto& t = Liquidados();
    // The movement starts at 900: less 300 for title 3 it is 600, less 200 for title 2 it is 400,
    // and cancelling title 4's receipt, the last, removes it. Escalar gives -1 when no row is
    // found.
    const struct {
        double titulo;
        double movimento;  // -1: gone
    } casos[] = {{3, 600}, {2, 400}, {4, -1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        Vai("CRE");
        // The receipt to cancel is the detail list's current row, so it is found by its title
        // after the bank settlement has been selected.
        ASSERT_TRUE(t.Q_Recebimento.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(c.titulo)));
        Click(t.SpeedButton2);
        EXPECT_EQ(Escalar("SELECT VALOR FROM VELTA_FIN.MOVIMENTO_BANCARIO"
                          " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 50"),
                  c.movimento);
        // Title 3 must also be open here, although its receipt of 10 from the other movement
        // remains.
        EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER"
                          " WHERE DATA_BAIXA IS NULL AND SEQUENCIAL_TITULO_RECEBER = " +
                          Numero(c.titulo)),
                  1);
    }
    EXPECT_EQ(Escalar("SELECT VALOR_RECEBIDO FROM VELTA_FIN.TITULO_RECEBER"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = 3"),
              10);
    // The type stays because a receipt of type 2 is still there.
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE CODIGO_TIPO_BAIXA = 2"
                      " AND SEQUENCIAL_TITULO_RECEBER = 3"),
              1);
    // Not sorted here, so this also fixes the order in which the list shows the kinds.
    EXPECT_EQ(Especies(), (std::vector<std::string>{"T I T", "P R E", "CONV."}));
}

// What is left on the movement is written back as the exact sum of its
// receipts: 0,10 + 0,20 is 0,30 (binary floating point summed it to
// 0.30000000000000004).
TEST_F(LiquidacaoLiquidadosTest, TheMovementKeepsTheExactSumOfItsReceipts) {
    // Title 3 keeps its 300, so cancelling its receipt leaves exactly the 0.1 and 0.2 to be added.
    base_.Db().ExecSQL(
        "UPDATE VELTA_FIN.RECEBIMENTO_TITULO SET VALOR_LIQUIDO = CASE SEQUENCIAL_TITULO_RECEBER"
        " WHEN 2 THEN 0.1 WHEN 4 THEN 0.2 ELSE VALOR_LIQUIDO END"
        " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 50");
    auto& t = Liquidados();
    Vai("CRE");
    ASSERT_TRUE(t.Q_Recebimento.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(3.0)));
    Click(t.SpeedButton2);
    // EXPECT_DOUBLE_EQ would accept the neighbouring 0.30000000000000004, so the comparison has to
    // be exact.
    EXPECT_EQ(Escalar("SELECT VALOR FROM VELTA_FIN.MOVIMENTO_BANCARIO"
                      " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 50"),
              0.3);
}

TEST_F(LiquidacaoLiquidadosTest, ModificaChangesOnlyTheAccounts) {
    auto& t = Liquidados();
    Vai("T I T");
    ui->ExpectModal("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
        // The amount is locked while the account can be edited. Account 501 is shown by its code
        // 311, and typing 331 stores 503.
        EXPECT_TRUE(d.DBEdit7.ReadOnly());
        EXPECT_EQ(d.DBEdit2.Text(), "311");
        Fill(d.DBEdit2, "331");
        Click(d.B_Grava);
    });
    Click(t.b_modifica);
    // One query checks both the new account and that 95, 5 and 100 are as seeded.
    EXPECT_EQ(
        Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_FATURA WHERE ID_RECEBIMENTO_FATURA = 1"
                " AND CONTA_ACRESCIMO1 = 503 AND VALOR_BRUTO = 95 AND ACRESCIMO1 = 5"
                " AND VALOR_LIQUIDO = 100"),
        1);
}

TEST_F(LiquidacaoLiquidadosTest, AUserWithoutAnEmployeeRowCannotCancel) {
    // The employee row is deleted before the screen opens, so the screen never finds it.
    base_.Db().ExecSQL("DELETE FROM VELTA_RH.FUNCIONARIO");
    auto& t = Liquidados();
    Vai("CRE");
    EXPECT_EQ(t.permite_cancelar, 0);
    EXPECT_FALSE(t.b_cancelar.Enabled());
    EXPECT_FALSE(t.SpeedButton2.Enabled());
    // Correcting accounts does not depend on the right to cancel.
    EXPECT_TRUE(t.b_modifica.Enabled());
}

// The preview of the settled page's notes: the pages shown.
class PreviaLiquidados : public test::ServicoDeRelatorio {
public:
    // The service is handed over to the report library, so the page counts live in a shared vector
    // that the test can still read afterwards.
    explicit PreviaLiquidados(std::shared_ptr<std::vector<int>> p) : p_(std::move(p)) {}
    // Notes the number of pages of each preview instead of showing it.
    void Preview(report::Report&, const report::Document& d) override {
        p_->push_back(d.PageCount());
    }

private:
    std::shared_ptr<std::vector<int>> p_;
};

TEST_F(LiquidacaoLiquidadosTest, ImprimePreviewsEveryNoteOfTheConversion) {
    auto paginas = std::make_shared<std::vector<int>>();
    // The service in use before is kept so that it can be put back after the click.
    auto anterior = report::SetReportService(std::make_unique<PreviaLiquidados>(paginas));
    auto& t = Liquidados();
    Vai("CONV.");
    // Called directly so that the buttons are set for this row whether or not Locate had to move.
    t.Q_BaixaAfterScroll(t.Q_Baixa);
    ASSERT_TRUE(t.B_Imprime.Visible());
    Click(t.B_Imprime);
    report::SetReportService(std::move(anterior));
    // A single entry with the value 2: both notes come in one preview of two pages, not in two
    // previews.
    EXPECT_EQ(*paginas, std::vector<int>{2});  // titles 7 and 8
}

}  // namespace
