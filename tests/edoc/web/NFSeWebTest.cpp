// The web-API console's service invoices against the document server on
// 127.0.0.1: the NFS-e page alone, one batch of the ticked RPS with the
// city's key typed per answer line, Birigui's layout, the existing RPS, the
// resolve by integration code then by RPS, the discard and the status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../SaidasGravadas.h"
#include "ConsoleWebFixture.h"
#include "edoc/common/MarcasLista.h"
#include "edoc/kit/nfse/U_eDocSetaChaveNFSe.h"
#include "edoc/utilities/U_eDocCancelamento.h"
#include "framework/global/KeyLists.h"
#include "framework/reports/U_Preview.h"
#include "platform/rtl/Exceptions.h"
#include "support/net/FakeSmtpServer.h"

namespace velta::test {
namespace {

// Compares with the golden file (VELTA_UPDATE_GOLDEN=1 writes it).
void ConfereGoldenNFSeWeb(const std::string& atual, const std::string& nome) {
    // The path joins the build's golden folder with a relative name that may hold a subfolder, as
    // in "nfse/lote_generico.tx2".
    const std::string caminho = std::string(VELTA_NFE_GOLDEN) + "/" + nome;
    // Only the variable's presence is tested, so VELTA_UPDATE_GOLDEN=0 also rewrites the file. In
    // that mode the function returns before comparing, and the test passes whatever the text
    // holds.
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    // Both directions use binary mode because the layouts contain "\r\n", which text mode could
    // translate on some platforms. A golden file that can't be opened reads as empty text, so the
    // comparison fails for any non-empty result.
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(atual, s.str()) << "golden " << nome;
}

// The key dialog of one answer line, left without a key: it shows the
// line's own document.
void ChaveNFSeWeb(ScriptedUi& ui, const std::string& numero) {
    // The expectation has to be queued before the click that opens the dialog. Its handler runs
    // later, after this function has returned, which is why the number is captured by value.
    ui->ExpectModal("TF_eDocSetaChaveNFSe", [numero](ui::Form& form) {
        // A cast to a reference throws std::bad_cast if the form under that name has another type,
        // so a wrong dialog can't go on silently.
        auto& d = dynamic_cast<TF_eDocSetaChaveNFSe&>(form);
        EXPECT_EQ(d.edNFSe.Text(), numero);
        Click(d.B_Cancela);
    });
}

// Seeds one company and one client with a billing address, so that each test adds just its own
// invoices with NotaServico. The tests then compare three things: the console's log, the rows in
// the database and the requests recorded by the peer.
class NFSeWeb : public ConsoleWebTest {
protected:
    void SetUp() override {
        // Has to come first: the UPDATE statements below change existing rows, and an UPDATE that
        // matches no row does nothing without an error.
        ConsoleWebTest::SetUp();
        Exec(
            "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "VALUES (1, 'SAO PAULO', 'SP', 3550308)");
        Exec(
            "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "VALUES (2, 'CAMPINAS', 'SP', 3509502)");
        Exec("INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01310100', 1)");
        Exec(
            "UPDATE VELTA_FIS.EMPRESA SET CEP = '01310100', INSCRICAO_MUNICIPAL = '4455667', "
            "EMAIL_FINANCEIRO = 'financeiro@velta.com.br' WHERE CODIGO_EMPRESA = 1");
        // There is no WHERE here, so every parameter row gets the value, whatever its company.
        Exec("UPDATE VELTA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (900, 'CLINICA BOM PASTO')");
        // Type 'FA' marks the billing addresses that the e-mail tests count. The client starts
        // with one, and a test that needs a second address adds it itself.
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
            "EMAIL) VALUES (1, 900, 'FA', 'contas@bompasto.com.br')");
        // The client's legal name differs on purpose of checking from the entity's 'CLINICA BOM
        // PASTO': the conference copy is expected to show the longer name stored here, not the
        // NOME_DEST of the invoice.
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF, CGC, "
            "ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, TELEFONE, INSCRICAO_ESTADUAL, "
            "ENDERECO_COBRANCA) VALUES (900, 'CLINICA VETERINARIA BOM PASTO LTDA', 900, 'SP', "
            "'12.345.678/0001-95', 'RUA DAS PALMEIRAS', '120', 'CENTRO', 'CAMPINAS', '13010-000', "
            "'(19) 3232-1010', '244.555.666.777', 'CAIXA POSTAL 77')");
        Servidor();
    }
    // A service invoice of the client with two services and its titles,
    // listed under key 30.
    void NotaServico(int id, int numero, const std::string& situacao, int titulos) {
        // One id serves as the key of the NOTA_SAIDA row, the key of the NOTA_FISCAL row and the
        // link between them, so a test can look an invoice up by the id it passed. The number is
        // separate and is what dialogs and messages show.
        const std::string i = std::to_string(id);
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ID_NOTA_FISCAL, CODIGO_CLIENTE, CODIGO_ATIVIDADE_SERVICO, OBSERVACOES_CORPO, "
            "VALOR_TOTAL, DATA_EMISSAO) VALUES (" +
            i + ", 1, " + std::to_string(numero) + ", " + i +
            ", 900, '0501', 'Servico de\nclassificacao de carcacas', 1500, TO_DATE('10/12/2026', "
            "'DD/MM/YYYY'))");
        Exec(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
            "SERIE, MODELO, ESPECIE, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, "
            "SEQUENCIAL_NOTA, ID_ENTIDADE_DEST, NOME_DEST, DATA_EMISSAO, VALOR_TOTAL, "
            "DATA_CRIACAO) VALUES (" +
            i + ", 1, " + std::to_string(numero) + ", '1', 'SE', 'NFSE', '" + situacao +
            "', 1, 1, 'A', " + i +
            ", 900, 'CLINICA BOM PASTO', TO_DATE('10/12/2026', 'DD/MM/YYYY'), 1500, SYSDATE)");
        // The header value of 1500 is fixed in the SQL above, so these lines must keep adding up
        // to it: 10 x 100 = 1000 plus 1 x 500 = 500.
        const struct {
            const char* descricao;
            int quantidade, unitario;
            const char* atividade;
            int iss;
        } servicos[] = {{"CLASSIFICACAO DE CARCACAS", 10, 100, "0501", 2},
                        {"LAUDO DE INSPECAO", 1, 500, "0502", 5}};
        // Each invoice owns ten item keys: 701 gives 7010 and 7011, and 702 starts at 7020. More
        // than ten services would run into the keys of the next id.
        int s = id * 10;
        for (const auto& sv : servicos) {
            const int total = sv.quantidade * sv.unitario;
            Exec(
                "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
                "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
                "CODIGO_ATIVIDADE, NATUREZA_OPERACAO, ALIQUOTA_ISSQN, BASE_PIS, ALIQUOTA_PIS, "
                "BASE_COFINS, ALIQUOTA_COFINS, ALIQUOTA_IR) VALUES (" +
                std::to_string(s++) + ", " + i + ", '" + sv.descricao + "', " +
                std::to_string(sv.quantidade) + ", " + std::to_string(sv.unitario) + ", " +
                std::to_string(total) + ", '" + sv.atividade + "', 1, " + std::to_string(sv.iss) +
                ", " + std::to_string(total) + ", 0.65, " + std::to_string(total) + ", 3, 1.5)");
        }
        // With zero titles the loop body, and so the division by titulos, is never reached. Title
        // keys start at id * 10 + 1: invoice 702 with two titles gets 7021 and 7022, numbered
        // 1202/1 and 1202/2, due on 10/01/2027 and 11/01/2027.
        for (int t = 1; t <= titulos; ++t) {
            const std::string st = std::to_string(id * 10 + t);
            Exec(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) VALUES (" +
                st + ", 1, '" + std::to_string(numero) + "/" + std::to_string(t) + "', 900, " +
                std::to_string(1500 / titulos) + ", TO_DATE('" + std::to_string(9 + t) +
                "/01/2027', 'DD/MM/YYYY'))");
            Exec(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_NOTA_SAIDA) VALUES (" +
                st + ", " + i + ")");
        }
        // This row puts the invoice into the selection that gerenciarNFSe(30) opens. Deleting it
        // leaves the invoice in the database but out of the console's list.
        InsereClausulaIn(30, id);
    }
    // Reads the stored status, not the grid's copy of it. In these tests "D" is a typed invoice,
    // "P" one in processing, "A" an authorised one and "C" a cancelled one.
    std::string SituacaoNFSe(int id) {
        return Scalar("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                      std::to_string(id))
            .AsString();
    }
    // Picks the requests whose path matches the operation exactly, in the order they were
    // recorded. The result holds copies, so it stays valid after ClearRequests, while a later call
    // sees just what came after that clearing.
    std::vector<peers::RecordedRequest> PedidosNFSe(const std::string& operacao) {
        std::vector<peers::RecordedRequest> out;
        for (const auto& r : peer->Requests())
            if (r.path == "/ManagerAPIWeb/nfse/" + operacao)
                out.push_back(r);
        return out;
    }
};

// Two invoices go out in one post, and the answer is then handled line by line: one key dialog,
// one resolve and one new status for each. The dialogs are closed without a key, and both invoices
// still end authorised.
TEST_F(NFSeWeb, SendOfTwoRpsPostsOneBatchAndEachLineShowsItsOwnDocument) {
    NotaServico(701, 1201, "D", 1);
    NotaServico(702, 1202, "D", 2);
    // The action is registered here and runs while gerenciarNFSe shows the console. Checks inside
    // it see the open form; those after the call see what the console left in the database and on
    // the server.
    AoAbrirWeb(ui, [this](TF_eDoc& c) {
        EXPECT_TRUE(c.documentoNFSeAtivo());
        for (ui::TabSheet* t : {&c.TabSheetNFe, &c.TabSheetCTe, &c.TabSheetMDFe,
                                &c.TabSheetRomaneio, &c.TabSheetOrdemCompra, &c.TabSheetViagem})
            EXPECT_FALSE(t->TabVisible());
        EXPECT_TRUE(c.btnEnvia.Visible());
        // The two dialogs are queued in the order of the answer lines, each checking its own
        // number, so swapped documents would fail on the text shown.
        ChaveNFSeWeb(ui, "1201");
        ChaveNFSeWeb(ui, "1202");
        Click(c.btnEnvia);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "0|NFSe 1201 adicionada ao lote."))
            << ::testing::PrintToString(log);
    });
    CriaWeb().gerenciarNFSe(30);

