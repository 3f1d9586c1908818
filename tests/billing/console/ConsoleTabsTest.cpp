// The console's manifests page (generation of one load's MDF-e, the hand-off
// to the electronic-document console), the grouping checks of ticked loads,
// the hand-offs to consoles this system does not have, the delivery orders
// of a range of loads and the freight entry.

#include <gtest/gtest.h>

#include <filesystem>

#include "../ConsoleFixture.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/console/U_Faturamento_Impressao_Parametros.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

// Works the console's pages as a user would, ticking loads in the grids and pressing buttons, then
// checks the messages raised and the rows left in the database. SetUp stores a company, a client
// and two carriers before each test; the test adds its loads, orders and notes and only then opens
// the form with Abre. Messages and dialog handlers are queued ahead of the click that consumes
// them, in the order they will appear. Counts in CLAUSULA_IN and the manifest tables show how far
// a refused action got.
class ConsoleTabsTest : public ConsoleTest {
protected:
    // The two carriers differ in GERAR_CONHECIMENTO_TRANSPORTE: 5 issues for itself, 6 in the
    // company's name. Neither is given a CGC, so no carrier matches the company's, and the refusal
    // for load 303 depends on that.
    void SetUp() override {
        Empresa(1, "Frigorífico Teste", "FRIG", "DESABILITAR_PESAGEM_BALANCAO = 1");
        Exec("UPDATE VELTA_FIS.EMPRESA SET CGC = '99888777000100' WHERE CODIGO_EMPRESA = 1");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC) VALUES (1, "
            "'Açougue Um', 'SP', '11.111.111/0001-11')");
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (5, 'Transportes Cinco', 1)");
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (6, 'Em nome da empresa', 0)");
    }
    // Ticks the load on the manifests page.
    void MarcaMDFe(int romaneio) {
        // Looks the load up by key, so tests need not know its position. The click toggles the
        // cell: calling this twice for one load, with no re-read in between, takes the tick off
        // again.
        ui::GridTableView& v = console->grdMDFeDBTableView1;
        ui::GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
        for (int r = 0; r < v.RecordCount(); ++r)
            if (v.Value(r, chave).AsFloat() == romaneio) {
                // Value counts in records and ClickCell in rows, so the index is converted first;
                // the two can differ once a grid is sorted or grouped.
                v.ClickCell(v.RowIndexOfRecord(r), *v.ColumnByFieldName("SELECAO"));
                return;
            }
        // Records a failure without stopping the test, so the steps after it still run with the
        // load unticked.
        ADD_FAILURE() << "load " << romaneio << " not on the manifests page";
    }
    // Same lookup and toggle as MarcaMDFe, on the main load list, where the tick lives in
    // SELECAO_EDOC.
    void MarcaRomaneio(int romaneio) {
        ui::GridTableView& v = console->cxGrid1DBTableView1;
        ui::GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
        for (int r = 0; r < v.RecordCount(); ++r)
            if (v.Value(r, chave).AsFloat() == romaneio) {
                v.ClickCell(v.RowIndexOfRecord(r), *v.ColumnByFieldName("SELECAO_EDOC"));
                return;
            }
        ADD_FAILURE() << "load " << romaneio << " not listed";
    }
    std::int64_t Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }
};

TEST_F(ConsoleTabsTest, GeneratingAManifestTakesOneLoadWithoutOne) {
    Romaneio(301, "SEQUENCIAL_TRANSPORTADORA = 5");
    Pedido(3011, 301, "F", "CODIGO_CLIENTE = 1");
    Romaneio(302, "SEQUENCIAL_TRANSPORTADORA = 5");
    Pedido(3021, 302, "F", "CODIGO_CLIENTE = 1");
    // The only load with carrier 6; it is kept for the last refusal.
    Romaneio(303, "SEQUENCIAL_TRANSPORTADORA = 6");
    Pedido(3031, 303, "F", "CODIGO_CLIENTE = 1");
    Abre();
    console->pgcPrincipal.ClickTab(&console->tbsMDFe);
    // Fatal on a mismatch, since each later step ticks one of these three loads.
    ASSERT_EQ(console->Q_MDFe.RecordCount(), 3);

    ui->ExpectMessage("Não foi selecionado um Romaneio para gerar o MDFe.");
    Click(console->b_GerarMDFe);
    MarcaMDFe(301);
    MarcaMDFe(302);
    ui->ExpectMessage("É permitido selecionar apenas 1 romaneio para gerar o MDFe.");
    Click(console->b_GerarMDFe);
    // Second click on 302: it takes the tick off and leaves 301 as the single load.
    MarcaMDFe(302);

    // "Sem MDFe" is drawn in the legend's red.
    ui::CellStyle estilo;
    // The drawing handler is called directly, with no painting. Index 2 is the third record, and
    // as none of the three loads has a manifest yet, each row would give the same colour.
    console->grdMDFeDBTableView1CustomDrawCell(2, estilo);
    EXPECT_EQ(estilo.TextColor, ui::clRed);

    ui->ExpectMessage("Operação concluída.");
    Click(console->b_GerarMDFe);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE_ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 301"),
              1);
    // Baseline for the next refusal, which must leave the total of manifests as it is.
    const std::int64_t manifestos = Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE");

    // The list came back with 301's manifest: refused without a database call.
    MarcaMDFe(301);
    ui->ExpectMessage("Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\".");
    Click(console->b_GerarMDFe);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE"), manifestos);
    // Takes 301 off again, otherwise the next attempt would stop at the "only one load" message.
    MarcaMDFe(301);

    // A carrier issuing in the company's name needs the company as a carrier.
    MarcaMDFe(303);
    // Carrier 6 sends the generation looking for a carrier with the company's CGC. None exists,
    // and the message names the carrier by code and name.
    ui->ExpectMessage(
        "Não é possível gerar o MDFe porque a transportadora \"6 - Em nome da empresa\" está "
        "configurada para gerar o MDFe em nome da Empresa do Romaneio e não foi encontrada uma "
        "transportadora com o mesmo CNPJ cadastrado.");
    Click(console->b_GerarMDFe);
    // The refusal leaves no link row behind for 303.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_FIS.MDFE_ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 303"),
              0);
}

