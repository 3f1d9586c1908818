// The "Conferência" tab's physical reception: per material the invoice
// against what the dock received, with the products behind the figures, a
// short weight drawn red and bold, a difference within the material's
// tolerance struck out; the bands of a customer return; the group on the
// console's page; the divergence grids' mandatory rows in red; and the
// Brazilian tax rules of an item only for a Brazilian company's invoice;
// the purchase-order history of an item; the demo's console invoice.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "inbound/header/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/GridData.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::test;

namespace {

// Checks how the form compares invoiced with received goods and paints the result, then the
// divergence grids, the rules run when an item is posted, and the purchase-order history. Colours
// are tested by asking a grid for a cell's style, which depends on the focused or current row, so
// the tests move the focus or use a DatasetWalk to paint a row that the grid does not treat as
// current. Pages are set in code and their change handlers called by hand before the data is read.
// Company settings come through the list's parameter query, which is reopened before the invoice
// whenever they change.
class RecepcaoFisicaTest : public InboundTest {
protected:
    // Invoice 61001 open: leaving it asks nothing.
    RecepcaoFisicaTest() {
        Exec(
            "UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = "
            "61001");
    }
    // The view addresses rows and not records, so the record index is translated first. campo must
    // name an existing column, because the lookup's result is dereferenced.
    static ui::CellStyle EstiloRecepcao(TF_Nota_Entrada_Detalhe_Novo& d, int registro,
                                        const char* campo) {
        ui::GridTableView& v = d.view_RecepcaoFisica;
        return v.CellStyleOf(v.RowIndexOfRecord(registro), *v.ColumnByFieldName(campo));
    }
    // Looks the record up by material, so the tests do not depend on the order in which the query
    // returns its rows. Gives -1 when no record has the material.
    static int Registro(db::Dataset& d, double material) {
        for (int i = 0; i < d.RecordCount(); ++i) {
            ui::DatasetWalk walk(d);
            walk.MoveTo(i);
            if (d.FieldByName("CODIGO_MATERIAL").AsFloat() == material)
                return i;
        }
        return -1;
    }
};

TEST_F(RecepcaoFisicaTest, EachMaterialShowsTheInvoiceAgainstWhatTheDockReceived) {
    AbreNota(61001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1.SetActivePage(&d.TabSheetConferencia);
        d.PageControl1Change(&d.PageControl1);
        db::Query& r = d.Q_DivergenciaRecepcaoFisica;
        ASSERT_EQ(r.RecordCount(), 3);
        EXPECT_EQ(d.grpRecepcaoFisica.Parent(), &d.tbsDivergenciaNota);
        EXPECT_TRUE(d.lvl_RecepcaoFisica2->Visible());
        const int costela = Registro(r, 61001), miudos = Registro(r, 61002),
                  figado = Registro(r, 61003);
        // The style and advice checks that follow rely on the rib being the focused record when
        // the tab opens.
        ASSERT_EQ(d.view_RecepcaoFisica.FocusedRecordIndex(), costela);
        // The field is a ready-made text padded on the left, so the leading spaces are part of the
        // expected value.
        EXPECT_EQ(r.FieldByName("TOLERANCIA_DESC").AsString(), "    2,00%");
        EXPECT_EQ(r.FieldByName("PRODUTO").AsString(), "61001 - COSTELA BOVINA RESFRIADA");
        EXPECT_EQ(r.FieldByName("PESO_RECEPCAO").DisplayText(), "450,0000");
        // The difference is received less invoiced, so a shortage is negative: 450 received with
        // -1.050 means 1.500 on the invoice.
        EXPECT_EQ(r.FieldByName("DIFERENCA_PESO").DisplayText(), "-1.050,0000");
        EXPECT_EQ(r.FieldByName("DIFERENCA_QTDE").DisplayText(), "-57,00");
        EXPECT_NE(d.memoComoResolver.Text().find("Recebido menos que o faturado"),
                  std::string::npos);
        // The focused row's difference is white on navy; off the focus a
        // short weight of more than a tonne is red and bold like any other.
        ui::CellStyle focada = EstiloRecepcao(d, costela, "DIFERENCA_PESO");
        EXPECT_EQ(focada.TextColor, ui::clWhite);
        EXPECT_EQ(focada.Background, ui::RGB(10, 36, 106));
        // Moving the focus to the liver lets both short rows show their own colours, and it also
        // changes the advice text checked further down, which follows the focused row.
        d.view_RecepcaoFisica.SetFocusedRecordIndex(figado);
        for (int registro : {costela, miudos}) {
            const ui::CellStyle curta = EstiloRecepcao(d, registro, "DIFERENCA_PESO");
            EXPECT_EQ(curta.TextColor, ui::clRed);
            EXPECT_TRUE(curta.Style & ui::fsBold);
            // The rib lacks 1.050 of 1.500, which is 70 % against a tolerance of 2 %, so it must
            // not be struck out.
            EXPECT_FALSE(EstiloRecepcao(d, registro, "PESO_NOTA").Style & ui::fsStrikeOut);
        }
        // The liver's 2 kg are within its 5 %: disregarded, struck out in
        // every band.
        for (const char* campo :
             {"DESCRICAO_MATERIAL", "PESO_NOTA", "PESO_RECEPCAO", "DIFERENCA_QTDE"}) {
            // The liver is the focused row by now, yet its text is expected black and not white:
            // the look of a disregarded row wins over that of the focus.
            const ui::CellStyle riscada = EstiloRecepcao(d, figado, campo);
            EXPECT_TRUE(riscada.Style & ui::fsStrikeOut) << campo;
            EXPECT_EQ(riscada.TextColor, ui::clBlack) << campo;
        }
        // A disregarded difference needs no solving, so the advice is empty for it.
        EXPECT_TRUE(d.memoComoResolver.Text().empty());
        // Under each material, its products: weights count only in kg.
        db::Query& det = d.Q_DivergenciaRecepcaoFisicaDet;
        ASSERT_TRUE(d.view_RecepcaoFisica.MasterRecordExpanded(costela));
        const auto linhas = d.view_RecepcaoFisica.DetailRecordIndexes(costela);
        ASSERT_EQ(linhas.size(), 1U);
        {
            // The walk has a scope of its own so that it ends before the next one starts on the
            // same dataset.
            ui::DatasetWalk walk(det);
            walk.MoveTo(linhas[0]);
            // The four leading spaces belong to the field; they indent the product under its
            // material.
            EXPECT_EQ(det.FieldByName("PRODUTO").AsString(),
                      "    61001 - COSTELA BOVINA RESFRIADA CX 25KG");
            EXPECT_EQ(det.FieldByName("QTDE_RECEPCAO").AsFloat(), 3);
            EXPECT_EQ(det.FieldByName("PESO_RECEPCAO").DisplayText(), "450,000");
        }
        const auto caixas = d.view_RecepcaoFisica.DetailRecordIndexes(miudos);
        ASSERT_EQ(caixas.size(), 1U);
        ui::DatasetWalk walk(det);
        walk.MoveTo(caixas[0]);
        EXPECT_EQ(det.FieldByName("UNIDADE").AsString(), "CX");
        EXPECT_EQ(det.FieldByName("QTDE_RECEPCAO").AsFloat(), 1);
        // This line is counted in CX, so all five weights are 0 while its received quantity of 1
        // still counts.
        for (const char* peso : {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO",
                                 "PESO_COMPLEMENTO", "PESO_DEVOLUCAO"})
            EXPECT_EQ(det.FieldByName(peso).AsFloat(), 0) << peso;
    });
}

