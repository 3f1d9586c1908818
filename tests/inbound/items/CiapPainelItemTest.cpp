// The CIAP panel of the item screen driven through the header: a transfer
// chooses its number of instalments from the list (the value of one
// proposed), types its original credit above the unit credit below 48 (the
// header's save refuses 0 and a value not above), and at 48 the original
// credit is the unit credit, locked; its instalment values are typed on the
// page "CIAP" and stored at once, but not in an acquisition or a closed
// invoice; an acquisition shows neither list nor original credit, and
// unticking "Gerar CIAP" clears the credit and deletes the instalments.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "../InboundFixture.h"
#include "inbound/items/CiapItemEntrada.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

using TelaCiap = TF_Nota_Entrada_Detalhe_Item_Novo;
// Repeated as a literal in the SQL texts of this fixture and its tests; keep them equal.
constexpr int kItemPainel = 61491;

class CiapPainelItemTest : public InboundTest {
protected:
    CiapPainelItemTest() {
        ItemTributado(kItemPainel);
        Exec(
            "UPDATE VELTA_MAT.ITEM_ENTRADA SET DESCRICAO_BEM = 'BALANCA'"
            " WHERE SEQUENCIAL_ITEM_ENTRADA = 61491");
    }
    // Sets the operation on the category of invoice 12001, not on the item. It has to run before
    // `AbreItem`, so that the screen opens with that operation.
    void Operacao(char operacao) {
        Exec(std::string("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1,"
                         " OPERACAO_CONTROLE_PATRIMONIAL = '") +
             operacao +
             "' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM"
             " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001)");
    }
    // A stored item that credits 48,00 in `parcelas` instalments of 1,00.
    void CreditoGerado(int parcelas) {
        Exec(
            "UPDATE VELTA_MAT.ITEM_ENTRADA SET GERAR_CIAP_BEM = 1, VALOR_BASE_CIAP_BEM = 48,"
            " NUMERO_PARCELA_CIAP_BEM = " +
            std::to_string(parcelas) + " WHERE SEQUENCIAL_ITEM_ENTRADA = 61491");
        // The item is read back from the database, so the UPDATE above has to come first or the
        // generation would not see the new credit and number.
        GerarParcelasCiap(CiapItemGravado(kItemPainel), rtl::Currency::FromCents(100));
    }
    // Counts in the table and not in the screen's dataset, which shows whether a change was really
    // stored.
    int Parcelas() {
        return Scalar(
                   "SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP"
                   " WHERE SEQUENCIAL_ITEM_ENTRADA = 61491")
            .AsInteger();
    }
    // Opens the invoice, then the item on it, and runs `acao` inside the modal with the asset page
    // showing. `acao` has to end the screen itself, by saving or by cancelling and closing.
    void AbreItem(const std::function<void(TelaCiap&)>& acao, double nota = 12001,
                  double sequencial = kItemPainel) {
        AbreNota(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
                auto& item = dynamic_cast<TelaCiap&>(f);
                item.PageControl1.SetActivePage(&item.TabSheet1);
                acao(item);
            });
            // Fatal because editing whatever row the cursor happened to be on would run the action
            // against another item.
            ASSERT_TRUE(
                d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(sequencial)));
            d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
        });
    }
    // Answers yes to the question about the cost object quantities, which these items raise. Call
    // it just before the save or close that asks; without the expected answer the screen could not
    // go on.
    void EsperaQuebraVazia() {
        ui->ExpectMessage(
              "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo "
              "deverá ser igual a quantidade Compra do Item da Nota! Deseja continuar?")
            .Answer(ui::mrYes);
    }
};