TEST_F(ConsoleTabsTest, TheEdocHandOffNeedsAManifestOnEveryTickedLoad) {
    Romaneio(311, "SEQUENCIAL_TRANSPORTADORA = 5");
    Pedido(3111, 311, "F", "CODIGO_CLIENTE = 1");
    Abre();
    console->pgcPrincipal.ClickTab(&console->tbsMDFe);
    ui->ExpectMessage("Selecione um romaneio para continuar!");
    Click(console->b_eDocMDFe);
    MarcaMDFe(311);
    ui->ExpectMessage(
        "Para continuar todos os romaneios selecionados devem estar com situação diferente de "
        "\"Sem MDFe\".");
    Click(console->b_eDocMDFe);
    // The check comes before the hand-off's selection is stored, so a refusal leaves nothing under
    // key 16.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 16"), 0);
}

TEST_F(ConsoleTabsTest, GroupingChecksEveryTickedLoadInOrder) {
    // 401 and 402 billed and authorised, on two trucks; 403 not authorised.
    Romaneio(401, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L'");
    // An order in "F" plus a note in "I" makes a load billed and authorised. Load 403 gets an
    // order in "A" and no note, so it fails that check.
    Pedido(4011, 401, "F", "CODIGO_CLIENTE = 1");
    Nota(4011, 4011, 401, "I");
    Romaneio(402, "PLACA_VEICULO = 'XYZ9K88', UF_PLACA = 'SP', NUMERO_LACRE = 'L'");
    Pedido(4021, 402, "F", "CODIGO_CLIENTE = 1");
    Nota(4021, 4021, 402, "I");
    Romaneio(403, "PLACA_VEICULO = 'XYZ9K88', UF_PLACA = 'SP', NUMERO_LACRE = 'L'");
    Pedido(4031, 403, "A", "CODIGO_CLIENTE = 1");
    Abre();
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                               &console->cbFaturados, &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    ui->ExpectMessage("Selecione um romaneio para continuar.");
    console->b_AgruparClick(nullptr);

    MarcaRomaneio(401);
    MarcaRomaneio(402);
    // Two messages follow one click: the confirmation, answered with Yes, and then the refusal.
    // The checks start only after the user has agreed.
    ui->ExpectMessage("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.")
        .Answer(ui::mrYes);
    ui->ExpectMessage(
        "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\".");
    Click(console->b_Agrupar);
    // Loads are checked and stored one at a time: 401 passes and is written, then 402's plate
    // differs and stops the run, leaving one row.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14"), 1);

    // One load alone is checked against itself: not authorised.
    MarcaRomaneio(401);
    MarcaRomaneio(402);
    MarcaRomaneio(403);
    ui->ExpectMessage("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.")
        .Answer(ui::mrYes);
    ui->ExpectMessage(
        "Para continuar todos os romaneios selecionados devem estar \"Faturados\" e "
        "\"Autorizados\".");
    Click(console->b_Agrupar);
    // 403 is refused before it is written, and the row left by 401 is gone: each attempt starts
    // from an empty selection.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14"), 0);

    // Monitoring and MultiCTe check, and hand over nothing.
    ui->ExpectMessage("Para continuar todas as NFes devem estar na situação \"Autorizado\".");
    // 403 is still ticked and not authorised, so both actions refuse. The handlers are called
    // directly because the buttons are disabled, as the last two checks show.
    console->b_MonitoramentoClick(nullptr);
    ui->ExpectMessage("Para continuar todas as NFes devem estar na situação \"Autorizado\".");
    console->b_MultiCTeClick(nullptr);
    EXPECT_FALSE(console->b_MultiCTe.Enabled());
    EXPECT_FALSE(console->b_Monitoramento.Enabled());
}

TEST_F(ConsoleTabsTest, DeliveryOrdersPrintOneGroupPerLoadInLoadOrder) {
    // Done before Abre, as the delivery order button is expected to be visible once the form
    // opens. The blanks after the city are deliberate: the printed line has the comma right after
    // "Rio Verde", so the name must be trimmed.
    Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI', CIDADE = 'Rio Verde  '");
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES "
        "(1, 'Ração bovina', 1)");
    // 502 is stored before 501, so the order of the printed pages has to come from sorting and not
    // from insertion.
    for (int romaneio : {502, 501}) {
        Romaneio(romaneio, "DATA_SAIDA = TO_DATE('05/03/2026', 'DD/MM/YYYY')");
        Pedido(romaneio * 10, romaneio, "F", "CODIGO_CLIENTE = 1");
        Nota(romaneio * 10, romaneio * 10, romaneio, "I");
        // No WHERE clause: the second pass sets the first load's note to the same client again.
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 1");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
            "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, UNIDADE) VALUES (" +
            std::to_string(romaneio * 10) + ", " + std::to_string(romaneio * 10) +
            ", 1, 12, 'SC')");
    }
    Romaneio(503);  // a load without notes in G or I
    Abre();
    ASSERT_TRUE(console->b_ordem_entrega.Visible());
    // Queues the answer to one parameter dialog, so it is called once before each click. The inner
    // lambda copies de and ate because it runs during the click, after faixa has returned and its
    // parameters are gone.
    auto faixa = [&](double de, double ate) {
        ui->ExpectModal("TF_Faturamento_Impressao_Parametros", [=](ui::Form& form) {
            auto& f = static_cast<TF_Faturamento_Impressao_Parametros&>(form);
            EXPECT_FALSE(f.boleto_1.Visible());
            EXPECT_FALSE(f.rgTipoImpressao.Visible());
            f.Romaneio_Inicial.SetValue(de);
            f.Romaneio_Final.SetValue(ate);
            f.SetModalResult(ui::mrOk);
        });
    };
    faixa(503, 503);
    ui->ExpectMessage("Não há ordens de entrega a serem impressas !");
    Click(console->b_ordem_entrega);

    // The range takes in 503, which has no notes, yet only two pages are expected: an empty load
    // is skipped without a message.
    faixa(501, 503);
    // Declared outside the handler because the preview is closed by the time they are checked;
    // capturing them by reference works since the click returns before they go out of scope.
    int paginas = 0;
    std::string textos;
    ui->ExpectModal("F_Preview", [&](ui::Form& form) {
        auto& preview = static_cast<TF_Preview&>(form);
        // Pages have to be generated before they can be counted or their texts read.
        preview.ppViewer1.GeneratePages();
        paginas = preview.ppViewer1.PageCount();
        for (int i = 0; i < paginas; ++i) {
            for (const std::string& t : preview.ppViewer1.Pages().Texts(i))
                textos += t + " ";
            // Closes each page's text, so the first "|" marks the end of page one: a position
            // before it is on the first page, one after it on a later page.
            textos += "|";
        }
        form.SetModalResult(ui::mrCancel);
    });
    Click(console->b_ordem_entrega);
    EXPECT_EQ(paginas, 2);
    // Load 501 first, each on its own page, with the date line in words.
    EXPECT_LT(textos.find("Nº 501"), textos.find("|")) << textos;
    EXPECT_GT(textos.find("Nº 502"), textos.find("|")) << textos;
    EXPECT_NE(textos.find("Cliente: Açougue Um"), std::string::npos) << textos;
    EXPECT_NE(textos.find("Rio Verde, 05 de março de 2026"), std::string::npos);
    EXPECT_NE(textos.find("Responsável pela Entrega"), std::string::npos);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0"), 2);
}

