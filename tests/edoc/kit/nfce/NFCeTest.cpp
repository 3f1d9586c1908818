// NFC-e coupons in the kit console through the document server: the coupon's
// TX2, the send and its refusals, the consult's codes, the resend, the
// cancellation with its cash-closing check and receipts, the resolve's
// failures and the emission-mode switches of the terminals.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "NFCeFixture.h"
#include "edoc/factory/ManagerEdoc.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/ComCtrls.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

// With VELTA_UPDATE_GOLDEN set the file is rewritten and nothing is compared, so the check passes
// whatever the text is. Otherwise the comparison is byte for byte, binary mode keeping "\r\n" as
// it is; a golden that cannot be opened reads as empty text, which fails for a text that has
// content.
void ConfereGolden(const std::string& atual, const std::string& nome) {
    const std::string caminho = std::string(VELTA_NFE_GOLDEN) + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(atual, s.str()) << "golden " << nome;
}

bool Contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

}  // namespace

// The fixed emission date keeps the key, and with it the golden text, the same on every run.
TEST_F(NFCeTest, TheCouponsTx2HasItsRecordItemsPaymentsAndEmail) {
    Cupom(501, 321, "D", 2, "20/11/2026");
    Pdv("UPDATE VELTA_PDV.CUPOM SET EMAIL = 'cliente@exemplo.com.br', OBSERVACOES = 'Mesa 4' "
        "WHERE ID_CUPOM = 501");
    Pdv("INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
        "ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (5019, 501, 5, 10, 'M')");
    TF_eDoc_Nativo& c = Console();
    // Set by hand to the environment that PARAMETRO_EMPRESA holds for the company, 2.
    c.lblAmbiente.SetCaption("2 - Homologação");
    TNFCe nfce;
    // Going in, only the id is filled; gerarTX2NFCe supplies the key and the text.
    nfce.id_NFCe = 501;
    c.gerarTX2NFCe(nfce, nullptr);
    EXPECT_EQ(nfce.chave_acesso, Chave(501));
    ConfereGolden(nfce.NFCe->Text(), "nfce/cupom.tx2");

    // Without e-mail no e-mail lines; the text ends with SALVAR.
    Pdv("UPDATE VELTA_PDV.CUPOM SET EMAIL = NULL WHERE ID_CUPOM = 501");
    // The same TNFCe is used again, so the checks below would also catch text left over from the
    // first call.
    c.gerarTX2NFCe(nfce, nullptr);
    const std::string texto = nfce.NFCe->Text();
    EXPECT_FALSE(Contem(texto, "EmailDestinatario"));
    EXPECT_TRUE(Contem(texto, "AnexaPDF") == false);
    EXPECT_EQ(texto.substr(texto.size() - 8), "SALVAR\r\n");
}

TEST_F(NFCeTest, ATypedCouponIsSentAuthorisedStoredAndItsXmlValidates) {
    Cupom(502, 322, "D");
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");
    EXPECT_TRUE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 502));
    const std::string log = Log(fita);
    // The leading blanks and the "\n" added by Log are part of the match, so a log line has to end
    // right after this text.
    EXPECT_TRUE(Contem(log, "      Autorizado o uso da NFCe\n")) << log;
    EXPECT_EQ(Coluna(502, "SITUACAO"), "A");
    EXPECT_FALSE(Coluna(502, "NUMERO_PROTOCOLO").empty());
    EXPECT_FALSE(Coluna(502, "RETORNO_SEFAZ").empty());

    // One batch: its text is the coupon's TX2, numbered from the sequence.
    const auto envios = Pedidos("nfce/envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string arquivo = envios[0].Field("arquivo");
    EXPECT_EQ(arquivo, Coluna(502, "TXT2"));
    // rfind from position 0 tests the beginning only. NumLote is 1 because this is the first batch
    // taken from the sequence in the test's own database.
    EXPECT_EQ(arquivo.rfind("Formato=tx2\r\nNumLote=1\r\nINCLUIR\r\n", 0), 0u) << arquivo;
    EXPECT_TRUE(Contem(arquivo, "ID_A03=NFCE" + Chave(502)));

    // The model-65 XML of the server validates against the NF-e schemas.
    const std::string xml = Coluna(502, "XML_SEFAZ");
    // Checked before xmllint runs, because a wrapper left around the XML shows here in its first
    // 80 characters and not as a parse error.
    ASSERT_EQ(xml.rfind("<", 0), 0u) << xml.substr(0, 80);
    const std::string arquivoXml = kit.Path() + "/nfce.xml";
    std::ofstream(arquivoXml, std::ios::binary) << xml;
    std::string saida;
    // xmllint returns 0 when the document is well formed and fits the schema; its output goes into
    // the failure message.
    EXPECT_EQ(velta::testing::RunProgram(
                  "xmllint",
                  {"--noout", "--schema",
                   std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0/procNFe_v4.00.xsd",
                   arquivoXml},
                  &saida),
              0)
        << saida;
    EXPECT_TRUE(Contem(xml, "<mod>65</mod>"));
    EXPECT_TRUE(Contem(xml, "<tPag>01</tPag>"));

    // Sent once more: refused, nothing posted.
    ui->ExpectMessage(
        "Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso "
        "tenha NFCe em Processamento.");
    EXPECT_FALSE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 502));
    EXPECT_EQ(Pedidos("nfce/envia").size(), 1u);
}

