// The partner of a new invoice: a CNPJ shared by two suppliers opens the
// choice (a cancel leaves the supplier empty), an inactive supplier is
// refused and stays empty, a producer's rural property gives its state, and
// the issuer of a CT-e that is a carrier is proposed as its carrier (asked
// when the invoice has one); another supplier takes the former one's
// contract off, a CNPJ typed over a supplier leaves it, the search picks a
// supplier or client as if typed, a property goes with its partner; an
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

// Leaving the code or the CNPJ edit: the supplier on the invoice decides
// what the other columns say.
TEST_F(PartnerTest, TheSupplierOnTheInvoiceDecidesItsColumns) {
    NovaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Dataset& n = *d.MainTable;
        Fill(d.DBEdit1, "11001");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_EQ(n.FieldByName("CODIGO_CLIENTE_FORNECEDOR").AsFloat(), 11001);
        EXPECT_EQ(n.FieldByName("NOME_CLIENTE_FORNECEDOR").AsString(),
                  "Agropecuária Três Rios Ltda");
        EXPECT_EQ(d.lbRazaoSocial.Caption(), "Agropecuária Três Rios Ltda");
        EXPECT_EQ(d.DBEdit14.EditMask(), "LLL 0A00");
        n.FieldByName("ID_CONTRATO").SetAsFloat(7);
        n.FieldByName("NUMERO_TITULO").SetAsString("7/1");
        // A CNPJ typed over the supplier leaves it, with its own CNPJ.
        Fill(d.DBEdtCNPJPessoa, "33.000.167/0001-01");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_EQ(n.FieldByName("CODIGO_FORNECEDOR").AsFloat(), 11001);
        EXPECT_EQ(n.FieldByName("CGC_FORNECEDOR").AsString(), "61.585.865/0001-51");
        EXPECT_EQ(n.FieldByName("ID_CONTRATO").AsFloat(), 7);
        // Another supplier: the contract was the former one's.
        Fill(d.DBEdit1, "11005");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_EQ(n.FieldByName("CGC_FORNECEDOR").AsString(), "33.000.167/0001-01");
        for (const char* coluna : {"ID_CONTRATO", "NUMERO_TITULO"})
            EXPECT_TRUE(n.FieldByName(coluna).IsNull()) << coluna;
        // Emptied: no CNPJ, no supplier, and a foreign entity's plate has
        // no national mask.
        Fill(d.DBEdit1, "");
        PressKey(d, ui::VK_BACK);
        Focus(d.DBEdit_ChaveAcessoNFe);
        for (const char* coluna :
             {"CGC_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR"})
            EXPECT_TRUE(n.FieldByName(coluna).IsNull()) << coluna;
        EXPECT_EQ(d.lbRazaoSocial.Caption(), "");
        Exec("UPDATE VELTA_VEN.ENTIDADE SET ID_PAIS = NULL WHERE ID_ENTIDADE = 11005");
        Fill(d.DBEdtCNPJPessoa, "33.000.167/0001-01");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_EQ(n.FieldByName("CODIGO_FORNECEDOR").AsFloat(), 11005);
        EXPECT_EQ(d.DBEdit14.EditMask(), "");
    });
}

