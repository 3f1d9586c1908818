// The billing-date control: the header, the situation label, opening and
// closing a date, the dashboard counters and the list behind each one.

#include <gtest/gtest.h>

#include "../ConsoleFixture.h"
#include "billing/console/U_DocumentosInconsistentes.h"
#include "framework/global/SqlText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Types.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the console's billing-date controls against a real schema, on one set of notes whose
// situations, emission modes and days are chosen so that each dashboard counter has something to
// count. Tests open the console with Abre(), queue the dialogs they expect, and then click,
// because a dialog is answered while the click is still running. Results are checked on both
// sides, in the controls and in CONTROLE_DATA_FATURAMENTO. The last test skips the console and
// runs the list dialog's query directly.
class BillingDateTest : public ConsoleTest {
protected:
    void SetUp() override {
        // The first parameter turns the date control on. The second asks for the automatic search
        // of loads, which the timer check in the ExibirNotas test depends on.
        Empresa(1, "Frigorífico Teste", "FRIG",
                "ATIVAR_CONTROLE_DT_FATURAMENTO = 1, PESQUISA_AUTOMATICA_ROMANEIO = 1");
        // The day's notes of normal emission in every situation, a contingency
        // one of today and one of yesterday, a cancelled contingency one.
        Romaneio(601, {}, -2);
        Pedido(6011, 601, "F");
        // The last letter decides the counter: the two A notes give QTD_AUTORIZADA 2, the D note
        // QTD_DIGITACAO 1, the G note QTD_DENEGADA 1. Adding or changing a note here shifts the
        // numbers expected in the counters test and the row counts of the lists.
        Nota(6011, 6011, 601, "I", "A");
        Nota(6012, 6011, 601, "I", "A");
        Nota(6013, 6011, 601, "A", "D");
        Nota(6014, 6011, 601, "A", "P");
        // Same letters as 6014, but with an emission mode of 2, so it counts as contingency and
        // not as processing. It is also the day's note that makes closing the date ask a second
        // question.
        Nota(6015, 6011, 601, "A", "P", 2);
        // The final -1 dates the note yesterday, which moves it from the day's contingency counter
        // to QTD_ANTERIORES.
        Nota(6016, 6011, 601, "A", "P", 4, -1);
        Nota(6017, 6011, 601, "R", "G");
        Nota(6018, 6011, 601, "C", "C", 2);
        // The loads are dated two and four days back while most notes are of today, so a period
        // taken from the loads can't be confused with one taken from the notes.
        Romaneio(602, {}, -4);
        Pedido(6021, 602, "A");
        Nota(6021, 6021, 602, "C", "C");
    }
    std::string Hoje() { return rtl::FormatDateTime("dd/mm/yyyy", rtl::Date()); }
    // Joins the row into one string, "A TESTE -" for a date opened by TESTE and not yet closed.
    // The "-" stands for a null closing user. There is no WHERE, so it fits only a test that holds
    // a single row in the table.
    std::string Situacao() {
        return Scalar(
                   "SELECT SITUACAO || ' ' || USUARIO_ABERTURA || ' ' || "
                   "NVL(USUARIO_FECHAMENTO, '-') FROM VELTA_FIS.CONTROLE_DATA_FATURAMENTO")
            .AsString();
    }
};

