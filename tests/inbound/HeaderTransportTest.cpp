// The transport tab of a freight document: the category's freight type and
// transport modality applied when the model becomes a CT-e (and cleared
// when it stops being one), a user's choice kept while neither changes, the
// transport modality with its plate fields, the freight-route cities, the
// freight-modality list by NF-e layout, and the block locked on a closed
// document whose category fixes nothing.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class TransportTest : public InboundTest {
protected:
    TransportTest() {
        global5.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
        F_PesquisaGlobal5 = global5.get();
    }
    ~TransportTest() override { F_PesquisaGlobal5 = nullptr; }
    static std::string Coluna(TF_Nota_Entrada_Detalhe_Novo& d, const char* c) {
        return d.MainTable->FieldByName(c).AsString();
    }
    static void Modelo(TF_Nota_Entrada_Detalhe_Novo& d, const char* modelo) {
        Fill(d.DBEdtModeloDocumento, modelo);
        Focus(d.DBEdit31);
    }
    ui::Owned<TF_PesquisaGlobal5> global5;
};

TEST_F(TransportTest, TheCategoryFreightDefaultsFollowTheModel) {
    AbreNota(42001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.tbsTransporte.TabVisible());
        EXPECT_EQ(Coluna(d, "CODIGO_MODALIDADE_TRANSPORTE"), "RODO");
        EXPECT_EQ(Coluna(d, "CID_ORIG_DESC"), "Campo Grande");
        d.MainTable->Edit();
        // Not a freight document any more: no tab, no freight type or modality.
        Modelo(d, "55");
        EXPECT_FALSE(d.tbsTransporte.TabVisible());
        EXPECT_EQ(Coluna(d, "TIPO_FRETE"), "");
        EXPECT_EQ(Coluna(d, "CODIGO_MODALIDADE_TRANSPORTE"), "");
        EXPECT_EQ(Coluna(d, "DESCRICAO_MODALIDADE_TRANSP"), "");
        // A CT-e again: the category's FOB freight (locked) and road modality.
        Modelo(d, "57");
        EXPECT_TRUE(d.tbsTransporte.TabVisible());
        EXPECT_EQ(Coluna(d, "TIPO_FRETE"), "F");
        EXPECT_EQ(Coluna(d, "CODIGO_MODALIDADE_TRANSPORTE"), "RODO");
        EXPECT_EQ(Coluna(d, "DESCRICAO_MODALIDADE_TRANSP"), "Rodoviário");
        EXPECT_EQ(Coluna(d, "ID_MODALIDADE_TRANSPORTE"), "42001");
        EXPECT_FALSE(d.Pn_ModalidadeFrete.Enabled());
        EXPECT_TRUE(d.b_transportadora.Enabled());
        EXPECT_TRUE(d.DBEdit14.Visible());
        // The user's modality survives while neither category nor model changes.
        d.PageControl2.SetActivePage(&d.tbsTransporte);
        Fill(d.DBEdit17, "AERE");
        Focus(d.DBEdit13);
        EXPECT_FALSE(d.DBEdit14.Visible());
        EXPECT_EQ(Coluna(d, "UTILIZA_PLACA"), "0");
        d.aplicaFreteCategoria();
        EXPECT_EQ(Coluna(d, "CODIGO_MODALIDADE_TRANSPORTE"), "AERE");
        Click(d.B_Grava);
    });
    EXPECT_EQ(Scalar("SELECT ID_MODALIDADE_TRANSPORTE || '/' || TIPO_FRETE || '/' ||"
                     " UTILIZA_PLACA FROM VELTA_MAT.NOTA_ENTRADA"
                     " WHERE SEQUENCIAL_NOTA_ENTRADA = 42001")
                  .AsString(),
              "42002/F/0");
}

