// The billing run at its edges: the weighing difference at the tolerance
// bounds (and the fleet type's tolerances), and a marchant load, whose
// invoices and title numbers follow the load's first invoice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ConsoleFixture.h"
#include "billing/weight_check/U_VerificaPeso.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

class BillingRunEdgesTest : public ConsoleTest {
protected:
    void SetUp() override {
        Empresa(1, "Frigorífico Teste", "FRIG",
                "IDENTIFICACAO_AMBIENTE_NFE = 1, DESABILITAR_PESAGEM_BALANCAO = 1, "
                "PESO_MAXIMO_BALANCAO = 50, PESO_MINIMO_BALANCAO = 40");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (1, "
            "'Açougue Um', 'SP')");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (2, "
            "'Açougue Dois', 'SP')");
        Romaneio(201, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L1'");
        Pedido(2011, 201, "A", "CODIGO_CLIENTE = 1");
        Pedido(2012, 201, "A", "CODIGO_CLIENTE = 1");
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.5");
    }
    std::int64_t Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }
    std::string Texto(const std::string& sql) {
        db::Statement s = Db().Prepare(sql);
        s.Bind(db::Params());
        std::string out;
        while (s.Step()) {
            if (!out.empty())
                out += ' ';
            out += s.Value(0).IsNull() ? "-" : s.Value(0).AsString();
        }
        s.Reset();
        return out;
    }
    // The load on a weighing whose net weight is `liquido` (its items weigh
    // nothing, so the difference is the net weight itself).
    void Pesagem(double bruto, double tara) {
        Exec(
            "INSERT INTO VELTA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, DATA_CRIACAO, PLACA, "
            "PESO_BRUTO, TARA) VALUES (9001, 1, SYSDATE, 'ABC1D23', " +
            std::to_string(bruto) + ", " + std::to_string(tara) + ")");
        Exec("UPDATE VELTA_VEN.ROMANEIO SET ID_PESAGEM = 9001 WHERE SEQUENCIAL_ROMANEIO = 201");
    }
    // The vehicle's fleet type with its own tolerances.
    void Frota(double maximo, double minimo) {
        Exec(
            "INSERT INTO VELTA_FRO.TIPO_FROTA (CODIGO_TIPO_FROTA, PESO_MAXIMO_FROTA_BALANCAO, "
            "PESO_MINIMO_FROTA_BALANCAO) VALUES (7, " +
            std::to_string(maximo) + ", " + std::to_string(minimo) + ")");
        Exec(
            "INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_TIPO_FROTA) VALUES (70, "
            "7)");
        Exec("UPDATE VELTA_VEN.ROMANEIO SET CODIGO_VEICULO = 70 WHERE SEQUENCIAL_ROMANEIO = 201");
    }
    // Faturar up to the question, answered No; a divergence opens the
    // release dialog, which is cancelled.
    void AteAPergunta(bool divergente) {
        if (divergente)
            ui->ExpectModal("TF_VerificaPeso", [](ui::Form& f) { f.SetModalResult(ui::mrCancel); });
        else
            ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrNo);
        Marca(201);
        Click(console->b_faturar);
        ui.Verify();
    }
    double Diferenca() {
        return Scalar(
                   "SELECT DIFERENCA_PESO FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 201")
            .AsFloat();
    }
};

TEST_F(BillingRunEdgesTest, AWeighingDifferenceAtAToleranceBoundIsWithinIt) {
    struct Caso {
        double bruto, tara;  // the net weight is the difference
        double armazenada;
    };
    // Maximum 50, minimum 40: +50 and -40 count as within.
    const std::vector<Caso> casos = {
        {10050, 10000, 0}, {10050.5, 10000, 50.5}, {10000, 10040, 0}, {10000, 10040.5, -40.5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.bruto - c.tara));
        Exec("DELETE FROM VELTA_PEC.PESAGEM");
        Exec("UPDATE VELTA_VEN.ROMANEIO SET DIFERENCA_PESO = 999");
        Pesagem(c.bruto, c.tara);
        AbreTodos();
        AteAPergunta(c.armazenada != 0);
        // The difference stays although the dialog was cancelled.
        EXPECT_DOUBLE_EQ(Diferenca(), c.armazenada);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA"), 0);
        ui::Free(console);
        console = nullptr;
        F_Faturamento = nullptr;
    }
}