    EXPECT_EQ(SituacaoNFSe(701), "A");
    EXPECT_EQ(SituacaoNFSe(702), "A");
    const auto envios = PedidosNFSe("envia");
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(envios.size(), 1u);
    // The same text as the kit console's for the same invoices.
    const std::string lote = envios[0].Field("arquivo");
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(lote.rfind("formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=", 0), 0u) << lote;
    ConfereGoldenNFSeWeb(lote, "nfse/lote_generico.tx2");
    // The text stored for the second invoice must appear unchanged inside the batch that was
    // posted. An empty text would be found in any batch, so the check on its contents further down
    // is needed as well.
    const std::string rps =
        Scalar("SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 702")
            .AsString();
    EXPECT_NE(lote.find(rps), std::string::npos);
    // The registration expected here is 555555, not the 4455667 that SetUp stores on company 1.
    EXPECT_NE(rps.find("INSCRICAOMUNICIPALPRESTADOR=555555"), std::string::npos) << rps;
    // Each resolve names the company's city and is read back by its handle.
    const auto resolves = PedidosNFSe("resolve");
    ASSERT_EQ(resolves.size(), 2u);
    // Different handles show that each answer line was resolved for itself and that the first
    // handle was not used twice.
    EXPECT_NE(resolves[0].Field("Handle"), resolves[1].Field("Handle"));
    // The city is read from the company's row, so the check follows the seeded data instead of
    // repeating a name.
    const std::string cidade =
        Scalar("SELECT CIDADE FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsString();
    EXPECT_EQ(resolves[1].Field("NomeCidade"), cidade);
}

TEST_F(NFSeWeb, BiriguiSendsNoPatternLineAndInstalmentsOnlyFromTwoTitles) {
    // The city name chooses the layout, so it has to change before the console opens and builds
    // the batch.
    Exec("UPDATE VELTA_FIS.EMPRESA SET CIDADE = 'Birigui' WHERE CODIGO_EMPRESA = 1");
    NotaServico(711, 1301, "D", 1);
    NotaServico(712, 1302, "D", 2);
    AoAbrirWeb(ui, [this](TF_eDoc& c) {
        ChaveNFSeWeb(ui, "1301");
        ChaveNFSeWeb(ui, "1302");
        Click(c.btnEnvia);
    });
    CriaWeb().gerenciarNFSe(30);

    const auto envios = PedidosNFSe("envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string lote = envios[0].Field("arquivo");
    // The city follows the format line directly; the generic layout has its padrao line between
    // the two.
    EXPECT_EQ(lote.rfind("formato=tx2\r\nnomecidade=Birigui\r\n", 0), 0u) << lote;
    const auto rps = [this](int id) {
        return Scalar("SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                      std::to_string(id))
            .AsString();
    };
    // Invoice 711 has one title and gets no instalment block. Invoice 712 has two, so its block
    // opens with 1302/1 and also holds 1302/2.
    EXPECT_EQ(rps(711).find("INCLUIRFATURA"), std::string::npos) << rps(711);
    EXPECT_NE(rps(712).find("INCLUIRFATURA\r\nNumFatura=1302/1\r\n"), std::string::npos)
        << rps(712);
    EXPECT_NE(rps(712).find("NumFatura=1302/2"), std::string::npos);
    // This layout names the registration field EMISSOR where the generic one has PRESTADOR, with
    // the same value.
    EXPECT_NE(rps(711).find("INSCRICAOMUNICIPALEMISSOR=555555"), std::string::npos);
    EXPECT_NE(rps(711).find("INCLUIRSERVICO"), std::string::npos);
}

TEST_F(NFSeWeb, AnExistingRpsIsConsultedByItsNumberWithoutTheDialog) {
    // The RPS number 123 and series 1 come back in the filter checked at the end, so changing
    // either here means changing that text too.
    NotaServico(703, 123, "D", 1);
    AoAbrirWeb(ui, [this](TF_eDoc& c) {
        ChaveNFSeWeb(ui, "123");
        Click(c.btnEnvia);
        EXPECT_EQ(SituacaoNFSe(703), "A");
        // Typed again by hand: the server keeps the RPS already.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 703");
        // The UPDATE bypasses the open query, which still holds the earlier status. Closing and
        // reopening it makes the second click work on a typed invoice.
        c.Q_NFSe.Close();
        c.Q_NFSe.Open();
        // Drops the requests of the first send, so the counts after the console closes belong to
        // the second click. No key dialog is queued for that click.
        peer->ClearRequests();
        Click(c.btnEnvia);
    });
    CriaWeb().gerenciarNFSe(30);
    EXPECT_EQ(SituacaoNFSe(703), "A");
    const auto consultas = PedidosNFSe("consulta");
    ASSERT_EQ(consultas.size(), 1u);
    // The blanks of the filter are expected as plus signs, just as they travel in the query
    // string.
    EXPECT_EQ(consultas[0].Query("Filtro"), "cnpj=11222333000181+and+nrps=123+and+serie=1");
    EXPECT_TRUE(PedidosNFSe("resolve").empty());
}

TEST_F(NFSeWeb, ResolveOfAnUnknownNfseGoesBackToTypingAndTheDiscardNamesIt) {
    // The invoice is stored as in processing without ever having been sent, so the server has no
    // document to find for it.
    NotaServico(704, 1204, "P", 1);
    AoAbrirWeb(ui, [this](TF_eDoc& c) {
        Click(c.btnResolve);
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "0|Consultando segunda tentativa......"))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "0|  NFSe não localizada, envie-a novamente..."));
        // The discard has to throw. FAIL records the failure and leaves this lambda only, so the
        // console's call still returns normally.
        try {
            c.descartarNFSe(704);
            FAIL() << "discarded";
        } catch (const rtl::Exception& e) {
            // The whole message is compared, including the missing separator between the CNPJ and
            // the next label. The integration code is the invoice's id 704, not its number 1204.
            EXPECT_EQ(e.Message(),
                      "Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no "
                      "Manager e-Doc! CNPJ 11222333000181Código Integração: 704");
        }
        // Atualiza asks the server nothing for NFS-e.
        peer->ClearRequests();
        // The requests were cleared just before, so an empty list proves that this click sent
        // nothing. The button is expected to be disabled afterwards.
        Click(c.btnAtualizaStatus);
        EXPECT_TRUE(PedidosDoPeer(peer.get()).empty());
        EXPECT_EQ(c.lblAmbiente.Caption(), "Produção");
        EXPECT_FALSE(c.btnAtualizaStatus.Enabled());
    });
    CriaWeb().gerenciarNFSe(30);
    EXPECT_EQ(SituacaoNFSe(704), "D");
}

