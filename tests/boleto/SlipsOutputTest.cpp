// What leaves the slip screen: the stored slip opened or printed, the merged
// PDF of a run, the e-mail queued for the client, the refusals of a run and
// the titles handed to the CobreBemX component.

#include "boleto/CobreBemX.h"
#include "boleto/SlipsFixture.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Follows slips after a run has stored them, checking what reached xdg-open, lp, the notification
// tables or the component. GerarBoleto takes its work from a key list that Chave must fill
// beforehand: here "M" goes with titles in key 10 and "A" with invoices in key 9. A refused run
// shows in one of two ways: a screen message followed by EAbort, or, once
// ImpressaoBoletoPelaTelaTituloReceber is true, an exception that carries the text itself.
TEST_F(SlipsTest, AStoredSlipOpensOrPrintsAndATitleWithoutOneAnswersFalse) {
    TF_eDocImpressaoBoleto& f = Tela();
    EXPECT_FALSE(f.ImprimeBoletoGerado(5101, true));
    ASSERT_TRUE(GerarTitulos({5101, 5103}));
    ASSERT_EQ(Entregues("xdg-open"), std::vector<std::string>{pasta + "Merge.pdf"});
    // False as the second argument sends the stored slip to lp, one file for the one title.
    EXPECT_TRUE(f.ImprimeBoletoGerado(5103, false));
    const auto impressos = Entregues("lp");
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(Ler(impressos[0]).substr(0, 4), "%PDF");
    // A stored row that is not a PDF is never written out.
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER_BOLETO SET BOLETO_IMPRESSO = 'MZ',"
        " NOME_ARQUIVO = '../../x.sh' WHERE SEQUENCIAL_TITULO_RECEBER = 5101");
    // Title 5101 has a stored row by now, so this false comes from what the row holds, not from a
    // missing slip as in the first call.
    EXPECT_FALSE(f.ImprimeBoletoGerado(5101, true));
}

TEST_F(SlipsTest, TheMergedFileOpensForAViewingUserAndAnEmptyListSaysSo) {
    // Mode 'V' of the user outweighs Imprimir: although that is set to true below, the merged file
    // goes to xdg-open and nothing goes to lp.
    Exec(
        "UPDATE VELTA_RH.FUNCIONARIO SET MODO_EMISSAO_DOCUMENTO_EDOC = 'V' WHERE USERNAME = "
        "'TESTE'");
    Chave(10, {5101, 5103});
    TF_eDocImpressaoBoleto& f = Tela();
    f.Imprimir = true;
    ASSERT_TRUE(
        f.GerarBoleto("M", "I", 0, velta::rtl::DateOf(velta::rtl::Now()), "", true, false, false));
    EXPECT_EQ(Entregues("xdg-open"), std::vector<std::string>{pasta + "Merge.pdf"});
    EXPECT_TRUE(Entregues("lp", false).empty());

    ui->ExpectMessage("Nenhum Boleto a Ser Impresso!");
    // An empty list counts as success on the screen, after the message, but as failure in batch
    // mode, where no second message is expected.
    EXPECT_TRUE(f.ImprimeBoletosGerados(velta::rtl::TStringList()));
    f.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_FALSE(f.ImprimeBoletosGerados(velta::rtl::TStringList()));
}

TEST_F(SlipsTest, TheRefusalsOfARun) {
    TF_eDocImpressaoBoleto& f = Tela();
    Chave(9, {});
    ui->ExpectMessage("Não há boletos a serem impressos!");
    EXPECT_THROW(f.GerarBoleto("A", "I", 0, 0, "", true, false, false), velta::rtl::EAbort);
    f.ImpressaoBoletoPelaTelaTituloReceber = true;
    // Turns a batch run into the text of its exception. A run that refuses nothing yields
    // <nenhuma>, so the comparison fails with a readable value instead of passing unnoticed.
    const auto mensagem = [&] {
        try {
            f.GerarBoleto("A", "I", 0, velta::rtl::DateOf(velta::rtl::Now()), "", true, false,
                          false);
        } catch (const velta::rtl::Exception& e) {
            return std::string(e.what());
        }
        return std::string("<nenhuma>");
    };
    EXPECT_EQ(mensagem(), "Não há boletos a serem impressos!");
    Chave(9, {2011});
    // Invoice 2011 bills title 5101, so spoiling that one title is enough to stop the run.
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE"
        " SEQUENCIAL_TITULO_RECEBER = 5101");
    EXPECT_EQ(mensagem(),
              "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de "
              "Saída não autorizada!");
    // The title is still at 'P' from the step before, yet the answer changes to the bank's
    // message: the missing bank is reported ahead of the missing approval. Swapping the two
    // updates would no longer show that order.
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_BANCO = NULL WHERE"
        " SEQUENCIAL_TITULO_RECEBER = 5101");
    EXPECT_EQ(mensagem(), "O título referente a nota 12011 não esta relacionado a nenhum banco!");
    // Covers all the runs above: none of them stored a slip before stopping.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO"), "0");
}

