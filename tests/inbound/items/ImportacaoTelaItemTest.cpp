// The item screen's import tab and remittance note driven through the
// header: the declaration with its clearance state (the name looked up, "EX"
// kept without one), the exporter and the intermediary found by their codes
// (an unknown one empties the party), the values, all stored with the item;
// the remittance note chosen among the storage notes of the invoice's
// supplier with the item's material, stored and shown again, and emptied
// without a word.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../InboundFixture.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

using namespace velta;
using namespace velta::test;

namespace {

using TelaImportacao = TF_Nota_Entrada_Detalhe_Item_Novo;

// Opens an item of invoice 12001 from the header form and works on its import and remittance
// controls as a user would. `AbreImportacao` runs the given action while the item form is shown,
// and `Escolhe` prepares the answer to a search window. The action has to save or cancel by
// itself. Once the form is gone, `Gravado` reads the row from the database, so the final checks
// see what was stored and not what the screen showed.
class ImportacaoTelaItemTest : public InboundTest {
protected:
    void AbreImportacao(double sequencial, const std::function<void(TelaImportacao&)>& acao) {
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The handler has to be registered before AlteraRegistro opens the form, since it is
            // what runs while the form is up.
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo",
                            [&](ui::Form& f) { acao(dynamic_cast<TelaImportacao&>(f)); });
            // Moves the list to the wanted item, because the edit works on the dataset's current
            // row. A failed ASSERT leaves just this lambda, so the form is then not opened.
            ASSERT_TRUE(
                d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(sequencial)));
            d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
        });
    }
    // `colunas` is put into the SELECT as an SQL expression, so several columns can be joined with
    // '/' and compared in one go.
    std::string Gravado(const std::string& colunas, int item) {
        return Scalar("SELECT " + colunas +
                      " FROM VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                      std::to_string(item))
            .AsString();
    }
    // Queues the choice and returns; the lambda runs when the search opens. It must therefore be
    // called before the click that starts the search.
    void Escolhe(const char* coluna, const rtl::Variant& valor) {
        ui->ExpectModal("TF_PesquisaGlobal2", [this, coluna, valor](ui::Form&) {
            ASSERT_TRUE(F_PesquisaGlobal2->Query.Locate(coluna, valor));
            Click(F_PesquisaGlobal2->B_OK);
        });
    }
};

TEST_F(ImportacaoTelaItemTest, TheDeclarationItsExporterAndIntermediaryAreTypedAndStored) {
    Exec("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1");
    Exec("UPDATE VELTA_MAT.FORNECEDOR SET SITUACAO = 'A' WHERE CODIGO_FORNECEDOR = 11001");
    ItemTributado(61492);
    // The dates and the base stored; the rest is typed.
    Exec(
        "UPDATE VELTA_MAT.ITEM_ENTRADA SET DATA_REGISTRO_DI = TRUNC(SYSDATE) - 3,"
        " DATA_DESEMBARACO = TRUNC(SYSDATE) - 1, BASE_CALCULO_IMPORTACAO = 1000,"
        " DESPESAS_ADUANEIRAS = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 61492");
    // Parties are stored by entity key and not by supplier code, so the expected key is read from
    // the supplier.
    const std::string entidade =
        Scalar("SELECT ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11001")
            .AsString();
    AbreImportacao(61492, [&](TelaImportacao& item) {
        db::Dataset& i = *item.MainTable;
        ASSERT_TRUE(item.tsImportacao.TabVisible());
        item.PageControl1.SetActivePage(&item.tsImportacao);
        ASSERT_EQ(item.pcImportacao.PageCount(), 4);
        EXPECT_EQ(item.pcImportacao.ActivePage(), &item.tsDeclaracaoImportacao);
        item.cxDBRadioGroup2.ClickItem(1);
        // Seventeen digits are typed and the last two are dropped: the row ends up with
        // 261234567890123.
        Fill(item.DBEdit62, "26123456789012345");  // nDI takes 15
        Fill(item.DBEdit66, "SP");
        // The state's name is looked up when the field is left, so moving the focus is what
        // triggers it.
        Focus(item.DBEdit67);
        EXPECT_EQ(item.DBText17.Caption(), "São Paulo");
        Fill(item.DBEdit66, "EX");
        Focus(item.DBEdit67);
        EXPECT_EQ(item.DBText17.Caption(), "") << "EX has no state name";
        EXPECT_EQ(i.FieldByName("UF_DESEMBARACO").AsString(), "EX");
        // Puts the state back after the "EX" trial, because SP is what the stored row is compared
        // with.
        Fill(item.DBEdit66, "SP");
        Fill(item.DBEdit67, "PORTO DE SANTOS");
        // The exporter: an unknown code empties it; the search finds it.
        Fill(item.DBEdtExportador, "99999");
        Focus(item.DBEdit67);
        EXPECT_TRUE(i.FieldByName("ID_ENTIDADE_EXPORTADOR").IsNull());
        Escolhe("Código", rtl::Variant(11001.0));
        Click(item.B_exportador);
        // The search picks supplier code 11001, while the field receives that supplier's entity
        // key.
        EXPECT_EQ(i.FieldByName("ID_ENTIDADE_EXPORTADOR").AsString(), entidade);
        EXPECT_EQ(item.DBTxtEsportador.Caption(), "Agropecuária Três Rios Ltda");

        item.pcImportacao.SetActivePage(&item.tsValoresImportacao);
        Fill(item.DBEdtValorIOF, "12");
        item.pcImportacao.SetActivePage(&item.tsIntermediador);
        EXPECT_FALSE(item.b_Intermediador.Visible());
        // The second choice is stored as 2, the last part of the text compared below, and makes
        // the intermediary's controls appear.
        item.rgTipoIntermediador.ClickItem(1);  // "Importação por conta e ordem"
        ASSERT_TRUE(item.b_Intermediador.Visible());
        EXPECT_TRUE(item.DBTxtIntermediador.Visible());
        // The intermediary is typed as an entity key, unlike the exporter, which is chosen by
        // supplier code.
        Fill(item.DBIntermediador, entidade);
        Focus(item.DBEdit13);
        EXPECT_EQ(item.DBTxtIntermediador.Caption(), "Agropecuária Três Rios Ltda");
        Click(item.B_Grava);
    });
    EXPECT_EQ(Gravado("TIPO_DI || '/' || NUMERO_DI || '/' || UF_DESEMBARACO || '/' ||"
                      " LOCAL_DESEMBARACO || '/' || IOF || '/' || IMPORT_TIPO_INTERMEDIADOR",
                      61492),
              "1/261234567890123/SP/PORTO DE SANTOS/12/2");
    EXPECT_EQ(Gravado("ID_ENTIDADE_EXPORTADOR || '/' || IMPORT_ID_ENTIDADE_INTER", 61492),
              entidade + "/" + entidade);
}

