// Opening the console: the page, the company combo, the automatic refresh,
// the periods of the searches and the MDFe and Consulta lists.

#include <gtest/gtest.h>

#include "../ConsoleFixture.h"
#include "billing/slip_numbers/U_MensagemNossoNumero.h"
#include "platform/rtl/DateTime.h"

using namespace velta;
using namespace velta::test;

namespace {

// Exercises the console form against rows written to a test database and a clock the test moves by
// hand, then reads the lists, captions and dates that result. The first two tests call free
// functions directly; the others insert companies, loads, orders and notes, open the form with
// Abre and work its controls. Expected messages and modal dialogs are announced before the call
// that raises them. List checks compare whole strings or counts, so a change in sorting or
// filtering shows up here.
TEST(PeriodoDoItem, GivesThePeriodOfEachItemWithWeeksFromMonday) {
    const rtl::TDateTime segunda = rtl::EncodeDate(2026, 12, 14);  // a Monday
    const rtl::TDateTime quinta = rtl::EncodeDate(2026, 12, 17);
    // hoje is the input day; inicio and fim are the first and last day expected, both inclusive.
    struct Caso {
        int item;
        rtl::TDateTime hoje, inicio, fim;
    };
    // From Thursday the 17th, item 2 runs from Monday the 14th to the 17th and item 3 covers the
    // 7th to the 13th. On a Monday, item 2 shrinks to that single day. Item 5 is the whole
    // previous month, and 5 January 2027 takes it back across the year to December 2026.
    for (const Caso& c :
         {Caso{0, quinta, quinta, quinta}, Caso{1, quinta, quinta - 1, quinta - 1},
          Caso{2, quinta, segunda, quinta}, Caso{2, segunda, segunda, segunda},
          Caso{3, quinta, segunda - 7, segunda - 1}, Caso{3, segunda, segunda - 7, segunda - 1},
          Caso{4, quinta, rtl::EncodeDate(2026, 12, 1), quinta},
          Caso{5, quinta, rtl::EncodeDate(2026, 11, 1), rtl::EncodeDate(2026, 11, 30)},
          Caso{5, rtl::EncodeDate(2027, 1, 5), rtl::EncodeDate(2026, 12, 1),
               rtl::EncodeDate(2026, 12, 31)}}) {
        rtl::TDateTime inicio = 0, fim = 0;
        // The 0.7 adds a time of day to the date. The results are compared with whole days, so the
        // function must drop the fraction on both ends.
        ASSERT_TRUE(PeriodoDoItem(c.item, c.hoje + 0.7, inicio, fim)) << c.item;
        EXPECT_EQ(inicio, c.inicio) << "item " << c.item;
        EXPECT_EQ(fim, c.fim) << "item " << c.item;
    }
    rtl::TDateTime inicio = 0, fim = 0;
    // Item 6 has no computed period and yields false. It is the entry that
    // CustomPeriodRefusesEmptyOrReversedDatesAndClosesTheList selects to have the dates typed in.
    EXPECT_FALSE(PeriodoDoItem(6, quinta, inicio, fim));
}

TEST(mascaraPlaca, BrazilianStatesTakeTheMaskWithABlank) {
    velta::testing::TestDatabase base;
    EXPECT_EQ(mascaraPlaca("SP"), "lll 9a99");
    EXPECT_EQ(mascaraPlaca("TO"), "lll 9a99");
    // The state is matched case-sensitively: lower-case "sp" gets the mask without the blank, as
    // do an empty state and "EX".
    EXPECT_EQ(mascaraPlaca("sp"), "lll9a99");
    EXPECT_EQ(mascaraPlaca(""), "lll9a99");
    EXPECT_EQ(mascaraPlaca("EX"), "lll9a99");
}

class ConsoleOpeningTest : public ConsoleTest {};

TEST_F(ConsoleOpeningTest, SimplifiedExpeditionOpensOnExpedicaoAndNeverStartsTheTimer) {
    // Both parameters are on, so the disabled timer below shows that the simplified expedition
    // wins over the automatic search.
    Empresa(1, "Frigorífico Teste", "FRIG",
            "EXPEDICAO_MANUAL_SIMPLIFICADA = 1, PESQUISA_AUTOMATICA_ROMANEIO = 1");
    Abre();
    EXPECT_EQ(console->pgcPrincipal.ActivePage(), &console->tbsExpedicao);
    EXPECT_TRUE(console->tbsExpedicao.TabVisible());
    EXPECT_FALSE(console->Timer1.Enabled());
    EXPECT_EQ(console->Caption(), "Faturamento de Saída");
}

TEST_F(ConsoleOpeningTest, CompanyComboListsThePermittedCompaniesAndAll) {
    Empresa(1, "Frigorífico Teste", "FRIG");
    Empresa(2, "Agro Teste", "AGRI");
    // Only company 1 is granted to the user, which is why company 2 exists in the table but is
    // missing from the combo.
    Exec("INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1)");
    Abre();
    std::vector<std::string> textos;
    db::Query& q = console->Q_Empresa;
    // Walks the combo's dataset in its own order, so the comparison also fixes "<Todas>" as the
    // last row.
    for (q.First(); !q.Eof(); q.Next())
        textos.push_back(q.FieldByName("RAZAO_SOCIAL").AsString());
    EXPECT_EQ(textos, (std::vector<std::string>{"( 01) Frigorífico Teste", "<Todas>"}));
    EXPECT_EQ(console->pgcPrincipal.ActivePage(), &console->tbsFaturamento);
    EXPECT_FALSE(console->tbsExpedicao.TabVisible());
    EXPECT_EQ(console->pnlTopoPrincipalFaturamento.Height(), 68);
    EXPECT_FALSE(console->pnl_DataFaturamento.Visible());
    EXPECT_EQ(console->AdrockDateTimeEdit3.Date(), rtl::Date());
}

TEST_F(ConsoleOpeningTest, AutomaticSearchWaitsForTheFirstTickAndRelistsOnlyMeatPlants) {
    // Both companies have the automatic search on, so the different behaviour after switching to
    // company 2 comes from the branch, FRIG against AGRI.
    Empresa(1, "Frigorífico Teste", "FRIG", "PESQUISA_AUTOMATICA_ROMANEIO = 1");
    Empresa(2, "Agro Teste", "AGRI", "PESQUISA_AUTOMATICA_ROMANEIO = 1");
    Romaneio(201);
    Pedido(2011, 201, "A");
    Abre();
    EXPECT_FALSE(console->Q_Romaneio.Active());
    // 59999 plus 1 makes exactly 60000, the timer's interval: one step short nothing has been
    // searched, and the last step opens the list.
    ui->AdvanceClock(59999);
    EXPECT_FALSE(console->Q_Romaneio.Active());
    ui->AdvanceClock(1);
    EXPECT_EQ(Lista(), "201P");
    EXPECT_EQ(console->vTimerAtivo, 0);

    // A tick never writes the load list.
    Exec("UPDATE VELTA_VEN.ROMANEIO SET NUMERO_LACRE = 'X' WHERE SEQUENCIAL_ROMANEIO = 201");
    Romaneio(202);
    Pedido(2021, 202, "A");
    // Load 202 is not in the open list yet and will sort ahead of 201. Placing the cursor on 201
    // first makes a return to the first row distinguishable from a return to the same load.
    ASSERT_TRUE(console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", 201));
    ui->AdvanceClock(60000);
    EXPECT_EQ(Lista(), "202P 201P");
    // A meat plant's list comes back on the load that was current.
    EXPECT_EQ(console->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger(), 201);

    // Another branch: the tick re-reads only the billing date.
    console->combo_empresas.SelectKey(2);
    Romaneio(203, {}, 0, 2);
    Pedido(2031, 203, "A");
    // Taken after 203 is stored, so an equal string after the tick means the tick did not bring
    // the new load in.
    const std::string antes = Lista();
    // Emptied on purpose: the date can only be today's again below if the tick filled it.
    console->AdrockDateTimeEdit3.SetEditValue(rtl::Variant::Null());
    ui->AdvanceClock(60000);
    EXPECT_EQ(Lista(), antes);
    EXPECT_EQ(console->AdrockDateTimeEdit3.Date(), rtl::Date());
}

TEST_F(ConsoleOpeningTest, CustomPeriodRefusesEmptyOrReversedDatesAndClosesTheList) {
    Empresa(1, "Frigorífico Teste", "FRIG");
    Romaneio(301, {}, -3);
    Pedido(3011, 301, "A");
    Abre();
    // Item 6 shows the panel with the two date fields, which the search then checks before opening
    // the list.
    console->ComboPeriodo.Select(6);
    EXPECT_TRUE(console->pnData.Visible());
    console->DataInicial.SetEditValue(rtl::Variant::Null());
    ui->ExpectMessage("Data Inicial e Data Final não podem ser nulas !");
    console->B_Localiza.Click();
    // A refused search leaves the dataset closed, and the focus goes to the start date so that the
    // user can correct it.
    EXPECT_FALSE(console->Q_Romaneio.Active());
    EXPECT_TRUE(console->DataInicial.Focused());

    console->DataInicial.SetDate(rtl::Date());
    console->DataFinal.SetDate(rtl::Date() - 4);
    ui->ExpectMessage("Data inicial não pode ser maior que a final !");
    console->B_Localiza.Click();
    EXPECT_FALSE(console->Q_Romaneio.Active());

    // The range from four days ago to today takes in load 301, created with an offset of -3. No
    // message is announced, since this search has to run through.
    console->DataInicial.SetDate(rtl::Date() - 4);
    console->DataFinal.SetDate(rtl::Date());
    console->B_Localiza.Click();
    EXPECT_EQ(Lista(), "301P");
}

TEST_F(ConsoleOpeningTest, MdfePageListsAuthorisedLoadsWithTheirManifests) {
    Empresa(1, "Frigorífico Teste", "FRIG");
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) "
        "VALUES (1, 'Transportes Teste')");
    // Authorised, with a manifest; authorised without; billed only.
    for (int r : {401, 402, 403}) {
        // Keys derive from the load: 401 gives order and note 4011. Loads 401 and 402 get a note
        // in "I", 403 one in "A", which keeps 403 out of each listing below.
        Romaneio(r, "SEQUENCIAL_TRANSPORTADORA = 1");
        Pedido(r * 10 + 1, r, "F");
        Nota(r * 10 + 1, r * 10 + 1, r, r == 403 ? "A" : "I");
    }
    Exec(
        "INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, SITUACAO_MDFE, "
        "FORMA_EMISSAO) VALUES (1, 1, 77, '1', 'A', 1)");
    Exec("INSERT INTO VELTA_FIS.MDFE_ROMANEIO (ID_MDFE, SEQUENCIAL_ROMANEIO) VALUES (1, 401)");
    Abre();
    console->pgcPrincipal.ClickTab(&console->tbsMDFe);
    // Reads Q_MDFe as it stands, without searching again, and ends each key with a blank, hence
    // the trailing blank in the expected strings. It leaves the cursor past the last row.
    auto lista = [this] {
        std::string t;
        db::Query& q = console->Q_MDFe;
        for (q.First(); !q.Eof(); q.Next())
            t += q.FieldByName("SEQUENCIAL_ROMANEIO").AsString() + " ";
        return t;
    };
    // Without manifest and open ones by default.
    EXPECT_EQ(lista(), "402 ");
    console->cbMDFeEmitidos.Toggle();
    EXPECT_EQ(lista(), "401 402 ");
    // Needed because lista has just run to the end; the field reads that follow depend on the
    // current row.
    console->Q_MDFe.Locate("SEQUENCIAL_ROMANEIO", 401);
    EXPECT_EQ(console->Q_MDFe.FieldByName("MODO").AsString(), "Normal");
    EXPECT_EQ(console->Q_MDFe.FieldByName("ESPECIE").AsString(), "MDF");
    // SpeedButton11 ticks the loads and SpeedButton9 clears the ticks.
    console->SpeedButton11.Click();
    EXPECT_EQ(console->Q_MDFe.FieldByName("SELECAO").AsInteger(), 1);
    console->SpeedButton9.Click();
    EXPECT_EQ(console->Q_MDFe.FieldByName("SELECAO").AsInteger(), 0);

