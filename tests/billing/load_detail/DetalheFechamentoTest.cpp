// The console's "Fechamento" on a ticked load: the load detail opens on the
// console's row, in freight-closing mode when the company closes freight at
// billing, and the list comes back on the load afterwards.

#include <gtest/gtest.h>

#include "DetalheFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

// These tests reach the detail form through the console's own button, unlike `Detalhe` in the
// fixture, which creates the form itself. They therefore also cover what the console sets up
// before the form is shown and restores after it.
class DetalheFechamentoTest : public DetalheTest {
protected:
    // Ticks a load as a user would, by clicking the tick cell of its grid row, which is found by
    // the load's key. The click leaves the row with a pending change. A load that is not listed is
    // reported without stopping the test, so later expectations may fail as a consequence.
    void Marca(int romaneio) {
        ui::GridTableView& v = console->cxGrid1DBTableView1;
        ui::GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
        for (int r = 0; r < v.RecordCount(); ++r)
            if (v.Value(r, chave).AsFloat() == romaneio) {
                v.ClickCell(r, *v.ColumnByFieldName("SELECAO_EDOC"));
                return;
            }
        ADD_FAILURE() << "load " << romaneio << " not listed";
    }
    // All four status filters are ticked before the search, so the load is listed whatever its
    // billing status.
    void AbreLista() {
        Abre();
        for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                                   &console->cbFaturados, &console->cbAutorizados})
            c->SetChecked(true);
        console->B_Localiza.Click();
    }
    // Presses "Fechamento" on the fixture's load; `acao` runs in the detail.
    void Fechamento(const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& acao) {
        // The tick has to precede the button, which picks its load from the ticked rows. While the
        // form is open it edits the console's own query, not a copy, and the console's timer is
        // off. The global form pointer refers to this form for as long as it is shown and is null
        // again afterwards.
        Marca(kRomaneio);
        ui->ExpectModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_Faturamento_Detalhe_Romaneio&>(f);
            EXPECT_EQ(F_Faturamento_Detalhe_Romaneio, &d);
            EXPECT_EQ(d.MainTable, &console->Q_Romaneio);
            EXPECT_EQ(console->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(),
                      kRomaneio);
            EXPECT_FALSE(console->Timer1.Enabled());
            acao(d);
        });
        Click(console->b_fechamento);
        ui.Verify();
        EXPECT_EQ(F_Faturamento_Detalhe_Romaneio, nullptr);
    }
};

TEST_F(DetalheFechamentoTest, OpensTheTickedLoadAndSavesWhatIsTypedThere) {
    // Set before the console is opened; the timer is expected to be running again at the end of
    // the test.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET PESQUISA_AUTOMATICA_ROMANEIO = 1");
    AbreLista();
    Fechamento([&](TF_Faturamento_Detalhe_Romaneio& d) {
        // Without freight closing at billing the form opens in its ordinary mode: the freight page
        // is hidden and the page of orders without a scanner is shown.
        EXPECT_FALSE(console->frete);
        EXPECT_FALSE(d.TBS_frete.TabVisible());
        EXPECT_TRUE(d.TabPedidoSemLeitor.TabVisible());
        Campo("NUMERO_CERTIFICADO", "CERT-77");
        Click(d.B_Grava);
    });
    // Read from the database, so the value is known to be saved and not merely held in the
    // console's row.
    EXPECT_EQ(Scalar("SELECT NUMERO_CERTIFICADO FROM VELTA_VEN.ROMANEIO WHERE "
                     "SEQUENCIAL_ROMANEIO = 300")
                  .AsString(),
              "CERT-77");
    // The list was read again and stands on the load; the timer runs again.
    EXPECT_EQ(Linha().FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), kRomaneio);
    EXPECT_EQ(Linha().FieldByName("NUMERO_CERTIFICADO").AsString(), "CERT-77");
    EXPECT_TRUE(console->Timer1.Enabled());
}

