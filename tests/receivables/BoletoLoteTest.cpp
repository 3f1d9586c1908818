// "&Boleto" of the title list: the question by the number of marked titles;
// three new titles with the slip dialog shown once and its choices replayed;
// settled and non-collection titles recorded as inconsistencies and read
// "Não" in "Gerado" after the reopen; settlement history stopping the batch
// with the list reopened; a homologation divergence opening its report once.

#include <gtest/gtest.h>

#include "BoletoTituloAcoesFixture.h"
#include "framework/reports/U_Preview.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

using namespace velta;
using namespace velta::test;

namespace {

// The tests mark titles in the list and press its "Boleto" button, with the questions and dialogs
// queued beforehand. Results are read in three places: the stored slips, the inconsistencies
// recorded for a title, and the list's own "Gerado" column through the helper below.
class BoletoLoteTest : public BoletoTituloAcoesTest {
protected:
    // Reads the value from the open list, not from the database, so it shows whether the list was
    // refreshed. It moves the list's current row. A title not found returns a text that matches
    // neither "Sim" nor "Não", which makes the failure readable.
    std::string Gerado(int id) {
        db::Query& q = lista->Q_Titulo_Receber;
        if (!q.Locate("CHAVE", rtl::Variant(static_cast<double>(id))))
            return "<fora da lista>";
        return q.FieldByName("GERADO").AsString();
    }
    // The slip dialog of the batch's first title, confirmed with a preview.
    void Dialogo(const char* justificativa) {
        // Queues exactly one dialog. The pointer is copied into the callback, which runs later
        // during the click, so the text passed in has to live until then; string literals do.
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe_Boleto", [justificativa](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
            d.mmJustificativa.SetText(justificativa);
            Click(d.B_Visualiza);
        });
    }
};

// With nothing marked there is only a notice; with one title the question is in the singular, and
// answering no must leave it without a slip.
TEST_F(BoletoLoteTest, NoTitleOrOneTitleAsksItsOwnQuestion) {
    Novo(8311);
    Marca({});
    ui->ExpectMessage("Nenhum título foi selecionado.");
    Click(lista->b_Boleto);
    Marca({8311});
    ui->ExpectMessage("Confirma a geração do boleto do Título selecionado?").Answer(ui::mrNo);
    Click(lista->b_Boleto);
    EXPECT_TRUE(Boletos(8311).empty());
}

// Of five marked titles, three are valid, 8314 is settled and 8315 has a collection kind of type
// 'CA'. The two refusals must not stop the others.
TEST_F(BoletoLoteTest, ThreeNewTitlesShowTheDialogOnceAndRefusalsBecomeInconsistencies) {
    Homologada();
    for (int id : {8311, 8312, 8313, 8314, 8315})
        Novo(id);
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE)"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 8314");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO)"
        " VALUES (8399, 'Carteira', 'CA')");
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 8399"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 8315");
    Marca({8311, 8312, 8313, 8314, 8315});
    ui->ExpectMessage("Confirma a geração dos boletos dos Títulos selecionados?").Answer(ui::mrYes);
    // Queued once for the whole batch: the justification typed here has to reach all three slips.
    Dialogo("Segunda via pedida pelo cliente");
    Click(lista->b_Boleto);
    for (int id : {8311, 8312, 8313}) {
        SCOPED_TRACE(id);
        const auto boletos = Boletos(id);
        ASSERT_EQ(boletos.size(), 1u);
        // Each slip carries the justification, including the two whose dialog was never shown.
        EXPECT_NE(boletos[0].find("|Segunda via pedida pelo cliente"), std::string::npos);
        EXPECT_TRUE(Inconsistencias(id).empty());
    }
    EXPECT_EQ(Inconsistencias(8314),
              std::vector<std::string>{"Não é permitido gerar boleto de títulos liquidados!"});
    EXPECT_EQ(Inconsistencias(8315),
              std::vector<std::string>{"Somente é permitido gerar boletos para títulos de "
                                       "Espécie Cobrança do Tipo Cobrança!"});
    // The list was reopened: the refused titles read "Não", the others "Sim".
    EXPECT_EQ(Gerado(8311), "Sim");
    EXPECT_EQ(Gerado(8314), "Não");
    EXPECT_EQ(Gerado(8315), "Não");
    // The list's controls must be enabled again after the batch, or the grid would stop following
    // its data.
    EXPECT_FALSE(lista->Q_Titulo_Receber.ControlsDisabled());
}

