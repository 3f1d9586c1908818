// The web-API console's point-of-sale interface on the coupons of the
// point-of-sale schema, against the document server on 127.0.0.1: the
// terminal's server account, the service status, the coupon's operation log,
// the contingency reasons and the situation writes.

#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "../kit/nfce/NFCeFixture.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/rtl/DateTime.h"

namespace velta::test {

namespace {

class NFCeWebTest : public NFCeTest {
protected:
    // The web console of company 1, not yet pointed at a terminal.
    TF_eDoc& Web() {
        Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M' WHERE CODIGO_EMPRESA = 1");
        auto* c = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 1));
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // The web console pointed at terminal 7 for the origin given.
    TF_eDoc& WebPdv(TOrigemEnvio_Log origem) {
        TF_eDoc& c = Web();
        c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 7, origem);
        return c;
    }
};

std::string ErroDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::string LerGoldenNFCe(const std::string& nome) {
    std::ifstream in(std::string(VELTA_NFE_GOLDEN) + "/" + nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(NFCeWebTest, PointsTheConsoleAtTheTerminalsAccountAndReadsTheStatus) {
    TF_eDoc& c = Web();
    const std::string antes = c.ServerURL;
    // A company without point-of-sale parameters changes nothing.
    EXPECT_EQ(ErroDe([&] {
                  c.setarParametrosEDocNFCe(99, TTipoConexao::tcDBE, 7,
                                            TOrigemEnvio_Log::oeThreadEnvio);
              }),
              "");
    EXPECT_EQ(c.ServerURL, antes);
    EXPECT_EQ(c.fOrigemEnvioNota, TOrigemEnvio_Log::oePDV);
    EXPECT_EQ(c.FtipoConexao, TTipoConexao::tcDBE);

    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 7, TOrigemEnvio_Log::oeGerenciadoreDOC);
    const std::string servidor = "http://127.0.0.1:" + std::to_string(peer->Port());
    EXPECT_EQ(c.ServerURL, servidor);
    EXPECT_EQ(c.delimitador, "|");
    EXPECT_EQ(c.fOrigemEnvioNota, TOrigemEnvio_Log::oeGerenciadoreDOC);

    ui::RichEdit fita(nullptr, "fita");
    const TStatusNFCe status = c.ConsultarStatusNFCe(&fita);
    EXPECT_EQ(status.Ambiente, "2 - Homologação");
    EXPECT_EQ(status.Modo, 0);
    ASSERT_EQ(fita.RichLines().size(), 2u);
    EXPECT_EQ(fita.RichLines()[0].Text, "   Consultando Status do Serviço...");
    EXPECT_EQ(fita.RichLines()[1].Text.rfind("   [Status]", 0), 0u) << fita.RichLines()[1].Text;
    const auto pedidos = Pedidos("nfce/status");
    ASSERT_EQ(pedidos.size(), 1u);
    // Each value of the cookie encoded: the password holds "&", ";", "=".
    EXPECT_EQ(pedidos[0].Header("Cookie"),
              "ManagerAPIWeb=cnpj=11222333000181&grupo=LOJA&usuario=caixa&senha=p%26d%3Bv%3D1%25;");
    // The NF-e status of the same account, logged on the same control.
    c.ConsultarStatusNFe(&fita);
    EXPECT_EQ(Pedidos("nfe/status").size(), 1u);
    EXPECT_EQ(fita.RichLines().size(), 4u);

    // A blank delimiter stops the set-up and keeps what was there.
    Pdv("UPDATE VELTA_PDV.PARAMETROS SET EDOC_DELIMITADOR = '  ' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(ErroDe([&] {
                  c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 7, TOrigemEnvio_Log::oePDV);
              }),
              "Atenção! Delimitador não configurado!");
    EXPECT_EQ(c.ServerURL, servidor);
    EXPECT_EQ(c.fOrigemEnvioNota, TOrigemEnvio_Log::oeGerenciadoreDOC);
}

