// The entry category chosen on a new invoice: a return binds the partner to
// the client, an own return is numbered under the company's numbering (a
// typed number kept, the number drawn again under the lock when another
// connection took it), an own NF-e takes its number when stored with the
// document edits locked, a fixed-asset credit zeroes and locks the values
// and model "57" shows the transport tab; the category's model gives the
// document data, its flags the groups shown, and its search offers only the
// categories the user may use.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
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

// A new invoice takes the document model of its category with the model's
// description, species and series (model 55 writes its species "NFe").
TEST_F(CategoryTest, ANewInvoiceTakesItsCategorysModel) {
    struct Caso {
        const char* categoria;
        const char* modelo;
        const char* descricao;
        const char* especie;
    };
    for (const Caso& c : {Caso{"11004", "57", "Conhecimento de Transporte Eletrônico", "CTE"},
                          Caso{"11001", "55", "Nota Fiscal Eletrônica", "NFe"}}) {
        NovaNota(c.categoria, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            db::Dataset& n = *d.MainTable;
            EXPECT_EQ(n.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString(), c.modelo);
            EXPECT_EQ(n.FieldByName("DESCRICAO_MODELO_DOCUMENTO").AsString(), c.descricao);
            EXPECT_EQ(n.FieldByName("ESPECIE").AsString(), c.especie);
            EXPECT_EQ(n.FieldByName("SERIE").AsString(), "001");
            EXPECT_EQ(n.FieldByName("ORIGEM").AsString(), "M");
        });
    }
}

// A freight category asks for the destination state among the states;
// another category takes it off.
TEST_F(CategoryTest, AFreightInvoiceAsksForItsDestinationState) {
    NovaNota("11004", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.pnDistribuicaoFinanceiraTopo.Visible());
        EXPECT_TRUE(d.DBLookupComboBox1.Visible());
        ASSERT_TRUE(d.Q_UF.Active());
        d.Q_UF.Last();
        EXPECT_TRUE(d.Q_UF.FieldByName("UF").IsNull());  // the empty entry
        EXPECT_TRUE(d.Q_UF.Locate("UF", rtl::Variant("MS"), 0));
        d.MainTable->FieldByName("UF_DESTINO").SetAsString("MS");
        Fill(d.DBEdit28, "11001");
        Focus(d.DBEdit31);
        EXPECT_FALSE(d.DBLookupComboBox1.Visible());
        EXPECT_TRUE(d.MainTable->FieldByName("UF_DESTINO").IsNull());
    });
}

// The category's flags show the taxes tab's groups, the expense contract in
// place of the purchase orders, the cattle purchase orders.
TEST_F(CategoryTest, TheCategorysFlagsShowItsGroups) {
    struct Caso {
        const char* flags;
        bool icms, outros, contrato, animais, ordens;
    };
    for (const Caso& c : {
             Caso{"LIVRO_FISCAL = 1", true, false, false, false, true},
             Caso{"CONTA_DEBITO = 1, INCLUIR_ESC_PIS_COFINS = 1", true, true, false, false, true},
             Caso{"CONTA_DEBITO = 1", false, true, false, false, true},
             Caso{"CONTRATO_DESPESA = 1", false, false, true, false, false},
             Caso{"EXIGE_ORDEM_COMPRA_ANIMAIS = 1", false, false, false, true, false},
         }) {
        SCOPED_TRACE(c.flags);
        Exec(
            std::string("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET LIVRO_FISCAL = 0,"
                        " CONTA_DEBITO = 0, INCLUIR_ESC_PIS_COFINS = 0, CONTRATO_DESPESA = 0,"
                        " EXIGE_ORDEM_COMPRA_ANIMAIS = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = "
                        "11001"));
        Exec(std::string("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ") + c.flags +
             " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 11001");
        NovaNota("11001", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(d.TabSheetImpostos.TabVisible(), c.icms || c.outros);
            if (c.icms || c.outros) {
                EXPECT_EQ(d.GrIcmsIpi.Visible(), c.icms);
                EXPECT_EQ(d.GrOutrosImpostos.Visible(), c.outros);
            }
            EXPECT_EQ(d.grbContratoDespesas.Visible(), c.contrato);
            EXPECT_EQ(d.grbOrdCompAnimais.Visible(), c.animais);
            EXPECT_EQ(d.GroupBox1.Visible(), c.ordens);
        });
    }
}