TEST_F(BillingDateTest, OpeningAndClosingTheDateTurnsItsRowAndTheLabel) {
    Abre();
    EXPECT_EQ(console->pnlTopoPrincipalFaturamento.Height(), 130);
    EXPECT_TRUE(console->pnl_DataFaturamento.Visible());
    EXPECT_FALSE(console->pnl_dataFaturamentoOriginal.Visible());
    // The new date editor starts on today, while the older one stays empty.
    EXPECT_EQ(console->AdrockDateTimeEdit3_new.Date(), rtl::Date());
    EXPECT_TRUE(console->AdrockDateTimeEdit3.EditValue().IsNull());
    // No row: pending.
    EXPECT_FALSE(console->pnl_EtiquetaSituacaoFat.Visible());
    EXPECT_TRUE(console->btn_abrir.Enabled());
    EXPECT_FALSE(console->btn_Fechar.Enabled());

    ui->ExpectMessage("Deseja Abrir o Faturamento do dia " + Hoje() + "?").Answer(ui::mrNo);
    Click(console->btn_abrir);
    // Answering No must not leave even a pending row behind.
    EXPECT_TRUE(Scalar("SELECT COUNT(1) FROM VELTA_FIS.CONTROLE_DATA_FATURAMENTO").AsInteger() ==
                0);

    ui->ExpectMessage("Deseja Abrir o Faturamento do dia " + Hoje() + "?").Answer(ui::mrYes);
    Click(console->btn_abrir);
    EXPECT_EQ(Situacao(), "A TESTE -");
    EXPECT_TRUE(console->pnl_EtiquetaSituacaoFat.Visible());
    EXPECT_EQ(console->pnl_EtiquetaSituacaoFat.Caption(), "ABERTO");
    EXPECT_EQ(console->pnl_EtiquetaSituacaoFat.Color(), ui::clGreen);
    EXPECT_FALSE(console->btn_abrir.Enabled());
    EXPECT_TRUE(console->btn_Fechar.Enabled());
    // The caption goes on after the date, so only its start is compared: "TESTE " is 6 characters
    // and dd/mm/yyyy is 10, which makes 16.
    EXPECT_EQ(console->DBTXT_UsuarioAbertura.Caption().substr(0, 16), "TESTE " + Hoje());

    // Untransmitted contingency notes of the day: asked first; No leaves it open.
    ui->ExpectMessage("Deseja Fechar o Faturamento do dia " + Hoje() + "?").Answer(ui::mrYes);
    ui->ExpectMessage(
          "Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?")
        .Answer(ui::mrNo);
    Click(console->btn_Fechar);
    EXPECT_EQ(Situacao(), "A TESTE -");

    ui->ExpectMessage("Deseja Fechar o Faturamento do dia " + Hoje() + "?").Answer(ui::mrYes);
    ui->ExpectMessage(
          "Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?")
        .Answer(ui::mrYes);
    Click(console->btn_Fechar);
    // Closing fills the second user and keeps the first, so the row still tells who opened the
    // date.
    EXPECT_EQ(Situacao(), "F TESTE TESTE");
    EXPECT_EQ(console->pnl_EtiquetaSituacaoFat.Caption(), "FECHADO");
    EXPECT_EQ(console->pnl_EtiquetaSituacaoFat.Color(), ui::clGray);
    EXPECT_TRUE(console->btn_abrir.Enabled());
    EXPECT_FALSE(console->btn_Fechar.Enabled());
}

TEST_F(BillingDateTest, APackageRefusalIsShownAndAFailedCloseLeavesTheLabel) {
    Abre();
    // Another date, never opened: the package refuses to close it.
    console->AdrockDateTimeEdit3_new.SetDate(rtl::Date() - 10);
    EXPECT_FALSE(console->pnl_EtiquetaSituacaoFat.Visible());
    // The row is inserted after the date was chosen, so the console has not read it yet and only
    // the refresh made by the click can find it. Its situation P is neither open nor closed, which
    // is why the package refuses.
    Exec(
        "INSERT INTO VELTA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, "
        "CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) VALUES (9, 1, TRUNC(SYSDATE) - 10, 'P')");
    ui->ExpectMessageContaining("Deseja Fechar o Faturamento do dia").Answer(ui::mrYes);
    ui->ExpectMessageContaining("Erro: ORA-20002: O faturamento do dia");
    console->btn_Fechar.Click();
    // The row changed only through the package: not at all.
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM VELTA_FIS.CONTROLE_DATA_FATURAMENTO").AsString(), "P");
    // The refresh before the call read the pending row: label hidden.
    EXPECT_FALSE(console->pnl_EtiquetaSituacaoFat.Visible());
}