TEST_F(NFSeWeb, EmailGoesToEachBillingAddressAndATypedNfseIsRefused) {
    // Must be running before the document server starts, because its port is one of the start
    // arguments.
    velta::testing::FakeSmtpServer smtp;
    const int porta =
        IniciaServidorWeb(pki, sim, servidor, peer, 365, "11222333000181", "DEMO", smtp.Port());
    // The new server listens on a port of its own. Unless the parameters carry that port, the
    // console would go on calling the one started in SetUp.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(porta) +
         "' WHERE CODIGO_EMPRESA = 1");
    NotaServico(707, 1207, "D", 1);
    NotaServico(708, 1208, "D", 1);
    // A second billing address on the same client: one invoice now stands for two e-mails.
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (2, 900, 'FA', 'diretoria@bompasto.com.br')");
    AoAbrirWeb(ui, [this](TF_eDoc& c) {
        ChaveNFSeWeb(ui, "1207");
        ChaveNFSeWeb(ui, "1208");
        Click(c.btnEnvia);
        // One typed again: refused, naming it; nothing is posted.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 708");
        peer->ClearRequests();
        ui->ExpectMessage(
            "Para a(s) NFSe(s) 1208 selecionada(s) não é permitido envio de email! Somente é "
            "permitido enviar e-mail de NFSes Autorizadas ou Canceladas! ");
        // Both invoices are still ticked and one of them is typed, so the whole resend is aborted.
        // The message names 1208 alone, and the authorised 1207 isn't sent either.
        EXPECT_THROW(c.gerenciaReenvioemailsNFSe(*c.selecionarNFSe()), rtl::EAbort);
        EXPECT_TRUE(PedidosNFSe("email").empty());
        // The authorised one alone: one e-mail per billing address.
        ASSERT_TRUE(c.Q_NFSe.Locate("ID_NOTA_FISCAL", 708));
        // The mark is set on the query's current row, so Locate must succeed first. With 708
        // unticked, the selection is invoice 707 alone.
        defineMarca(c.Q_NFSe, 0);
        ui->ExpectMessage("Deseja reenviar o email da NFS-e?").Answer(ui::mrYes);
        c.gerenciaReenvioemailsNFSe(*c.selecionarNFSe());
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "0|Recuperando retorno...")) << ::testing::PrintToString(log);
    });
    CriaWeb().gerenciarNFSe(30);
    const auto emails = PedidosNFSe("email");
    ASSERT_EQ(emails.size(), 2u);
    // Waits up to five seconds for both mails to arrive; asserting it protects the reads of
    // elements 0 and 1 below.
    ASSERT_TRUE(smtp.WaitForMails(2, std::chrono::seconds(5)));
    const auto mails = smtp.Mails();
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"contas@bompasto.com.br"});
    EXPECT_EQ(mails[1].recipients, std::vector<std::string>{"diretoria@bompasto.com.br"});
}