TEST_F(RecepcaoFisicaTest, AReturnShowsWhatWentOutAndTheConsolePageHoldsTheGroup) {
    AbreNota(59401, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The band checks below make sense only for an invoice with this flag, so the test stops
        // here without it.
        ASSERT_EQ(d.solicita_boletim_ocorrencia, 1);
        d.PageControl1.SetActivePage(&d.TabSheetConferencia);
        d.PageControl1Change(&d.PageControl1);
        // Held by reference, so the same variable shows the bands' new state after the tab changes
        // further down.
        const auto& bandas = d.view_RecepcaoFisica.Bands();
        EXPECT_TRUE(bandas[6].Visible);
        EXPECT_FALSE(bandas[7].Visible);
        EXPECT_FALSE(bandas[8].Visible);
        EXPECT_FALSE(d.RecepcaoFisicaDBTolerancia->Visible());
        EXPECT_TRUE(d.RecepcaoFisicaDBPesoSaida->Visible());
        // The hidden tolerance column gives its width to the product column; v_larguracoluna is
        // the normal width, which comes back when the tab is left.
        EXPECT_EQ(d.RecepcaoFisicaDBProduto->Width(),
                  d.RecepcaoFisicaDBTolerancia->Width() + d.v_larguracoluna);
        ASSERT_EQ(d.Q_DivergenciaRecepcaoFisica.RecordCount(), 1);
        // Another tab: the bands of any invoice again.
        d.PageControl1.SetActivePage(&d.TabSheetItens);
        d.PageControl1Change(&d.PageControl1);
        EXPECT_FALSE(bandas[6].Visible);
        EXPECT_TRUE(bandas[7].Visible);
        EXPECT_TRUE(d.RecepcaoFisicaDBTolerancia->Visible());
        EXPECT_EQ(d.RecepcaoFisicaDBProduto->Width(), d.v_larguracoluna);
    });
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1");
    // The query was already open with the old setting, so it must be closed and opened again for
    // the next invoice to see the changed flag.
    Lista().Q_NotaEntradaParametro.Close();
    Lista().Q_NotaEntradaParametro.Open();
    AbreNota(61001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1.SetActivePage(&d.TabSheetConferencia);
        d.PageControl1Change(&d.PageControl1);
        // The same invoice had the group on tbsDivergenciaNota in the first test; the console flag
        // alone moves it.
        EXPECT_EQ(d.grpRecepcaoFisica.Parent(), &d.tbsDivergenciaCompra);
    });
}