// The refusals use the same coupon, so the cause of one has to be removed before the next can be
// reached.
TEST_F(NFCeTest, SendRefusalsStopBeforeAnythingIsPosted) {
    Cupom(503, 323, "D");
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");
    // Contingency without its reason.
    ui->ExpectMessage("Atenção! Informe o motivo da Contingência para prosseguir! ");
    EXPECT_FALSE(c.EnviarNFCe(&fita, FormaOffline(""), TTipoEnvioNFCe::teNFCE, 503));
    EXPECT_EQ(Coluna(503, "SITUACAO"), "D");

    // The server numbers NFC-e itself.
    server->ScriptNumeroAutomatico("11222333000181", "nfce", true);
    // Unlike the missing reason, this refusal is read from the log and not from a message box.
    EXPECT_FALSE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 503));
    EXPECT_TRUE(Contem(Log(fita), "Atenção! Operação não permitida!")) << Log(fita);
    // Switched off again, otherwise this refusal would hide the payment check below.
    server->ScriptNumeroAutomatico("11222333000181", "nfce", false);
    EXPECT_TRUE(Pedidos("nfce/envia").empty());

    // A payment code 17 before the technical note is in force.
    Pdv("INSERT INTO VELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA, "
        "VERSAO, DATA_VIGENCIA) VALUES (1, '2020.006', '1', TO_DATE('01/01/2030', "
        "'DD/MM/YYYY'))");
    // Form 17 carries the SEFAZ code "17", one of the four that the note governs.
    Pdv("UPDATE VELTA_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 17 WHERE ID_CUPOM = 503");
    // Back to typing, so the next refusal can come from the payment code and not from the
    // situation.
    Pdv("UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 503");
    fita.ClearLines();
    EXPECT_FALSE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 503));
    const std::string log = Log(fita);
    EXPECT_TRUE(Contem(log,
                       "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão "
                       "válidos a partir do dia 01/01/2030 00:00:00 para o ambiente de "))
        << log;
    // The first line has the normal colour, which shows that red is given per line and not to the
    // whole log.
    EXPECT_EQ(fita.RichLines()[0].Attributes.TextColor, ui::clWindowText);
    bool vermelho = false;
    // Becomes true once a line has both the text and the error colour; the two on different lines
    // do not count.
    for (const auto& l : fita.RichLines())
        vermelho = vermelho || (Contem(l.Text, "Meio de Pagamento") &&
                                l.Attributes.TextColor == static_cast<ui::Color>(kCorLogErro));
    EXPECT_TRUE(vermelho);
    EXPECT_TRUE(Pedidos("nfce/envia").empty());
}