TEST_F(ConsoleTabsTest, AfterTheFreightBillingFollowsTheShippedQuantities) {
    Romaneio(601, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L'");
    Pedido(6011, 601, "A", "CODIGO_CLIENTE = 1");
    Abre();
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar})
        c->SetChecked(true);
    console->B_Localiza.Click();
    ASSERT_FALSE(console->Q_Romaneio.IsEmpty());
    // Nothing shipped, nothing to bill (the list stays as it was read).
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 0, QUANTIDADE_PESO = 0");
    // Queues one visit to the detail dialog, so each b_freteClick below needs its own call.
    auto detalhe = [&] {
        ui->ExpectModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form& form) {
            // The flag is up while the dialog is open and down again after it closes, even when
            // the user cancels.
            EXPECT_TRUE(console->frete);
            // Nothing to price, nothing changed: leaving asks nothing.
            form.SetModalResult(ui::mrCancel);
        });
    };
    detalhe();
    console->b_freteClick(nullptr);
    EXPECT_FALSE(console->frete);
    // The listed row still dates from before the quantities were zeroed, so the button and the
    // menu item can only be disabled from a fresh read of the order's items.
    EXPECT_FALSE(console->b_faturar.Enabled());
    EXPECT_FALSE(console->Faturar1.Enabled());

    // QUANTIDADE_PESO stays at 0, so a quantity to bill of 4 is enough by itself to enable billing
    // again.
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 4");
    detalhe();
    console->b_freteClick(nullptr);
    EXPECT_TRUE(console->b_faturar.Enabled());
}

}  // namespace