// The search (its button or F3) lists the active categories the user may
// use, clears the requester, and applies the chosen one.
TEST_F(CategoryTest, TheSearchOffersTheCategoriesTheUserMayUse) {
    ui::Owned<TF_PesquisaGlobal> pesquisa(ui::Create<TF_PesquisaGlobal>(nullptr));
    F_PesquisaGlobal = pesquisa.get();
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_PERMISSAO_USUARIO = 1"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 11006");
    Lista();
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        d.MainTable->FieldByName("CODIGO_FUNCIONARIO").SetAsFloat(1);
        ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form&) {
            db::Dataset& q = pesquisa->Query;
            EXPECT_TRUE(q.Locate("Código", rtl::Variant(11001)));
            EXPECT_FALSE(q.Locate("Código", rtl::Variant(11006)));  // not the user's
            EXPECT_FALSE(q.Locate("Código", rtl::Variant(11007)));  // inactive
            ASSERT_TRUE(q.Locate("Código", rtl::Variant(11004)));
            Click(pesquisa->B_OK);
        });
        Focus(d.DBEdit28);
        PressKey(d, ui::VK_F3);
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_FUNCIONARIO").IsNull());
        EXPECT_EQ(d.lbNomeCategoria.Caption(), "FRETE SOBRE COMPRAS (CT-E)");
        EXPECT_TRUE(d.tbsTransporte.TabVisible());
        // Allowed to the user, it is offered.
        Exec(
            "INSERT INTO VELTA_MAT.CATEGORIA_ENTRADA_USUARIO (SEQUENCIAL_CATEGORIA_ENTRADA,"
            " USUARIO) VALUES (11006, '" +
            UsuarioBanco() + "')");
        ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form& p) {
            EXPECT_TRUE(pesquisa->Query.Locate("Código", rtl::Variant(11006)));
            PressKey(p, ui::VK_ESCAPE);
        });
        Click(d.b_categoria);
        d.Cancela();
        d.Close();
    });
    Click(lista_->B_Novo);
    F_PesquisaGlobal = nullptr;
}

}  // namespace

namespace {

// An ICMS transfer shows its fiscal information beside the observations,
// half their row; any other category hides it, also on the next invoice
// opened; the text typed is stored and shown again.
TEST_F(CategoryTest, AnIcmsTransferShowsItsFiscalInformationBesideTheObservations) {
    const auto metade = [](TF_Nota_Entrada_Detalhe_Novo& d) {
        return (d.grpObservacao.Width() + d.grpInformacoesfisco.Width()) / 2;
    };
    NovaNota("61500", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.grpInformacoesfisco.Visible());
        EXPECT_EQ(d.grpInformacoesfisco.Caption(), "Informações Adicionais do Fisco");
        EXPECT_EQ(d.grpObservacao.Caption(), "Observação");
        EXPECT_GT(d.grpInformacoesfisco.Width(), 0);
        EXPECT_EQ(d.grpInformacoesfisco.Width(), metade(d));
        // Applying the category again keeps the width.
        d.DBEdit28Exit(&d.b_categoria);
        EXPECT_EQ(d.grpInformacoesfisco.Width(), metade(d));
    });
    NovaNota("11001", [](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.grpInformacoesfisco.Visible());
    });
    AbreNota(61500, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.grpInformacoesfisco.Visible());
        EXPECT_EQ(d.DBMemoInformacoesFisco.Text(),
                  "Transferência de crédito acumulado de ICMS autorizada pelo Fisco, processo "
                  "61500/2026.");
        EXPECT_EQ(d.DBMemoObservacao.Text(),
                  "Transferência do saldo credor de ICMS do mês anterior entre estabelecimentos.");
        if (d.MainTable->State() == db::DatasetState::Browse)
            d.MainTable->Edit();
        Fill(d.DBMemoObservacao, "Saldo de março.");
        Fill(d.DBMemoInformacoesFisco, "Crédito transferido conforme processo 7/2026.");
        Focus(d.DBMemoObservacao);
        Click(d.B_Grava);
    });
    EXPECT_EQ(Scalar("SELECT INFORMACOES_ADICIONAIS_FISCO || '|' || OBSERVACOES FROM "
                     "VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 61500")
                  .AsString(),
              "Crédito transferido conforme processo 7/2026.|Saldo de março.");
    AbreNota(11001, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.grpInformacoesfisco.Visible());
        EXPECT_EQ(d.NFE_transferenciaICMS, 0);
    });
}

}  // namespace