TEST_F(NFCeTest, AKeyOfTheOfflineFormIgnoresTheModeAndCode150IsOutOfTime) {
    // The last argument puts emission type 9 into the key, while the send below asks for the
    // normal form, 1.
    Cupom(504, 324, "D", 1, {}, 9);
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");
    // The key begins with state (2), year and month (4), CNPJ (14), model (2), series (3) and
    // number (9), 34 digits together, so index 34 is the emission type.
    ASSERT_EQ(Chave(504).substr(34, 1), "9");
    c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 504);
    const std::string tx2 = Coluna(504, "TXT2");
    // 26 is "SALVAR\r\n" (8) plus "ignorarmodo=true\r\n" (18), so the extra line has to come after
    // SALVAR and end the text.
    EXPECT_EQ(tx2.substr(tx2.size() - 26), "SALVAR\r\nignorarmodo=true\r\n") << tx2;
    // The column takes the code of the form used to send, although the key keeps its 9.
    EXPECT_EQ(Coluna(504, "TIPO_EMISSAO_NFCE"), "1");

    Cupom(505, 325, "D", 1);
    server->ScriptOutcome(Chave(505), {"AUTORIZADA", "150", "Autorizado o uso fora de prazo"});
    fita.ClearLines();
    EXPECT_TRUE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 505));
    TRetornoManager r;
    c.consultarDocumentoManager(Chave(505), TTipoEnvioNFCe::teNFCE, r, 505);
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da NFCe, Autorização Fora Do Prazo");
    EXPECT_EQ(Coluna(505, "SITUACAO"), "A");

    // A rejection for a duplicate stays in processing.
    TRetornoManager d;
    // Fed to the reader without a server: an answer starting with "|", then key, code, reason and
    // situation. Although the situation says REJEITADA the result is "P", since a duplicate means
    // that SEFAZ already holds a note with this number.
    c.lerRetornoConsulta("|" + Chave(505) + "|539|Rejeicao: Duplicidade de NF-e|REJEITADA|||||||",
                         d, 505);
    EXPECT_EQ(d.situacao, "P");
}

TEST_F(NFCeTest, ResendAsksTheServerFirst) {
    Cupom(506, 326, "D");
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");
    ASSERT_TRUE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 506));
    // Authorised at the server, left in processing here: set, not sent.
    Pdv("UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'P', NUMERO_PROTOCOLO = NULL WHERE ID_CUPOM = 506");
    EXPECT_TRUE(c.ReenviarNFCe(&fita, FormaNormal(), 0, TTipoEnvioNFCe::teNFCE, "caixa", 506));
    EXPECT_EQ(Coluna(506, "SITUACAO"), "A");
    EXPECT_FALSE(Coluna(506, "NUMERO_PROTOCOLO").empty());
    // The count stays at 1: the protocol came back from the consult, not from a second send.
    EXPECT_EQ(Pedidos("nfce/envia").size(), 1u);

    // Unknown to the server and in processing: back to typing and sent.
    Cupom(507, 327, "P");
    // Coupon 507 was never sent, so the server has no record of its key; the number of batches
    // rises from 1 to 2.
    EXPECT_TRUE(c.ReenviarNFCe(&fita, FormaNormal(), 0, TTipoEnvioNFCe::teNFCE, "caixa", 507));
    EXPECT_EQ(Coluna(507, "SITUACAO"), "A");
    EXPECT_EQ(Pedidos("nfce/envia").size(), 2u);

    // A rejection of a late date clears the offline flag only when set.
    Pdv("UPDATE VELTA_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 1 WHERE ID_CUPOM = 507");
    // Called directly with the rejection text; the flag was set to 1 just before, so "0" shows
    // that this call cleared it.
    c.TratarRejeicaoManagerNFCe("Rejeicao: Data-Hora de Emissao atrasada", 507);
    EXPECT_EQ(Coluna(507, "RESOLVER_CONTINGENCIA_OFFLINE"), "0");
}

