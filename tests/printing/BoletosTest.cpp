// Bank slips on pre-printed forms from the billing console's slip button
// and by direct call: the pages against golden files, the slip numbers and
// situations stored only after the set-up and the hand-off, the species'
// fee line, the regional number formats, a query without a column, and the
// console's messages for a range without notes or a missing routine.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "NotasFixture.h"
#include "billing/console/U_Faturamento.h"
#include "billing/console/U_Faturamento_Impressao_Parametros.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/boleto/U_Impressao_Boleto_Quessado.h"
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Real.h"

using namespace velta;
using namespace velta::test;

namespace {

class BoletosTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        for (void* rotina :
             {reinterpret_cast<void*>(&ex_imprime_boletos_nota_saida_bradesco),
              reinterpret_cast<void*>(&ex_imprime_boletos_nota_saida_banco_do_brasil),
              reinterpret_cast<void*>(&ex_imprime_boletos_nota_saida_credinosp),
              reinterpret_cast<void*>(&ex_imprime_boletos_nota_saida_real),
              reinterpret_cast<void*>(&ex_impressao_boleto_quessado)})
            ASSERT_NE(rotina, nullptr);
        Exec(
            "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO) VALUES "
            "(237, 'BRADESCO', 'ex_imprime_boletos_nota_saida_bradesco')");
        Exec(
            "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO) VALUES "
            "(999, 'SEM ROTINA', 'ex_imprime_boletos_nota_saida_inexistente')");
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
            "VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, OBSERVACAO, PERCENTUAL_MORA_DIARIA) VALUES "
            "(2, 'COBRANCA BANCARIA', 'CO', 500, 2.5, 'APOS O VENCIMENTO MULTA DE 2%', 3)");
        const double valores[] = {1234.56, 300, 123456.78};
        for (int i = 0; i < 3; ++i) {
            const int id = 4001 + i;
            NotaGerada(id, 3001 + i, 1);
            Exec("UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR = " + std::to_string(valores[i]) +
                 ", CODIGO_BANCO = 237, ID_ESPECIE_COBRANCA = 2, MORA_DIARIA = 1.25, DESCONTO "
                 "= 10, DATA_DESCONTO = TO_DATE('20/12/2026', 'DD/MM/YYYY'), DATA_EMISSAO = "
                 "TO_DATE('01/12/2026', 'DD/MM/YYYY'), CODIGO_REPRESENTANTE = 7 WHERE "
                 "SEQUENCIAL_TITULO_RECEBER = " +
                 std::to_string(id));
        }
    }
    // The console's slip button over load 300 with the first number and bank,
    // the routine's message (exact) or the text of its error expected.
    void BotaoBoleto(double primeiro, double banco, const std::string& mensagem = {},
                     const std::string& erro = {}) {
        TF_Faturamento& c = F_Faturamento != nullptr ? *F_Faturamento : Abre();
        ui->ExpectModal("TF_Faturamento_Impressao_Parametros", [primeiro, banco](ui::Form&) {
            TF_Faturamento_Impressao_Parametros& d = *F_Faturamento_Impressao_Parametros;
            d.Romaneio_Inicial.SetValue(300);
            d.Romaneio_Final.SetValue(300);
            d.boleto_1.SetValue(primeiro);
            d.boleto_2.SetValue(primeiro);
            d.CurrencyEdit1.SetValue(banco);
            Click(d.B_OK);
        });
        // A reprint over titles that have their slips: the clerk replaces them.
        if (Scalar("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS "
                   "NOT NULL AND SEQUENCIAL_TITULO_RECEBER BETWEEN 4001 AND 4003")
                .AsInteger() > 0)
            ui->ExpectMessageContaining("já possuem boleto (nosso número)").Answer(ui::mrYes);
        if (!mensagem.empty())
            ui->ExpectMessage(mensagem).WithCaption("Erro na impressão");
        if (!erro.empty())
            ui->ExpectMessageContaining(erro);
        Click(c.b_imprime_boleto);
    }
    // The console's slip query for load 300, bank 237 and December's base
    // date, the numbers starting at `primeiro`.
    db::Query* ConsultaBoletos(double primeiro) {
        Abre();
        db::Query* q = &F_Faturamento->Q_Impressao_Boleto;
        q->ParamByName("numero_primeiro_boleto").SetAsFloat(primeiro);
        q->ParamByName("banco").SetAsFloat(237);
        q->ParamByName("data_base").SetAsDateTime(rtl::EncodeDate(2026, 12, 1));
        q->ParamByName("romaneio_inicial").SetAsFloat(300);
        q->ParamByName("romaneio_final").SetAsFloat(300);
        return q;
    }
    std::string Titulo(int id) {
        return Scalar(
                   "SELECT NVL(NUMERO_TITULO_BANCO, '-') || ' ' || NVL(SITUACAO, '-') FROM "
                   "VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                   std::to_string(id))
            .AsString();
    }
};