    // "<Todas>": only loads that already have a manifest.
    console->combo_empresas.SelectKey(0);
    console->pgcPrincipal.ClickTab(&console->tbsMDFe);
    EXPECT_EQ(lista(), "401 ");
}

TEST_F(ConsoleOpeningTest, ConsultaListsTheTickedSituationsAndATickLeavesItAlone) {
    Empresa(1, "Frigorífico Teste", "FRIG", "PESQUISA_AUTOMATICA_ROMANEIO = 1");
    Romaneio(501);
    Pedido(5011, 501, "F");
    // Three notes of one order, one per situation: "I" answers to the authorised box and "C" to
    // the cancelled one, while "A" matches neither and never counts.
    Nota(5011, 5011, 501, "I");
    Nota(5012, 5011, 501, "C");
    Nota(5013, 5011, 501, "A");
    Abre();
    console->pgcPrincipal.ClickTab(&console->tbsConsulta);
    // With no situation ticked the list is empty, not unfiltered.
    EXPECT_EQ(console->Q_ConsultaNFe.RecordCount(), 0);
    console->cbAutorizadasConsulta.Toggle();
    EXPECT_EQ(console->Q_ConsultaNFe.RecordCount(), 1);
    console->cbCanceladasConsulta.Toggle();
    EXPECT_EQ(console->Q_ConsultaNFe.RecordCount(), 2);
    // Matches the second listing alone; rows kept from the first one would raise the count.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0").AsInteger(), 2);
    console->btnSelecionarTodosConsulta.Click();
    EXPECT_EQ(console->quantidadeNotasConsultaSelecionadas(), 2);
    console->btnInverterSelecaoConsulta.Click();
    EXPECT_EQ(console->quantidadeNotasConsultaSelecionadas(), 0);
    // Inverting has just emptied the selection, so it is filled again to give the tick something
    // it could lose.
    console->btnSelecionarTodosConsulta.Click();

    // A tick of the timer leaves the list (and its ticks) as it was.
    Nota(5014, 5011, 501, "I");
    ui->AdvanceClock(60000);
    EXPECT_EQ(console->Q_ConsultaNFe.RecordCount(), 2);
    EXPECT_EQ(console->quantidadeNotasConsultaSelecionadas(), 2);
    // On this page the search button re-reads the notes, and 5014, skipped by the tick, brings the
    // count from 2 to 3.
    console->B_Localiza.Click();
    EXPECT_EQ(console->Q_ConsultaNFe.RecordCount(), 3);

    // An empty date takes the server date; a reversed range is refused.
    console->dtInicialConsulta.SetEditValue(rtl::Variant::Null());
    console->B_Localiza.Click();
    EXPECT_EQ(console->dtInicialConsulta.Date(), rtl::Date());
    console->dtInicialConsulta.SetDate(rtl::Date() + 1);
    ui->ExpectMessage("Data inicial não pode ser maior que a final !");
    console->B_Localiza.Click();
    EXPECT_FALSE(console->Q_ConsultaNFe.Active());

    // "<Todas>" compares the note's company with 0: nothing.
    console->dtInicialConsulta.SetDate(rtl::Date());
    console->combo_empresas.SelectKey(0);
    console->pgcPrincipal.ClickTab(&console->tbsConsulta);
    EXPECT_EQ(console->Q_ConsultaNFe.RecordCount(), 0);
}

}  // namespace

