// The lots and validity of an inbound item: the checks of a lot row (a
// validity of today refused, tomorrow accepted), the default lots generated
// once, the lot total in the material's stock unit with lots moved into the
// item, and the close of the item screen refused on a total other than the
// stock quantity, which drops the lots never given a quantity.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../InboundFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/items/LoteValidadeItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// Checks the lots of an inbound item, first through the functions that judge, generate and total
// them, then through the invoice and item screens that apply the same rules. The tests start from
// item 47601 of invoice 12001, which holds 100 kg of salt, and from two products of that material:
// one by the kilo and one in boxes of 25. A lot counts its quantity in its own product's units, so
// totals are converted to kilos before they are compared with the item. The SQL texts repeat this
// key as a literal, so both change together.
constexpr double kItemLote = 47601;

class LoteValidadeItemTest : public InboundTest {
protected:
    LoteValidadeItemTest() {
        // Salt by the kilo, or in boxes of 25 kg.
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO,"
            " CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA)"
            " VALUES (47602, 11001, 'SAL GROSSO CX 25', 'CX', 25),"
            " (47601, 11001, 'SAL GROSSO KG', 'KG', 1)");
        // The item asks for lots but has none yet; each test adds those it needs.
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, UTILIZA_LOTE_VALIDADE, QUANTIDADE_UND)"
            " VALUES (47601, 12001, 11001, 11001, 'S', 100)");
    }
    // The row is written straight to the table, past the checks of the screen, so it may have
    // quantity 0 and no validity or number. The quantity is in the product's unit: 2 of product
    // 47602 are 50 kg.
    void Lote(int id, int produto, double quantidade) {
        Exec(
            "INSERT INTO VELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA,"
            " SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (" +
            std::to_string(id) + ", 47601, " + std::to_string(produto) + ", " +
            std::to_string(quantidade) + ")");
    }
    // Rows are counted whatever their quantity, so empty lots show until they are dropped.
    long long Lotes() {
        return Scalar(
                   "SELECT COUNT(*) FROM VELTA_MAT.LOTE_VALIDADE"
                   " WHERE SEQUENCIAL_ITEM_ENTRADA = 47601")
            .AsInteger();
    }
};

TEST_F(LoteValidadeItemTest, ALotRowNeedsQuantityValidityAfterNowAndNumber) {
    // The current moment is fixed at noon, half a day past midnight, so the cases do not depend on
    // the clock. A validity of the same day, at midnight, already lies before it.
    const rtl::TDateTime agora = rtl::EncodeDate(2026, 12, 20) + 0.5;
    const rtl::TDateTime hoje = rtl::EncodeDate(2026, 12, 20), amanha = hoje + 1;
    struct Caso {
        double quantidade;
        rtl::TDateTime validade;
        const char* numero;
        bool adicionando;
        const char* texto;
        int coluna;
    };
    // The first case passes and the next four each spoil one value, so the text and the grid
    // column to return to belong to that value; -1 stands for no refusal. The last case is a row
    // being added, which may still be empty.
    for (const Caso& c : {
             Caso{10, amanha, "L1", false, "", -1},
             Caso{10, hoje, "L1", false, "Data de Validade tem que ser maior que a Data Atual !",
                  5},
             Caso{0, amanha, "L1", false, "Quantidade do Lote não pode ser zero! ", 4},
             Caso{10, 0, "L1", false, "Data de Validade não pode ser nula! ", 5},
             Caso{10, amanha, "", false, "Número do Lote não pode ser nulo! ", 6},
             Caso{0, 0, "", true, "", -1},
         }) {
        const RecusaLote r =
            VerificaLote({kItemLote, c.quantidade, c.validade, c.numero}, c.adicionando, agora);
        EXPECT_EQ(r.texto, c.texto);
        EXPECT_EQ(r.coluna, c.coluna) << c.texto;
    }
    // The item's key is required even while adding, when the other values may be missing.
    EXPECT_EQ(VerificaLote({0, 10, amanha, "L1"}, true, agora).texto,
              "Sequencial Item Entrada não pode ser nulo !");
}