TEST_F(BillingRunEdgesTest, TheFleetTypesTolerancesReplaceTheParametersOnlyWithBothSet) {
    Pesagem(10060, 10000);  // +60: outside the parameters' 50
    Frota(60, 0);           // one of them 0: the parameters stand
    AbreTodos();
    AteAPergunta(true);
    EXPECT_DOUBLE_EQ(Diferenca(), 60);
    ui::Free(console);
    console = nullptr;
    F_Faturamento = nullptr;

    Exec("UPDATE VELTA_FRO.TIPO_FROTA SET PESO_MINIMO_FROTA_BALANCAO = 5");
    AbreTodos();
    AteAPergunta(false);
    EXPECT_DOUBLE_EQ(Diferenca(), 0);
}

TEST_F(BillingRunEdgesTest, AReleasedDifferenceIsNeverOverwritten) {
    Pesagem(10070, 10000);
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET DIFERENCA_PESO = 70, DATA_LIBERACAO_PESO = SYSDATE, "
        "USUARIO_LIBERACAO_PESO = 'SUPERVISOR', JUSTIFICATIVA_LIBERACAO_PESO = 'ok'");
    AbreTodos();
    AteAPergunta(false);
    EXPECT_DOUBLE_EQ(Diferenca(), 70);
}

// ---- the marchant load ---------------------------------------------------------

TEST_F(BillingRunEdgesTest, AMarchantLoadGetsItsDistributionInvoicesAndTitleNumbers) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET DISTRIBUICAO_MARCHANT = 'A'");
    Exec("UPDATE VELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 201");
    AbreTodos();
    // Required and missing: nothing billed.
    ui->ExpectMessage("É necessário fazer a distribuição! ");
    Marca(201);
    Click(console->b_faturar);
    ui.Verify();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA"), 0);

    Exec(
        "INSERT INTO VELTA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, "
        "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (1, 2011, 2)");
    Exec(
        "INSERT INTO VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, "
        "ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) VALUES "
        "(1, 1, 5, 4, 5)");
    console->b_DesmarcarTodos.Click();
    ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
    ui->ExpectMessage("Processamento Concluído!");
    Marca(201);
    Click(console->b_faturar);
    ui.Verify();
    EXPECT_TRUE(console->distribuido);
    // Two order invoices and the distribution's, to its client.
    EXPECT_EQ(Texto("SELECT NVL(ID_DISTRIBUICAO_MARCHANT, 0) || ':' || CODIGO_CLIENTE || ':' || "
                    "VALOR_TOTAL FROM VELTA_MAT.NOTA_SAIDA ORDER BY SEQUENCIAL_NOTA_SAIDA"),
              "0:1:125 0:1:125 1:2:20");
    // Every title of the first invoice's order carries that invoice's number.
    const std::string primeira =
        Scalar(
            "SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 2011 AND "
            "ID_DISTRIBUICAO_MARCHANT IS NULL")
            .AsString();
    EXPECT_EQ(Texto("SELECT TR.NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER TR JOIN "
                    "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER "
                    "= TR.SEQUENCIAL_TITULO_RECEBER WHERE RT.SEQUENCIAL_PEDIDO = 2011"),
              primeira + "-1 " + primeira + "-1");
    EXPECT_FALSE(Db().InTransaction());
}

