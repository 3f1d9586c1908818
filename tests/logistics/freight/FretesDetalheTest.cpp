// The freight-bill detail's parties, searches and keys: the entity search
// of the user's relationship types, the rural property of the sender, the
// recipient's and consignee's addresses, the carrier and price searches,
// F8 and the special transport conditions.

#include <gtest/gtest.h>

#include "FretesFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the freight-bill detail dialog through its searches and lookups, on top of the parties,
// cities and prices that FretesTest inserts. SetUp adds a rural property, one more entity and the
// user's relationship setup, and points the two global search dialogs at instances the fixture
// owns. Each test opens the detail from the list; the checks sit in a handler that runs while the
// dialog is open, during the closing click on B_Novo or B_Altera. Both tests leave with the answer
// "no", so the edits are not saved.
class FretesDetalheTest : public FretesTest {
protected:
    void SetUp() override {
        FretesTest::SetUp();
        // The property belongs to entity 100 and has its own CNPJ and producer registration, both
        // different from the entity's, so the labels show which of the two was read. Its CEP
        // equals the CODIGO of Jundiaí in the city table.
        Exec(
            "INSERT INTO VELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, "
            "CEP, INSCRICAO_PRODUTOR, CNPJ_PROPRIEDADE) VALUES (7, 100, 'Fazenda Boa Vista', "
            "'13200000', 'P-4471', '55666777000120')");
        // The only entity here given a TIPO_ENTIDADE; it is the counterpart of 110 in the check of
        // the locked address.
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, "
            "CPF_CNPJ, RG_INSCRICAO, TIPO_ENTIDADE) VALUES (130, 'Distribuidora Central', "
            "'Rua Um', '10', 'Campinas', 'SP', '33444555000181', '244555666777', 'E')");
        // USER is the connected database account, so the setup belongs to whichever account runs
        // the test.
        Exec(
            "INSERT INTO VELTA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) SELECT 1, USER "
            "FROM DUAL");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_SETUP_ENTIDADE (ID_ITEM_SETUP_ENTIDADE, "
            "ID_SETUP_ENTIDADE, ID_TIPO_RELACIONAMENTO) VALUES (1, 1, 5)");
        // The user's setup names type 5 only. Entities 100 and 110 have it, 120 has type 9 and 130
        // has no relationship, so the search must list just the first two.
        Exec(
            "INSERT INTO VELTA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, "
            "ID_ENTIDADE, ID_TIPO_RELACIONAMENTO) VALUES (1, 100, 5), (2, 110, 5), (3, 120, 9)");
        pesquisa2 = ui::Create<TF_PesquisaGlobal2>(nullptr);
        pesquisa1 = ui::Create<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal2 = pesquisa2;
        F_PesquisaGlobal = pesquisa1;
    }
    void TearDown() override {
        // The globals are cleared before the dialogs are freed, so they never point at a destroyed
        // form.
        F_PesquisaGlobal2 = nullptr;
        F_PesquisaGlobal = nullptr;
        ui::Free(pesquisa2);
        ui::Free(pesquisa1);
        FretesTest::TearDown();
    }
    // The second search dialog: the first column of its rows into
    // `listados`, and the row whose first column is `escolhe` chosen.
    void Escolhe(const std::string& escolhe, std::string* listados = nullptr) {
        // This only registers the handler, so call it before the click that opens the search.
        // `escolhe` is captured by copy because the handler runs after this method has returned;
        // `listados` is a bare pointer and must outlive that click.
        ui->ExpectModal("TF_PesquisaGlobal2", [this, escolhe, listados](ui::Form&) {
            TF_PesquisaGlobal2& d = *pesquisa2;
            // With a null `listados` the loop ends at once. Otherwise every value gets a trailing
            // space, so rows 1 and 2 give "1 2 ".
            for (d.Query.First(); listados != nullptr && !d.Query.Eof(); d.Query.Next())
                *listados += d.Query.Fields(0).AsString() + " ";
            // Listing leaves the cursor at the end, so the search for the wanted row starts again
            // from the first.
            d.Query.First();
            while (!d.Query.Eof() && d.Query.Fields(0).AsString() != escolhe)
                d.Query.Next();
            // A failed ASSERT leaves only this handler, not the test, and B_OK is then not
            // clicked.
            ASSERT_FALSE(d.Query.Eof()) << escolhe;
            Click(d.B_OK);
        });
    }
    TF_PesquisaGlobal2* pesquisa2 = nullptr;
    TF_PesquisaGlobal* pesquisa1 = nullptr;
};