TEST_F(NFCeTest, CancellationChecksTheCashClosingAndCommitsTheServersConfirmation) {
    Cupom(508, 328, "D");
    // Coupon 508 now has two receipts flagged as sent, 5081 in cash from Cupom and this 5089 in
    // form 5, so the cancellation's effect on each can be told apart.
    Pdv("INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
        "ID_FORMA_PAGAMENTO, VALOR, ORIGEM, RECEBIMENTO_ENVIADO) VALUES (5089, 508, 5, 10, 'M', "
        "1)");
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");
    // Typing: only the warning.
    ui->ExpectMessage(
        "Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na "
        "situação \"Autorizada\"!");
    c.CancelarNFCe(Chave(508), "Desistencia do cliente", TTipoEnvioNFCe::teNFCE, "caixa", &fita,
                   508);
    ASSERT_TRUE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 508));

    // After the terminal's cash closing: the error box, the coupon unchanged.
    Pdv("INSERT INTO VELTA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES "
        "(1, 7, SYSDATE)");
    ui->ExpectMessage(
        "Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.");
    EXPECT_THROW(c.CancelarNFCe(Chave(508), "Desistencia do cliente", TTipoEnvioNFCe::teNFCE,
                                "caixa", &fita, 508),
                 rtl::EAbort);
    // The unchanged situation and the empty reason show that nothing of the attempt was kept; with
    // no request recorded either, the closing is checked before the server is asked.
    EXPECT_EQ(Coluna(508, "SITUACAO"), "A");
    EXPECT_TRUE(Coluna(508, "CANCELAMENTO_MOTIVO").empty());
    EXPECT_TRUE(Pedidos("nfce/cancela").empty());

    // Confirmed by the server: cancelled with its protocol; only the
    // receipt of the form "05" is sent again.
    Pdv("DELETE FROM VELTA_PDV.FECHAMENTO");
    fita.ClearLines();
    // The reason carries text that looks like a second field. Posted unencoded, "Grupo=OUTRO"
    // would arrive as a field of its own; the checks at the end require the whole reason in
    // Justificativa and "LOJA" in Grupo.
    c.CancelarNFCe(Chave(508), "Desistencia&Grupo=OUTRO", TTipoEnvioNFCe::teNFCE, "caixa", &fita,
                   508);
    EXPECT_TRUE(Contem(Log(fita), "      Evento Registrado e Vinculado a NFCe!\n")) << Log(fita);
    EXPECT_EQ(Coluna(508, "SITUACAO"), "C");
    EXPECT_FALSE(Coluna(508, "CANCELAMENTO_PROTOCOLO").empty());
    EXPECT_EQ(Coluna(508, "CANCELAMENTO_USER"), "caixa");
    EXPECT_EQ(Scalar("SELECT RECEBIMENTO_ENVIADO FROM VELTA_PDV.CUPOM_RECEBIMENTO WHERE "
                     "ID_CUPOM_RECEBIMENTO = 5089")
                  .AsString(),
              "0");
    // 5081 is 508 * 10 + 1, the cash receipt written by Cupom, and it keeps its 1.
    EXPECT_EQ(Scalar("SELECT RECEBIMENTO_ENVIADO FROM VELTA_PDV.CUPOM_RECEBIMENTO WHERE "
                     "ID_CUPOM_RECEBIMENTO = 5081")
                  .AsString(),
              "1");
    const auto cancela = Pedidos("nfce/cancela");
    ASSERT_EQ(cancela.size(), 1u);
    EXPECT_EQ(cancela[0].Field("Justificativa"), "Desistencia&Grupo=OUTRO");
    EXPECT_EQ(cancela[0].Field("Grupo"), "LOJA");
    EXPECT_EQ(cancela[0].Field("ChaveNota"), Chave(508));
}

TEST_F(NFCeTest, ResolveFailuresDiscardOnlyOnADefiniteAnswer) {
    Cupom(509, 329, "D");
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");
    // An outcome of ENVIADA without a code leaves the send undecided, which is how the coupon gets
    // to "P".
    server->ScriptOutcome(Chave(509), {"ENVIADA", "", "Lote em processamento"});
    c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 509);
    ASSERT_EQ(Coluna(509, "SITUACAO"), "P");

    // Not found at resolve: typing, no discard.
    server->ScriptException("nfce", "resolve", "EspdManNFCeHandleNotFoundException",
                            "Nota Fiscal não encontrada");
    std::string resposta;
    c.ResolverNFCe(Chave(509), &fita, resposta, TTipoEnvioNFCe::teNFCE, 509);
    // Not found is an answer: the server does not hold the coupon, so it can go back to typing and
    // be sent again.
    EXPECT_EQ(Coluna(509, "SITUACAO"), "D");
    EXPECT_TRUE(Pedidos("nfce/descarta").empty());

    // The server unreachable: whether it resolved is unknown, "P" stays.
    Pdv("UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 509");
    peer->Stop();
    c.ResolverNFCe(Chave(509), &fita, resposta, TTipoEnvioNFCe::teNFCE, 509);
    EXPECT_EQ(Coluna(509, "SITUACAO"), "P");
}