TEST_F(TransportTest, ModalityAndCitiesAreLookedUp) {
    AbreNota(42002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        d.PageControl2.SetActivePage(&d.tbsTransporte);
        // A category without freight defaults leaves the block open.
        d.aplicaFreteCategoria();
        EXPECT_TRUE(d.Pn_ModalidadeFrete.Enabled());
        EXPECT_TRUE(d.b_modalidade.Enabled());
        ui->ExpectMessage("Modalidade de Transporte não encontrada!");
        Fill(d.DBEdit17, "XXX");
        Focus(d.DBEdit13);
        EXPECT_TRUE(d.DBEdit17.Focused());
        Fill(d.DBEdit17, "RODO");
        Focus(d.DBEdit13);
        EXPECT_EQ(Coluna(d, "UTILIZA_PLACA"), "1");
        EXPECT_TRUE(d.DBEdit14.Visible());
        // Emptied: no modality, the plate fields keep their visibility.
        Fill(d.DBEdit17, "");
        PressKey(d, ui::VK_BACK);
        Focus(d.DBEdit13);
        EXPECT_EQ(Coluna(d, "ID_MODALIDADE_TRANSPORTE"), "");
        EXPECT_EQ(Coluna(d, "UTILIZA_PLACA"), "0");
        EXPECT_TRUE(d.DBEdit14.Visible());
        // The route: a typed city, an unknown one (no message), a chosen one.
        Fill(d.DBEdit19, "42001");
        Focus(d.DBEdit13);
        EXPECT_EQ(Coluna(d, "CID_ORIG_DESC"), "Campo Grande");
        Fill(d.DBEdit19, "99999");
        Focus(d.DBEdit13);
        EXPECT_EQ(Coluna(d, "CID_ORIG_DESC"), "");
        ui->ExpectModal("TF_PesquisaGlobal5", [this](ui::Form&) {
            global5->Query.First();
            while (!global5->Query.Eof() && global5->Query.Fields(0).AsString() != "42002")
                global5->Query.Next();
            ASSERT_FALSE(global5->Query.Eof());
            Click(global5->B_OK);
        });
        Focus(d.DBEdit22);
        ui::Word f3 = ui::VK_F3;
        d.DBEdit22.OnKeyDown(&d.DBEdit22, f3, 0);
        EXPECT_EQ(Coluna(d, "DESTINO_FRETE"), "42002");
        EXPECT_EQ(Coluna(d, "CID_DEST_DESC"), "Três Lagoas");
        d.Cancela();
    });
}

TEST_F(TransportTest, TheFreightModalityListFollowsTheNfeLayout) {
    Exec(
        "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO)"
        " VALUES (7, 'Modalidade de layout posterior')");
    struct Caso {
        const char* versao;
        const char* codigos;
    };
    for (const Caso& c : {Caso{"3.10", "C F 2 3 4 9 "}, Caso{"4.00", "C F 2 3 4 7 9 "}}) {
        SCOPED_TRACE(c.versao);
        Exec(std::string("UPDATE VELTA_VEN.PARAMETROS SET VERSAO_XML_NFE = '") + c.versao +
             "' WHERE CODIGO_EMPRESA = 1");
        AbreNota(42001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.Q_ModalidadeFrete.Close();
            d.Q_ModalidadeFrete.Open();
            std::string codigos;
            for (d.Q_ModalidadeFrete.First(); !d.Q_ModalidadeFrete.Eof();
                 d.Q_ModalidadeFrete.Next())
                codigos += d.Q_ModalidadeFrete.FieldByName("CODIGO").AsString() + " ";
            EXPECT_EQ(codigos, c.codigos);
            d.Q_ModalidadeFrete.First();
            EXPECT_EQ(d.Q_ModalidadeFrete.FieldByName("DESCRICAO").AsString(),
                      "0 - Contratação do Frete por conta do Remetente (CIF)");
        });
    }
}

TEST_F(TransportTest, AClosedFreightDocumentWithoutDefaultsIsLocked) {
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 42002");
    AbreNota(42002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        d.aplicaFreteCategoria();
        EXPECT_FALSE(d.Pn_Transporte.Enabled());
        EXPECT_FALSE(d.b_transportadora.Enabled());
        EXPECT_EQ(d.DBEdit13.Color(), ui::clMenu);
        d.MainTable->Cancel();
    });
}

}  // namespace
