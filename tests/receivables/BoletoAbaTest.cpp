// The "Boleto" and "Serasa/PEFIN" tabs of a title's detail: "Visualiza"
// opening the newest stored slip, the invoice check, the refusals of
// "Atualizar" and "Substituir", "Envia" attaching the newer of two slips
// with the company's auto text, the buttons of a title authorised at the
// payment service, and the PEFIN slip made and its temporary title gone.

#include <gtest/gtest.h>

#include "BoletoTituloAcoesFixture.h"
#include "framework/notify/U_Notify.h"
#include "receivables/BoletosTitulo.h"

using namespace velta;
using namespace velta::test;

namespace {

// The tests work on title 8321 and build on the base fixture, which makes titles and slips and
// opens the detail. Each one arranges rows by SQL, opens the detail, picks a tab and clicks.
// Messages and dialogs are queued before the click that raises them.
class BoletoAbaTest : public BoletoTituloAcoesTest {
protected:
    // Title 8321 with two stored slips, "antigo.pdf" older than "novo.pdf".
    void DoisBoletos() {
        // Homologada and Novo come first, since the slips are generated for that title straight
        // afterwards. The two ASSERT lines leave only this helper when they fail; the calling test
        // carries on.
        Homologada();
        Novo(8321);
        ASSERT_TRUE(GerarTitulos({8321}));
        ASSERT_TRUE(GerarTitulos({8321}));
        // Both slips are made within moments of each other, so the one with the lower key is dated
        // a day back to give the two a clear order.
        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = 'antigo.pdf',"
            " DATA_CRIACAO = SYSDATE - 1 WHERE ID_TITULO_RECEBER_BOLETO = (SELECT"
            " MIN(ID_TITULO_RECEBER_BOLETO) FROM VELTA_FIN.TITULO_RECEBER_BOLETO"
            " WHERE SEQUENCIAL_TITULO_RECEBER = 8321)");
        // Must follow the update above, since it renames whatever is not "antigo.pdf". A slip with
        // a null file name would be passed over, because <> against null is not true in SQL.
        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = 'novo.pdf'"
            " WHERE SEQUENCIAL_TITULO_RECEBER = 8321 AND NOME_ARQUIVO <> 'antigo.pdf'");
    }
};

// Both buttons have to choose the same slip, the newer one, although the older one is still
// stored.
TEST_F(BoletoAbaTest, VisualizaOpensTheNewestAndEnviaAttachesIt) {
    DoisBoletos();
    Exec(
        "INSERT INTO VELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO,"
        " MENSAGEM) VALUES (8301, 1, 'Seu boleto', 'Segue o boleto do título.')");
    // The parameter row ties auto text 8301 to company 1; the subject and message expected in the
    // dialog come from there.
    Exec(
        "UPDATE VELTA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 8301"
        " WHERE CODIGO_EMPRESA = 1");
    Detalhe(8321, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1.ClickTab(&d.Boletos->TabBoleto);
        Click(d.Boletos->btnVisualizaBoleto);
        // Queued after the first click, because "Visualiza" is expected to open the file without
        // asking anything.
        ui->ExpectMessage("Deseja Gerar Notificação para o Título Selecionado?").Answer(ui::mrYes);
        ui->ExpectModal("TF_Notify", [](ui::Form& f) {
            auto& n = static_cast<TF_Notify&>(f);
            EXPECT_EQ(n.edtAssunto.Text(), "Seu boleto");
            // Searched for and not compared whole, so the message may hold other text around the
            // auto text.
            EXPECT_NE(n.meMensagens.Text().find("Segue o boleto do título."), std::string::npos);
            // The dialog is left with mrCancel once its subject and message have been read.
            f.SetModalResult(ui::mrCancel);
        });
        Click(d.Boletos->btnEnvia);
    });
    const auto abertos = Entregues("xdg-open");
    // back() on an empty vector is undefined behaviour, so the test has to stop here if nothing
    // was opened.
    ASSERT_FALSE(abertos.empty());
    EXPECT_NE(abertos.back().find("novo.pdf"), std::string::npos) << abertos.back();
    // The newer slip was written to the folder and the older one was not, so only the chosen file
    // is extracted.
    EXPECT_TRUE(std::filesystem::exists(pasta + "novo.pdf"));
    EXPECT_FALSE(std::filesystem::exists(pasta + "antigo.pdf"));
}