TEST_F(NFCeTest, ModeSwitchesAreCheckedAndLoggedPerOnlineTerminal) {
    TF_eDoc_Nativo& c = Console();
    // The 7 at the end is the terminal that makes the switch; its log row differs from those of
    // the others.
    c.InserirLogTipoEmissao("Queda do link", "caixa", TTipoConexao::tcDBE, "OFFLINE", 1, 42, 9, 7);
    // One row each for terminals 7, 8 and 9; terminal 10 is "OFFLINE" and gets none.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_PDV.PDV_LOG_TIPO_EMISSAO"), 3);
    EXPECT_EQ(Scalar("SELECT MOTIVO FROM VELTA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 7")
                  .AsString(),
              "Queda do link");
    // On the other terminals' rows the reason is preceded by the terminal the change came from.
    EXPECT_EQ(Scalar("SELECT MOTIVO FROM VELTA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 8")
                  .AsString(),
              "Tipo Emissão Alterado pelo PDV:  7 Motivo: Queda do link");

    // Type "9" with a time and a reason sets the contingency date on the four terminals of company
    // 1, terminal 10 included, unlike the log above.
    c.AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcDBE, rtl::Now(), "Queda do link", 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_PDV.PDV WHERE CONTINGENCIA_DATA IS NOT NULL"), 4);
    // Type "1" with date 0 and no reason puts the column back to null.
    c.AtualizarTipoEmissaoPDVs("1", TTipoConexao::tcDBE, 0, "", 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_PDV.PDV WHERE CONTINGENCIA_DATA IS NOT NULL"), 0);

    ui->ExpectMessage("Modo de Emissão alterado com sucesso para Contingência FS-DA\r");
    c.AlterarModoNFeParametros("FS-DA");
    auto modos = Pedidos("nfe/modo");
    ASSERT_FALSE(modos.empty());
    // The hyphen shown to the user is not part of the mode sent: "FS-DA" goes out as "FSDA".
    EXPECT_EQ(modos.back().Query("Modo"), "FSDA");
    // A mode the server refuses is told as a failure.
    ui->ExpectMessageContaining("Problemas ao alterar Modo!\rEspdManModoException");
    c.AlterarModoNFeParametros("OFFLINE");
}

TEST_F(NFCeTest, ReprintsEmailAndTheRecoveredXmlFollowTheTerminalsPrintingForm) {
    Cupom(510, 330, "D");
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");
    ASSERT_TRUE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::teNFCE, 510));
    // "E" without a terminal printer: the server prints, no printer named.
    Pdv("UPDATE VELTA_PDV.PDV SET FORMA_IMPRESSAO = 'E' WHERE SEQUENCIAL_PDV = 7");
    // The console was set up before the row changed, so its settings are loaded again; the same is
    // done after the change to "P".
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, TOrigemEnvio_Log::oePDV, 7);
    c.ImprimirNFCe(Chave(510), &fita);
    auto imprime = Pedidos("nfce/imprime");
    ASSERT_EQ(imprime.size(), 1u);
    EXPECT_EQ(imprime[0].Query("ModoImpressao"), "impressora");
    EXPECT_EQ(imprime[0].Query("TextoLivre"), "SEGUNDA VIA");
    // Looks through the names because the parameter has to be absent, which an empty value would
    // not prove.
    for (const auto& [nome, valor] : imprime[0].query)
        EXPECT_NE(nome, "Impressora") << valor;
    // "P": the first print after the authorisation is the print manager's.
    Pdv("UPDATE VELTA_PDV.PDV SET FORMA_IMPRESSAO = 'P' WHERE SEQUENCIAL_PDV = 7");
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, TOrigemEnvio_Log::oePDV, 7);
    std::string resposta;
    // "I" is the print after the authorisation and leaves no request here; the same call with "R",
    // a reprint, posts one.
    c.ImprimirNFe_NFCeManagerEdoc(510, Chave(510), resposta, "I", TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(Pedidos("printmanager").empty());
    c.ImprimirNFe_NFCeManagerEdoc(510, Chave(510), resposta, "R", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(Pedidos("printmanager").size(), 1u);

    // No addresses: nothing sent, nothing logged.
    fita.ClearLines();
    c.EnviarEmailNFCe("", Chave(510), TTipoEnvioNFCe::teNFCE, &fita, 510);
    EXPECT_TRUE(fita.RichLines().empty());
    EXPECT_TRUE(Pedidos("nfce/email").empty());

    // The authorised XML without its wrapper, starting with its "<".
    EXPECT_EQ(TF_eDoc_Nativo::limparCDATA("<![CDATA[<nfeProc/>\\\\linedelimiter]]>"), "<nfeProc/>");
    // The file is written even when the user declines to view it, as the log line below shows. The
    // question names the coupon's id, 510, not its number, 330.
    ui->ExpectMessage("Deseja visualizar o arquivo XML referente ao cupom nº 510?")
        .Answer(ui::mrNo);
    c.RecuperarXMLNFCe(Chave(510), &fita, TTipoEnvioNFCe::teNFCE, 510);
    EXPECT_TRUE(Contem(Log(fita), "   Arquivo xml gerado em: ")) << Log(fita);
}

// A coupon issued as NF-e (model 55) goes through the server's NF-e routes:
// refused while the server numbers NF-e itself; then one batch numbered from
// the NF-e sequence, the consult, the authorised model-55 XML, and the PDF
// that the preview downloads from the server.
TEST_F(NFCeTest, ACouponIssuedAsNFeUsesTheNFeRoutesAndItsPdfIsPreviewed) {
    Cupom(520, 340, "D");
    // An NF-e of the point of sale has its own series and number.
    Pdv("UPDATE VELTA_PDV.CUPOM SET CODIGO_MODELO_DOCUMENTO = '55', SERIE_NFE = '2', "
        "NUMERO_DOCUMENTO = 7340 WHERE ID_CUPOM = 520");
    // Rebuilt because the model, series and number it contains have just changed; this time the
    // NF-e columns feed it.
    Pdv("UPDATE VELTA_PDV.CUPOM SET CHAVE_ACESSO = VELTA_NFE.MONTA_CHAVE_ACESSO('35', "
        "DATA_EMISSAO, '11222333000181', '55', SERIE_NFE, NUMERO_DOCUMENTO, TIPO_EMISSAO_NFCE, "
        "SENHA_CHAVE_ACESSO) WHERE ID_CUPOM = 520");
    // State (2), year and month (4) and CNPJ (14) fill indexes 0 to 19, so the model starts at 20.
    ASSERT_EQ(Chave(520).substr(20, 2), "55");
    TF_eDoc_Nativo& c = Console();
    ui::RichEdit fita(nullptr, "fita");

    server->ScriptNumeroAutomatico("11222333000181", "nfe", true);
    EXPECT_FALSE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::TeNFE, 520));
    EXPECT_TRUE(Contem(Log(fita),
                       "Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r"
                       "      automática ativa no ManagerEdoc."))
        << Log(fita);
    EXPECT_TRUE(Pedidos("nfe/envia").empty());
    server->ScriptNumeroAutomatico("11222333000181", "nfe", false);
    // Back to typing, since a coupon in another situation is not sent.
    Pdv("UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 520");

    fita.ClearLines();
    EXPECT_TRUE(c.EnviarNFCe(&fita, FormaNormal(), TTipoEnvioNFCe::TeNFE, 520));
    const std::string log = Log(fita);
    for (const char* linha : {"Início do Envio da NFe a SEFAZ", "   Autorizado o uso da NFe",
                              "Término do Envio da NFe a SEFAZ"})
        EXPECT_TRUE(Contem(log, linha)) << linha << "\n" << log;
    EXPECT_EQ(Coluna(520, "SITUACAO"), "A");
    EXPECT_TRUE(Pedidos("nfce/envia").empty());
    const auto envios = Pedidos("nfe/envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string arquivo = envios[0].Field("arquivo");
    EXPECT_EQ(arquivo, Coluna(520, "TXT2"));
    EXPECT_EQ(arquivo.rfind("Formato=tx2\r\nNumLote=1\r\nINCLUIR\r\n", 0), 0u) << arquivo;
    const auto consultas = Pedidos("nfe/consulta");
    ASSERT_FALSE(consultas.empty());
    EXPECT_EQ(consultas[0].Query("Visao"), "TspdNFe");
    EXPECT_TRUE(Contem(consultas[0].Query("Campos"), "nprotenvio,chave,cstat,xmotivo,situacao"));
    EXPECT_EQ(consultas[0].Query("Filtro"), "chave=" + Chave(520));
    const std::string xml = Coluna(520, "XML_SEFAZ");
    EXPECT_TRUE(Contem(xml, "<mod>55</mod>")) << xml.substr(0, 200);

    // The preview: the server's PDF of the key, downloaded and opened.
    const std::size_t impressos = Pedidos("nfe/imprime").size();
    fita.ClearLines();
    const std::string pdf = c.PreviewNFCe(Chave(520), &fita);
    EXPECT_TRUE(Contem(Log(fita), "  Gerando PDF...")) << Log(fita);
    const auto imprime = Pedidos("nfe/imprime");
    ASSERT_EQ(imprime.size(), impressos + 1);
    EXPECT_EQ(imprime.back().Query("chavenota"), Chave(520));
    EXPECT_EQ(imprime.back().Query("ModoImpressao"), "PDF");
    std::ifstream in(pdf, std::ios::binary);
    // Starts as zeros, so a file that is missing or shorter than four bytes fails the comparison.
    char inicio[4] = {};
    in.read(inicio, 4);
    EXPECT_EQ(std::string(inicio, 4), "%PDF") << pdf;
    EXPECT_NE(pdf.find(Chave(520) + ".pdf"), std::string::npos) << pdf;
    // No key: nothing asked of the server.
    EXPECT_EQ(c.PreviewNFCe("", &fita), "");
    EXPECT_EQ(Pedidos("nfe/imprime").size(), impressos + 1);
}

