// The occurrences of a payable title driven headless from the list on the
// real schema: an occurrence added through its dialog that changes the
// rebate and reloads the title, the complement each type calls for, the
// permissions and the order in which title-changing occurrences are
// deleted, the observation viewer and the cancelled settlements.

#include <gtest/gtest.h>

#include <string>

#include "TituloPagarUi.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/U_Titulo_Pagar_Ocorrencia.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;
using namespace velta::ui;

namespace {

class OcorrenciaPagarTest : public TituloPagarUi {
protected:
    OcorrenciaPagarTest() {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO,"
                 " COMPLEMENTO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, TIPO_MODIFICACAO,"
                 " ATUALIZA_TITULO) VALUES (1, 'Abatimento', 1, 'N', 'A', 'A', 1),"
                 " (2, 'Aviso', 0, NULL, 'G', NULL, 0), (3, 'Troca Numero', 1, 'C', 'U', NULL, 0),"
                 " (4, 'Restrita', 1, 'V', 'G', NULL, 0)",
                 "INSERT INTO VELTA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO)"
                 " VALUES (4, 'OUTRO')",
             })
            base_.Db().ExecSQL(sql);
    }
    // An occurrence stored as another screen would have left it.
    void Ocorrencia(int id, int tipo, const char* complemento, const char* criacao,
                    const char* observacao = "") {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA,"
            " ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO,"
            " OBSERVACAO, DATA_CRIACAO) VALUES (" +
            std::to_string(id) + ", " + std::to_string(tipo) + ", 1, TRUNC(SYSDATE), 'TESTE', '" +
            complemento + "', '" + observacao + "', " + criacao + ")");
    }
    void NaAbaOcorrencias(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        NaAbaDoTitulo(&TF_Titulo_Pagar_Detalhe::TabSheet5, acao);
    }
    // The row of occurrence `id` made current in the page's list.
    static void Posiciona(TF_Titulo_Pagar_Detalhe& d, int id) {
        db::Query& q = d.Q_HistoricoOcorrencia;
        q.First();
        while (!q.Eof() && q.FieldByName("ID_HISTORICO_OCORRENCIA").AsFloat() != id)
            q.Next();
        ASSERT_FALSE(q.Eof()) << id;
    }
    double Abatimento() { return Numero("SELECT NVL(ABATIMENTO, 0) FROM VELTA_FIN.TITULO_PAGAR"); }
};

TEST_F(OcorrenciaPagarTest, ARebateOccurrenceChangesTheTitleAndIsReloaded) {
    NaAbaOcorrencias([this](TF_Titulo_Pagar_Detalhe& d) {
        TF_Titulo_Pagar_Detalhe_Ocorrencia& o = *F_Titulo_Pagar_Detalhe_Ocorrencia;
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Ocorrencia", [&](Form&) {
            EXPECT_FALSE(o.AdrockDBDateTimeEdit1.Enabled());
            // A type the user may not use is refused when chosen.
            Fill(o.DBEdit1, "4");
            ui->ExpectMessage(
                "Operação não permitida! Usuário: \"TESTE\", não tem permissão na oocorrencia a "
                "pagar: \"Restrita\".  Por favor, verifique!");
            Focus(o.DBMemo1);
            EXPECT_TRUE(o.DBEdit1.Focused());
            // The rebate takes its amount as complement.
            Fill(o.DBEdit1, "1");
            Focus(o.AdrockMaskEdit1);
            EXPECT_EQ(d.Q_HistoricoOcorrencia.FieldByName("DESCRICAO_OCORRENCIA").AsString(),
                      "Abatimento");
            ui->ExpectMessage("Por Favor informe o Complemento!");
            Click(o.B_Grava);
            Fill(o.AdrockMaskEdit1, "50");
            Fill(o.DBMemo1, "desconto acertado");
            Click(o.B_Grava);
        });
        Click(d.b_add_ocorrencia);
        EXPECT_DOUBLE_EQ(Abatimento(), 50);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("ABATIMENTO").AsFloat(), 50);
        EXPECT_EQ(d.Q_HistoricoOcorrencia.RecordCount(), 1);
        EXPECT_EQ(d.Q_HistoricoOcorrencia.FieldByName("USUARIO").AsString(), "TESTE");
        // A type without complement stores "."; "U" proposes the number.
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Ocorrencia", [&](Form&) {
            Fill(o.DBEdit1, "3");
            Focus(o.DBMemo1);
            EXPECT_EQ(o.AdrockMaskEdit1.Text(), "M1");
            Fill(o.DBEdit1, "2");
            Focus(o.DBMemo1);
            EXPECT_FALSE(o.AdrockMaskEdit1.Enabled());
            Click(o.B_Grava);
        });
        Click(d.b_add_ocorrencia);
    });
    EXPECT_EQ(Texto("SELECT GROUP_CONCAT(COMPLEMENTO, '|') FROM (SELECT COMPLEMENTO FROM"
                    " VELTA_FIN.HISTORICO_OCORRENCIA ORDER BY ID_HISTORICO_OCORRENCIA)"),
              "50|.");
}