TEST_F(LoteValidadeItemTest, DefaultLotsAreGeneratedOnceAndTheTotalIsInTheStockUnit) {
    EXPECT_TRUE(ControlaLoteValidade("S", 0, "A"));
    // Each case departs from the accepted S, 0, A in one argument, so each of the three is shown
    // to matter.
    for (const auto& [utiliza, transferencia, situacao] :
         {std::tuple{"N", 0, "A"}, std::tuple{"S", 1, "A"}, std::tuple{"S", 0, "C"},
          std::tuple{"S", 0, "R"}})
        EXPECT_FALSE(ControlaLoteValidade(utiliza, transferencia, situacao)) << situacao;

    GeraLotesItem(kItemLote, 11001);
    EXPECT_EQ(Lotes(), 1);
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_PRODUTO FROM VELTA_MAT.LOTE_VALIDADE"
                     " WHERE SEQUENCIAL_ITEM_ENTRADA = 47601")
                  .AsInteger(),
              47601)
        << "the product in the material's unit with one unit per box";
    // The second call finds a lot already there and adds none.
    GeraLotesItem(kItemLote, 11001);
    EXPECT_EQ(Lotes(), 1);

    Lote(47602, 47602, 2);  // 50 kg
    Exec(
        "INSERT INTO VELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (47603, 47699, 47601, 80)");
    // Lot 47603 belongs to another item and has 80 of its own, but only the 30 moved into this
    // item count here.
    Exec(
        "INSERT INTO VELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA (ID_LOTE_VALIDADE,"
        " SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) VALUES (47603, 47601, 30)");
    // The generated lot adds 0, the two boxes 50 and the transfer 30, which makes 80. That the
    // other item's lot also has 80 is a coincidence.
    EXPECT_DOUBLE_EQ(TotalLoteItem(kItemLote), 80);
}

TEST_F(LoteValidadeItemTest, TheItemClosesOnlyWithTheLotsHoldingItsStockQuantity) {
    // 40 kg and two boxes of 25 make 90 against the item's 100, so the first attempt to close must
    // be refused.
    Lote(47601, 47601, 40);
    Lote(47602, 47602, 2);  // 50 kg
    Lote(47603, 47601, 0);
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& tela = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            ui->ExpectMessage("Quantidade da Nota divergente da Quantidade do Lote!");
            // The attempt returns false and leaves the form open, so the same showing goes on to
            // the accepted close.
            EXPECT_FALSE(tela.TryCloseModal());
            EXPECT_EQ(Lotes(), 3) << "nothing is dropped on a refusal";
            // With 50 the lots add up to 100. The change is made in the table behind the form, so
            // the close has to total the lots anew.
            Exec(
                "UPDATE VELTA_MAT.LOTE_VALIDADE SET QUANTIDADE = 50 WHERE ID_LOTE_VALIDADE = "
                "47601");
            tela.Cancela();
            tela.Close();
        });
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", kItemLote));
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
    });
    // The drop happens only on the close that succeeds.
    EXPECT_EQ(Lotes(), 2) << "the lot of quantity 0 is dropped";
}

// The header's item checks, which the item screen's own saves call too.
TEST_F(LoteValidadeItemTest, TheHeadersItemCheckRefusesALotTotalOtherThanTheStockQuantity) {
    // A single lot of 40 against the item's 100.
    Lote(47601, 47601, 40);
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Dataset& item = d.Q_Item_Entrada;
        ASSERT_TRUE(item.Locate("SEQUENCIAL_ITEM_ENTRADA", kItemLote));
        item.Edit();
        ui->ExpectMessage("Quantidade da Nota divergente da Quantidade do Lote!");
        // The refusal aborts the save after its message and leaves the row in edit, so the user
        // can correct it.
        EXPECT_THROW(d.BeforePostItemEntrada(), rtl::EAbort);
        EXPECT_EQ(item.State(), db::DatasetState::Edit);
        // While a lot is being added the total is not asked for.
        d.F_Item->ClickAdiciona = true;
        EXPECT_NO_THROW(d.BeforePostItemEntrada());
        d.F_Item->ClickAdiciona = false;
        // Bringing the item down to the lots' 40 satisfies the check just as well; it compares the
        // two and prefers neither.
        item.FieldByName("QUANTIDADE_UND").SetAsFloat(40);
        EXPECT_NO_THROW(d.BeforePostItemEntrada());
        // The 40 was only for the check and is not stored.
        item.Cancel();
    });
}