// The loop offered to the programs that drive the console: one e-mail per
// billing address of each NFS-e of the query, the buttons enabled again.
TEST_F(NFSeWeb, TheEmailLoopForTheDrivingPrograms) {
    NotaServico(709, 1209, "D", 1);
    NotaServico(710, 1210, "D", 1);
    AoAbrirWeb(ui, [this](TF_eDoc& c) {
        ChaveNFSeWeb(ui, "1209");
        ChaveNFSeWeb(ui, "1210");
        Click(c.btnEnvia);
        peer->ClearRequests();
        // No confirmation is queued before this call, unlike the resend started by
        // gerenciaReenvioemailsNFSe. Two invoices with one address each give the two requests
        // counted at the end.
        c.gerenciaEnvioemailsNFSe(*c.selecionarNFSe());
        EXPECT_TRUE(c.btnEnvia.Enabled());
    });
    CriaWeb().gerenciarNFSe(30);
    EXPECT_EQ(PedidosNFSe("email").size(), 2u);
}

// "Exporta XML" and "Cancela" of the NFS-e page: the export writes the
// server's XML as <number>.xml; the cancellation is kept only when the city
// cancelled the invoice (a refusal rolls the database's cancellation back).
TEST_F(NFSeWeb, AResultAppliesOnlyToTheInvoiceAskedWithItsProtocolAndDate) {
    NotaServico(705, 1205, "P", 1);
    // Two other invoices in processing, not selected.
    NotaServico(501, 1501, "P", 1);
    NotaServico(1000, 2000, "P", 1);
    // Leaves 705 as the only invoice listed, while 501 and 1000 stay in the database in
    // processing. An answer applied by the id it carries would change them, and the loop would
    // notice.
    Exec("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 30 AND NUMERO IN (501, 1000)");
    // The second field is the invoice id. 501 is another invoice, 1e3 equals 1000 if read as a
    // floating-point number, and 705x gives 705 if reading stops at the first letter. The last two
    // name 705 correctly, but one lacks protocol and date and the other has 31/02/2026, a day that
    // doesn't exist.
    const struct {
        const char* resposta;
        const char* motivo;
    } casos[] = {
        {"|501||AUTORIZADA|||", "não é da nota 705"},
        {"|1e3|x|AUTORIZADA", "não é da nota 705"},
        {"|705x||AUTORIZADA|||||||", "não é da nota 705"},
        {"|705||AUTORIZADA|||||||",
         "a nota 705 consta autorizada sem protocolo ou data de "
         "autorização"},
        {"123|705||AUTORIZADA||||31/02/2026 10:00:00||||",
         "a nota 705 consta autorizada sem protocolo ou data de autorização"},
    };
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.resposta);
            servidor->ScriptReply("nfse", "consulta", caso.resposta);
            // Empties the log, so that a line found after the click belongs to this answer and not
            // to an earlier one.
            c.RichProgresso.Clear();
            Click(c.btnResolve);
            const auto log = LinhasLogWeb(c);
            EXPECT_TRUE(TemLinha(log, std::string("255|Retorno do servidor de NFS-e ignorado: ") +
                                          caso.motivo + " (resposta: " + caso.resposta + ")"))
                << ::testing::PrintToString(log);
            for (int id : {705, 501, 1000})
                EXPECT_EQ(SituacaoNFSe(id), "P") << id;
        }
    });
    CriaWeb().gerenciarNFSe(30);
    // The last answer carried protocol 123; a null column shows that no part of an ignored answer
    // was stored.
    EXPECT_TRUE(
        Scalar("SELECT NUMERO_PROTOCOLO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 705")
            .IsNull());
}

