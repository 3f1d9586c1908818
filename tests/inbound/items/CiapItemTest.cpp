// The CIAP credit instalments of an asset item: generation through the
// database (48 of 10.000 for 480.000 in an acquisition, a typed value in a
// transfer with the remainder on the last), the instalments' months, the
// refusals before a generation, the sum check of the item's save and close,
// and the deletion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../InboundFixture.h"
#include "inbound/items/CiapItemEntrada.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// The SQL texts below repeat this number as a literal, so the two must be changed together.
constexpr double kItemCiap = 47501;

class CiapItemTest : public InboundTest {
protected:
    // Stores an item that is marked for CIAP but has no instalments yet, and makes the category of
    // its invoice an acquisition with asset control.
    CiapItemTest() {
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, GERAR_CIAP_BEM, VALOR_BASE_CIAP_BEM,"
            " NUMERO_PARCELA_CIAP_BEM)"
            " VALUES (47501, 12001, 11001, 11001, 1, 480000, 48)");
        Exec(
            "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1,"
            " OPERACAO_CONTROLE_PATRIMONIAL = 'A' WHERE SEQUENCIAL_CATEGORIA_ENTRADA ="
            " (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = 12001)");
        // The same data held in memory. The tests vary this copy and pass it to the functions,
        // while the stored row keeps the values inserted above.
        item_.sequencialItemEntrada = kItemCiap;
        item_.controlePatrimonial = 1;
        item_.operacao = 'A';
        item_.gerarCiap = 1;
        item_.numeroParcelas = kParcelasCiapAquisicao;
        item_.valorCredito = rtl::Currency::FromCents(48000000);
        item_.dataEntrada = rtl::EncodeDate(2026, 3, 15);
    }
    // SUM over no rows is NULL, so this is called after a generation; the tests that expect no
    // instalments count the rows or read the list.
    double Soma() {
        return Scalar(
                   "SELECT SUM(VALOR) FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP"
                   " WHERE SEQUENCIAL_ITEM_ENTRADA = 47501")
            .AsFloat();
    }
    CiapItem item_;
};

TEST_F(CiapItemTest, AnAcquisitionCreditsFortyEightEqualMonthlyInstalments) {
    // 480000 / 48 = 10000, with no remainder for the last instalment to absorb.
    EXPECT_EQ(ValorParcelaCiap(rtl::Currency::FromCents(48000000), kParcelasCiapAquisicao),
              rtl::Currency::FromCents(1000000));
    // A typed value does not count in an acquisition.
    EXPECT_EQ(GerarParcelasCiap(item_, rtl::Currency::FromCents(700)),
              rtl::Currency::FromCents(1000000));
    // The months are counted from the entry date given here, with the first instalment in the
    // month of entry itself.
    const std::vector<ParcelaCiap> parcelas = ParcelasCiapItem(kItemCiap, item_.dataEntrada);
    // Fatal on purpose: the lines after it read the first, the thirteenth and the last element,
    // which a shorter list would not have.
    ASSERT_EQ(parcelas.size(), 48u);
    for (const ParcelaCiap& p : parcelas)
        EXPECT_EQ(p.valor, rtl::Currency::FromCents(1000000)) << p.numero;
    EXPECT_EQ(parcelas.front().numero, 1);
    EXPECT_EQ(parcelas.front().ano + "/" + parcelas.front().mes, "2026/03");
    // Index 12 is instalment 13, twelve months after March 2026. The last one is 47 months after
    // it, not 48, hence February 2030.
    EXPECT_EQ(parcelas[12].ano + "/" + parcelas[12].mes, "2027/03");
    EXPECT_EQ(parcelas.back().ano + "/" + parcelas.back().mes, "2030/02");
    EXPECT_TRUE(validaSomaParcelaCIAPBem(item_));

    // Generating again replaces the rows.
    GerarParcelasCiap(item_, rtl::Currency());
    // If the second run added to the rows instead of replacing them, there would be 96.
    EXPECT_EQ(ParcelasCiapItem(kItemCiap, item_.dataEntrada).size(), 48u);
}