// Voiding a range of coupon numbers: the year of the server's date, the
// series, the range, the company's CNPJ and the reason go to the server;
// SEFAZ's grant (102) fills the result and is no error; a refusal (the same
// range again) or a server exception is raised only when asked to.
TEST_F(NFCeTest, VoidingPostsTheRangeAndRaisesOnlyWhatIsRefused) {
    TF_eDoc_Nativo& c = Console();
    TRetornoManager r;
    // Series 1, numbers 900 to 905; the true asks for an exception on refusal, and none is
    // expected for a range voided for the first time.
    EXPECT_NO_THROW(c.InutilizarNFCe("1", "900", r, TTipoEnvioNFCe::teNFCE, true,
                                     "Numeração pulada por falha do terminal", "905"));
    EXPECT_EQ(r.codigoRetorno, "102") << r.retorno_completo;
    EXPECT_FALSE(r.protocolo.empty());
    EXPECT_TRUE(Contem(r.descricaoRetorno, "Protocolo " + r.protocolo)) << r.descricaoRetorno;
    const auto pedidos = Pedidos("nfce/inutiliza");
    ASSERT_EQ(pedidos.size(), 1u);
    // The year goes out with two digits, and the CNPJ without the punctuation it has in EMPRESA.
    const std::pair<const char*, std::string> campos[] = {
        {"Ano", rtl::FormatDateTime("yy", rtl::Now())},
        {"Serie", "1"},
        {"NFIni", "900"},
        {"NFFin", "905"},
        {"CNPJ", "11222333000181"},
        {"Justificativa", "Numeração pulada por falha do terminal"}};
    for (const auto& [nome, valor] : campos)
        EXPECT_EQ(pedidos[0].Field(nome), valor) << nome;

    // The same range again: SEFAZ refuses it.
    TRetornoManager recusa;
    // With false the refusal comes back in the result alone, as code 256, and the call returns
    // normally.
    c.InutilizarNFCe("1", "900", recusa, TTipoEnvioNFCe::teNFCE, false,
                     "Numeração pulada por falha do terminal", "905");
    EXPECT_EQ(recusa.codigoRetorno, "256") << recusa.retorno_completo;
    // The same call with true. A try block takes the place of EXPECT_THROW so that the exception's
    // message can be examined.
    try {
        c.InutilizarNFCe("1", "900", recusa, TTipoEnvioNFCe::teNFCE, true,
                         "Numeração pulada por falha do terminal", "905");
        ADD_FAILURE() << "a refused voiding must raise";
    } catch (const std::exception& e) {
        EXPECT_TRUE(Contem(e.what(), "inutilizada")) << e.what();
    }
    // A range the server cannot take: its exception is raised.
    EXPECT_THROW(c.InutilizarNFCe("1", "910", recusa, TTipoEnvioNFCe::teNFCE, true,
                                  "Numeração pulada por falha do terminal", "905"),
                 std::exception);
}