TEST_F(RecepcaoFisicaTest, MandatoryDivergencesAreRedOnEveryDivergenceGrid) {
    AbreNota(61001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.PageControl1.SetActivePage(&d.TabSheetConferencia);
        d.PageControl1Change(&d.PageControl1);
        db::Query& q = d.Q_Compra;
        ASSERT_EQ(q.RecordCount(), 2);
        q.First();
        // The colour checks below need the mandatory divergence at record 0 and the warning at
        // record 1.
        ASSERT_EQ(q.FieldByName("TIPO").AsString(), "O");
        ui::CellStyle atual = d.grd_Conferencia.CellStyleOf(1);
        EXPECT_EQ(atual.TextColor, ui::clWhite);
        EXPECT_EQ(atual.Background, ui::RGB(10, 36, 106));
        q.Next();
        // The argument does not choose the row: the style is that of the record the query stands
        // on, so the same call is still white after Next.
        EXPECT_EQ(d.grd_Conferencia.CellStyleOf(1).TextColor, ui::clWhite);
        // Painted off the current row: "O" red, the warning black.
        {
            ui::DatasetWalk walk(q);
            // Next left record 1 current, so visiting record 0 inside the walk paints it as a row
            // that is not selected.
            walk.MoveTo(0);
            EXPECT_EQ(d.grd_Conferencia.CellStyleOf(0).TextColor, ui::clRed);
        }
        // The mirror case: record 0 becomes current again so that the warning at record 1 can be
        // painted off the current row.
        q.First();
        {
            ui::DatasetWalk walk(q);
            walk.MoveTo(1);
            EXPECT_EQ(d.grd_Conferencia.CellStyleOf(0).TextColor, ui::clBlack);
        }
    });
    // The dialog the close shows draws its rows the same way.
    auto& dialogo = *ui::Create<TF_Consulta_Divergencia_Detalhe_Novo>(nullptr);
    ASSERT_TRUE(dialogo.Abre(61001));
    // Makes the last record current, so that record 0 can show its own red inside the walk; after
    // the walk the style is again that of the current row.
    dialogo.Q_Compra.Last();
    {
        ui::DatasetWalk walk(dialogo.Q_Compra);
        walk.MoveTo(0);
        EXPECT_EQ(dialogo.grdDivergencias.CellStyleOf(2).TextColor, ui::clRed);
    }
    EXPECT_EQ(dialogo.grdDivergencias.CellStyleOf(2).TextColor, ui::clWhite);
    // The dialog was created without an owner, so the test has to free it itself.
    ui::Free(&dialogo);
}