TEST_F(OcorrenciaPagarTest, DeletionsFollowThePermissionsAndTheOrderOfCreation) {
    Ocorrencia(1, 1, "30", "SYSDATE - 2");
    Ocorrencia(2, 1, "20", "SYSDATE - 1");
    Ocorrencia(3, 4, ".", "SYSDATE - 1");
    Ocorrencia(4, 2, ".", "SYSDATE - 1");
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA,"
        " ID_HISTORICO_OCORRENCIA) VALUES (77, 4)");
    base_.Db().ExecSQL("UPDATE VELTA_FIN.TITULO_PAGAR SET ABATIMENTO = 50");
    NaAbaOcorrencias([this](TF_Titulo_Pagar_Detalhe& d) {
        // No employee permission: nothing can be deleted.
        Posiciona(d, 2);
        ui->ExpectMessage("Usuário não possui permissão para excluir a Ocorrência !");
        Click(d.b_del_ocorrencia);
        base_.Db().ExecSQL("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
        struct Caso {
            int id;
            const char* recusa;
        };
        const Caso casos[] = {
            {3,
             "Operação não permitida! Usuário: \"TESTE\", não tem permissão na Ocorrência à "
             "pagar.  Por favor, verifique!"},
            {4,
             "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (77). Por "
             "favor, efetue a exclusão pela tela de Ocorrência de Logística."},
            {1,
             "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados "
             "do titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a "
             "última criada deverá ser a primeira a ser excluída."},
        };
        for (const Caso& c : casos) {
            Posiciona(d, c.id);
            if (c.id == 1)
                ui->ExpectMessage("Deseja excluir registro?").Answer(IDYES);
            ui->ExpectMessage(c.recusa);
            Click(d.b_del_ocorrencia);
        }
        // The newest title-changing occurrence goes first, and the rebate
        // follows the occurrences left.
        Posiciona(d, 2);
        ui->ExpectMessage("Deseja excluir registro?").Answer(IDYES);
        Click(d.b_del_ocorrencia);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("ABATIMENTO").AsFloat(), 30);
    });
    EXPECT_DOUBLE_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.HISTORICO_OCORRENCIA"), 3);
    EXPECT_DOUBLE_EQ(Abatimento(), 30);
}

// Rebates of 0,10 and 0,20: the title's rebate is 0,30 itself, not the
// double sum of the two.
TEST_F(OcorrenciaPagarTest, TheRebateIsTheExactSumOfTheOccurrences) {
    Ocorrencia(1, 1, "0.10", "SYSDATE - 2");
    Ocorrencia(2, 1, "0.20", "SYSDATE - 1");
    base_.Db().ExecSQL("BEGIN VELTA_FIN.PKG_OCORRENCIA_PAGAR.ATUALIZA_TITULO(1); END;");
    EXPECT_EQ(Abatimento(), 0.3);
}

TEST_F(OcorrenciaPagarTest, TheViewerShowsTheObservationAndCancelledSettlementsAreListed) {
    Ocorrencia(1, 2, ".", "SYSDATE - 1", std::string(300, 'x').c_str());
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO_LIQ,"
        " TIPO, ID_DOCUMENTO, DATA_CRIACAO, DATA, USUARIO, VALOR) VALUES (1, 'P', 1, SYSDATE - 3,"
        " TRUNC(SYSDATE) - 4, 'ANA', 1234.5), (2, 'P', 1, SYSDATE - 1, TRUNC(SYSDATE) - 2, 'BIA',"
        " 10), (3, 'R', 1, SYSDATE, TRUNC(SYSDATE), 'CAIO', 99)");
    NaAbaOcorrencias([this](TF_Titulo_Pagar_Detalhe& d) {
        ui->ExpectModal("TF_Titulo_Pagar_Ocorrencia", [](Form& f) {
            auto& visor = dynamic_cast<TF_Titulo_Pagar_Ocorrencia&>(f);
            ASSERT_EQ(visor.mObservacao.LineCount(), 1);
            EXPECT_EQ(visor.mObservacao.Lines().at(0), std::string(250, 'x'));
            EXPECT_TRUE(visor.mObservacao.ReadOnly());
            f.Close();
        });
        d.DBGrid4.ClickCell(6);
        db::Query& c = d.Q_HistoricoCancelamento;
        ASSERT_EQ(c.RecordCount(), 2);
        EXPECT_EQ(c.FieldByName("USUARIO").AsString(), "BIA");
        c.Last();
        EXPECT_EQ(c.FieldByName("VALOR").DisplayText(), "1.234,50");
        EXPECT_EQ(d.grdHistorico.DataSource(), &d.DS_HistoricoCancelamento);
    });
}

}  // namespace
