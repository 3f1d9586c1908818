// The web-API console's coupon operations for a point-of-sale caller,
// against the document server on 127.0.0.1 (the SEFAZ simulator behind it)
// and the SAT link of terminal 7: the send and its batch, the first print,
// a send whose outcome is unknown, the resend that asks the server first,
// a coupon as NF-e, the cancellation after the cash closing and the CF-e
// SAT send, resend and cancellation.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "../kit/nfce/NFCeFixture.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ComCtrls.h"
#include "support/fiscal/TestPki.h"

namespace velta::test {

namespace {

class NFCeOperacoesWebTest : public NFCeTest {
protected:
    // The web console of company 1 pointed at terminal 7 by the point of
    // sale.
    TF_eDoc& Caixa() {
        Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M' WHERE CODIGO_EMPRESA = 1");
        auto* c = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 1));
        EXPECT_NE(c, nullptr);
        c->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 7, TOrigemEnvio_Log::oePDV);
        return *c;
    }
    bool NoLog(const ui::RichEdit& fita, const std::string& linha) {
        return Log(fita).find(linha) != std::string::npos;
    }
};

// The folder printer on for the life of the object.
class PastaDeImpressao {
public:
    explicit PastaDeImpressao(const std::string& pasta) {
        setenv("VELTA_PRINT_FOLDER", pasta.c_str(), 1);
    }
    ~PastaDeImpressao() { unsetenv("VELTA_PRINT_FOLDER"); }
    PastaDeImpressao(const PastaDeImpressao&) = delete;
    PastaDeImpressao& operator=(const PastaDeImpressao&) = delete;
};

std::vector<std::string> ArquivosDe(const std::string& pasta) {
    std::vector<std::string> out;
    std::error_code erro;
    for (const auto& e : std::filesystem::directory_iterator(pasta, erro))
        out.push_back(e.path().string());
    return out;
}