class PaisItemTest : public InboundTest {
protected:
    // Both tests locate item 61090 in invoice 12001, so it has to exist before the form opens.
    PaisItemTest() { ItemDeTempero(61090, false); }
};

TEST_F(PaisItemTest, OnlyABrazilianCompanysItemGoesThroughTheBrazilianTaxRules) {
    struct Caso {
        int pais;
        bool verifica;
    };
    // Two different codes count as Brazilian. The foreign case must come last: its Post stores
    // 120, while the other two expect 0 in the table.
    for (const Caso& c : {Caso{55, true}, Caso{1058, true}, Caso{598, false}}) {
        SCOPED_TRACE(c.pais);
        Exec("UPDATE VELTA_FIS.EMPRESA SET CODIGO_PAIS = " + std::to_string(c.pais) +
             " WHERE CODIGO_EMPRESA = 1");
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_EQ(d.MainTable->FieldByName("CODIGO_PAIS").AsFloat(), c.pais);
            ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 61090));
            d.vSelecao = false;
            // The item form is not shown here; its MainTable is pointed at the item query by hand
            // and taken off again at the end of the callback.
            d.F_Item->MainTable = &d.Q_Item_Entrada;
            d.Q_Item_Entrada.Edit();
            d.Q_Item_Entrada.FieldByName("ICMS_DIFERIDO").SetAsFloat(120);
            if (c.verifica) {
                ui->ExpectMessage(
                      "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por "
                      "favor verifique!")
                    .WithCaption("Atenção");
                // The refusal is a message followed by EAbort, so Post does not complete and the
                // record is still being edited; the Cancel after it drops the 120.
                EXPECT_THROW(d.Q_Item_Entrada.Post(), rtl::EAbort);
                d.Q_Item_Entrada.Cancel();
            } else {
                d.Q_Item_Entrada.Post();
            }
            d.F_Item->MainTable = nullptr;
        });
        // NVL makes an empty column read as 0, so a refused value passes whether the item held
        // nothing or zero before.
        EXPECT_EQ(Scalar("SELECT NVL(ICMS_DIFERIDO, 0) FROM VELTA_MAT.ITEM_ENTRADA"
                         " WHERE SEQUENCIAL_ITEM_ENTRADA = 61090")
                      .AsFloat(),
                  c.verifica ? 0 : 120);
    }
}

TEST_F(PaisItemTest, ANegativeAverageCostIsRefusedAndStaysForCorrection) {
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 61090));
        d.vSelecao = false;
        d.Q_Item_Entrada.Edit();
        d.Q_Item_Entrada.FieldByName("VALOR_UNITARIO").SetAsFloat(-2.5);
        ui->ExpectMessage(
              "O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor "
              "de desconto do item não está maior que o Total de Produtos/Serviços!")
            .WithCaption(".:: Atenção ::.");
        EXPECT_THROW(d.Q_Item_Entrada.Post(), rtl::EAbort);
        // The refusal must neither cancel the edit nor restore the old price: the item stays in
        // edit with -2.5 in place, ready to be corrected.
        EXPECT_EQ(d.Q_Item_Entrada.State(), db::DatasetState::Edit);
        EXPECT_EQ(d.Q_Item_Entrada.FieldByName("VALOR_UNITARIO").AsFloat(), -2.5);
        d.Q_Item_Entrada.Cancel();
    });
}