TEST_F(FretesDetalheTest, PartesPropriedadeRuralEConsignatario) {
    TF_Fretes_CTRC& l = AbreLista();
    ui->ExpectModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Fretes_CTRC_Detalhe&>(form);
        db::Dataset& q = l.Q_Fretes;
        // F3 in the sender: the entities of the user's relationship types.
        Focus(d.DBEdit_Remetente);
        std::string listados;
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
            TF_PesquisaGlobal2& p = *pesquisa2;
            for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                listados += p.Query.Fields(0).AsString() + " ";
            ASSERT_TRUE(p.Query.Locate("Entidade", rtl::Variant(100)));
            Click(p.B_OK);
        });
        PressKey(form, ui::VK_F3);
        // The order matches the names, Açougue before Galvorim, not the keys.
        EXPECT_EQ(listados, "110 100 ");
        EXPECT_EQ(q.FieldByName("ID_ENTIDADE_REMETENTE").AsFloat(), 100);
        EXPECT_EQ(d.lb_NomeRemetente.Caption(), "Galvorim Carnes");
        // The label joins ENDERECO and NUMERO with a space, here "Rodovia Anhanguera km 60" and
        // "s/n".
        EXPECT_EQ(d.lb_EnderecoRemetente.Caption(), "Rodovia Anhanguera km 60 s/n");
        EXPECT_EQ(d.lb_IERemetente.Caption(), "407111222113");

        // The rural property: its code only while the box is ticked.
        EXPECT_FALSE(d.DBEdit_PropRemetente.Visible());
        Click(d.cb_RuralRemetente);
        EXPECT_TRUE(d.DBEdit_PropRemetente.Visible());
        Escolhe("Fazenda Boa Vista");
        Click(d.b_PropRemetente);
        EXPECT_EQ(q.FieldByName("ID_PROPRIEDADE_REMETENTE").AsFloat(), 7);
        // Once a property is chosen it replaces the entity in the labels: its name stands in the
        // address and P-4471 takes the place of 407111222113.
        EXPECT_EQ(d.lb_EnderecoRemetente.Caption(), "Fazenda Boa Vista");
        EXPECT_EQ(d.lb_CidadeRemetente.Caption(), "Jundiaí");
        EXPECT_EQ(d.lb_CnpjRemetente.Caption(), "55666777000120");
        EXPECT_EQ(d.lb_IERemetente.Caption(), "P-4471");
        // Unticking also empties the stored key, so the bill does not keep a property that the
        // screen no longer shows.
        Click(d.cb_RuralRemetente);
        EXPECT_FALSE(d.DBEdit_PropRemetente.Visible());
        EXPECT_TRUE(q.FieldByName("ID_PROPRIEDADE_REMETENTE").IsNull());

        // A recipient of type "E" keeps its address editable; another locks it.
        Fill(d.DBEdit_Destinatario, "130");
        // The entity is looked up when its field is left, so the focus moves on before the results
        // are checked.
        Focus(d.DBEdit_Consignatario);
        EXPECT_EQ(q.FieldByName("ENDERECO_DESTINATARIO").AsString(), "Rua Um 10");
        EXPECT_FALSE(d.DBEdit_EnderecoDestinatario.ReadOnly());
        Fill(d.DBEdit_Destinatario, "110");
        Focus(d.DBEdit_Consignatario);
        EXPECT_EQ(q.FieldByName("CIDADE_DESTINATARIO").AsString(), "Campinas");
        EXPECT_TRUE(d.DBEdit_EnderecoDestinatario.ReadOnly());
        EXPECT_EQ(d.lb_CnpjDestinatario.Caption(), "11222333000181");

        // The consignee from its entity.
        Fill(d.DBEdit_Consignatario, "130");
        Focus(d.DBEdit_Remetente);
        EXPECT_EQ(q.FieldByName("NOME_CONSIGNATARIO").AsString(), "Distribuidora Central");
        EXPECT_EQ(q.FieldByName("CPF_CNPJ_CONSIGNATARIO").AsString(), "33444555000181");
        EXPECT_EQ(q.FieldByName("UF_CONSIGNATARIO").AsString(), "SP");

        // The question comes up during the click on B_Sair and has to be expected beforehand.
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    Click(l.B_Novo);
}

