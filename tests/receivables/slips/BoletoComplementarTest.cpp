// The complementary-slip dialog on a demo "PM" title: the number split and
// the proposed free number, the species that fixes the bank, the
// generation and its undo, the new title's slip through the title slip
// dialog (homologated account only) and then through the service's batch
// print, and the undo refused once the slip is stored.

#include <gtest/gtest.h>

#include "BoletoTituloFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/ui/Dialogs.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

using namespace velta;
using namespace velta::test;

namespace {

TEST(DivideNumeroTituloTest, SplitsPrefixInstalmentAndSuffix) {
    struct Caso {
        const char* numero;
        const char* separador;
        const char* prefixo;
        double parcela;
        const char* sufixo;
    };
    for (const Caso& c : {Caso{"12090-1", "-", "12090", 1, ""}, Caso{"1001/2", "-", "1001", 2, ""},
                          Caso{"1001/12", "/", "1001", 12, ""},
                          // A third separator starts the suffix; the
                          // instalment runs from the first to it.
                          Caso{"7-3-1-AB", "-", "7-", 31, "AB"}, Caso{"NF123", "-", "", 123, ""}}) {
        SCOPED_TRACE(c.numero);
        const TPartesNumeroTitulo p = DivideNumeroTitulo(c.numero, c.separador);
        EXPECT_EQ(p.prefixo, c.prefixo);
        EXPECT_EQ(p.parcela, c.parcela);
        EXPECT_EQ(p.sufixo, c.sufixo);
    }
}

class BoletoComplementarTest : public BoletoTituloTest {
protected:
    void SetUp() override {
        BoletoTituloTest::SetUp();
        lista->Show();
        lista->AbreTitulo(1, 5601);
        dialogo.reset(ui::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(nullptr));
        dialogo->v_origem_processo = "C";
        dialogo->Show();
    }
    void TearDown() override {
        dialogo.reset();
        BoletoTituloTest::TearDown();
    }
    std::string Gerados() {
        return Um(
            "SELECT COUNT(*) FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER I JOIN"
            " VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER ="
            " I.SEQUENCIAL_TITULO_DESTINO WHERE I.SEQUENCIAL_TITULO_ORIGEM = 5601");
    }