TEST_F(CiapPainelItemTest, ATransferChoosesItsInstalmentsAndTypesTheOriginalCredit) {
    Operacao('T');
    AbreItem([&](TelaCiap& item) {
        db::Dataset& i = *item.MainTable;
        const auto original = [&] { return i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").AsFloat(); };
        // The list stays hidden until the box is ticked, even in a transfer.
        EXPECT_FALSE(item.cbNumeroParcela.Visible());
        Click(item.cbGerarCIAP);
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &item.cbNumeroParcela, &item.edtValorParcela, &item.dbeValorOriginalCiap,
                 &item.lbValorOriginalCiap, &item.bGerarParcelas})
            EXPECT_TRUE(c->Visible()) << c->Name();
        EXPECT_EQ(item.lbValorOriginalCiap.Caption(), "Valor Original CIAP");
        ASSERT_EQ(item.cbNumeroParcela.Items().Count(), 49);
        EXPECT_EQ(item.cbNumeroParcela.DropDownCount(), 13);
        EXPECT_EQ(item.cbNumeroParcela.ItemIndex(), 0) << "the user chooses the number";

        // A credit proposes 48 with the credit as original; 24 halves the
        // number and frees the original credit, to be typed.
        Focus(item.DBValorCredito);
        Fill(item.DBValorCredito, "48");
        // Moving the focus away is what completes the entry in the credit field. The proposal of
        // 48, the original credit and the value of one instalment, 48 / 48 = 1, are read after
        // that.
        Focus(item.DBEdit21);
        EXPECT_EQ(item.cbNumeroParcela.Text(), "48");
        EXPECT_EQ(original(), 48);
        EXPECT_DOUBLE_EQ(item.edtValorParcela.Value(), 1);
        Focus(item.cbNumeroParcela);
        item.cbNumeroParcela.Select("24");
        // Choosing from the list already updates the value of one instalment, 48 / 24 = 2, before
        // the focus leaves it.
        EXPECT_DOUBLE_EQ(item.edtValorParcela.Value(), 2);
        EXPECT_EQ(item.edtValorParcela.DisplayText(), "2,000");
        Focus(item.DBEdit21);
        EXPECT_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM").AsFloat(), 24);
        // The 48 copied as original credit is not kept when the number falls below 48: it goes
        // back to 0 and the field opens for typing.
        EXPECT_EQ(original(), 0);
        EXPECT_TRUE(item.dbeValorOriginalCiap.Enabled());

        // The instalments of the proposed value, whose values are typed and
        // stored at once.
        Click(item.bGerarParcelas);
        // Fatal, because the steps below edit the second of these rows.
        ASSERT_EQ(Parcelas(), 24);
        db::Query& parcelas = item.Q_CiapBem;
        EXPECT_EQ(parcelas.State(), db::DatasetState::Edit) << "ready for typing";
        EXPECT_EQ(parcelas.FieldByName("TOTAL_PARCELAS").AsFloat(), 48);
        item.pcPatrimonio.SetActivePage(&item.tsCiap);
        // The page's change handler is called by hand after the switch, so that what it does on a
        // tab change also happens here.
        item.pcPatrimonio.OnChange(&item.pcPatrimonio);
        ui::GridTableView& grade = item.cxgCiapDBTv1;
        ui::GridColumn& valor = *grade.ColumnByFieldName("VALOR");
        EXPECT_EQ(grade.FooterText(valor), "R$ 48,000");
        // Grid rows count from 0, so row 1 is instalment 2, the one the query below reads.
        ASSERT_TRUE(grade.EditCell(1, valor, rtl::Variant(2.5)));
        parcelas.Post();
        EXPECT_EQ(Scalar("SELECT VALOR FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP"
                         " WHERE SEQUENCIAL_ITEM_ENTRADA = 61491 AND NUMERO_PARCELA = 2")
                      .AsFloat(),
                  2.5);
        EXPECT_FALSE(grade.EditCell(1, *grade.ColumnByFieldName("ANO"), rtl::Variant("2030")));
        // Puts the 2.00 back. With 2.50 the instalments would add up to 48.50 against a credit of
        // 48, and the sum check would stop the save at the end.
        ASSERT_TRUE(grade.EditCell(1, valor, rtl::Variant(2.0)));
        parcelas.Post();

        // The header's save wants the original credit, above the unit credit
        // below 48; a refusal keeps what was typed.
        ui->ExpectMessage("Por Favor Informe o Valor Original do CIAP!");
        // The original credit is still 0, so the save is refused while the number and the unit
        // credit stay as typed.
        Click(item.B_Grava);
        EXPECT_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM").AsFloat(), 24);
        EXPECT_EQ(i.FieldByName("VALOR_BASE_CIAP_BEM").AsFloat(), 48);
        Fill(item.dbeValorOriginalCiap, "40");
        ui->ExpectMessage(
            "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a "
            "Quantidade de Parcelas é menor que 48. Por Favor Verifique!");
        // 40 is not above the unit credit of 48. This refusal also empties the field, so the value
        // has to be typed again.
        Click(item.B_Grava);
        EXPECT_EQ(original(), 0) << "cleared";

        // 48 copies the unit credit and locks it; back to 24 it is typed.
        Focus(item.cbNumeroParcela);
        item.cbNumeroParcela.Select("48");
        Focus(item.DBEdit21);
        // At 48 instalments the original credit and the unit credit are the same amount, so it is
        // copied and cannot be typed.
        EXPECT_EQ(original(), 48);
        EXPECT_FALSE(item.dbeValorOriginalCiap.Enabled());
        Focus(item.cbNumeroParcela);
        item.cbNumeroParcela.Select("24");
        Focus(item.DBEdit21);
        // Going back to 24 drops the copied 48, which would not be above the unit credit. No new
        // generation is asked for meanwhile, so the 24 stored rows agree with the number again.
        EXPECT_EQ(original(), 0);
        // 60 is above 48, which meets the rule for fewer than 48 instalments.
        Fill(item.dbeValorOriginalCiap, "60");
        EsperaQuebraVazia();
        Click(item.B_Grava);
    });
    // Read after the screen has closed, so it shows what was stored; joining the columns compares
    // number, unit credit and original credit at once.
    EXPECT_EQ(Scalar("SELECT NUMERO_PARCELA_CIAP_BEM || '/' || VALOR_BASE_CIAP_BEM || '/' ||"
                     " VALOR_ORIGINAL_CIAP_BEM FROM VELTA_MAT.ITEM_ENTRADA"
                     " WHERE SEQUENCIAL_ITEM_ENTRADA = 61491")
                  .AsString(),
              "24/48/60");
}