TEST_F(FretesDetalheTest, PesquisasETeclas) {
    Frete(1, 7, "P");
    TF_Fretes_CTRC& l = AbreLista();
    ASSERT_TRUE(l.PosicionaFrete(1));
    ui->ExpectModal("TF_Fretes_CTRC_Detalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Fretes_CTRC_Detalhe&>(form);
        db::Dataset& q = l.Q_Fretes;
        // The stored bill's labels at opening.
        EXPECT_EQ(d.lb_NomeDestinatario.Caption(), "Açougue Bom Corte Ltda");
        EXPECT_EQ(d.lb_CidadePlaca.Caption(), "Jundiaí");
        // The delivery city is checked with the second page active; the first page is restored
        // before the price and carrier fields are used.
        d.PageControl1.SetActivePageIndex(1);
        EXPECT_EQ(d.lb_CidadeEntrega.Caption(), "Campinas");
        d.PageControl1.SetActivePageIndex(0);

        // The price search: the company's rows; a Sebo row selects Sebo.
        std::string precos;
        Escolhe("2", &precos);
        Click(d.b_Preco);
        EXPECT_EQ(precos, "1 2 ");
        EXPECT_EQ(q.FieldByName("ID_PRECO_FRETE").AsFloat(), 2);
        // Price row 2 has TIPO_FRETE 3 and the radio group counts from zero, so 3 becomes index 2.
        EXPECT_EQ(d.rg_TipoFrete.ItemIndex(), 2);
        EXPECT_EQ(d.lb_Preco.Caption(), "SAO PAULO");

        // The carrier: the search that filters the names with a word.
        ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form&) {
            // Only "Transportes Rápido Sul" contains the word, hence the single row.
            Fill(pesquisa1->Word_Search, "Sul");
            Click(pesquisa1->B_Pesquisa);
            EXPECT_EQ(pesquisa1->Query.RecordCount(), 1);
            Click(pesquisa1->B_OK);
        });
        Focus(d.DBEdit_Transportadora);
        PressKey(form, ui::VK_F3);
        // The bill takes the carrier's own key 5, not the 50 of the supplier or the 120 of the
        // entity with the same name.
        EXPECT_EQ(q.FieldByName("TRANSPORTADORA").AsFloat(), 5);
        EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString(),
                  "Transportes Rápido Sul");

        // F8 adds the standard observation as a new line; a long text has no room.
        PressKey(form, ui::VK_F8);
        // The bill's own text comes first, then a line break and the OBSERVACAO_CTRC parameter: 16
        // + 2 + 20 = 38 characters, which fit.
        EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString(),
                  "MANTER RESFRIADO\r\nMERCADORIA PERECIVEL");
        // 93 + 2 + 20 = 115 characters do not fit. The paste is refused as a whole and the text
        // stays as it was, not cut.
        q.FieldByName("OBSERVACAO").SetAsString(std::string(93, 'X'));
        ui->ExpectMessage("Não há espaço suficiente para colar a Observação padrão!!!");
        PressKey(form, ui::VK_F8);
        EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString(), std::string(93, 'X'));

        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    Click(l.B_Altera);
}

}  // namespace
