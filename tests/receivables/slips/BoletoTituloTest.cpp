// "Impressão Boleto" opened for one title of the list: the base-date and
// justification refusals, the bank-collection road of a "PM" title (slip
// registered and stored under the title's company as cedente, viewed or
// printed), a "PB" title viewed through the service and printed through the
// engine, failures in single and batch mode, and the e-mail button.

#include <gtest/gtest.h>

#include "BoletoTituloFixture.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Dialogs.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

using namespace velta;
using namespace velta::test;

namespace {

class BoletoTituloDialogoTest : public BoletoTituloTest {
protected:
    // The dialog for `titulo` of the list, as the title screens open it.
    TF_Titulo_Receber_Novo_Detalhe_Boleto& Dialogo(double titulo) {
        lista->AbreTitulo(1, titulo);
        if (!dialogo)
            dialogo.reset(ui::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(nullptr));
        dialogo->setSequencialTitulo(titulo);
        dialogo->Show();
        return *dialogo;
    }
    void Preenche(const std::string& justificativa, int opcao = 0, double base = 0) {
        dialogo->rdgValorDocumento.SetItemIndex(opcao);
        if (base)
            dialogo->edtDataBase.SetDate(base);
        dialogo->mmJustificativa.SetText(justificativa);
    }
    std::vector<std::string> Boletos(int titulo) {
        return Linhas(
            "SELECT NOME_ARQUIVO || '|' || ORIGEM || '|' || JUSTIFICATIVA FROM"
            " VELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(titulo) + " ORDER BY ID_TITULO_RECEBER_BOLETO");
    }
    std::string Hoje() { return rtl::FormatDateTime("dd-mm-yyyy", rtl::Date()); }
    void TearDown() override {
        dialogo.reset();
        BoletoTituloTest::TearDown();
    }

    ui::Owned<TF_Titulo_Receber_Novo_Detalhe_Boleto> dialogo;
};

TEST_F(BoletoTituloDialogoTest, TheBaseDateAndTheJustificationAreChecked) {
    const double hoje = rtl::DateOf(rtl::Now());
    struct Caso {
        int opcao;
        double base;
        const char* justificativa;
        const char* mensagem;
    };
    // Title 5601 falls due in 21 days.
    for (const Caso& c : {
             Caso{0, -1, "Segunda via pedida",
                  "ATENÇÃO: É necessário informar a Data Base. "
                  "Por favor verifique."},
             Caso{0, hoje, "Curta",
                  "ATENÇÃO: A justificativa deverá conter ao menos dez (10) "
                  "caracteres. Por favor verifique."},
             Caso{2, hoje + 20, "Segunda via pedida",
                  "A Data Base não pode ser menor que a data de vencimento!"},
         }) {
        SCOPED_TRACE(c.mensagem);
        Dialogo(5601);
        Preenche(c.justificativa, c.opcao, c.base > 0 ? c.base : 0);
        if (c.base < 0)
            dialogo->edtDataBase.SetDate(0);
        ui->ExpectMessage(c.mensagem);
        Click(dialogo->B_Visualiza);
        EXPECT_TRUE(Pedidos(peers::BankCollectionPeer::kLote).empty());
    }
    // An overdue title: the base date may not be before today.
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) - 3"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 5601");
    Dialogo(5601);
    Preenche("Segunda via pedida", 2, hoje - 1);
    ui->ExpectMessage("A Data Base não pode ser menor que a data corrente!");
    Click(dialogo->B_Imprime);
    EXPECT_TRUE(Boletos(5601).empty());
}

TEST_F(BoletoTituloDialogoTest, APmTitleIsRegisteredStoredAndViewedUnderItsCompany) {
    Dialogo(5601);
    Preenche("Segunda via pedida pelo cliente");
    Click(dialogo->B_Visualiza);
    const std::string id =
        Um("SELECT ID_INTEGRACAO_PLUGBOLETO FROM VELTA_FIN.TITULO_RECEBER"
           " WHERE SEQUENCIAL_TITULO_RECEBER = 5601");
    ASSERT_EQ(Boletos(5601), std::vector<std::string>{"pb_" + Hoje() + "_" + id +
                                                      ".pdf|M|Segunda via pedida pelo cliente"});
    // Registration and print request under the cedente of the title's company.
    const std::string cedente =
        Um("SELECT VELTA.SO_NUMERO(CGC) FROM VELTA_FIS.EMPRESA"
           " WHERE CODIGO_EMPRESA = 1");
    ASSERT_EQ(cedente.size(), 14u);
    for (const char* caminho :
         {peers::BankCollectionPeer::kLote, peers::BankCollectionPeer::kImpressao})
        for (const auto& r : Pedidos(caminho))
            EXPECT_EQ(r.Header("cnpj-cedente"), cedente) << caminho;
    // The title had no "nosso número": it got one before its registration.
    const std::string nossoNumero =
        Um("SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER"
           " WHERE SEQUENCIAL_TITULO_RECEBER = 5601");
    EXPECT_TRUE(!nossoNumero.empty() && nossoNumero != ".") << nossoNumero;
    EXPECT_EQ(lista->ImprimeVisualiza, "V");
    EXPECT_EQ(lista->ImpressaoBoletoJustificativa, "Segunda via pedida pelo cliente");
    EXPECT_FALSE(dialogo->rdgValorDocumento.Enabled());
    EXPECT_EQ(Entregues("xdg-open").size(), 1u);

    // Printing: nothing registered again, the slips printed as one file.
    Preenche("Impressão para o cliente");
    Click(dialogo->B_Imprime);
    EXPECT_EQ(Pedidos(peers::BankCollectionPeer::kLote).size(), 1u);
    EXPECT_EQ(Boletos(5601).size(), 2u);
    const auto impressos = Entregues("lp");
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_NE(impressos[0].find("TAVORONIPlugBoleto.pdf"), std::string::npos);
    EXPECT_EQ(lista->ImprimeVisualiza, "I");
}