TEST_F(NFSeWeb, TheNfsePageExportsAndCancels) {
    NotaServico(711, 1211, "D", 1);
    NotaServico(712, 1212, "D", 1);
    velta::testing::TempDir pasta;
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ChaveNFSeWeb(ui, "1211");
        ChaveNFSeWeb(ui, "1212");
        Click(c.btnEnvia);
        ASSERT_TRUE(c.btnExporta.Visible());
        ASSERT_TRUE(c.btnCancela.Visible());
        ASSERT_TRUE(c.Q_NFSe.Locate("ID_NOTA_FISCAL", 712));
        // Unticks 712, so the export covers 711 alone and writes a single file.
        defineMarca(c.Q_NFSe, 0);
        ui->ExpectMessage("Deseja realmente Exportar o XML?").Answer(ui::mrYes);
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
        Click(c.btnExporta);
        // Cancels one invoice per turn, because each scripted reply is meant for one request: 711
        // is accepted, 712 refused. The inner loop ticks the invoice of this turn and unticks the
        // other.
        for (int id : {711, 712}) {
            servidor->ScriptReply("nfse", "cancela",
                                  id == 711 ? "CANCELADA|100|Cancelamento homologado"
                                            : "REJEITADA|999|Prazo de cancelamento expirado");
            for (int outra : {711, 712}) {
                ASSERT_TRUE(c.Q_NFSe.Locate("ID_NOTA_FISCAL", outra));
                defineMarca(c.Q_NFSe, outra == id ? 1 : 0);
            }
            ui->ExpectMessage("Deseja realmente Cancelar esta(s) NFe(s)?").Answer(ui::mrYes);
            ui->ExpectModal("TF_eDocCancelamento", [](ui::Form& f) {
                auto& d = dynamic_cast<TF_eDocCancelamento&>(f);
                Fill(d.MemoJustificativaCancelamento, "Servico lancado em duplicidade");
                Click(d.B_OK);
            });
            Click(c.btnCancela);
        }
        const auto log = LinhasLogWeb(c);
        EXPECT_TRUE(TemLinha(log, "255|Prazo de cancelamento expirado"))
            << ::testing::PrintToString(log);
    });
    CriaWeb().gerenciarNFSe(30);
    // The exported file is named after the invoice's number 1211, not after its id 711.
    const std::string xml = velta::testing::ReadFileText(pasta.File("1211.xml"));
    EXPECT_NE(xml.find("<nrps>1211</nrps>"), std::string::npos) << xml;
    EXPECT_EQ(SituacaoNFSe(711), "C");
    // The refusal leaves 712 in "P", while the accepted request moved 711 to "C".
    EXPECT_EQ(SituacaoNFSe(712), "P");
    const auto cancelamentos = PedidosNFSe("cancela");
    ASSERT_EQ(cancelamentos.size(), 2u);
    // The first request belongs to 711, the first id of the loop. NumRPS carries the number and
    // IDIntegracao the id, and each pair is matched on name and value together.
    const auto& form = cancelamentos[0].form;
    for (const net::NameValue& campo :
         {net::NameValue{"NumRPS", "1211"}, net::NameValue{"IDIntegracao", "711"}})
        EXPECT_NE(std::find(form.begin(), form.end(), campo), form.end()) << campo.first;
}