TEST_F(InboundTest, TheOrderHistoryShowsWhileTheItemsMaterialIsInALinkedOrder) {
    // A second item with another material, the counter-case to item 61010: its material is in none
    // of the invoice's linked orders.
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, VALOR_TOTAL)"
        " VALUES (61091, 61010, 61002, 11001, 1, 50)");
    // The list of company 26, which works with the divergence console.
    TF_Nota_Entrada_Novo& lista = Lista();
    lista.codigo_empresa = 26;
    lista.SelecionaEmpresa(26);
    // The company is a parameter of this query, and a new value takes effect when it is opened
    // again, hence the close before and the open after.
    lista.Q_NotaEntradaParametro.Close();
    lista.Q_NotaEntradaParametro.ParamByName("CODIGO_EMPRESA").SetAsFloat(26);
    lista.Q_NotaEntradaParametro.Open();
    AbreNota(61010, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 61010));
        EXPECT_TRUE(d.b_Historico_OC.Visible());
        // Queued before the click, because the history opens as a modal form and the click returns
        // once the callback has closed it.
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_OC_Novo", [](ui::Form& f) {
            auto& oc = dynamic_cast<TF_Nota_Entrada_Detalhe_OC_Novo&>(f);
            EXPECT_EQ(oc.lblDescricaoMaterial.Caption(), "61001 - COSTELA BOVINA RESFRIADA");
            ASSERT_EQ(oc.Q_Notas.RecordCount(), 1);
            EXPECT_EQ(oc.Q_Notas.FieldByName("NOTA_ENTRADA").AsFloat(), 61010);
            EXPECT_EQ(oc.Q_Notas.FieldByName("SITUACAO").AsString(), "DIVERGÊNCIAS");
            EXPECT_EQ(oc.Q_Notas.FieldByName("QUANTIDADE").AsFloat(), 800);
            f.Close();
        });
        Click(d.b_Historico_OC);
        // The display text carries the unit as well; the balance equals the 800 that the history
        // listed for this invoice.
        EXPECT_EQ(d.Q_ItensOrdemCompra.FieldByName("QUANTIDADE_SALDO").DisplayText(),
                  "800,0000 UN");
        // Moving to the other item is enough to hide the button, so its visibility follows the
        // current item and not the invoice as a whole.
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 61091));
        EXPECT_FALSE(d.b_Historico_OC.Visible());
        // The company works with the divergence console: the reception
        // group sits on its page, with the divergence it took up.
        d.PageControl1.SetActivePage(&d.TabSheetConferencia);
        d.PageControl1Change(&d.PageControl1);
        EXPECT_TRUE(d.tbsDivergenciaCompra.TabVisible());
        EXPECT_EQ(d.grpRecepcaoFisica.Parent(), &d.tbsDivergenciaCompra);
        d.pgcConferencia.SetActivePage(&d.tbsDivergenciaCompra);
        // The inner page control has its own change handler, which is also called by hand before
        // the purchase divergences are read.
        d.pgcConferenciaChange();
        EXPECT_EQ(d.Q_DivergenciaCompra.RecordCount(), 1);
        EXPECT_TRUE(d.b_EnviarAnalise.Enabled());
        ui->ExpectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?")
            .Answer(ui::mrYes);
    });
    // An invoice without linked orders never shows it.
    lista.codigo_empresa = 1;
    AbreNota(61001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The invoice does have items, so the button is hidden for want of a linked order and not
        // for want of an item.
        EXPECT_FALSE(d.Q_Item_Entrada.IsEmpty());
        EXPECT_FALSE(d.b_Historico_OC.Visible());
        // This test does not use the reception fixture, which sets invoice 61001 to situation 'A',
        // so leaving it asks for confirmation here.
        ui->ExpectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?")
            .Answer(ui::mrYes);
    });
}

}  // namespace