// Modality 0 opens in freight mode even when the order does not charge freight. Modality 3 depends
// on that charge: 0 gives the ordinary mode and 1 the freight mode. Modality 1 stays in the
// ordinary mode although the order charges.
TEST_F(DetalheFechamentoTest, FreightIsClosedThereByTheModalityAndTheOrdersCharge) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1");
    struct Caso {
        int modalidade;
        int cobrarFrete;
        bool frete;
    };
    AbreLista();
    for (const Caso c :
         {Caso{0, 0, true}, Caso{3, 0, false}, Caso{3, 1, true}, Caso{1, 1, false}}) {
        Exec("UPDATE VELTA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = " +
             std::to_string(c.modalidade));
        Exec("UPDATE VELTA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = " + std::to_string(c.cobrarFrete));
        // The search runs again in each pass because the updates above go straight to the database
        // and the listed row would still hold the previous case.
        console->B_Localiza.Click();
        Fechamento([&](TF_Faturamento_Detalhe_Romaneio& d) {
            EXPECT_EQ(console->frete, c.frete) << c.modalidade << "/" << c.cobrarFrete;
            if (c.frete) {
                // Freight mode goes together with `grava_romaneio` being off, the same pair of
                // flags that `Detalhe` sets by hand.
                EXPECT_FALSE(console->grava_romaneio);
            }
            // The tick given in the list is the row's pending change.
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            Click(d.B_Sair);
        });
    }
}

// Load 301 gets an order of its own so that two loads can be ticked. The first press finds no tick
// and the second finds two; each ends in its message, and no form is expected in either case.
TEST_F(DetalheFechamentoTest, NothingOrTwoTickedLoadsOpenNothing) {
    Romaneio(301);
    Pedido(3011, 301, "A");
    AbreLista();
    ui->ExpectMessage("Não foi selecionado um romaneio para realizar o Fechamento.");
    Click(console->b_fechamento);
    Marca(kRomaneio);
    Marca(301);
    ui->ExpectMessage("É permitido selecionar apenas 1 romaneio para realizar o Fechamento .");
    Click(console->b_fechamento);
}

// The demo's load without a scanner waits for its freight closing: the
// carrier's table prices it, the other demo loads have theirs closed.
class DemoFechamentoTest : public ConsoleTest {};

TEST_F(DemoFechamentoTest, TheDemoLoadWithoutAScannerOpensForItsFreightClosing) {
    // The demo rows replace the small fixture here, so keys and amounts below are those of the
    // demo scripts.
    DadosDemo();
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = 1 AND "
                     "DATA_FECHAMENTO_FRETE IS NULL")
                  .AsInteger(),
              2);
    Abre();
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                               &console->cbFaturados, &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    ui::GridTableView& v = console->cxGrid1DBTableView1;
    ui::GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
    // Ticks load 2101 alone. Were it not listed, nothing would be ticked and the button would
    // answer with its message instead of opening the form.
    for (int r = 0; r < v.RecordCount(); ++r)
        if (v.Value(r, chave).AsFloat() == 2101)
            v.ClickCell(r, *v.ColumnByFieldName("SELECAO_EDOC"));
    ui->ExpectModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& f) {
        auto& d = dynamic_cast<TF_Faturamento_Detalhe_Romaneio&>(f);
        EXPECT_TRUE(console->frete);
        EXPECT_TRUE(d.TBS_frete.TabVisible());
        // Nothing has been typed at this point: the table freight of 1000 and the toll of 35 are
        // already on the load's row when the form is shown.
        EXPECT_DOUBLE_EQ(console->Q_Romaneio.FieldByName("VALOR_FRETE_TABELA").AsFloat(), 1000);
        EXPECT_DOUBLE_EQ(console->Q_Romaneio.FieldByName("VALOR_PEDAGIO").AsFloat(), 35);
        // Stops here when no price table row was found, since reading a bonus from an empty query
        // would say nothing useful.
        ASSERT_FALSE(d.Q_TabelaPreco.IsEmpty());
        EXPECT_DOUBLE_EQ(d.Q_TabelaPreco.FieldByName("BONUS_KM").AsFloat(), 180);
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        Click(d.B_Sair);
    });
    Click(console->b_fechamento);
}

}  // namespace