TEST_F(SlipsTest, TheEMailIsQueuedWithThePdfAndAMissingAddressIsLoggedOnce) {
    std::vector<std::string> log;
    // The last callback collects the log; each entry is the colour number, a space and the text,
    // hence the leading 255 in the expected line.
    RegistrarConsoleNativoBoleto({[] { return true; }, [] { return true; }, [] { return true; },
                                  [] { return false; },
                                  [&log](const std::string& texto, int cor) {
                                      log.push_back(std::to_string(cor) + " " + texto);
                                  }});
    // Titles of client 1003 have no financial address.
    Conta(237, 5240);
    // Two titles without an address, so that a message logged per title would show up twice.
    Titulo(5240, 237, 5240);
    Titulo(5241, 237, 5240);
    Exec(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 1003 WHERE"
        " SEQUENCIAL_TITULO_RECEBER IN (5240, 5241)");
    Chave(9, {2011});
    TF_eDocImpressaoBoleto& f = Tela();
    f.Faturamento = 1;
    // The last title's answer is the run's: its e-mail was skipped silently.
    EXPECT_TRUE(
        f.GerarBoleto("A", "N", 0, velta::rtl::DateOf(velta::rtl::Now()), "", true, true, false));
    // The double negation asks for true: a title whose client has no address does not count as a
    // failure. The log is compared only afterwards, so it also proves that this further attempt
    // for 5240 adds no second line.
    EXPECT_FALSE(f.GerarNotificacaoEnvioBoleto(5240, false) == false);
    EXPECT_EQ(log, std::vector<std::string>{
                       "255 É necessário informar o email do destinatário(Grupo Financeiro dos "
                       "emails da Entidade) para a NFe 12011 série 1"});
    // The clients with addresses got their e-mail, with the slip attached.
    const auto notificacoes = Linhas(
        "SELECT N.CHAVE || '|' || N.DESTINATARIO || '|' || N.REMETENTE || '|' || N.ASSUNTO || '|'"
        " || A.NOME_ARQUIVO || '|' || SUBSTR(A.ANEXO, 1, 4) FROM VELTA.NOTIFICACAO N"
        " JOIN VELTA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO ORDER BY N.CHAVE");
    ASSERT_EQ(notificacoes.size(), 2u);
    // The row is cut at "|Tit", where the attachment's name begins, so that name is not compared;
    // the next check takes the last five characters, the separator and the start of the attached
    // file.
    EXPECT_EQ(notificacoes[0].substr(0, notificacoes[0].find("|Tit")),
              "5101|financeiro@bompreco.example|cobranca@frigodemo.example|Boleto da NF 12011 - "
              "Frigorífico Demonstração Ltda");
    EXPECT_EQ(notificacoes[0].substr(notificacoes[0].size() - 5), "|%PDF");
    // The message body has to be plain text, without any tag.
    EXPECT_EQ(Um("SELECT MENSAGEM FROM VELTA.NOTIFICACAO WHERE CHAVE = '5101'").find('<'),
              std::string::npos);
    // Every slip stayed stored.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO"), "4");
}

TEST_F(SlipsTest, TheComponentReceivesTheMembersAndTheRunGoesOn) {
    std::vector<std::string> recebido;
    // The observer belongs to the class, not to one object, so it sees the components that the run
    // creates internally. It reads the first document of each.
    TCobreBemXContaCorrente::DefinirObservador([&](const TCobreBemXContaCorrente& c) {
        const TCobreBemXDocumento& d = *c.DocumentosCobranca().front();
        recebido.push_back(c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto + "|" +
                           c.PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado + "|" +
                           c.CodigoAgencia + "|" + c.NumeroContaCorrente + "|" +
                           c.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo + "|" +
                           d.NomeSacado + "|" + d.CNPJSacado + "|" + d.NossoNumero + "|" +
                           std::to_string(d.CalculaDacNossoNumero));
    });
    // The folder has no trailing backslash; the run adds one before BannerCBX.gif, as the expected
    // paths show.
    Exec("UPDATE VELTA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\CobreBemX'");
    Exec(
        "UPDATE VELTA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE"
        " SEQUENCIAL_CONTA_CORRENTE IN (5003, 5004)");
    // Only bank 341 gets its own HTML, which separates the two layouts: PadraoReciboPersonalizado
    // with that HTML, CarnetReciboTopo with an empty field.
    Exec(
        "UPDATE VELTA_FIN.BANCO SET HTML_BOLETO_COBREBEMX = '<html>recibo</html>' WHERE"
        " CODIGO_BANCO = 341");
    // With the counter at 41 the second record still carries 2 as NossoNumero, so the component
    // does not receive the bank's counter as it stands.
    Exec("UPDATE VELTA_FIN.BANCO SET NUMERO_BOLETO = 41 WHERE CODIGO_BANCO = 104");
    ASSERT_TRUE(GerarTitulos({5103, 5104, 5105}));
    // The lambda holds a reference to `recebido`, so it must be removed before that vector goes
    // out of scope.
    TCobreBemXContaCorrente::DefinirObservador({});
    EXPECT_EQ(recebido,
              (std::vector<std::string>{
                  "PadraoReciboPersonalizado|<html>recibo</html>|0057|12345-7|C:\\CobreBemX\\"
                  "BannerCBX.gif|Açougue Central ME|33000167000101|1|1",
                  "CarnetReciboTopo||1234|99999-9|C:\\CobreBemX\\BannerCBX.gif|Supermercado Bom "
                  "Preço Ltda|60701190000104|2|1"}));
    // The title of bank 237 before them is stored as usual; the component's
    // titles store nothing.
    EXPECT_EQ(Linhas("SELECT SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.TITULO_RECEBER_BOLETO"),
              std::vector<std::string>{"5103"});
}

}  // namespace