TEST_F(BoletosTest, BradescoImprimeTresPaginasENumeraDepoisDaEntrega) {
    BotaoBoleto(1000, 237);
    EXPECT_EQ(registro->setups, 1);
    EXPECT_EQ(registro->impressoes, 1);
    const textprint::TextPrinter& rd = F_Faturamento->RDprint;
    ASSERT_EQ(rd.Pages().size(), 3u);
    EXPECT_EQ(rd.Pages()[0].Setup().rows, 24);
    EXPECT_EQ(rd.Pages()[0].Setup().columns, 82);
    ComparaGolden("bradesco_boletos.txt", rd.Text());
    ComparaGolden("bradesco_boletos.estilos", EstilosDasPaginas(rd));
    EXPECT_FALSE(rd.HasOverflow());
    EXPECT_EQ(Titulo(4001), "1000 I");
    EXPECT_EQ(Titulo(4002), "1001 I");
    EXPECT_EQ(Titulo(4003), "1002 I");
    // The fee line only below the species' minimum (the title of 300).
    EXPECT_EQ(rd.Pages()[0].Row(13), "");
    EXPECT_EQ(rd.Pages()[1].Row(13), "Taxa Adicional: 2,50");
    EXPECT_EQ(rd.Pages()[0].Row(10), "1.000");
}

// A title has one slip: one that has its nosso número already (here a
// laser slip of the billing) is named and kept unless the clerk replaces it.
TEST_F(BoletosTest, UmTituloComBoletoSoRecebeOutroNossoNumeroSeOUsuarioSubstituir) {
    const std::string numero = Scalar(
                                   "SELECT NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER WHERE "
                                   "SEQUENCIAL_TITULO_RECEBER = 4002")
                                   .AsString();
    for (const bool substitui : {false, true}) {
        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = CASE WHEN "
            "SEQUENCIAL_TITULO_RECEBER = 4002 THEN '0000001' END, SITUACAO = NULL");
        ui->ExpectModal("TF_Faturamento_Impressao_Parametros", [](ui::Form&) {
            TF_Faturamento_Impressao_Parametros& d = *F_Faturamento_Impressao_Parametros;
            d.Romaneio_Inicial.SetValue(300);
            d.Romaneio_Final.SetValue(300);
            d.boleto_1.SetValue(1000);
            d.boleto_2.SetValue(1000);
            d.CurrencyEdit1.SetValue(237);
            Click(d.B_OK);
        });
        ui->ExpectMessageContaining("Atenção! Os títulos " + numero +
                                    " (0000001) já possuem boleto (nosso número). Deseja "
                                    "substituí-los por novos boletos")
            .Answer(substitui ? ui::mrYes : ui::mrNo);
        Click((F_Faturamento != nullptr ? *F_Faturamento : Abre()).b_imprime_boleto);
        ui.Verify();
        EXPECT_EQ(F_Faturamento->RDprint.Pages().size(), substitui ? 3u : 2u);
        EXPECT_EQ(Titulo(4001), "1000 I");
        EXPECT_EQ(Titulo(4002), substitui ? "1001 I" : "0000001 -");
        EXPECT_EQ(Titulo(4003), substitui ? "1002 I" : "1001 I");
    }
}

// The slips' numbers are stored before the job goes to the printer; the
// last title refused undoes the first two.
TEST_F(BoletosTest, NumerosGuardadosAntesDeIremParaAImpressora) {
    FalhasDaEntrega({"VELTA_FIN__TITULO_RECEBER", "NEW.SEQUENCIAL_TITULO_RECEBER = 4003",
                     [this] { return Titulo(4001) + " " + Titulo(4003); }, "- - - -",
                     "1000 I 1002 I", "1.000", "boletos 1.000 a 1.002",
                     [this](const std::string& erro) { BotaoBoleto(1000, 237, {}, erro); }});
}

TEST_F(BoletosTest, UmSetupCanceladoOuUmaVisualizacaoNaoNumeraNada) {
    registro->cancelaSetup = true;
    BotaoBoleto(1000, 237);
    EXPECT_EQ(registro->impressoes, 0);
    EXPECT_EQ(Titulo(4001), "- -");
    registro->cancelaSetup = false;
    registro->ligaPreview = true;
    BotaoBoleto(1000, 237);
    EXPECT_EQ(registro->previews, 1);
    EXPECT_EQ(Titulo(4002), "- -");
}

TEST_F(BoletosTest, BancoSemRotinaDaAMensagemDoBanco) {
    BotaoBoleto(1000, 999, "Não foi possível executar a impressão de boletos do banco");
    EXPECT_EQ(Titulo(4001), "- -");
}

