// The entry category chosen on a new invoice: a return binds the partner to
// the client, an own return is numbered under the company's numbering (a
// typed number kept, the number drawn again under the lock when another
// connection took it), an own NF-e takes its number when stored with the
// document edits locked, a fixed-asset credit zeroes and locks the values
// and model "57" shows the transport tab.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class CategoryTest : public InboundTest {
protected:
    CategoryTest() {
        Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    }
    // A new invoice of the category (typed and left); `acao` runs then.
    void NovaNota(const std::string& categoria,
                  const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& acao) {
        Lista();
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            Fill(d.DBEdit28, categoria);
            Focus(d.DBEdit31);
            // An own document has no key to type.
            EXPECT_EQ(d.DBEdit_ChaveAcessoNFe.Enabled(),
                      d.MainTable->FieldByName("IMPRIME_NOTA").AsString() != "1");
            acao(d);
            if (d.Visible()) {
                d.Cancela();
                d.Close();
            }
        });
        Click(lista_->B_Novo);
    }
    double Maximo() {
        return Scalar(
                   "SELECT NVL(MAX(NUMERO), 0) FROM (SELECT NOTA_SAIDA NUMERO FROM "
                   "VELTA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 AND ESPECIE = 'NFE' AND "
                   "SERIE = '1' UNION ALL SELECT NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA "
                   "WHERE CODIGO_EMPRESA = 1 AND ESPECIE = 'NFE' AND SERIE = '1' AND ORIGEM = "
                   "'D')")
            .AsFloat();
    }
};

TEST_F(CategoryTest, AReturnBindsTheClientAndIsNumbered) {
    const double proximo = Maximo() + 1;
    NovaNota("11002", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.DBEdit1.DataField(), "CODIGO_CLIENTE");
        EXPECT_EQ(d.Label1.Caption(), "Cliente");
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_FORNECEDOR").IsNull());
        EXPECT_EQ(d.MainTable->FieldByName("NOTA_ENTRADA").AsFloat(), proximo);
        EXPECT_EQ(d.lbNomeCategoria.Caption(), "DEVOLUÇÃO DE CLIENTE");
        EXPECT_TRUE(d.DBEdit4.Enabled());
    });
}

TEST_F(CategoryTest, AnOwnReturnNumberIsDrawnAgainUnderTheLockUnlessTyped) {
    const double proximo = Maximo() + 1;
    NovaNota("11002", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_EQ(d.MainTable->FieldByName("NOTA_ENTRADA").AsFloat(), proximo);
        // Another connection stores that number meanwhile.
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
            "NOTA_ENTRADA, ESPECIE, SERIE, ORIGEM) VALUES (91002, 1, " +
            std::to_string(proximo) + ", 'NFE', '1', 'D')");
        Fill(d.DBEdit1, "47001");
        Focus(d.DBEdit4);
        Click(d.B_Grava);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = " +
                     std::to_string(proximo + 1) + " AND SEQUENCIAL_CATEGORIA_ENTRADA = 11002")
                  .AsFloat(),
              1);
    NovaNota("11002", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->FieldByName("NOTA_ENTRADA").SetAsFloat(777);
        Fill(d.DBEdit1, "47001");
        Focus(d.DBEdit4);
        Click(d.B_Grava);
    });
    EXPECT_EQ(
        Scalar("SELECT COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 777").AsFloat(),
        1);
}

TEST_F(CategoryTest, AnOwnNfeTakesItsNumberWhenStored) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    const double proximo = Scalar("SELECT VELTA_MAT.GERAR_NUMERO_NFE(1, 'NE') FROM DUAL").AsFloat();
    for (int vez = 0; vez < 2; ++vez) {
        NovaNota("11003", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            for (ui::Control* c : std::initializer_list<ui::Control*>{
                     &d.DBEdit2, &d.DBEdit3, &d.DBEdit4, &d.DBEdit25, &d.DBEdit30})
                EXPECT_FALSE(c->Enabled()) << c->Name();
            EXPECT_TRUE(d.MainTable->FieldByName("NOTA_ENTRADA").IsNull());
            Fill(d.DBEdit1, "11001");
            Focus(d.DBEdit31);
            Click(d.B_Grava);
        });
    }
    EXPECT_EQ(Scalar("SELECT MIN(NOTA_ENTRADA) || ',' || MAX(NOTA_ENTRADA) "
                     "FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 11003")
                  .AsString(),
              std::to_string(static_cast<long long>(proximo)) + "," +
                  std::to_string(static_cast<long long>(proximo + 1)));
}

TEST_F(CategoryTest, AFixedAssetCreditZeroesAndLocksTheValues) {
    NovaNota("11005", [](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (ui::DBEdit* e : {&d.DBEdit7, &d.DBEdit8, &d.DBEdit9, &d.DBEdit29, &d.DBEdit10}) {
            EXPECT_FALSE(e->Enabled()) << e->Name();
            EXPECT_EQ(d.MainTable->FieldByName(e->DataField()).AsFloat(), 0) << e->Name();
        }
        EXPECT_FALSE(d.b_add_vencimento.Enabled());
    });
}

TEST_F(CategoryTest, ModelFiftySevenShowsTheTransportTab) {
    NovaNota("11004", [](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_MODELO_DOCUMENTO").AsString(), "57");
        EXPECT_EQ(d.MainTable->FieldByName("EH_FRETE").AsFloat(), 1);
        EXPECT_TRUE(d.tbsTransporte.TabVisible());
        EXPECT_TRUE(d.pnlPageControl2.Visible());
    });
    NovaNota("11001", [](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.tbsTransporte.TabVisible());
        EXPECT_FALSE(d.pnlPageControl2.Visible());
        EXPECT_EQ(d.MainTable->FieldByName("ESPECIE").AsString(), "NFe");
    });
}

// An electricity bill shows the energy tab with the company's connection
// type and voltage group where it has none; another model has neither.
TEST_F(CategoryTest, AnElectricityBillTakesTheCompanysEnergyDefaults) {
    NovaNota("11001", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.tbsEnergia.TabVisible());
        d.MainTable->FieldByName("CODIGO_TIPO_LIGACAO").SetAsFloat(1);
        Fill(d.DBEdtModeloDocumento, "06");
        Focus(d.DBEdit31);
        EXPECT_TRUE(d.tbsEnergia.TabVisible());
        EXPECT_TRUE(d.pnlPageControl2.Visible());
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_TIPO_LIGACAO").AsFloat(), 1);
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_GRUPO_TENSAO").AsFloat(), 5);
        EXPECT_EQ(d.cmbGrupoTensao.Text(), "A4 - Alta Tensão (2,3kV a 25kV)");
        Fill(d.DBEdtModeloDocumento, "55");
        Focus(d.DBEdit31);
        EXPECT_FALSE(d.tbsEnergia.TabVisible());
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_TIPO_LIGACAO").AsFloat(), 0);
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_GRUPO_TENSAO").AsFloat(), 0);
    });
}

// The series takes the model's format when it is left; one that is no
// number is the database's conversion error.
TEST_F(CategoryTest, ATypedSeriesTakesTheModelsFormat) {
    NovaNota("11001", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Fill(d.DBEdit3, "7");
        Focus(d.DBEdit31);
        EXPECT_EQ(d.MainTable->FieldByName("SERIE").AsString(), "007");
        ui->ExpectMessageContaining("ORA-01722");
        Fill(d.DBEdit3, "A");
        Focus(d.DBEdit31);
    });
}

}  // namespace