namespace {

// The demo data set opens on a filled console.
class DemoConsoleTest : public ConsoleTest {};

TEST_F(DemoConsoleTest, OpensOnTheDemoLoadsAndTheSecondCompanysOpenDay) {
    DadosDemo();
    Abre();
    // All four situations are switched on before a single search; the expected list holds loads in
    // each of P, A, F and I.
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                               &console->cbFaturados, &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    // 4401: billed, its NF-e not sent yet (the Churrascaria's, denied when sent);
    // 33001: billed and authorised, with the open manifest; 33002: the order that
    // takes 33001's boxes when its invoice is cancelled; 37300: billed, its notes
    // for the continuous client forms; 38200: billed, its two loading orders
    // for the forms numbered in one job; 7951: billed and authorised, for the
    // MultiCTe service.
    EXPECT_EQ(Lista(), "38200F 37300F 33001I 2001I 4401F 7951I 7004P 7002F 7001A 2101P 2110P 33002P");
    // The handler has to be in place before AcabouFaixaNN runs, and pressing btnOk is what closes
    // the dialog. The cast to a reference throws if another form appears.
    ui->ExpectModal("TF_MensagemNossoNumero", [](ui::Form& f) {
        auto& m = dynamic_cast<TF_MensagemNossoNumero&>(f);
        EXPECT_NE(m.lblMensagem.Caption().find("está acabando!!"), std::string::npos);
        Click(m.btnOk);
    });
    // A range that is running out only warns: the dialog appears, yet the answer is still false.
    EXPECT_FALSE(console->AcabouFaixaNN(1, 2001));

    console->combo_empresas.SelectKey(2);
    console->SetparametroControleDataFaturamento(1);
    console->AdrockDateTimeEdit3_new.SetDate(rtl::Date());
    EXPECT_EQ(console->pnl_EtiquetaSituacaoFat.Caption(), "ABERTO");
    // Each counter needs at least one demo note behind it. Removing the only note of a situation
    // from the demo data fails here, with the field named in the output.
    for (const char* campo :
         {"QTD_AUTORIZADA", "QTD_DIGITACAO", "QTD_PROCESSAMENTO", "QTD_CONTINGENCIA",
          "QTD_ANTERIORES", "QTD_DENEGADA", "QTD_CANCELADA", "QTD_FATURADA"})
        EXPECT_GT(console->Q_Painel.FieldByName(campo).AsInteger(), 0) << campo;
}

}  // namespace