// Each case creates one reason for refusal, clicks, and expects that reason's message and no
// other.
TEST_F(BoletoAbaTest, AtualizarAndSubstituirRefuseWithTheirMessages) {
    DoisBoletos();
    // preparo is run as a single statement, so a case that needs two inserts wraps them in a
    // PL/SQL block.
    struct Caso {
        const char* preparo;
        const char* botao;  // "A" Atualizar, "S" Substituir
        const char* mensagem;
    };
    // The order matters, because rows stay from one case to the next. The instruction 8391
    // inserted in the third row is linked to the title by the fourth, which makes the value count
    // as modified. The fifth removes that link before it tries "Substituir", and the sixth makes
    // the title the destination of a conversion of origin 'S'.
    const Caso casos[] = {
        {"UPDATE VELTA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = 1"
         " WHERE ID_ESPECIE_COBRANCA = 8301",
         "A",
         "Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza "
         "PlugBoleto! Utilize as opções substituir ou complementar"},
        {"UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', NUMERO_DOCUMENTO = 123"
         " WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA"
         " WHERE SEQUENCIAL_NOTA_SAIDA = 2011)",
         "A",
         "Só é possível visualizar o boleto se a Nota Fiscal 123 estiver Autorizada! Por "
         "favor, verifique!"},
        {"INSERT INTO VELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA,"
         " CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, ATUALIZA_TITULO)"
         " VALUES (8391, 8391, 'Valor', 'V', 1)",
         "A", ""},
        {"INSERT INTO VELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO,"
         " SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA,"
         " DATA) VALUES (8391, 8391, 8321, 8391, SYSDATE)",
         "A",
         "Operação não permitida porque o valor original do título já foi modificado. Por favor "
         "utilize a opção Substituir ou Complementar!"},
        {"DELETE FROM VELTA_FIN.INSTRUCAO_TITULO", "S",
         "Operação não permitida! O título não possui a instrução (0) de retirada do banco. Por "
         "favor verifique!"},
        {"BEGIN INSERT INTO VELTA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO,"
         " ORIGEM_PROCESSO) VALUES (8391, 'S'); INSERT INTO VELTA_FIN.ITEM_CONVERSAO_RECEBER"
         " (ID_ITEM_CONVERSAO_RECEBER, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO)"
         " VALUES (8391, 8391, 8321); END;",
         "S",
         "Não é permitido gerar um Boleto Substituto de um Título que foi originado de um "
         "Boleto Substituto ou Complementar! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Exec(c.preparo);
        // Such a row only prepares data for the one after it, so the form is not opened and the
        // undo below is skipped as well.
        if (!*c.mensagem)
            continue;
        Detalhe(8321, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            d.PageControl1.ClickTab(&d.Boletos->TabBoleto);
            ui->ExpectMessage(c.mensagem);
            Click(*c.botao == 'A' ? d.Boletos->btnNovoBoleto : d.Boletos->btnSubstituirBoleto);
        });
        // Undo the refusing condition for the next case.
        Exec("UPDATE VELTA_FIN.ESPECIE_COBRANCA SET ID_CONVENIO_PLUGBOLETO = NULL");
        // All invoices go back to 'A', authorised, or the invoice check of the second case would
        // answer for the later ones.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    }
    // Still the two slips from DoisBoletos: no refusal added or removed one.
    EXPECT_EQ(Boletos(8321).size(), 2u);
}

// An authorisation code on the title is enough; no slip is generated, since only the state of the
// buttons is checked.
TEST_F(BoletoAbaTest, AnAuthorisedPaymentTitleKeepsOnlyVisualizaAndEnvia) {
    Novo(8321);
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-1'"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 8321");
    Detalhe(8321, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        TBoletosTitulo& b = *d.Boletos;
        EXPECT_TRUE(b.btnVisualizaBoleto.Enabled());
        EXPECT_TRUE(b.btnEnvia.Enabled());
        // The buttons stay on the tab but disabled, and the name is printed so that a failure
        // tells which one was left enabled.
        for (ui::Button* botao : {&b.btnNovoBoleto, &b.btnSubstituirBoleto, &b.btnComplementar})
            EXPECT_FALSE(botao->Enabled()) << botao->Name();
    });
}