std::string GoldenDoCupom(const std::string& nome) {
    std::ifstream in(std::string(VELTA_NFE_GOLDEN) + "/" + nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The XML validates against the published NF-e 4.00 schema.
std::string ErrosDoSchema(const std::string& pasta, const std::string& xml) {
    const std::string arquivo = pasta + "/cupom.xml";
    std::ofstream(arquivo, std::ios::binary) << xml;
    std::string saida;
    const int rc = velta::testing::RunProgram(
        "xmllint",
        {"--noout", "--schema",
         std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0/procNFe_v4.00.xsd", arquivo},
        &saida);
    return rc == 0 ? std::string() : saida;
}

}  // namespace

TEST_F(NFCeOperacoesWebTest, ATypingCouponIsSentInOneBatchAndAuthorised) {
    // The kit console's coupon: its batch is the same TX2 after the batch
    // lines.
    Cupom(501, 321, "D", 2, "20/11/2026");
    Pdv("UPDATE VELTA_PDV.CUPOM SET EMAIL = 'cliente@exemplo.com.br', OBSERVACOES = 'Mesa 4' "
        "WHERE ID_CUPOM = 501");
    Pdv("INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
        "ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (5019, 501, 5, 10, 'M')");
    server->ScriptOutcome(Chave(501), {"AUTORIZADA", "100", "Autorizado o uso da NF-e"});
    TF_eDoc& c = Caixa();
    ui::RichEdit fita(nullptr, "fita");
    EXPECT_TRUE(c.EnviarNFCe(501, &fita, FormaNormal(), TTipoEnvioNFCe::teNFCE));
    const auto envios = Pedidos("nfce/envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string lote = "Formato=tx2\r\nNumLote=1\r\n" + GoldenDoCupom("nfce/cupom.tx2");
    EXPECT_EQ(envios[0].Field("arquivo"), lote);
    EXPECT_EQ(Coluna(501, "TXT2"), lote);
    EXPECT_EQ(Coluna(501, "SITUACAO"), "A");
    EXPECT_FALSE(Coluna(501, "NUMERO_PROTOCOLO").empty());
    EXPECT_FALSE(Coluna(501, "DATA_AUTORIZACAO").empty());
    EXPECT_EQ(Coluna(501, "CHAVE_ACESSO").size(), 44u);
    EXPECT_TRUE(NoLog(fita, "      Autorizado o uso da NFCe\n")) << Log(fita);
    EXPECT_TRUE(NoLog(fita, "   Término do Envio da NFCe a SEFAZ\n"));
    // The next batch takes the sequence's next number.
    EXPECT_EQ(c.GerarNFCeNumeroLote(TTipoEnvioNFCe::teNFCE), 2);

    // A typed coupon again: refused, nothing posted.
    ui->ExpectMessage(
        "Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso "
        "tenha NFCe em Processamento.");
    EXPECT_FALSE(c.EnviarNFCe(501, &fita, FormaNormal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(Pedidos("nfce/envia").size(), 1u);
}

TEST_F(NFCeOperacoesWebTest, RefusalsStopTheSendBeforeAnythingIsPosted) {
    Cupom(48210, 710, "D", 1);
    Pdv("INSERT INTO VELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA, "
        "VERSAO, DATA_VIGENCIA) VALUES (48210, '2020.006', '1', TO_DATE('01/01/2030', "
        "'DD/MM/YYYY'))");
    TF_eDoc& c = Caixa();
    const struct {
        const char* preparo;
        const char* aviso;  // the warning box, or
        const char* log;    // the red line of the send
        bool contingencia;
    } casos[] = {
        {"", "Atenção! Informe o motivo da Contingência para prosseguir! ", nullptr, true},
        {"numeracao", nullptr,
         "Atenção! Operação não permitida!\r    O ducumento NFC-e está com numeração\r      "
         "automática ativa no ManagerEdoc.",
         false},
        {"UPDATE VELTA_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 17 WHERE ID_CUPOM = 48210",
         nullptr,
         "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir "
         "do dia 01/01/2030 00:00:00 para o ambiente de ",
         false},
    };
    for (const auto& caso : casos) {
        const std::string preparo = caso.preparo;
        if (preparo == "numeracao")
            server->ScriptNumeroAutomatico("11222333000181", "nfce", true);
        else if (!preparo.empty())
            Pdv(preparo);
        ui::RichEdit fita(nullptr, "fita");
        if (caso.aviso != nullptr)
            ui->ExpectMessage(caso.aviso);
        const TFormaEmissao forma = caso.contingencia ? FormaOffline("") : FormaNormal();
        EXPECT_FALSE(c.EnviarNFCe(48210, &fita, forma, TTipoEnvioNFCe::teNFCE)) << preparo;
        if (caso.log != nullptr) {
            EXPECT_TRUE(NoLog(fita, caso.log)) << Log(fita);
        }
        EXPECT_TRUE(Pedidos("nfce/envia").empty()) << preparo;
        server->ScriptNumeroAutomatico("11222333000181", "nfce", false);
        Pdv("UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 48210");
    }
}

TEST_F(NFCeOperacoesWebTest, SituationWritesJoinTheCallersOpenTransaction) {
    Cupom(48211, 711, "D", 1);
    TF_eDoc& c = Caixa();
    // Inside the point of sale's transaction: undone with it.
    pdv->StartTransaction();
    c.SetarNFCeProcessamento(48211);
    pdv->Rollback();
    EXPECT_EQ(Coluna(48211, "SITUACAO"), "D");
    // Without one: kept at once.
    c.SetarNFCeProcessamento(48211);
    EXPECT_EQ(Coluna(48211, "SITUACAO"), "P");
}

TEST_F(NFCeOperacoesWebTest, TheFirstPrintAndAnOfflineKeyFollowTheAuthorisation) {
    // A coupon issued in the offline form, sent now in the normal form: it
    // keeps its form and key, and the server is told to ignore its mode;
    // printed here from the server's PDF.
    Cupom(48201, 701, "D", 1, {}, 9);
    Pdv("UPDATE VELTA_PDV.CUPOM SET ID_TRANSMITIDO = 1 WHERE ID_CUPOM = 48201");
    Pdv("UPDATE VELTA_PDV.PDV SET FORMA_IMPRESSAO = 'L' WHERE SEQUENCIAL_PDV = 7");
    const PastaDeImpressao pasta(kit.Path() + "/impressos");
    ASSERT_EQ(Chave(48201).substr(34, 1), "9");
    TF_eDoc& c = Caixa();
    ui::RichEdit fita(nullptr, "fita");
    EXPECT_TRUE(c.EnviarNFCe(48201, &fita, FormaNormal(), TTipoEnvioNFCe::teNFCE)) << Log(fita);
    const std::string tx2 = Coluna(48201, "TXT2");
    EXPECT_EQ(tx2.substr(tx2.size() - 26), "SALVAR\r\nignorarmodo=true\r\n") << tx2;
    EXPECT_EQ(Coluna(48201, "SITUACAO"), "A");
    const auto imprime = Pedidos("nfce/imprime");
    ASSERT_EQ(imprime.size(), 1u);
    EXPECT_EQ(imprime[0].Query("chavenota"), Chave(48201));
    EXPECT_EQ(imprime[0].Query("url"), "1");
    EXPECT_EQ(imprime[0].Query("TextoLivre"), "");
    // The PDF went to the print spool (the folder printer of the test).
    const auto impressos = ArquivosDe(kit.Path() + "/impressos");
    ASSERT_EQ(impressos.size(), 1u);
    std::ifstream pdf(impressos[0], std::ios::binary);
    char inicio[4] = {};
    pdf.read(inicio, 4);
    EXPECT_EQ(std::string(inicio, 4), "%PDF");

    // The model-65 XML the server made validates.
    EXPECT_EQ(ErrosDoSchema(kit.Path(), Coluna(48201, "XML_SEFAZ")), "");
}

TEST_F(NFCeOperacoesWebTest, ASendWhoseOutcomeIsUnknownStaysInProcessing) {
    Cupom(48202, 702, "D", 1);
    TF_eDoc& c = Caixa();
    ui::RichEdit fita(nullptr, "fita");
    peers::Fault queda;
    queda.closeWithoutReply = true;
    // Dropped twice: the client's retry on a fresh connection too.
    peer->ScriptFault("POST", "/ManagerAPIWeb/nfce/envia", queda, 2);
    EXPECT_FALSE(c.EnviarNFCe(48202, &fita, FormaNormal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(Coluna(48202, "SITUACAO"), "P");
    EXPECT_TRUE(Pedidos("nfce/descarta").empty());
    // The attempt's text is kept.
    EXPECT_EQ(Coluna(48202, "TXT2").rfind("Formato=tx2\r\nNumLote=", 0), 0u);

    // Sent, but the consult of its outcome fails at the server: still in
    // processing; the resend cannot consult it either: it neither sends it
    // again nor changes it.
    Cupom(48212, 712, "D", 1);
    server->ScriptException("nfce", "consulta", "EspdManBancoException", "Banco indisponivel", 2);
    EXPECT_FALSE(c.EnviarNFCe(48212, &fita, FormaNormal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(Coluna(48212, "SITUACAO"), "P");
    const std::size_t envios = Pedidos("nfce/envia").size();
    EXPECT_THROW(c.ReenviarNFCe(48212, &fita, FormaNormal(), "caixa", TTipoEnvioNFCe::teNFCE, 0),
                 std::exception);
    EXPECT_EQ(Coluna(48212, "SITUACAO"), "P");
    EXPECT_EQ(Pedidos("nfce/envia").size(), envios);
    EXPECT_TRUE(Pedidos("nfce/descarta").empty());
}

TEST_F(NFCeOperacoesWebTest, TheResendAsksTheServerBeforeSendingAgain) {
    TF_eDoc& c = Caixa();
    ui::RichEdit fita(nullptr, "fita");
    // Authorised at the server only: set here, not sent again.
    Cupom(48203, 703, "D", 1);
    ASSERT_TRUE(c.EnviarNFCe(48203, &fita, FormaNormal(), TTipoEnvioNFCe::teNFCE)) << Log(fita);
    Pdv("UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'P', NUMERO_PROTOCOLO = NULL WHERE ID_CUPOM = "
        "48203");
    fita.ClearLines();
    EXPECT_TRUE(c.ReenviarNFCe(48203, &fita, FormaNormal(), "caixa", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_TRUE(NoLog(fita,
                      "O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a "
                      "atualização da situação no sistema."))
        << Log(fita);
    EXPECT_EQ(Coluna(48203, "SITUACAO"), "A");
    EXPECT_FALSE(Coluna(48203, "NUMERO_PROTOCOLO").empty());
    EXPECT_EQ(Pedidos("nfce/envia").size(), 1u);

    // Unknown to the server, ignored in "I" with the mark N: not transmitted.
    Cupom(48204, 704, "I", 1);
    Pdv("UPDATE VELTA_PDV.CUPOM SET SITUACAO_CUPOM_IGNORADO = 'N' WHERE ID_CUPOM = 48204");
    EXPECT_FALSE(c.ReenviarNFCe(48204, &fita, FormaNormal(), "caixa", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(Coluna(48204, "SITUACAO"), "B");
    EXPECT_TRUE(NoLog(fita, "   Documento Não encontrado. Cupom foi ANULADA\n"));
    EXPECT_EQ(Pedidos("nfce/envia").size(), 1u);

    // Unknown to the server in processing: back to typing and sent.
    Cupom(48205, 705, "P", 1);
    EXPECT_TRUE(c.ReenviarNFCe(48205, &fita, FormaNormal(), "caixa", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(Coluna(48205, "SITUACAO"), "A");
    EXPECT_EQ(Pedidos("nfce/envia").size(), 2u);
}

TEST_F(NFCeOperacoesWebTest, ACouponAsNFeIsAuthorisedWithItsXmlUnwrapped) {
    Cupom(48206, 706, "D", 1);
    Pdv("UPDATE VELTA_PDV.CUPOM SET CODIGO_MODELO_DOCUMENTO = '55', SERIE_NFE = '2', "
        "NUMERO_DOCUMENTO = 706 WHERE ID_CUPOM = 48206");
    Pdv("UPDATE VELTA_PDV.CUPOM SET CHAVE_ACESSO = VELTA_NFE.MONTA_CHAVE_ACESSO('35', "
        "DATA_EMISSAO, '11222333000181', '55', SERIE_NFE, NUMERO_DOCUMENTO, TIPO_EMISSAO_NFCE, "
        "SENHA_CHAVE_ACESSO) WHERE ID_CUPOM = 48206");
    TF_eDoc& c = Caixa();
    c.RichProgresso.AddLine("linha anterior");
    ui::RichEdit fita(nullptr, "fita");
    EXPECT_TRUE(c.EnviarNFCe(48206, &fita, FormaNormal(), TTipoEnvioNFCe::TeNFE)) << Log(fita);
    EXPECT_TRUE(NoLog(fita, "      Autorizado o uso da NFe\n")) << Log(fita);
    EXPECT_TRUE(c.RichProgresso.RichLines().empty());
    EXPECT_EQ(Coluna(48206, "SITUACAO"), "A");
    ASSERT_EQ(Pedidos("nfe/envia").size(), 1u);
    EXPECT_EQ(Pedidos("nfe/envia")[0].Field("arquivo").rfind("Formato=tx2\r\nNumLote=1\r\n", 0),
              0u);
    const std::string xml = Coluna(48206, "XML_SEFAZ");
    EXPECT_EQ(xml.rfind("<", 0), 0u) << xml.substr(0, 80);
    EXPECT_EQ(xml.find("CDATA"), std::string::npos);
    EXPECT_NE(xml.find("<mod>55</mod>"), std::string::npos);
    EXPECT_EQ(ErrosDoSchema(kit.Path(), xml), "");
}

TEST_F(NFCeOperacoesWebTest, CancellationAfterTheCashClosingIsRolledBack) {
    Cupom(48207, 707, "D", 1);
    TF_eDoc& c = Caixa();
    ui::RichEdit fita(nullptr, "fita");
    ASSERT_TRUE(c.EnviarNFCe(48207, &fita, FormaNormal(), TTipoEnvioNFCe::teNFCE));
    Pdv("INSERT INTO VELTA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES "
        "(48207, 7, SYSDATE)");
    EXPECT_TRUE(c.existeFechamentoCaixa(48207));
    ui->ExpectMessage(
        "Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.");
    EXPECT_THROW(c.CancelarNFCe(48207, Chave(48207), "Desistencia do cliente", &fita, "caixa",
                                TTipoEnvioNFCe::teNFCE),
                 rtl::EAbort);
    EXPECT_EQ(Coluna(48207, "SITUACAO"), "A");
    EXPECT_TRUE(Coluna(48207, "CANCELAMENTO_MOTIVO").empty());
    EXPECT_TRUE(Pedidos("nfce/cancela").empty());

    // Before any closing: cancelled at the server and here, with its protocol.
    Pdv("DELETE FROM VELTA_PDV.FECHAMENTO");
    c.CancelarNFCe(48207, Chave(48207), "Desistencia do cliente", &fita, "caixa",
                   TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(Coluna(48207, "SITUACAO"), "C");
    EXPECT_FALSE(Coluna(48207, "CANCELAMENTO_PROTOCOLO").empty());
    EXPECT_TRUE(NoLog(fita, "      Evento Registrado e Vinculado a NFCe!\n")) << Log(fita);
}

TEST_F(NFCeOperacoesWebTest, SatCouponsAreSentResentAndCancelledThroughTheSatLink) {
    IniciarSat();
    TF_eDoc& c = Caixa();
    ui::RichEdit fita(nullptr, "fita");
    Cupom(48208, 708, "D", 1);
    const TRetornoManager r = c.EnviarCFeSAT(48208, &fita, FormaNormal(), TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(r.situacao, "A") << Log(fita);
    EXPECT_EQ(Coluna(48208, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(48208, "CHAVE_ACESSO").size(), 44u);
    EXPECT_TRUE(NoLog(fita, "      Autorizado o uso da CFe\n")) << Log(fita);
    EXPECT_TRUE(NoLog(fita, "   Término do Envio da CFe ao SAT\n"));

    // A coupon the SAT does not know, left in processing: sent again.
    Cupom(48209, 709, "P", 1);
    EXPECT_TRUE(c.ReenviarCFe(48209, &fita, FormaNormal(), "caixa", TTipoEnvioNFCe::TeCFE));
    EXPECT_EQ(Coluna(48209, "SITUACAO"), "A");

    // After the terminal's cash closing: rolled back, still authorised.
    Pdv("INSERT INTO VELTA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES "
        "(48208, 7, SYSDATE)");
    ui->ExpectMessage(
        "Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.");
    EXPECT_THROW(
        c.CancelarCFe(48208, Chave(48208), "Desistencia", &fita, "caixa", TTipoEnvioNFCe::TeCFE),
        rtl::EAbort);
    EXPECT_EQ(Coluna(48208, "SITUACAO"), "A");
    Pdv("DELETE FROM VELTA_PDV.FECHAMENTO");
    c.CancelarCFe(48208, Chave(48208), "Desistencia", &fita, "caixa", TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(Coluna(48208, "SITUACAO"), "C");
    EXPECT_EQ(Coluna(48208, "CANCELAMENTO_MOTIVO"), "Desistencia");
    // Only an authorised CF-e is cancelled.
    ui->ExpectMessage(
        "Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!");
    c.CancelarCFe(48208, Chave(48208), "Desistencia", &fita, "caixa", TTipoEnvioNFCe::TeCFE);
}

TEST_F(NFCeOperacoesWebTest, AReprintEmailAndXmlNeedTheirAddressAndKey) {
    Cupom(48213, 713, "D", 1);
    Pdv("UPDATE VELTA_PDV.PDV SET FORMA_IMPRESSAO = 'E' WHERE SEQUENCIAL_PDV = 7");
    TF_eDoc& c = Caixa();
    ui::RichEdit fita(nullptr, "fita");
    ASSERT_TRUE(c.EnviarNFCe(48213, &fita, FormaNormal(), TTipoEnvioNFCe::teNFCE));
    // The server printed with the document: no print request.
    EXPECT_TRUE(Pedidos("nfce/imprime").empty());
    // A reprint, no terminal printer: the server's default printer.
    c.ImprimirNFCe(Chave(48213), &fita);
    const auto imprime = Pedidos("nfce/imprime");
    ASSERT_EQ(imprime.size(), 1u);
    EXPECT_EQ(imprime[0].Query("Url"), "0");
    EXPECT_EQ(imprime[0].Query("ModoImpressao"), "impressora");
    EXPECT_EQ(imprime[0].Query("TextoLivre"), "SEGUNDA VIA");
    for (const auto& [nome, valor] : imprime[0].query)
        EXPECT_NE(nome, "Impressora") << valor;

    // No address, no key: nothing asked, nothing logged.
    fita.ClearLines();
    const std::size_t consultas = Pedidos("nfce/consulta").size();
    c.EnviarEmailNFCe(48213, "", Chave(48213), &fita, TTipoEnvioNFCe::teNFCE);
    c.RecuperarXMLNFCe("", &fita, 48213, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(fita.RichLines().empty()) << Log(fita);
    EXPECT_TRUE(Pedidos("nfce/email").empty());
    EXPECT_EQ(Pedidos("nfce/consulta").size(), consultas);
    // An address: the server's e-mail (this server has no mail server and
    // says so), logged either way.
    EXPECT_THROW(c.EnviarEmailNFCe(48213, "cliente@exemplo.com.br", Chave(48213), &fita,
                                   TTipoEnvioNFCe::teNFCE),
                 std::exception);
    EXPECT_EQ(Pedidos("nfce/email").size(), 1u);
    EXPECT_TRUE(NoLog(fita, "   E-mail enviado para: cliente@exemplo.com.br\n")) << Log(fita);
}

}  // namespace velta::test