// The search (its button or F3) writes the chosen code and validates it as
// if it had been typed: a supplier, or on a return a client.
TEST_F(PartnerTest, TheSearchPicksThePartnerAsIfTyped) {
    struct Caso {
        const char* categoria;
        double codigo;
        const char* coluna;
        const char* nome;
        bool tecla;  // F3 in the code edit, else the button
    };
    for (const Caso& c :
         {Caso{"11001", 11005, "RAZAO_SOCIAL_FORNECEDOR", "Transportes Serra Azul Ltda", false},
          Caso{"11002", 1004, "RAZAO_SOCIAL_CLIENTE", "Churrascaria Pantanal Ltda", true}}) {
        SCOPED_TRACE(c.categoria);
        NovaNota(
            [&](TF_Nota_Entrada_Detalhe_Novo& d) {
                std::string nome;
                ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
                    ASSERT_TRUE(pesquisa->Query.Locate("Código", rtl::Variant(c.codigo)));
                    nome = pesquisa->Query.FieldByName("Razão Social").AsString();
                    Click(pesquisa->B_OK);
                });
                if (c.tecla) {
                    Focus(d.DBEdit1);
                    PressKey(d, ui::VK_F3);
                } else {
                    Click(d.b_fornecedor);
                }
                db::Dataset& n = *d.MainTable;
                EXPECT_EQ(n.FieldByName(d.DBEdit1.DataField()).AsFloat(), c.codigo);
                EXPECT_EQ(n.FieldByName("CODIGO_CLIENTE_FORNECEDOR").AsFloat(), c.codigo);
                EXPECT_EQ(n.FieldByName(c.coluna).AsString(), nome);
                EXPECT_EQ(nome, c.nome);
                EXPECT_EQ(d.lbRazaoSocial.Caption(), nome);
                EXPECT_EQ(d.codigo_fornecedor_pesquisa_lupa, 0);
            },
            c.categoria);
    }
}

// A producer's property is chosen among its own, shows its name, and goes
// when a partner without properties is chosen.
TEST_F(PartnerTest, APropertyIsChosenAmongThePartnersAndGoesWithIt) {
    NovaNota([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        Fill(d.DBEdit1, "11004");
        Focus(d.DBEdit_ChaveAcessoNFe);
        ASSERT_TRUE(d.b_propriedade.Enabled());
        ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
            EXPECT_EQ(pesquisa->Query.RecordCount(), 1);
            ASSERT_TRUE(pesquisa->Query.Locate("Código", rtl::Variant(11004)));
            Click(pesquisa->B_OK);
        });
        Click(d.b_propriedade);
        db::Dataset& n = *d.MainTable;
        EXPECT_EQ(n.FieldByName("ID_PROPRIEDADE_RURAL").AsFloat(), 11004);
        EXPECT_EQ(n.FieldByName("DESC_PROPRIEDADE_RURAL").AsString(), "Sítio Santa Luzia");
        EXPECT_EQ(d.DBText15.Caption(), "Sítio Santa Luzia");
        Fill(d.DBEdit1, "11001");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(n.FieldByName("ID_PROPRIEDADE_RURAL").IsNull());
        EXPECT_TRUE(n.FieldByName("DESC_PROPRIEDADE_RURAL").IsNull());
        EXPECT_FALSE(d.panel_propriedade.Visible());
        EXPECT_EQ(n.FieldByName("UF_CLIENTE_FORNECEDOR").AsString(), "SP");
    });
}

// On a CT-e that has a carrier, the issuer's own carrier replaces it only
// when the user says so; typing the issuer's CNPJ proposes it as well.
TEST_F(PartnerTest, ACteWithACarrierAsksBeforeTheIssuersReplacesIt) {
    for (const int resposta : {ui::mrNo, ui::mrYes}) {
        AbreNota(42001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            db::Dataset& n = *d.MainTable;
            ASSERT_EQ(n.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(), 11005);
            ui->ExpectMessage("Deseja alterar a Transportadora da aba de Transporte ?")
                .Answer(resposta);
            Fill(d.DBEdit1, "11002");
            Focus(d.DBEdit_ChaveAcessoNFe);
            EXPECT_EQ(n.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(),
                      resposta == ui::mrYes ? 61101 : 11005);
            // The CNPJ of the former issuer (its code emptied first): its
            // carrier again, asked only when it is not the invoice's.
            n.FieldByName("CODIGO_FORNECEDOR").Clear();
            if (resposta == ui::mrYes)
                ui->ExpectMessage("Deseja alterar a Transportadora da aba de Transporte ?")
                    .Answer(ui::mrYes);
            Fill(d.DBEdtCNPJPessoa, "33.000.167/0001-01");
            Focus(d.DBEdit_ChaveAcessoNFe);
            EXPECT_EQ(n.FieldByName("CODIGO_FORNECEDOR").AsFloat(), 11005);
            EXPECT_EQ(n.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat(), 11005);
            d.Cancela();
        });
    }
}

}  // namespace