TEST_F(CiapItemTest, TheLastInstalmentTakesTheRemainderToFourDecimals) {
    // `valor` is the typed instalment, where 0 leaves the function to work it out from the credit;
    // `primeira` and `ultima` are what the first and last rows must hold.
    struct Caso {
        char operacao;
        int parcelas;
        double credito, valor, primeira, ultima;
    };
    // The last row is the credit less the others: 480000 - 23 * 19000 = 43000, and 100 - 2 *
    // 33.3333 = 33.3334. In the third case 1000.01 / 48 is cut to 20.8335, and 47 of those make
    // 979.1745, leaving 20.8355.
    for (const Caso& c :
         {Caso{'T', 24, 480000, 19000, 19000, 43000}, Caso{'T', 3, 100, 0, 33.3333, 33.3334},
          Caso{'A', 48, 1000.01, 0, 20.8335, 20.8355}}) {
        item_.operacao = c.operacao;
        item_.numeroParcelas = c.parcelas;
        item_.valorCredito = rtl::Currency::FromDouble(c.credito);
        GerarParcelasCiap(item_, rtl::Currency::FromDouble(c.valor));
        const std::vector<ParcelaCiap> parcelas = ParcelasCiapItem(kItemCiap, item_.dataEntrada);
        ASSERT_EQ(static_cast<int>(parcelas.size()), c.parcelas);
        EXPECT_EQ(parcelas.front().valor, rtl::Currency::FromDouble(c.primeira)) << c.parcelas;
        EXPECT_EQ(parcelas.back().valor, rtl::Currency::FromDouble(c.ultima)) << c.parcelas;
        EXPECT_NEAR(Soma(), c.credito, 1e-9);
        EXPECT_EQ(MotivoParcelasCiapInvalidas(item_), "");
    }
    // A typed value whose other instalments already pass the credit.
    item_.operacao = 'T';
    item_.numeroParcelas = 24;
    item_.valorCredito = rtl::Currency::FromCents(48000000);
    // 23 instalments of 30000 come to 690000, above the credit of 480000, so the last one would
    // have to be negative.
    EXPECT_THROW(GerarParcelasCiap(item_, rtl::Currency::FromCents(3000000)), rtl::EDatabaseError);
    // The total still belongs to the last case of the loop, so the failed generation did not leave
    // the old rows deleted or half replaced.
    EXPECT_NEAR(Soma(), 1000.01, 1e-9) << "the rows before the refusal are kept";
}

TEST_F(CiapItemTest, TheSumCheckRoundsToFourDecimals) {
    // The rows have to exist before they can be altered, since the changes below go by the id of
    // each one.
    GerarParcelasCiap(item_, rtl::Currency());
    const std::vector<ParcelaCiap> parcelas = ParcelasCiapItem(kItemCiap, item_.dataEntrada);
    // `i + 1 < size()` leaves out the last row and, unlike `size() - 1`, does not wrap around on
    // an empty list.
    for (std::size_t i = 0; i + 1 < parcelas.size(); ++i)
        AlteraValorParcelaCiap(parcelas[i].id, rtl::Currency::FromCents(999900));
    // The values are now uneven but the total is right: 47 * 9999 + 10047 = 480000. The check
    // looks at the sum, not at equal instalments.
    AlteraValorParcelaCiap(parcelas.back().id, rtl::Currency::FromCents(1004700));
    EXPECT_EQ(MotivoParcelasCiapInvalidas(item_), "");

    AlteraValorParcelaCiap(parcelas.back().id, rtl::Currency::FromCents(1003700));  // 479 990
    // The expected message is registered first because the dialog is raised inside the call that
    // follows.
    ui->ExpectMessage(
        "A Soma das parcelas do CIAP (R$ 479.990,00) não confere com o valor do Crédito "
        "(R$ 480.000,00). \nPor favor, verifique os valores na aba CIAP dentro da aba "
        "Patrimônio!");
    EXPECT_FALSE(validaSomaParcelaCIAPBem(item_));
}