TEST_F(NFSeWeb, AnEmptyKeyWarnsAndShowsNoConsole) {
    // Nothing is listed under key 31, and no action is registered for an open console. The message
    // is all this call is expected to show.
    ui->ExpectMessage("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    CriaWeb().gerenciarNFSe(31);
}

TEST_F(NFSeWeb, TheAuthorisedNfsePrintsOnTheServerAndTheTypedOneShowsItsConferenceCopy) {
    NotaServico(721, 1221, "D", 2);
    NotaServico(722, 1222, "D", 1);
    velta::testing::TempDir pasta;
    SaidasGravadas saidas(pasta.Path());
    std::string copia;
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ASSERT_TRUE(c.Q_NFSe.Locate("ID_NOTA_FISCAL", 721));
        // Leaves 721 out of the send, so it stays typed while 722 is authorised. Both are ticked
        // again afterwards to give the printing a mixed selection.
        defineMarca(c.Q_NFSe, 0);
        ChaveNFSeWeb(ui, "1222");
        Click(c.btnEnvia);
        ASSERT_EQ(SituacaoNFSe(722), "A");
        for (int id : {721, 722}) {
            ASSERT_TRUE(c.Q_NFSe.Locate("ID_NOTA_FISCAL", id));
            defineMarca(c.Q_NFSe, 1);
        }
        peer->ClearRequests();
        ui->ExpectMessage(
            "Os Documentos 1221 não serão impressos pois não se encontram Autorizados, "
            "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
        Click(c.btnImprime);
        ui->ExpectModal("TF_Preview", [&copia](ui::Form& janela) {
            auto& preview = dynamic_cast<TF_Preview&>(janela);
            // The pages are generated explicitly before their texts are read. The text is copied
            // to a variable outside the handler, because it is checked after the preview has
            // closed.
            preview.ppViewer1.GeneratePages();
            copia = Juntos(preview.ppViewer1.Pages().Texts(0));
            janela.SetModalResult(ui::mrCancel);
        });
        Click(c.btnPreview);
        EXPECT_TRUE(c.btnPreview.Enabled());
    });
    CriaWeb().gerenciarNFSe(30);
    const auto impressoes = PedidosNFSe("imprime");
    // One request comes from each button: printing asks for the printer, and the preview asks for
    // an address with url=1, which goes with the single program start recorded. The typed 1221
    // appears in neither count.
    ASSERT_EQ(impressoes.size(), 2u);
    EXPECT_NE(impressoes[0].target.find("NumRPS=1222"), std::string::npos);
    EXPECT_NE(impressoes[0].target.find("ModoImpressao=Impressora"), std::string::npos);
    EXPECT_NE(impressoes[1].target.find("url=1"), std::string::npos) << impressoes[1].target;
    EXPECT_EQ(saidas.Recebidos(os::kOpenProgram, 1).size(), 1u);
    EXPECT_NE(copia.find("PREFEITURA MUNICIPAL DE BIRIGUI - Nota Fiscal de Serviços Eletrônicos - "
                         "NFS-e"),
              std::string::npos)
        << copia;
    // 1.500,00 is the sum of the two services, 1000 and 500, in Brazilian number format.
    for (const char* texto : {"1221", "CLINICA VETERINARIA BOM PASTO LTDA", "LAUDO DE INSPECAO",
                              "Discriminação dos Serviços", "1.500,00"})
        EXPECT_NE(copia.find(texto), std::string::npos) << texto << "\n" << copia;
}

}  // namespace
}  // namespace velta::test