TEST_F(BoletosTest, BancoDoBrasilFormataNumeroEValorAlinhadoAoFim) {
    db::Query* q = ConsultaBoletos(1000);
    textprint::TextPrinter rd;
    textprint::TextPrinter* prd = &rd;
    ex_imprime_boletos_nota_saida_banco_do_brasil(&q, &prd);
    ASSERT_EQ(rd.Pages().size(), 3u);
    EXPECT_EQ(rd.Pages()[0].Row(8), " 1.000");
    // "123.456,78" is 10 long and ends at column 80.
    EXPECT_EQ(rd.Pages()[2].Row(6).substr(70), "123.456,78");
    ComparaGolden("banco_do_brasil_boleto.txt", rd.Text());
}

TEST_F(BoletosTest, CooperativaImprimeANotaDoTituloNoCredinospENoReal) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CODIGO_COOPERATIVA = 1");
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
        "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (1, 4001, '123')");
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
        "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (2, 4001, '456')");
    db::Query* q = ConsultaBoletos(1);
    textprint::TextPrinter rd;
    textprint::TextPrinter* prd = &rd;
    ex_imprime_boletos_nota_saida_credinosp(&q, &prd);
    ASSERT_EQ(rd.Pages().size(), 3u);
    EXPECT_EQ(rd.Pages()[0].Setup().rows, 32);
    EXPECT_EQ(rd.Pages()[0].Row(15), "Nota Fiscal: 123/456");
    EXPECT_EQ(rd.Pages()[1].Row(15), "");
    ComparaGolden("credinosp_boleto.txt", rd.Text());
    ex_imprime_boletos_nota_saida_real(&q, &prd);
    EXPECT_EQ(rd.Pages()[0].Row(12), "Nota Fiscal: 123/456");
    ex_impressao_boleto_quessado(&q, &prd);
    ComparaGolden("quessado_boleto.txt", rd.Text());
}

TEST_F(BoletosTest, ConsultaSemUmaColunaDaErroComONomeENaoMarca) {
    db::Query q;
    q.SQL().SetText("SELECT 1000 NUMERO_PRIMEIRO_BOLETO, 4001 SEQUENCIAL_TITULO_RECEBER FROM DUAL");
    db::Query* pq = &q;
    textprint::TextPrinter rd;
    textprint::TextPrinter* prd = &rd;
    try {
        ex_imprime_boletos_nota_saida_bradesco(&pq, &prd);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("DATA_VENCIMENTO"), std::string::npos) << e.what();
    }
    EXPECT_EQ(registro->setups, 0);
    EXPECT_EQ(Titulo(4001), "- -");
}

TEST_F(BoletosTest, BotaoDuplicataDoConsole) {
    TF_Faturamento& c = Abre();
    auto faixa = [](double de, double ate) {
        return [de, ate](ui::Form&) {
            TF_Faturamento_Impressao_Parametros& d = *F_Faturamento_Impressao_Parametros;
            EXPECT_FALSE(d.boleto_1.Visible());
            d.Romaneio_Inicial.SetValue(de);
            d.Romaneio_Final.SetValue(ate);
            Click(d.B_OK);
        };
    };
    ui->ExpectModal("TF_Faturamento_Impressao_Parametros", faixa(500, 600));
    ui->ExpectMessage("Não há duplicatas a serem impressas !");
    Click(c.b_imprime_duplicata);

    Exec("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_DUPLICATA = 'ex_impressao_duplicata_nenhuma'");
    ui->ExpectModal("TF_Faturamento_Impressao_Parametros", faixa(300, 300));
    ui->ExpectMessage("Não foi possível executar a impressão da(s) duplicata(s)!");
    Click(c.b_imprime_duplicata);
    // Key 1 and clausula_in hold the range's notes; key 0 those of FRIG.
    EXPECT_EQ(F_Nota_Faturada->clausula_in, "4001,4002,4003");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0").AsFloat(), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 1").AsFloat(), 3);
}

// With a folder printer the pre-printed slips' picture is their pages as
// printed, their text readable (pdftotext).
TEST_F(BoletosTest, AFolderPrinterPicturesThePrePrintedSlipsAsTheyArePrinted) {
    const std::string pasta =
        ::testing::TempDir() + "boletos-impressos-" + std::to_string(getpid());
    setenv("VELTA_PRINT_FOLDER", pasta.c_str(), 1);
    BotaoBoleto(1000, 237);
    unsetenv("VELTA_PRINT_FOLDER");
    ASSERT_EQ(registro->impressoes, 1);
    const std::string texto = TextoDoPdf(registro->figura);
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\f'), 3) << texto;
    for (const char* visto : {"Taxa Adicional: 2,50", "1.000"})
        EXPECT_NE(texto.find(visto), std::string::npos) << visto << "\n" << texto;
}

}  // namespace