TEST_F(ImportacaoTelaItemTest, TheRemittanceNoteIsChosenAmongTheSuppliersStorageNotes) {
    Exec("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET REALIZAR_APONTAMENTO_RET_REM = 1");
    ItemTributado(61493);
    // A storage remittance of salt to the invoice supplier's entity, and one
    // of another material.
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO,"
        " REMESSA_ARMAZENAGEM) VALUES (61493, 'REMESSA ARMAZEM', 1)");
    // The storage notes are outgoing and name a customer, while the invoice names a supplier. The
    // customer gets the supplier's ID_ENTIDADE, the one thing that links the two sides.
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) SELECT 61493,"
        " RAZAO_SOCIAL, ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11002");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA,"
        " SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_SAIDA) VALUES"
        " (61493, 1, 61493, 'I', 61493, 61493, TRUNC(SYSDATE) - 30),"
        " (61494, 1, 61494, 'I', 61493, 61493, TRUNC(SYSDATE) - 20)");
    // Both notes share customer and category and differ just in material: product 61493 is the
    // item's 11001 and 61494 is 12002. One row in the search therefore proves the filter by
    // material.
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO)"
        " VALUES (61493, 11001, 'SAL'), (61494, 12002, 'TEMPERO')");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO,"
        " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (61493, 61493, 61493),"
        " (61494, 61494, 61494)");
    AbreImportacao(61493, [&](TelaImportacao& item) {
        ASSERT_TRUE(item.btnNotaRemessa.Visible());
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
            db::Query& q = F_PesquisaGlobal2->Query;
            EXPECT_EQ(q.RecordCount(), 1) << "only the salt's note";
            ASSERT_TRUE(q.Locate("Nota Saída", rtl::Variant(61493.0)));
            Click(F_PesquisaGlobal2->B_OK);
        });
        Click(item.btnNotaRemessa);
        EXPECT_EQ(item.MainTable->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat(), 61493);
        Click(item.B_Grava);
    });
    EXPECT_EQ(Gravado("SEQUENCIAL_NOTA_SAIDA", 61493), "61493");
    // A second opening shows the note number from the stored link, with nothing typed in this
    // session.
    AbreImportacao(61493, [&](TelaImportacao& item) {
        EXPECT_EQ(item.edtNotaRemessa.Text(), "61493");
        Focus(item.edtNotaRemessa);
        // Emptying the number and leaving the field also clears the link. No message is announced
        // here, since an empty number is a valid choice.
        item.MainTable->FieldByName("NOTA_REMESSA").Clear();
        ASSERT_EQ(item.edtNotaRemessa.Text(), "");
        Focus(item.DBEdit13);
        EXPECT_TRUE(item.MainTable->FieldByName("SEQUENCIAL_NOTA_SAIDA").IsNull());
        // The cleared link is not saved; the edit is dropped before the form closes.
        item.Cancela();
        item.Close();
    });
}

}  // namespace