// The two titles fail differently: 8311 has no account, which is recorded and passed over, while
// 8312 has a receipt, which ends the batch with a message.
TEST_F(BoletoLoteTest, SettlementHistoryStopsTheBatchAndTheListIsReopened) {
    Homologada();
    for (int id : {8311, 8312})
        Novo(id);
    // Inserted only when type 83 is not there yet, so it works whichever lookup rows the base
    // fixture has loaded.
    Exec(
        "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO)"
        " SELECT 83, 'Parcial', 'P' FROM DUAL WHERE NOT EXISTS"
        " (SELECT 1 FROM VELTA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = 83)");
    Exec(
        "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
        " SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, MOEDA_RECEBIMENTO, VALOR_BRUTO,"
        " VALOR_LIQUIDO) VALUES (8312, 8312, TRUNC(SYSDATE), 83, 7600, 10, 10)");
    // An older inconsistency of the first title goes; the first's new one stays.
    lista->InsereInconsistencia("antiga", 8311);
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 8311");
    Marca({8311, 8312});
    // No slip dialog is queued, because neither title is expected to get that far.
    ui->ExpectMessage("Confirma a geração dos boletos dos Títulos selecionados?").Answer(ui::mrYes);
    ui->ExpectMessageContaining(
        "Operação não permitida porque o título já possui histórico de "
        "recebimento.");
    Click(lista->b_Boleto);
    // Exactly one entry: "antiga" was cleared when the batch began on the title, and the new
    // reason survived the stop.
    EXPECT_EQ(Inconsistencias(8311),
              std::vector<std::string>{"Não foi informado a Conta Corrente no Título a Receber!"});
    EXPECT_TRUE(Boletos(8312).empty());
    // Stopping early must still leave the list open.
    EXPECT_TRUE(lista->Q_Titulo_Receber.Active());
    EXPECT_EQ(Gerado(8311), "Não");
}

// The bank's slip text is changed after the homologation, so the slip no longer matches what was
// approved: a report opens and no slip is stored.
TEST_F(BoletoLoteTest, AHomologationDivergenceOpensItsReportOnceAtTheEnd) {
    Novo(8311);
    // The homologated account's settings changed.
    Homologada();
    // Has to come after Homologada, otherwise the new text would be part of what was homologated
    // and nothing would diverge.
    Exec(
        "UPDATE VELTA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Nova observação.'"
        " WHERE CODIGO_BANCO = 237");
    Marca({8311});
    ui->ExpectMessage("Confirma a geração do boleto do Título selecionado?").Answer(ui::mrYes);
    Dialogo("Segunda via pedida pelo cliente");
    std::string relatorio;
    // The callback fills relatorio by reference during the click, and the text is examined after
    // the preview has closed.
    ui->ExpectModal("TF_Preview", [&relatorio](ui::Form& f) {
        auto& preview = dynamic_cast<TF_Preview&>(f);
        // The pages are generated before Pages is read, so that there is text to collect.
        preview.ppViewer1.GeneratePages();
        const report::Document paginas = preview.ppViewer1.Pages();
        for (int i = 0; i < paginas.PageCount(); ++i)
            for (const std::string& t : paginas.Texts(i))
                relatorio += t + "\n";
        f.SetModalResult(ui::mrCancel);
    });
    Click(lista->b_Boleto);
    // Each text was added with a line break after it, so this matches only where the heading ends
    // its text.
    EXPECT_NE(relatorio.find("Divergências Homologação Boleto\n"), std::string::npos);
    EXPECT_NE(relatorio.find("Nova observação."), std::string::npos) << relatorio;
    EXPECT_TRUE(Boletos(8311).empty());
}

}  // namespace