    ui::Owned<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> dialogo;
};

TEST_F(BoletoComplementarTest, ATakenNumberMovesOnAndACollectionSpeciesFixesTheBank) {
    // 12090-2 belongs to the demo's second title.
    EXPECT_EQ(dialogo->edtTitulo.Text(), "12090-3");
    EXPECT_EQ(dialogo->B_Gravar.Caption(), "&Gravar");
    EXPECT_FALSE(dialogo->b_imprime.Enabled());
    EXPECT_EQ(dialogo->v_sequencial_conta_corrente, 5601);
    dialogo->edtBanco.SetText("");
    dialogo->edtEspecieCobranca.SetText("5002");
    dialogo->edtEspecieCobrancaExit(&dialogo->edtEspecieCobranca);
    EXPECT_EQ(dialogo->edtBanco.Text(), "237");
    EXPECT_FALSE(dialogo->edtBanco.Enabled());
    EXPECT_FALSE(dialogo->btnBanco.Enabled());
    EXPECT_EQ(dialogo->v_sequencial_conta_corrente, 0);
}

TEST_F(BoletoComplementarTest, AnAccountNumberOfTwoAccountsIsChosenInTheSearch) {
    dialogo->edtContaCorrente.SetText("67891");
    dialogo->edtContaCorrenteExit(&dialogo->edtContaCorrente);
    EXPECT_EQ(dialogo->v_sequencial_conta_corrente, 5601);
    Exec(
        "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
        " NUMERO_CONTA, SEQUENCIAL_AGENCIA, NOME) SELECT 5699, CODIGO_BANCO, NUMERO_CONTA,"
        " SEQUENCIAL_AGENCIA, 'Outra conta' FROM VELTA_FIN.CONTA_CORRENTE"
        " WHERE SEQUENCIAL_CONTA_CORRENTE = 5601");
    ui::Owned<TF_PesquisaGlobal> pesquisa(ui::Create<TF_PesquisaGlobal>(nullptr));
    F_PesquisaGlobal = pesquisa.get();
    ui->ExpectMessageContaining("Existem várias contas correntes com o número informado");
    // The bank's accounts offered; the search cancelled: no account.
    ui->ExpectModal("TF_PesquisaGlobal", [](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        EXPECT_GE(p.Query.RecordCount(), 2);
        f.Close();
    });
    dialogo->edtContaCorrenteExit(&dialogo->edtContaCorrente);
    F_PesquisaGlobal = nullptr;
    EXPECT_EQ(dialogo->edtContaCorrente.Text(), "0");
    EXPECT_EQ(dialogo->v_sequencial_conta_corrente, 0);
}

TEST_F(BoletoComplementarTest, TheNewTitlesSlipIsPrintedAndThenTheUndoIsRefused) {
    ui->ExpectMessageContaining("Conversão realizada com sucesso! Gerado a Chave ");
    Click(dialogo->B_Gravar);
    ASSERT_EQ(Gerados(), "1");
    EXPECT_EQ(dialogo->B_Gravar.Caption(), "&Desfazer");
    const std::string gerado =
        dialogo->Q_TituloReceberGerado.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString();
    EXPECT_EQ(Um("SELECT NUMERO_TITULO || '|' || SEQUENCIAL_CONTA_CORRENTE || '|' ||"
                 " ID_ESPECIE_COBRANCA FROM VELTA_FIN.TITULO_RECEBER"
                 " WHERE SEQUENCIAL_TITULO_RECEBER = " +
                 gerado),
              "12090-3|5601|5002");

    // No slip yet: the title slip dialog (the demo account is homologated).
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe_Boleto", [](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        d.mmJustificativa.SetText("Boleto complementar do título");
        Click(d.B_Visualiza);
        d.Close();
    });
    Click(dialogo->b_imprime);
    EXPECT_EQ(Um("SELECT COUNT(*) || ORIGEM FROM VELTA_FIN.TITULO_RECEBER_BOLETO"
                 " WHERE SEQUENCIAL_TITULO_RECEBER = " +
                 gerado + " GROUP BY ORIGEM"),
              "1M");

    // With its slip stored: printed through the service, nothing sent again.
    Click(dialogo->b_imprime);
    EXPECT_EQ(Pedidos(peers::BankCollectionPeer::kLote).size(), 1u);
    ASSERT_EQ(Entregues("lp").size(), 1u);

    ui->ExpectMessage("Deseja realmente desfazer a Conversão do Título?").Answer(ui::mrYes);
    ui->ExpectMessage("Operação não permitida o boleto já foi impresso!");
    Click(dialogo->B_Gravar);
    EXPECT_EQ(Gerados(), "1");
}

TEST_F(BoletoComplementarTest, TheGenerationIsUndoneWhileNoSlipIsStored) {
    ui->ExpectMessageContaining("Conversão realizada com sucesso!");
    Click(dialogo->B_Gravar);
    // An account and species not homologated for slips: a warning, no dialog.
    Exec("DELETE FROM VELTA_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 5601");
    ui->ExpectMessageContaining("não será possível a emissão do boleto");
    Click(dialogo->b_imprime);
    ui->ExpectMessage("Deseja realmente desfazer a Conversão do Título?").Answer(ui::mrNo);
    Click(dialogo->B_Gravar);
    EXPECT_EQ(Gerados(), "1");
    ui->ExpectMessage("Deseja realmente desfazer a Conversão do Título?").Answer(ui::mrYes);
    ui->ExpectMessage("Conversão desfeita com sucesso!");
    Click(dialogo->B_Gravar);
    EXPECT_EQ(Gerados(), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '12090-3'"),
              "0");
    EXPECT_EQ(dialogo->B_Gravar.Caption(), "&Gravar");
    EXPECT_FALSE(dialogo->b_detalhe.Enabled());
}

}  // namespace
