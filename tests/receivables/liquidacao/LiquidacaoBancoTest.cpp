// The bank receipt: the proposed document, the account check, and OK's one
// movement with one receipt per line, all or nothing.

#include "LiquidacaoBase.h"

#include <functional>

#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"

using namespace velta;
using namespace velta::test;

namespace {

class LiquidacaoBancoTest : public LiquidacaoBase {
protected:
    LiquidacaoBancoTest() {
        Titulo(1, "N1", 10, 100, 5);
        Titulo(2, "N2", 10, 250.5, 5);
        Titulo(3, "N3", 10, 300, 5);
    }
    // A bank run of `chaves` (selected) with the dialog driven by `acao`.
    void Banco(std::initializer_list<double> chaves,
               const std::function<void(TF_Recebimento_Titulo_Banco&)>& acao) {
        if (tela == nullptr)
            Tela();
        Chaves(chaves);
        Tipo(2);
        for (double c : chaves) {
            tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(c));
            tela->DBGrid3.SetCurrentRowSelected(true);
        }
        ui->ExpectModal("TF_Recebimento_Titulo_Banco",
                        [&](ui::Form& f) { acao(static_cast<TF_Recebimento_Titulo_Banco&>(f)); });
        Click(tela->B_Baixar);
    }
    double Movimentos() { return Escalar("SELECT COUNT(*) FROM VELTA_FIN.MOVIMENTO_BANCARIO"); }
    double Recebimentos() { return Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_TITULO"); }
};

TEST_F(LiquidacaoBancoTest, TheDocumentIsDiversosTheTitleNumberOrTheDrawnKey) {
    const struct {
        int numeracao;
        std::initializer_list<double> chaves;
        std::string documento;
    } casos[] = {{0, {1, 2}, "DIVERSOS"}, {0, {1}, "N1"}, {1, {1, 2}, "1000"}};
    for (const auto& c : casos) {
        base_.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET GERA_DOC_SEQUENCIAL_BANCARIO = " +
                           std::to_string(c.numeracao));
        std::string documento;
        Banco(c.chaves, [&](TF_Recebimento_Titulo_Banco& b) {
            documento = b.Edit7.Text();
            EXPECT_EQ(b.Label_Historico.Caption(), "Recebimento de títulos");
            EXPECT_EQ(b.Edit6.Text(), "CRE");
            Click(b.B_Cancela);
        });
        ui.Verify();
        EXPECT_EQ(documento, c.documento);
        ui::Free(tela);
        tela = nullptr;
    }
}

TEST_F(LiquidacaoBancoTest, OkRecordsOneMovementOfTheNetSumAndOneReceiptPerLine) {
    Banco({1, 2}, [&](TF_Recebimento_Titulo_Banco& b) {
        EXPECT_EQ(b.Label9.Caption(), "350,50");
        EXPECT_EQ(b.Edit3.Text(), "12345");
        Click(b.B_OK);
    });
    EXPECT_EQ(Movimentos(), 1);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.MOVIMENTO_BANCARIO WHERE ORIGEM = 'R'"
                      " AND VALOR = 350.5 AND SEQUENCIAL_CONTA_CORRENTE = 100"
                      " AND DOCUMENTO = 'DIVERSOS' AND CODIGO_ESPECIE_MOVIMENTO = 'CRE'"
                      " AND CODIGO_EMPRESA = 1 AND CODIGO_HISTORICO = 10"),
              1);
    EXPECT_EQ(Recebimentos(), 2);
    // A line without additions stores its accounts as 0.
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_TITULO R"
                      "  JOIN VELTA_FIN.MOVIMENTO_BANCARIO M"
                      "    ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO"
                      " WHERE R.CONTA_ACRESCIMO2 = 0 AND R.DATA = TRUNC(SYSDATE)"),
              2);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"
                      " AND CODIGO_TIPO_BAIXA = 2"),
              2);
    // Both settled titles leave the list of the two keys.
    EXPECT_EQ(tela->Q_Titulo_Aberto.RecordCount(), 0);
    EXPECT_FALSE(base_.Db().InTransaction());
}

TEST_F(LiquidacaoBancoTest, AnAccountOfAnotherCompanyInactiveOrNotPermittedIsRefused) {
    for (const char* conta : {"999", "777", "555", ""}) {
        SCOPED_TRACE(conta);
        Banco({1}, [&](TF_Recebimento_Titulo_Banco& b) {
            b.Edit3.SetText(conta);
            ui->ExpectMessage("Número de Conta Corrente Inválido !");
            Click(b.B_OK);
            EXPECT_TRUE(b.Visible());
            Click(b.B_Cancela);
        });
        ui.Verify();
        EXPECT_EQ(Movimentos(), 0);
        ui::Free(tela);
        tela = nullptr;
    }
}

TEST_F(LiquidacaoBancoTest, AUsedDocumentIsRefusedWithNumberingOn) {
    base_.Db().ExecSQL("UPDATE VELTA.CONFIG_VELTA SET GERA_DOC_SEQUENCIAL_BANCARIO = 1");
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
        " SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR)"
        " VALUES (5, 100, 'CRE', 'D-77', 10)");
    double chave = 0;
    Banco({1}, [&](TF_Recebimento_Titulo_Banco& b) {
        chave = rtl::StrToFloatDef(b.Edit7.Text(), 0);
        b.Edit7.SetText("D-77");
        ui->ExpectMessage(
            "ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !");
        Click(b.B_OK);
        b.Edit7.SetText(rtl::FloatToStr(chave));
        Click(b.B_OK);
    });
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.MOVIMENTO_BANCARIO"
                      " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = " +
                      Numero(chave)),
              1);
}

TEST_F(LiquidacaoBancoTest, ExcluiDropsALineFromTheTotalAndOkRecordsTheRest) {
    Banco({1, 2, 3}, [&](TF_Recebimento_Titulo_Banco& b) {
        EXPECT_EQ(b.Label9.Caption(), "650,50");
        tela->Q_Recebimento_Titulo.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(2.0));
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(b.B_Exclui);
        EXPECT_EQ(b.Label9.Caption(), "400,00");
        Click(b.B_OK);
    });
    EXPECT_EQ(Escalar("SELECT VALOR FROM VELTA_FIN.MOVIMENTO_BANCARIO"), 400);
    EXPECT_EQ(Recebimentos(), 2);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.RECEBIMENTO_TITULO"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = 2"),
              0);
}

TEST_F(LiquidacaoBancoTest, AFailedOkLeavesNoMovementAndNoReceipt) {
    // A receipt that cannot be written: its key is taken.
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
        " SEQUENCIAL_TITULO_RECEBER) SELECT VELTA_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL + 1, 99"
        " FROM DUAL");
    Banco({1, 2}, [&](TF_Recebimento_Titulo_Banco& b) {
        ui->ExpectMessageContaining("RECEBIMENTO_TITULO");
        Click(b.B_OK);
        EXPECT_TRUE(b.Visible());
        Click(b.B_Cancela);
    });
    EXPECT_EQ(Movimentos(), 0);
    EXPECT_EQ(Recebimentos(), 1);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NULL"), 3);
}

}  // namespace