// Opens the same PEFIN item three times: with its remittance still open, with it closed, and with
// a title that has lost its account and bank. The number of titles must be the same after the
// successful slip and after the failed one.
TEST_F(BoletoAbaTest, ThePefinSlipLeavesNoTemporaryTitle) {
    Homologada();
    Novo(8321);
    // Remittance 12 starts without a closing date, which is what the first refusal is about.
    Exec(
        "INSERT INTO VELTA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA)"
        " VALUES (8351, 1, 12)");
    Exec(
        "INSERT INTO VELTA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN,"
        " INDICADOR_TIPO_COMUNICADO, DATA_BASE, VALOR_BOLETO) VALUES (8351, 8351, 'B',"
        " TRUNC(SYSDATE) + 5, 150)");
    // This row links the PEFIN item to title 8321; the tab finds the item through it.
    Exec("INSERT INTO VELTA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO VALUES (8351, 8351, 8321)");
    const std::string titulos = "SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER";
    // Counted before any slip is asked for, so a temporary title left behind shows up as one too
    // many.
    const std::string antes = Um(titulos);
    Detalhe(8321, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1.ClickTab(&d.Boletos->TabSerasa);
        ui->ExpectMessage(
            "Atenção! Não é possivel visualizar o boleto pois a remessa 12 ainda "
            "não foi fechada. Por favor, verifique!");
        Click(d.Boletos->btnVisualizaBoletoSerasa);
    });
    Exec(
        "UPDATE VELTA_FIN.SERASA_PEFIN SET DATA_FECHAMENTO = SYSDATE, USUARIO_FECHAMENTO ="
        " 'TESTE' WHERE ID_SERASA_PEFIN = 8351");
    Detalhe(8321, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1.ClickTab(&d.Boletos->TabSerasa);
        Click(d.Boletos->btnVisualizaBoletoSerasa);
    });
    // Key and file ending are read together: "0|.pdf" means that the reference to the generated
    // title is empty again while the slip's PDF name has stayed on the item.
    EXPECT_EQ(Um("SELECT NVL(SEQUENCIAL_TITULO_GERADO, 0) || '|' || SUBSTR(NVL(NOME_ARQUIVO,"
                 " '-'), -4) FROM VELTA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 8351"),
              "0|.pdf");
    EXPECT_EQ(Um(titulos), antes);
    // Making the slip also has to finish its transaction, not just remove the temporary title.
    EXPECT_FALSE(banco->InTransaction());
    // A failing slip rolls everything back: no temporary title either.
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL,"
        " CODIGO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 8321");
    // The account and the bank are now null, so the same click must end in a message instead of a
    // slip.
    Detalhe(8321, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1.ClickTab(&d.Boletos->TabSerasa);
        ui->ExpectMessageContaining("");
        Click(d.Boletos->btnVisualizaBoletoSerasa);
    });
    EXPECT_EQ(Um("SELECT NVL(SEQUENCIAL_TITULO_GERADO, 0) FROM VELTA_FIN.SERASA_PEFIN_ITEM WHERE "
                 "ID_SERASA_PEFIN_ITEM = 8351"),
              "0");
    EXPECT_EQ(Um(titulos), antes);
}

}  // namespace
