// The demo database against the SEFAZ simulator: load 7001, billed and sent
// from its kit console with "Envia", queues Supermercado Bom Preço's
// expedition file at its billing address and the carrier's e-mail at the
// carrier's two addresses.

#include <gtest/gtest.h>

#include <algorithm>

#include "ExpedicaoArquivoFixture.h"
#include "../KitConsoleDemo.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

using namespace velta;
using namespace velta::test;

namespace {

class ExpedicaoDemoTest : public KitConsoleDemo {
protected:
    std::vector<std::string> Linhas(const std::string& sql) { return test::Linhas(base, sql); }
};

}  // namespace

TEST_F(ExpedicaoDemoTest, SendingLoad7001QueuesTheClientsExpeditionFileAndTheCarriersEmail) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsInteger(7001);
    base.StartTransaction();
    base.ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:ROMANEIO); END;", p);
    base.Commit();
    const std::vector<std::string> nota = Linhas(
        "SELECT NF.NUMERO_DOCUMENTO FROM VELTA_MAT.NOTA_SAIDA NS JOIN VELTA_NFE.NOTA_FISCAL "
        "NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_ROMANEIO = 7001");
    ASSERT_EQ(nota.size(), 1u);
    const std::vector<std::string> pedido =
        Linhas("SELECT NUMERO_PEDIDO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8001");
    ASSERT_EQ(pedido.size(), 1u);

    InsereClausulaIn(14, 7001);
    std::vector<std::string> log;
    std::vector<std::string> depoisDoEnvio;
    ui->ExpectModal("TF_eDoc_Nativo", [&](ui::Form& f) {
        auto& c = dynamic_cast<TF_eDoc_Nativo&>(f);
        c.FNumeroTentativas = 0;
        Click(c.btnEnvia);
        log = Log(c);
        depoisDoEnvio = Linhas("SELECT COUNT(*) FROM VELTA.NOTIFICACAO");
        // "Envia" again on the invoice now authorised is refused: nothing
        // more is queued.
        Click(c.btnEnvia);
        Click(c.B_Sair);
    });
    ui->ExpectMessage(
        "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso "
        "tenha NFe em Processamento.");
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1))->gerenciarRomaneio();
    ui.Verify();
    EXPECT_EQ(depoisDoEnvio, std::vector<std::string>{"3"});
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM VELTA.NOTIFICACAO"), std::vector<std::string>{"3"});
    std::string texto;
    for (const std::string& l : log)
        texto += l + "\n";

    // The client's file, at its billing address, with the order's number.
    EXPECT_EQ(Linhas("SELECT N.DESTINATARIO || '|' || N.ASSUNTO || '|' || A.NOME_ARQUIVO FROM "
                     "VELTA.NOTIFICACAO N JOIN VELTA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = "
                     "N.ID_NOTIFICACAO WHERE N.ID_PROCESSO_NOTIFICACAO = 7"),
              std::vector<std::string>{"recebimento@bompreco.example|Arquivo de expedição do "
                                       "pedido " +
                                       pedido[0] + "|EXPEDICAO_NF" + nota[0] + ".txt"})
        << texto;
    const std::vector<std::string> arquivo = Linhas(
        "SELECT A.ANEXO FROM VELTA.NOTIFICACAO_ANEXO A JOIN VELTA.NOTIFICACAO N ON "
        "N.ID_NOTIFICACAO = A.ID_NOTIFICACAO WHERE N.ID_PROCESSO_NOTIFICACAO = 7");
    ASSERT_EQ(arquivo.size(), 1u);
    EXPECT_EQ(arquivo[0].substr(0, 3), "BP;");
    EXPECT_EQ(std::count(arquivo[0].begin(), arquivo[0].end(), '\n'), 3);
    // The carrier's e-mail at its two addresses, each with the invoice's XML
    // and DANFE.
    EXPECT_EQ(
        Linhas("SELECT N.DESTINATARIO || '|' || (SELECT COUNT(*) FROM "
               "VELTA.NOTIFICACAO_ANEXO A WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO) FROM "
               "VELTA.NOTIFICACAO N WHERE N.ID_PROCESSO_NOTIFICACAO = 3602 ORDER BY 1"),
        (std::vector<std::string>{"faturamento@cerrado.example|2", "operacao@cerrado.example|2"}))
        << texto;
}