// The marchant renumbering block on invoices already written: the load's
// first invoice gives its number to its order's receivable titles and to
// its payable titles (their letters kept, "-" and the row counter when the
// old number has no instalment part).
class MarchantNumbersTest : public BillingRunEdgesTest {
protected:
    void SetUp() override {
        BillingRunEdgesTest::SetUp();
        Romaneio(202, "SEQUENCIAL_ROMANEIO_MESTRE = 201");
        Pedido(2021, 202, "F", "CODIGO_CLIENTE = 1");
        Nota(7001, 2011, 201, "G");
        Nota(7002, 2012, 201, "G");
        Nota(7003, 2021, 202, "G");
        int titulo = 1;
        for (const auto& [pedido, nota, numero] :
             std::vector<std::tuple<int, int, std::string>>{{2011, 7001, "P2011-2"},
                                                            {2011, 7001, "ABC"},
                                                            {2012, 7002, "X-1"},
                                                            {2021, 7003, "Y-1"}}) {
            Exec(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "CODIGO_EMPRESA, NUMERO_TITULO, VALOR) VALUES (" +
                std::to_string(titulo) + ", 1, '" + numero + "', 10)");
            Exec(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (" +
                std::to_string(titulo++) + ", " + std::to_string(nota) + ", " +
                std::to_string(pedido) + ")");
        }
        titulo = 1;
        for (const auto& [nota, numero] : std::vector<std::pair<int, std::string>>{
                 {7001, "CM-3"}, {7001, "FR"}, {7001, "12-5"}, {7002, "CM-1"}}) {
            Exec(
                "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                "NUMERO_TITULO, VALOR) VALUES (" +
                std::to_string(titulo) + ", 1, '" + numero + "', 5)");
            Exec(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, "
                "SEQUENCIAL_NOTA_SAIDA) VALUES (" +
                std::to_string(titulo++) + ", " + std::to_string(nota) + ")");
        }
        Abre();
    }
    void Renumera() {
        console->Q_Atualiza_Nr_Titulo_Marchant.ParamByName("ROMANEIO").SetAsFloat(201);
        console->Q_Atualiza_Nr_Titulo_Marchant.ExecSQL();
    }
    std::string Receber() {
        return Texto(
            "SELECT NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER ORDER BY "
            "SEQUENCIAL_TITULO_RECEBER");
    }
    std::string Pagar() {
        return Texto(
            "SELECT NUMERO_TITULO FROM VELTA_FIN.TITULO_PAGAR ORDER BY SEQUENCIAL_TITULO_PAGAR");
    }
};

TEST_F(MarchantNumbersTest, TheFirstInvoiceOfTheLoadNumbersItsTitles) {
    Renumera();
    EXPECT_EQ(Receber(), "7001-2 7001 X-1 Y-1");
    EXPECT_EQ(Pagar(), "CM7001-3 FR7001-2 7001-5 CM-1");
    // Run again: nothing changes.
    Renumera();
    EXPECT_EQ(Receber(), "7001-2 7001 X-1 Y-1");
    EXPECT_EQ(Pagar(), "CM7001-3 FR7001-2 7001-5 CM-1");
}

TEST_F(MarchantNumbersTest, AFirstInvoiceWithItsNfeTextFileOrWithoutFiscalValueNumbersNothing) {
    // The first invoice already has its NF-e text file: the block stops
    // there (it does not go on to the next invoice).
    Exec("INSERT INTO VELTA_MAT.ARQUIVO_TEXTO_NFE (SEQUENCIAL_NOTA_SAIDA) VALUES (7001)");
    Renumera();
    EXPECT_EQ(Receber(), "P2011-2 ABC X-1 Y-1");
    EXPECT_EQ(Pagar(), "CM-3 FR 12-5 CM-1");

    // A company outside NF-e production numbers nothing either.
    Exec("DELETE FROM VELTA_MAT.ARQUIVO_TEXTO_NFE");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
    Renumera();
    EXPECT_EQ(Receber(), "P2011-2 ABC X-1 Y-1");
    EXPECT_EQ(Pagar(), "CM-3 FR 12-5 CM-1");
}

}  // namespace