TEST_F(NFCeWebTest, ReadsTheModeOfAStatusReply) {
    TF_eDoc& c = Web();
    const struct {
        const char* modo;
        int esperado;
    } casos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"DPEC", 2}, {"SCAN", 3}, {"EPEC", 0}};
    for (const auto& caso : casos) {
        const TStatusNFCe s = c.ValidarStatusNFCe(
            std::string("[Status]\r\nAMBIENTE=1 - Produção\r\nMODOATUAL=") + caso.modo +
            "\r\nSCAN=107-Servico SCAN em Operacao\r\nNORMAL=107-Servico em "
            "Operacao\r\n[Estatística]\r\nDocumentos=0\r\n");
        EXPECT_EQ(s.Modo, caso.esperado) << caso.modo;
        EXPECT_EQ(s.Ambiente, "1 - Produção");
    }
}

TEST_F(NFCeWebTest, TheOperationLogGoesToTheCouponByOrigin) {
    Cupom(48101, 48101, "D");
    TF_eDoc& c = WebPdv(TOrigemEnvio_Log::oePDV);
    {
        // The point of sale: each call stores the log as it was before it.
        ui::RichEdit fita(nullptr, "fita");
        c.RegistrarLogNFCe("primeira", &fita, 48101);
        c.RegistrarLogNFCe("segunda", &fita, 48101);
        EXPECT_EQ(Coluna(48101, "LOG_OPERACAO_VENDA"), "   primeira\r\n");
        EXPECT_EQ(Log(fita), "   primeira\n   segunda\n");
        // Without a control only the last line, in its own column.
        c.RegistrarLogNFCe("sem fita", nullptr, 48101);
        EXPECT_EQ(Coluna(48101, "LOG_OPERACAO_ENVIO"), "sem fita");
        // Coupon 0 touches nothing.
        c.RegistrarLogNFCe("nenhum", nullptr, 0);
        EXPECT_EQ(Coluna(48101, "LOG_OPERACAO_ENVIO"), "sem fita");
    }
    // The console: only on "Gravar", after the log the point of sale stored.
    c.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 7, TOrigemEnvio_Log::oeGerenciadoreDOC);
    ui::RichEdit fita(nullptr, "fita");
    c.RegistrarLogNFCe("do console", &fita, 48101);
    EXPECT_EQ(Coluna(48101, "LOG_OPERACAO_VENDA"), "   primeira\r\n");
    c.RegistrarLogNFCe("Gravar", &fita, 48101);
    EXPECT_EQ(Coluna(48101, "LOG_OPERACAO_VENDA"), "   primeira\r\n   do console\r\n");
    EXPECT_EQ(Log(fita), "   do console\n");
}