TEST_F(CiapItemTest, MissingOrMiscountedInstalmentsRefuseTheSave) {
    // The fixture stores the item without generating, so the first check finds no rows at all.
    ui->ExpectMessage(
        "As parcelas do CIAP não foram geradas. \nPor favor, verifique na aba CIAP dentro da aba "
        "Patrimônio!");
    EXPECT_FALSE(validaSomaParcelaCIAPBem(item_));

    GerarParcelasCiap(item_, rtl::Currency());
    // The 48 stored rows still add up to the credit; just the informed number differs, so it is
    // the count that refuses.
    item_.numeroParcelas = 47;
    EXPECT_EQ(MotivoParcelasCiapInvalidas(item_),
              "A quantidade de parcelas do CIAP não confere com o número de parcelas informado. "
              "\nPor favor, verifique na aba CIAP dentro da aba Patrimônio!");

    // Without the box, without asset control or on a return nothing is checked.
    for (auto muda :
         {+[](CiapItem& i) { i.gerarCiap = 0; }, +[](CiapItem& i) { i.controlePatrimonial = 0; },
          +[](CiapItem& i) { i.operacao = 'R'; }}) {
        CiapItem outro = item_;
        muda(outro);
        EXPECT_TRUE(validaSomaParcelaCIAPBem(outro));
    }

    excluirCiapItem(kItemCiap);
    EXPECT_TRUE(ParcelasCiapItem(kItemCiap, item_.dataEntrada).empty());
}

TEST_F(CiapItemTest, TheItemScreenDoesNotCloseOnMissingInstalments) {
    EXPECT_EQ(CiapItemGravado(kItemCiap).operacao, 'A');
    // The handler for the item screen is registered inside the invoice's callback and runs later,
    // when `AlteraRegistro` opens the modal.
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& tela = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            const CiapItem ciap = tela.CiapDaTela();
            EXPECT_EQ(ciap.sequencialItemEntrada, kItemCiap);
            EXPECT_EQ(ciap.numeroParcelas, 48);
            EXPECT_EQ(ciap.operacao, 'A');
            EXPECT_GT(ciap.dataEntrada, 0);
            ui->ExpectMessage(
                "As parcelas do CIAP não foram geradas. \nPor favor, verifique na aba CIAP "
                "dentro da aba Patrimônio!");
            EXPECT_FALSE(tela.TryCloseModal()) << "the close is refused";
            // Generating from the data read off the screen removes the cause of the refusal, so
            // the same screen can then be closed.
            GerarParcelasCiap(ciap, rtl::Currency());
            tela.Cancela();
            tela.Close();
        });
        // `AlteraRegistro` edits the dataset's current row, so the cursor must be on the item
        // first.
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", kItemCiap));
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
    });
    // Cancelling the item does not undo the instalments: they were stored when generated.
    EXPECT_NEAR(Soma(), 480000, 1e-9);
}

TEST_F(CiapItemTest, AGenerationNeedsANumberThenAPositiveCredit) {
    struct Caso {
        int parcelas;
        double credito;
        const char* texto;
    };
    // The first case fails both conditions and shows the order, with the number asked for before
    // the credit. Zero credit is refused like a negative one.
    for (const Caso& c :
         {Caso{0, 0, "O número de parcelas do CIAP deve ser informado. Por favor verifique!"},
          Caso{0, 500, "O número de parcelas do CIAP deve ser informado. Por favor verifique!"},
          Caso{48, -1, "O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"},
          Caso{48, 0, "O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"}}) {
        item_.numeroParcelas = c.parcelas;
        item_.valorCredito = rtl::Currency::FromDouble(c.credito);
        ui->ExpectMessage(c.texto);
        // The user sees the message, and the abort then stops the caller.
        EXPECT_THROW(GerarParcelasCiap(item_, rtl::Currency()), rtl::EAbort);
    }
    // A refusal has to come before anything is written.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP"
                     " WHERE SEQUENCIAL_ITEM_ENTRADA = 47501")
                  .AsInteger(),
              0);
}

}  // namespace
