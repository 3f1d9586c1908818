// The partner of a new invoice: a CNPJ shared by two suppliers opens the
// choice (a cancel leaves the supplier empty), an inactive supplier is
// refused and stays empty, a producer's rural property gives its state, and
// the issuer of a CT-e that is a carrier is proposed as its carrier; an
// unregistered model or carrier is refused.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class PartnerTest : public InboundTest {
protected:
    PartnerTest() {
        pesquisa.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
        F_PesquisaGlobal5 = pesquisa.get();
    }
    ~PartnerTest() override { F_PesquisaGlobal5 = nullptr; }
    void NovaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& acao,
                  const std::string& categoria = "11001") {
        Lista();
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            Fill(d.DBEdit28, categoria);
            Focus(d.DBEdit_ChaveAcessoNFe);
            acao(d);
            d.Cancela();
            d.Close();
        });
        Click(lista_->B_Novo);
    }
    ui::Owned<TF_PesquisaGlobal5> pesquisa;
};

TEST_F(PartnerTest, ACnpjOfTwoSuppliersOpensTheChoice) {
    for (const bool escolhe : {true, false}) {
        NovaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
                EXPECT_EQ(pesquisa->Query.RecordCount(), 2);
                if (escolhe) {
                    ASSERT_TRUE(pesquisa->Query.Locate("Código", rtl::Variant(11002)));
                    Click(pesquisa->B_OK);
                } else {
                    PressKey(f, ui::VK_ESCAPE);
                }
            });
            Fill(d.DBEdtCNPJPessoa, "61.585.865/0001-51");
            Focus(d.DBEdit_ChaveAcessoNFe);
            db::Dataset& n = *d.MainTable;
            if (escolhe) {
                EXPECT_EQ(n.FieldByName("CODIGO_FORNECEDOR").AsFloat(), 11002);
                EXPECT_EQ(n.FieldByName("UF_CLIENTE_FORNECEDOR").AsString(), "MS");
            } else {
                EXPECT_TRUE(n.FieldByName("CODIGO_FORNECEDOR").IsNull());
                EXPECT_TRUE(n.FieldByName("RAZAO_SOCIAL_FORNECEDOR").IsNull());
                EXPECT_EQ(n.FieldByName("CGC_FORNECEDOR").AsString(), "61.585.865/0001-51");
            }
        });
    }
}

TEST_F(PartnerTest, AnInactiveSupplierIsRefusedAndStaysEmpty) {
    NovaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectMessage(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        Fill(d.DBEdit1, "11003");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_FORNECEDOR").IsNull());
        EXPECT_TRUE(d.MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR").IsNull());
    });
}

TEST_F(PartnerTest, ARuralPropertysStateReplacesThePartners) {
    Exec(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF) VALUES (91001, "
        "'PONTA PORÃ', 'MT')");
    Exec("INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79900-000', 91001)");
    Exec(
        "UPDATE VELTA_PEC.PROPRIEDADE_RURAL SET CEP = '79900-000' WHERE ID_PROPRIEDADE_RURAL = "
        "11004");
    NovaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.panel_propriedade.Visible());
        Fill(d.DBEdit1, "11004");
        Focus(d.DBEdit_ChaveAcessoNFe);
        db::Dataset& n = *d.MainTable;
        EXPECT_EQ(n.FieldByName("UF_CLIENTE_FORNECEDOR").AsString(), "MS");
        EXPECT_TRUE(d.panel_propriedade.Visible());
        Fill(d.DBEdit32, "11004");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_EQ(n.FieldByName("UF_CLIENTE_FORNECEDOR").AsString(), "MT");
    });
}

TEST_F(PartnerTest, TheIssuerOfACteIsProposedAsItsCarrier) {
    NovaNota(
        [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.tbsTransporte.TabVisible());
            Fill(d.DBEdit1, "11005");
            Focus(d.DBEdit_ChaveAcessoNFe);
            db::Dataset& n = *d.MainTable;
            EXPECT_EQ(n.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(), 11005);
            EXPECT_EQ(n.FieldByName("PLACA_VEICULO").AsString(), "SRA1A23");
            // Another partner without a carrier of its own clears it.
            Fill(d.DBEdit1, "11001");
            Focus(d.DBEdit_ChaveAcessoNFe);
            EXPECT_TRUE(n.FieldByName("SEQUENCIAL_TRANSPORTADORA").IsNull());
        },
        "11004");
}

TEST_F(PartnerTest, AnUnregisteredModelOrCarrierIsRefused) {
    NovaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectMessage("Modelo do Documento inválido ou não cadastrado!");
        Fill(d.DBEdtModeloDocumento, "99");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(d.DBEdtModeloDocumento.Focused());
        EXPECT_TRUE(d.MainTable->FieldByName("ID_MODELO_DOCUMENTO_EFD").IsNull());
        Fill(d.DBEdtModeloDocumento, "57");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(d.tbsTransporte.TabVisible());
        EXPECT_EQ(d.MainTable->FieldByName("ID_MODELO_DOCUMENTO_EFD").AsFloat(), 57);
        d.PageControl2.SetActivePage(&d.tbsTransporte);
        ui->ExpectMessage("Tranportadora não encontrada ou não cadastrada!");
        Fill(d.DBEdit13, "99999");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(d.DBEdit13.Focused());
    });
}

}  // namespace