TEST_F(LoteValidadeItemTest, ALotAddedFromTheProductSearchIsCheckedAndStoredAtOnce) {
    Exec(
        "UPDATE VELTA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'KG', UTILIZA_LOTE_VALIDADE = 'S'"
        " WHERE CODIGO_MATERIAL = 11001");
    Exec(
        "UPDATE VELTA_VEN.PRODUTO SET CODIGO_PRODUTO = 'S' || SEQUENCIAL_PRODUTO"
        " WHERE SEQUENCIAL_PRODUTO IN (47601, 47602)");
    // A taxed item whose save before the lot passes the tax checks.
    Exec(
        "UPDATE VELTA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '000', ICMS = 18,"
        " BASE_CALCULO_ICMS = 100, VALOR_ICMS_NFE = 18, BASE_CALCULO_PIS = 100,"
        " BASE_CALCULO_COFINS = 100, ALIQUOTA_PERCENTUAL_PIS = 1.65, VALOR_PIS_NFE = 1.65,"
        " ALIQUOTA_PERCENTUAL_COFINS = 7.6, VALOR_COFINS_NFE = 7.6, QUANTIDADE_CONVERSAO = 100,"
        " VALOR_UNITARIO_ITEM = 1, VALOR_MERCADORIA = 100, VALOR_TOTAL = 100"
        " WHERE SEQUENCIAL_ITEM_ENTRADA = 47601");
    // This empty lot by the kilo is the one the close must drop at the end.
    Lote(47601, 47601, 0);
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& tela = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            ASSERT_TRUE(tela.tsLoteValidade.TabVisible());
            tela.PageControl1.SetActivePage(&tela.tsLoteValidade);
            // The page's change handler is called by hand, because setting the page from code does
            // not run it.
            tela.PageControl1.OnChange(&tela.PageControl1);
            ASSERT_TRUE(tela.b_AdicionaLote.Enabled());
            // The salt has a product by the kilo in boxes of one: the search
            // lists the others.
            std::vector<std::string> produtos;
            // The search opens inside the click on the add button, so its handler is registered
            // first, within the item form's own.
            ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form&) {
                db::Query& q = F_PesquisaGlobal->Query;
                // All the rows are collected before one is chosen; the Locate that follows sets
                // the cursor for OK.
                for (q.First(); !q.Eof(); q.Next())
                    produtos.push_back(q.FieldByName("Descrição").AsString());
                ASSERT_TRUE(q.Locate("Descrição", rtl::Variant(std::string("SAL GROSSO CX 25"))));
                Click(F_PesquisaGlobal->B_OK);
            });
            Click(tela.b_AdicionaLote);
            EXPECT_EQ(std::count(produtos.begin(), produtos.end(), "SAL GROSSO KG"), 0);
            EXPECT_EQ(Lotes(), 2) << "stored at once with quantity 0";
            db::Query& lotes = tela.Q_LoteValidade;
            EXPECT_EQ(lotes.RecordCount(), 2);
            // The cursor is on the new row, so the change that follows applies to it and not to
            // the empty lot.
            EXPECT_EQ(lotes.FieldByName("DESCRICAO").AsString(), "SAL GROSSO CX 25");
            // Changed in the grid: a validity of today is refused and the row
            // keeps what was typed.
            Click(tela.b_ModificaLote);
            ASSERT_EQ(lotes.State(), db::DatasetState::Edit);
            // Today comes from the database at midnight, so adding 1 gives tomorrow.
            const double hoje = Scalar("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
            lotes.FieldByName("QUANTIDADE").SetAsFloat(5);
            lotes.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje);
            lotes.FieldByName("NUMERO_LOTE_FABRICA").SetAsString("L-57");
            ui->ExpectMessage("Data de Validade tem que ser maior que a Data Atual !");
            EXPECT_THROW(lotes.Post(), rtl::EAbort);
            EXPECT_EQ(lotes.State(), db::DatasetState::Edit);
            EXPECT_DOUBLE_EQ(lotes.FieldByName("QUANTIDADE").AsFloat(), 5);
            // Five boxes are 125 kg, above the item's 100 kg: stored, refused.
            lotes.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje + 1);
            // The refusal by quantity comes after the row is stored, since the total is taken from
            // the table: it reads 5 x 25 = 125 although the post threw.
            ui->ExpectMessage("Quantidade do Lote não pode ser maior que a Quantidade da Nota !");
            EXPECT_THROW(lotes.Post(), rtl::EAbort);
            EXPECT_DOUBLE_EQ(TotalLoteItem(kItemLote), 125);
            // Four boxes hold the item's 100 kg: the close drops the empty lot.
            Click(tela.b_ModificaLote);
            lotes.FieldByName("QUANTIDADE").SetAsFloat(4);
            // 4 x 25 = 100 equals the item's quantity, so this post goes through without a
            // message.
            lotes.Post();
            EXPECT_DOUBLE_EQ(TotalLoteItem(kItemLote), 100);
            tela.Cancela();
            // The total fits, so the close is accepted and clears away the lot of quantity 0.
            EXPECT_TRUE(tela.TryCloseModal());
            EXPECT_EQ(Lotes(), 1) << "the lot never given a quantity is dropped";
        });
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", kItemLote));
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
    });
    EXPECT_EQ(Lotes(), 1);
    // With one lot left, its factory number tells that the typed one was kept and the empty one
    // went.
    EXPECT_EQ(Scalar("SELECT NUMERO_LOTE_FABRICA FROM VELTA_MAT.LOTE_VALIDADE"
                     " WHERE SEQUENCIAL_ITEM_ENTRADA = 47601")
                  .AsString(),
              "L-57");
}

}  // namespace