TEST_F(BillingDateTest, CountersCountTheDaysNotesAndListThemOrSayThereIsNothing) {
    Abre();
    // A reference to the console's own query, so the later check on another date reads the
    // refreshed counters without fetching it again.
    db::Query& p = console->Q_Painel;
    struct Caso {
        const char* campo;
        int quantos;
    };
    // The counters overlap and are not meant to add up to the 8 notes. QTD_CANCELADA is 2 because
    // it takes both 6021 and the contingency note 6018, although the list behind it shows one.
    for (const Caso& c :
         {Caso{"QTD_FATURADA", 5}, Caso{"QTD_AUTORIZADA", 2}, Caso{"QTD_DIGITACAO", 1},
          Caso{"QTD_PROCESSAMENTO", 1}, Caso{"QTD_CONTINGENCIA", 1}, Caso{"QTD_ANTERIORES", 1},
          Caso{"QTD_DENEGADA", 1}, Caso{"QTD_CANCELADA", 2}})
        EXPECT_EQ(p.FieldByName(c.campo).AsInteger(), c.quantos) << c.campo;
    EXPECT_EQ(console->DBTXT_Autorizadas.Caption(), "2");

    // "Anteriores" lists yesterday's contingency note only.
    ui->ExpectModal("TF_DocumentosInconsistentes", [](ui::Form& f) {
        // The cast to a reference throws if another form opens, so a wrong dialog fails the test
        // instead of being read as this one.
        auto& tela = dynamic_cast<TF_DocumentosInconsistentes&>(f);
        EXPECT_EQ(tela.Q_DocumentosInconsistentes.RecordCount(), 1);
        EXPECT_EQ(tela.Q_DocumentosInconsistentes.FieldByName("NUMERO_DOCUMENTO").AsInteger(),
                  6016);
        EXPECT_EQ(tela.Q_DocumentosInconsistentes.FieldByName("MODO").AsString(),
                  "Contingência EPEC");
        tela.Close();
    });
    // The three lists of this test are opened from a panel, a value text and a label in turn,
    // which covers each kind of control that reacts to a click.
    console->pnl_anteriores.Click();

    // "Canceladas" lists the cancelled notes of normal emission only.
    ui->ExpectModal("TF_DocumentosInconsistentes", [](ui::Form& f) {
        auto& tela = dynamic_cast<TF_DocumentosInconsistentes&>(f);
        EXPECT_EQ(tela.Q_DocumentosInconsistentes.RecordCount(), 1);
        EXPECT_EQ(tela.Q_DocumentosInconsistentes.FieldByName("NUMERO_DOCUMENTO").AsInteger(),
                  6021);
        tela.Close();
    });
    console->DBTXT_Canceladas.Click();

    // Another date: nothing behind the counter.
    console->AdrockDateTimeEdit3_new.SetDate(rtl::Date() - 30);
    EXPECT_EQ(p.FieldByName("QTD_FATURADA").AsInteger(), 0);
    ui->ExpectMessage("Sem dados para exibir!");
    console->lbl_Faturadas.Click();
}

TEST_F(BillingDateTest, ExibirNotasShowsEveryStateWithTheLoadsDatesAndTheTimerWaits) {
    Abre();
    ui->ExpectModal("TF_DocumentosInconsistentes", [this](ui::Form& f) {
        auto& tela = dynamic_cast<TF_DocumentosInconsistentes&>(f);
        EXPECT_EQ(tela.B_Localiza.Caption(), "Exibir Notas");
        // Six of the eight notes have the default emission mode and today's date: 6011 to 6014,
        // 6017 and 6021. The counter on the same panel shows 5, so the list and the number need
        // not agree.
        EXPECT_EQ(tela.Q_DocumentosInconsistentes.RecordCount(), 6);
        // A tick inside the dialog does nothing.
        ui->AdvanceClock(60000);
        EXPECT_FALSE(console->Q_Romaneio.Active());
        // This handler never calls Close(): the button itself has to end the dialog and hand over
        // to the console, whose state is checked after the click.
        Click(tela.B_Localiza);
    });
    console->pnl_faturados.Click();
    EXPECT_TRUE(console->cbAptosFaturar.Checked());
    EXPECT_TRUE(console->cbAutorizados.Checked());
    EXPECT_EQ(console->exibindoNotasPaineis(), 1);
    // Load 602 is four days old and load 601 two, so the period runs from the earliest to the
    // latest of them and leaves today out, although the notes are of today.
    EXPECT_EQ(console->DataInicial.Date(), rtl::Date() - 4);
    EXPECT_EQ(console->DataFinal.Date(), rtl::Date() - 2);
    EXPECT_TRUE(console->Q_Romaneio.Active());
}

TEST_F(BillingDateTest, FullyPrintedOrdersLeaveTheFaturado02ListEmpty) {
    Abre();
    ui::Owned<TF_DocumentosInconsistentes> tela = ui::Make<TF_DocumentosInconsistentes>();
    db::Query& q = tela->Q_DocumentosInconsistentes;
    // Switches every optional piece of the SQL off before turning on the two under test. In the
    // opposite order the second call would undo the first.
    AtivaTrechosSQL(q, TF_DocumentosInconsistentes::Trechos(), false);
    AtivaTrechosSQL(q, {"CRITERIO-DATA-SAIDA", "CRITERIO-FATURADO-02"}, true);
    q.ParamByName("DATA_FATURAMENTO").SetAsDateTime(rtl::Date());
    q.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    q.Open();
    EXPECT_FALSE(q.IsEmpty());  // order 6011 has unprinted notes
    q.Close();
    // Without a WHERE, this marks all the notes as printed, whatever their state. The query is
    // closed first and reopened after, since an open result would not show the change; the
    // parameters keep their values in between.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