TEST_F(NFCeWebTest, ContingencyReasonsAreAppendedTrimmedAndNoneSelected) {
    TF_eDoc& c = WebPdv(TOrigemEnvio_Log::oePDV);
    ui::ComboBox combo(nullptr, "combo");
    combo.Items().Add("existente");
    combo.SetItemIndex(0);
    Pdv("UPDATE VELTA_PDV.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = ' Sem internet ; ;Queda "
        "de energia;' WHERE CODIGO_EMPRESA = 1");
    c.Q_Parametros_NFCe_DBE.Close();
    c.CarregarMotivosContingenciaNFCe(combo);
    ASSERT_EQ(combo.Items().Count(), 3);
    EXPECT_EQ(combo.Items()[1], "Sem internet");
    EXPECT_EQ(combo.Items()[2], "Queda de energia");
    EXPECT_EQ(combo.ItemIndex(), -1);
    // An empty list leaves the items as they are.
    Pdv("UPDATE VELTA_PDV.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = NULL WHERE CODIGO_EMPRESA = "
        "1");
    c.Q_Parametros_NFCe_DBE.Close();
    combo.SetItemIndex(1);
    c.CarregarMotivosContingenciaNFCe(combo);
    EXPECT_EQ(combo.Items().Count(), 3);
    EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(NFCeWebTest, WritesTheCouponsSituationProtocolsAndReadsItsCompany) {
    Cupom(48102, 48102, "D");
    const std::string chave = Chave(48102);
    TF_eDoc& c = WebPdv(TOrigemEnvio_Log::oePDV);
    const struct {
        void (TF_eDoc::*escrita)(double);
        const char* situacao;
    } casos[] = {{&TF_eDoc::SetarNFCeProcessamento, "P"},
                 {&TF_eDoc::SetarNFCeDenegada, "G"},
                 {&TF_eDoc::SetarNFCeDigitacao, "D"}};
    for (const auto& caso : casos) {
        (c.*caso.escrita)(48102);
        EXPECT_EQ(Coluna(48102, "SITUACAO"), caso.situacao);
    }
    // No authorisation date: now; no key in the reply: the stored one stays.
    TRetornoManager r;
    r.id_documento = 48102;
    r.protocolo = "135260000048102";
    const rtl::TDateTime antes = rtl::Now();
    c.SetarNFCeAutorizada(r);
    EXPECT_EQ(Coluna(48102, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(48102, "NUMERO_PROTOCOLO"), "135260000048102");
    EXPECT_EQ(Chave(48102), chave);
    const double autorizado =
        Scalar("SELECT DATA_AUTORIZACAO FROM VELTA_PDV.CUPOM WHERE ID_CUPOM = 48102").AsFloat();
    EXPECT_GE(autorizado, static_cast<double>(antes) - 1.0 / 86400);
    EXPECT_LE(autorizado, static_cast<double>(rtl::Now()) + 1.0 / 86400);

    c.GravarProtocoloCancelamentoNFCe(chave, "135260000099999", 48102);
    EXPECT_EQ(Coluna(48102, "CANCELAMENTO_PROTOCOLO"), "135260000099999");
    EXPECT_EQ(c.EmpresaDoCupom(48102), 1);
    EXPECT_EQ(c.EmpresaDoCupom(48199), 0);
    const std::string descricao = c.DescricaoSituacaoNFCe("A");
    EXPECT_FALSE(descricao.empty());
    EXPECT_LE(descricao.size(), 100u);
}

TEST_F(NFCeWebTest, BuildsAndStoresTheCouponsTx2AsTheKitConsoleDoes) {
    // The kit console's coupon: the same text, byte for byte.
    Cupom(501, 321, "D", 2, "20/11/2026");
    Pdv("UPDATE VELTA_PDV.CUPOM SET EMAIL = 'cliente@exemplo.com.br', OBSERVACOES = 'Mesa 4' "
        "WHERE ID_CUPOM = 501");
    Pdv("INSERT INTO VELTA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, "
        "ID_FORMA_PAGAMENTO, VALOR, ORIGEM) VALUES (5019, 501, 5, 10, 'M')");
    TF_eDoc& c = WebPdv(TOrigemEnvio_Log::oePDV);
    // No status label: the environment is the server's.
    c.lblAmbiente.SetCaption("");
    TNFCe nfce;
    nfce.id_NFCe = 501;
    c.gerarTX2NFCe(nfce, nullptr);
    EXPECT_EQ(Pedidos("nfce/status").size(), 1u);
    EXPECT_EQ(nfce.chave_acesso, Chave(501));
    ASSERT_TRUE(nfce.NFCe);
    const std::string texto = nfce.NFCe->Text();
    EXPECT_EQ(texto, LerGoldenNFCe("nfce/cupom.tx2"));
    // Stored as built (UTF-8 kept).
    c.gravarTX2NFCe(nfce);
    EXPECT_EQ(Coluna(501, "TXT2"), texto);
    EXPECT_NE(texto.find("Assunto= Você recebeu uma NFC-e!"), std::string::npos);

    // Without the parameter row loaded nothing is built.
    c.Q_Parametros_NFCe_DBE.Close();
    TNFCe outro;
    outro.id_NFCe = 501;
    EXPECT_EQ(ErroDe([&] { c.gerarTX2NFCe(outro, nullptr); }),
              "Atenção! Parâmetros da NFC-e não carregados.");
    EXPECT_FALSE(outro.NFCe);
}

}  // namespace velta::test
