// The order-to-cash chain of the web-API console's company (61): load 55001,
// billed today, sent from "Gerenciador e-Doc" through the fiscal document
// server and authorised; its Itaú slip made once; its title found in the
// receivable list of company 61 and its detail; the slip sent to the bank in
// a remittance, and the bank's return read back settles the title on the
// settlement screen, into the branch's receipts account; the settled list
// holds it.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../kit/CadeiaFixture.h"
#include "ConsoleWebFixture.h"
#include "database/packages/Packages.h"
#include "framework/global/KeyLists.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/net/FakeSmtpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

class CadeiaWebTest : public CadeiaTest {
protected:
    void SetUp() override {
        CadeiaTest::SetUp();
        database::RegisterPackages();
        // The demo's SEFAZ denies the Churrascaria's inactive registration.
        local->sim.ScriptRecipientCode("07526557000100", "110");
        const int porta = IniciaServidorWeb(pki, local->sim, documentos, peerDocumentos, 365,
                                            "11222333006112", "WEB", smtp.Port());
        Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = '" +
             std::to_string(porta) + "', EDOC_SENHA = 'segredo' WHERE CODIGO_EMPRESA = 61");
        Exec("UPDATE VELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " +
             std::to_string(smtp.Port()));
    }
    void TearDown() override {
        ui::App().ProcessMessages();
        if (auto* web = ui::App().FindComponent("F_eDoc"))
            ui::Free(web);
        peerDocumentos->Stop();
        CadeiaTest::TearDown();
    }

    velta::testing::FakeSmtpServer smtp;
    std::unique_ptr<peers::docserver::DocumentServer> documentos;
    std::unique_ptr<peers::HttpPeer> peerDocumentos;
};

TEST_F(CadeiaWebTest, TheWebBranchsLoadIsAuthorisedAndItsTitleSettledByTheBanksReturn) {
    const double hoje = std::floor(rtl::Now());
    // 1. The NF-e of load 55001 sent from the web console of its load.
    InsereClausulaIn(14, 55001);
    std::vector<std::string> log;
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        Click(c.btnEnvia);
        log = LinhasLogWeb(c);
    });
    auto* web = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
    ASSERT_NE(web, nullptr);
    web->gerenciarRomaneio();
    ui.Verify();
    std::string texto;
    for (const std::string& l : log)
        texto += l + "\n";
    ASSERT_EQ(Um("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 55001"), "A")
        << texto;
    // Its one slip, under the slip number the title keeps.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEBER_BOLETO WHERE "
                 "SEQUENCIAL_TITULO_RECEBER = 55001"),
              "1");
    const std::string nossoNumero =
        Um("SELECT NUMERO_TITULO_BANCO FROM VELTA_FIN.TITULO_RECEBER WHERE "
           "SEQUENCIAL_TITULO_RECEBER = 55001");
    ASSERT_FALSE(rtl::Trim(nossoNumero).empty());

    // 2. The receivable list of company 61 shows it with its note; its
    // detail opens on it.
    EXPECT_EQ(NaListaENoDetalhe(61, "55001"), "61501-1|107,25|61501 61501-1|61");

    // 3. The remittance of the slip and the bank's return of it.
    TqzCobranca remessa;
    remessa.NomeArquivo = pasta.Path() + "/CB55001.REM";
    remessa.DataArquivo = hoje;
    TitulosDaRemessa(remessa, {"55001"});
    ASSERT_TRUE(remessa.GerarRemessa());
    std::vector<std::string> linhas;
    {
        std::ifstream in(remessa.NomeArquivo, std::ios::binary);
        for (std::string l; std::getline(in, l);)
            linhas.push_back(l.substr(0, l.find('\r')));
    }
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[1].substr(62, 8), Z(nossoNumero, 8)) << linhas[1];
    EXPECT_EQ(linhas[1].substr(126, 13), "0000000010725") << linhas[1];
    TqzCobranca retorno;
    retorno.NomeArquivo = pasta.Path() + "/CB55001.RET";
    {
        std::ofstream out(retorno.NomeArquivo, std::ios::binary);
        for (const std::string& l : RetornoDoBanco(linhas, rtl::FormatDateTime("ddmmyy", hoje)))
            out << l << "\r\n";
    }
    ASSERT_TRUE(retorno.LerRetorno());
    ASSERT_EQ(retorno.Titulos().Count(), 1);
    const TqzTitulo& pago = retorno.Titulos()[0];
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago.NossoNumero, Z(nossoNumero, 8));

    // 4. Settled on the settlement screen of company 61 with what the bank
    // credited, into the branch's receipts account; the settled list holds
    // it.
    Liquida(61, "61501-1", "55001", pago.ValorDocumento.ToDouble(), pago.DataCredito,
            "RET " + std::to_string(retorno.NumeroArquivo), "76120");
    EXPECT_EQ(Um("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                 "55001 AND DATA_BAIXA IS NOT NULL AND VALOR_RECEBIDO = 107.25"),
              "1");
    EXPECT_TRUE(NosLiquidados(61, hoje, 107.25));
}

}  // namespace