TEST_F(CiapPainelItemTest, InstalmentValuesAreTypedOnlyInATransferOfAnOpenInvoice) {
    struct Caso {
        char operacao;
        const char* situacao;
        bool editavel;
    };
    // The second and third cases each change one condition of the first, so either the operation
    // or the closed invoice is enough to lock the values.
    for (const Caso& c : {Caso{'T', "A", true}, Caso{'A', "A", false}, Caso{'T', "F", false}}) {
        SCOPED_TRACE(std::string(1, c.operacao) + c.situacao);
        Operacao(c.operacao);
        Exec(std::string("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = '") + c.situacao +
             "' WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
        AbreItem([&](TelaCiap& item) {
            item.pcPatrimonio.SetActivePage(&item.tsCiap);
            item.pcPatrimonio.OnChange(&item.pcPatrimonio);
            // The permission belongs to the value column; the month stays locked even where the
            // value can be typed.
            EXPECT_EQ(item.cxgCiapDBTv1.ColumnByFieldName("VALOR")->Editing(), c.editavel);
            EXPECT_FALSE(item.cxgCiapDBTv1.ColumnByFieldName("MES")->Editing());
            item.Cancela();
            // The closing question still comes after a cancel, so its answer is registered between
            // the two calls.
            EsperaQuebraVazia();
            item.Close();
        });
    }
}

TEST_F(CiapPainelItemTest, AnAcquisitionKeepsItsInstalmentsOnShowAndUntickingDeletesThem) {
    Operacao('A');
    // Runs after `Operacao`, whose category the stored item is read with, and before the screen
    // opens, so that there are instalments to show. In this acquisition 48 / 48 is 1.00 each.
    CreditoGerado(kParcelasCiapAquisicao);
    AbreItem([&](TelaCiap& item) {
        db::Dataset& i = *item.MainTable;
        ASSERT_TRUE(item.cbGerarCIAP.Checked());
        EXPECT_TRUE(item.DBValorCredito.Visible());
        EXPECT_FALSE(item.cbNumeroParcela.Visible());
        EXPECT_FALSE(item.dbeValorOriginalCiap.Visible());
        EXPECT_FALSE(item.edtValorParcela.Visible());
        EXPECT_EQ(item.Q_CiapBem.RecordCount(), 48);
        EXPECT_EQ(i.FieldByName("VALOR_BASE_CIAP_BEM").AsFloat(), 48);
        // Unticking the box deletes instalments, so the table is counted before the click, to show
        // that loading a ticked item does not set that deletion off.
        EXPECT_EQ(Parcelas(), 48) << "the set-up deletes nothing";

        // The box is ticked on opening, so this click unticks it.
        Click(item.cbGerarCIAP);
        for (const char* campo :
             {"VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM"})
            EXPECT_EQ(i.FieldByName(campo).AsFloat(), 0) << campo;
        EXPECT_FALSE(item.DBValorCredito.Visible());
        EXPECT_FALSE(item.cxgCiap.Enabled());
        EXPECT_EQ(Parcelas(), 0);
        // Read before the cancel below: the cleared credit is already in the database, together
        // with the deletion, and not just pending on the screen.
        EXPECT_EQ(Scalar("SELECT GERAR_CIAP_BEM || '/' || VALOR_BASE_CIAP_BEM FROM"
                         " VELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 61491")
                      .AsString(),
                  "0/0")
            << "the item was stored";
        item.Cancela();
        EsperaQuebraVazia();
        item.Close();
    });
}

TEST_F(CiapPainelItemTest, TheDemoTransferCreditsWhatIsLeftInTwentyFourInstalments) {
    AbreItem(
        [&](TelaCiap& item) {
            // This test does not call `Operacao`; it opens item 61450 of invoice 61450 with the
            // data they already have.
            ASSERT_TRUE(item.TabSheet1.TabVisible());
            EXPECT_EQ(item.cbNumeroParcela.Text(), "24");
            EXPECT_TRUE(item.dbeValorOriginalCiap.Visible());
            EXPECT_TRUE(item.dbeValorOriginalCiap.Enabled()) << "typed below 48";
            // The original credit of 3600 is above the 2400 that the instalments add up to, as the
            // save requires below 48. Those 2400 in 24 rows average 100 each.
            EXPECT_EQ(item.MainTable->FieldByName("VALOR_ORIGINAL_CIAP_BEM").AsFloat(), 3600);
            EXPECT_EQ(item.Q_CiapBem.RecordCount(), 24);
            ui::GridTableView& grade = item.cxgCiapDBTv1;
            EXPECT_EQ(grade.FooterText(*grade.ColumnByFieldName("VALOR")), "R$ 2.400,000");
            EXPECT_EQ(item.Q_SeriePlaca.RecordCount(), 1);
            item.Cancela();
            EsperaQuebraVazia();
            item.Close();
        },
        61450, 61450);
}

}  // namespace
