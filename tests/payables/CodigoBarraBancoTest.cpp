// The bank register's rules and the barcode types with their layouts on the
// real schema, without a screen.

#include <gtest/gtest.h>

#include <string>

#include "payables/CodigoBarraBanco.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "support/db/TestDatabase.h"

using namespace velta;
using namespace velta::payables;

namespace {

class BancoPagarTest : public ::testing::Test {
protected:
    velta::testing::TestDatabase base;
    db::Database& db = base.Db();

    BancoPagarTest() {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itau')",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Brasil')",
                 "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) VALUES"
                 " (1, 237), (2, 341), (3, 1)",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE,"
                 " SEQUENCIAL_AGENCIA) VALUES (10, 1), (20, 2), (30, 3)",
                 "UPDATE VELTA_FIN.CONTA_CORRENTE SET SEQ_CONTA_CORRESPONDENTE = 20 WHERE"
                 " SEQUENCIAL_CONTA_CORRENTE = 10",
                 "INSERT INTO VELTA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA,"
                 " SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 10)",
                 "INSERT INTO VELTA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO)"
                 " VALUES ('CR', 'C'), ('DB', 'D')",
                 "INSERT INTO VELTA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO,"
                 " DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) VALUES (5, 'Deposito', 'CR'),"
                 " (6, 'Tarifa', 'DB')",
                 "INSERT INTO VELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO,"
                 " CODIGO_BARRA_PADRAO) VALUES (900, 237, 'Boleto', 1)",
                 "INSERT INTO VELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO,"
                 " ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO) VALUES"
                 " (901, 900, 0, 1, 'VALOR', 10, 10), (902, 900, 0, 2, 'CAMPO_LIVRE', 20, 25),"
                 " (903, 900, 1, 1, 'VALOR', 38, 10)",
             })
            db.ExecSQL(sql);
    }

    double Conta(const std::string& sql) {
        db::Statement st = db.Prepare(sql);
        st.Step();
        return st.AsDouble(0);
    }
};

TEST_F(BancoPagarTest, NewBankDefaultsAndEntryRules) {
    db::Query q("Q");
    q.SQL().SetText("SELECT * FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = 0");
    q.SetRequestLive(true);
    q.SetCachedUpdates(true);
    q.Open();
    q.Insert();
    PadroesNovoBanco(q);
    EXPECT_EQ(q.FieldByName("LEIAUTE_PAGFOR").AsString(), "CNAB 240");
    EXPECT_EQ(q.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").AsFloat(), 1);
    EXPECT_EQ(q.FieldByName("ANO_QUANTIDADE_CASAS").AsFloat(), 4);
    EXPECT_EQ(q.FieldByName("DESCRICAO_VENCIMENTO").AsString(), "BOM PARA ");
    EXPECT_EQ(q.FieldByName("COLUNA_ANO_CHEQUE3").AsFloat(), 0);
    q.Cancel();
    EXPECT_EQ(NumeroInicialRemessa(0), 1);
    EXPECT_EQ(NumeroInicialRemessa(7), 7);
    EXPECT_TRUE(TeclaAceitaIspb('7'));
    EXPECT_TRUE(TeclaAceitaIspb('\b'));
    EXPECT_FALSE(TeclaAceitaIspb('a'));
}

TEST_F(BancoPagarTest, HomologatedAccountsAndHistories) {
    // 237 directly; 341 as the correspondent account of 237's account.
    EXPECT_TRUE(BancoPossuiContaHomologada(db, 237));
    EXPECT_TRUE(BancoPossuiContaHomologada(db, 341));
    EXPECT_FALSE(BancoPossuiContaHomologada(db, 1));
    std::string descricao;
    EXPECT_FALSE(RecusaHistoricoBancario(db, 5, "C", &descricao));
    EXPECT_EQ(descricao, "Deposito");
    EXPECT_EQ(RecusaHistoricoBancario(db, 77, "C"), "Histórico Bancário Inexistente.");
    EXPECT_EQ(RecusaHistoricoBancario(db, 6, "C"), "Histórico Bancário não é do tipo 'Crédito'.");
    EXPECT_EQ(RecusaHistoricoBancario(db, 5, "D"), "Histórico Bancário não é do tipo 'Débito'.");
}

TEST_F(BancoPagarTest, DefaultTypeFieldNamesAndOrder) {
    EXPECT_FALSE(ExisteTipoCodBarPadrao(db, 237, 900));
    EXPECT_TRUE(ExisteTipoCodBarPadrao(db, 237, 0));
    EXPECT_FALSE(ExisteTipoCodBarPadrao(db, 341, 0));
    EXPECT_TRUE(CampoModalidadeValido(db, "VALOR"));
    EXPECT_FALSE(CampoModalidadeValido(db, "valor"));
    EXPECT_FALSE(CampoModalidadeValido(db, "NAO_EXISTE"));
    EXPECT_EQ(ProximaOrdemCampo(db, 900, 0), 3);
    EXPECT_EQ(ProximaOrdemCampo(db, 900, 1), 2);
    EXPECT_EQ(ProximaOrdemCampo(db, 1, 0), 1);
}

TEST_F(BancoPagarTest, CopyingATypeIsAllOrNothing) {
    const double novo = CopiaTipoCodBar(db, 900, 341, "341");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341 AND"
                    " NVL(CODIGO_BARRA_PADRAO,0) = 0 AND DESCRICAO = 'Boleto'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR = " +
                    std::to_string(static_cast<long long>(novo)) +
                    " AND CODIGO_BANCO = 341 AND DESCRICAO_TIPO IS NOT NULL"),
              3);
    try {
        CopiaTipoCodBar(db, 900, 999, "999");
        FAIL() << "copied to a code that is no bank";
    } catch (const ERecusaBanco& e) {
        EXPECT_STREQ(e.what(),
                     "Banco Destino informado (999) não encontrado !\rInforme um Banco "
                     "válido!");
    }
    // A failure inside the copy (its first field's key already taken)
    // leaves nothing of it.
    const double proximo = Conta("SELECT VELTA_FIN.SQ_CONFIG_BOLETO.NEXTVAL FROM DUAL") + 1;
    db.ExecSQL(
        "INSERT INTO VELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR)"
        " VALUES (" +
        std::to_string(static_cast<long long>(proximo)) + ", 800)");
    EXPECT_ANY_THROW(CopiaTipoCodBar(db, 900, 1, "1"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 1"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.TIPO_CODBAR"), 2);
}

}  // namespace