TEST_F(BoletoTituloDialogoTest, APbTitleIsViewedThroughTheServiceAndPrintedThroughTheEngine) {
    Conta(237, 7001);
    Titulo(7001, 237, 7001);
    Exec(
        "UPDATE VELTA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 1"
        " WHERE ID_ESPECIE_COBRANCA = 7001");
    Exec(
        "INSERT INTO VELTA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA,"
        " SEQUENCIAL_CONTA_CORRENTE, ID_HOMOLOGACAO_BOLETO, HOMOLOGADO) VALUES (7001, 7001,"
        " 7001, '1')");
    Dialogo(7001);
    EXPECT_EQ(dialogo->TipoRemessaTitulo(), "PB");
    Preenche("Segunda via pedida pelo cliente");
    Click(dialogo->B_Visualiza);
    EXPECT_EQ(Pedidos(peers::BankCollectionPeer::kLote).size(), 1u);
    ASSERT_EQ(Boletos(7001).size(), 1u);
    EXPECT_EQ(Boletos(7001)[0].substr(0, 3), "pb_");

    Preenche("Impressão para o cliente");
    Click(dialogo->B_Imprime);
    EXPECT_EQ(Pedidos(peers::BankCollectionPeer::kLote).size(), 1u);
    const auto boletos = Boletos(7001);
    ASSERT_EQ(boletos.size(), 2u);
    EXPECT_NE(boletos[1].substr(0, 3), "pb_");
    EXPECT_TRUE(dialogo->getNovoBoletoGerado());
}

TEST_F(BoletoTituloDialogoTest, AFailureIsABoxAloneAndAnInconsistencyInABatch) {
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote);
        Exec("DELETE FROM VELTA_FIN.TITULO_RECEB_INCONSISTENCIA");
        peer->Service().ScriptFault("POST", peers::BankCollectionPeer::kLote,
                                    {200, std::string("<html>indisponível</html>")});
        Dialogo(5601);
        dialogo->ImpressaoBoletoPelaTelaTituloReceber = lote;
        Preenche("Segunda via pedida pelo cliente");
        if (!lote)
            ui->ExpectMessageContaining("não é JSON").WithType(ui::MsgDlgType::mtError);
        Click(dialogo->B_Imprime);
        const auto inconsistencias = Linhas(
            "SELECT SEQUENCIAL_TITULO_RECEBER || '|' || MENSAGEM FROM"
            " VELTA_FIN.TITULO_RECEB_INCONSISTENCIA");
        if (lote) {
            ASSERT_EQ(inconsistencias.size(), 1u);
            EXPECT_NE(inconsistencias[0].find("5601|"), std::string::npos);
            EXPECT_FALSE(dialogo->Visible());
        } else {
            EXPECT_TRUE(inconsistencias.empty());
            EXPECT_TRUE(dialogo->Visible());
        }
        // The title's history row was written before the run ended.
        EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.HISTORICO_PLUGBOLETO"
                     " WHERE SEQUENCIAL_TITULO_RECEBER = 5601 AND RESULTADO = 'Erro'"),
                  lote ? "2" : "1");
    }
}

TEST_F(BoletoTituloDialogoTest, TheMailButtonFollowsTheCompanysParameter) {
    for (const bool envia : {false, true}) {
        Exec(std::string("UPDATE VELTA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = ") +
             (envia ? "1" : "0") + " WHERE CODIGO_EMPRESA = 1");
        auto& d = Dialogo(5601);
        EXPECT_EQ(d.B_Envia.Visible(), envia);
        EXPECT_EQ(d.B_Envia.Enabled(), envia);
        const int depoisImprime = d.B_Imprime.Left() + d.B_Imprime.Width();
        EXPECT_EQ(d.B_Imprime.Left(), d.B_Visualiza.Width());
        EXPECT_EQ(d.ToolButton1.Left(), depoisImprime + (envia ? d.B_Envia.Width() : 0));
        EXPECT_EQ(d.edtDataBase.Date(), rtl::DateOf(rtl::Now()));
        dialogo->Hide();
    }
}

TEST_F(BoletoTituloDialogoTest, TheMailIsSentThroughTheEngineAfterItsOwnChecks) {
    Conta(237, 7001);
    Titulo(7001, 237, 7001);
    Exec("UPDATE VELTA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
    auto& d = Dialogo(7001);
    // Read-only or not, the e-mail checks its date and justification.
    d.HabilitaDesabilitaComponentes(false);
    d.edtDataBase.SetDate(rtl::DateOf(rtl::Now()));
    d.mmJustificativa.SetText("Curta");
    ui->ExpectMessage(
        "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor "
        "verifique.");
    Click(d.B_Envia);
    EXPECT_TRUE(Boletos(7001).empty());
    d.mmJustificativa.SetText("Envio pedido pelo cliente");
    ui->ExpectMessage("Notificação de Envio de E-mail gerado com sucesso!");
    Click(d.B_Envia);
    EXPECT_EQ(Boletos(7001).size(), 1u);
    EXPECT_TRUE(d.getNovoBoletoGerado());
    EXPECT_TRUE(Pedidos(peers::BankCollectionPeer::kLote).empty());
}

}  // namespace
