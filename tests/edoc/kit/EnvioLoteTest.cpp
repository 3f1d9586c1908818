// "Envia" end to end: invoices of a billed load built into TX2, converted,
// signed and sent by the kit to the SEFAZ simulator on 127.0.0.1; the receipt
// queried, each protocol applied; what a pending receipt, a failed send and
// the EPEC contingency leave behind.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

#include <sqlite3.h>

#include "../../printing/SincroniasDoLog.h"
#include "../DuasNotasLoteFixture.h"
#include "edoc/common/TX2NFe.h"
#include "framework/global/KeyLists.h"
#include "framework/reports/U_Preview.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/report/Document.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/db/ServerDatabases.h"
#include "support/db/WriteRefusals.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
using namespace velta::test;

namespace {

class EnvioLoteTest : public DuasNotasLoteTest {
protected:
    explicit EnvioLoteTest(bool onFile = false) : DuasNotasLoteTest(onFile) {}
    int Chamadas(const std::string& servico) {
        int n = 0;
        for (const auto& r : local->sim.Requests())
            n += r.service == servico;
        return n;
    }
    std::int64_t Relogio() { return ui->ClockMs(); }
    static bool TemLinha(const std::vector<std::string>& log, const std::string& linha) {
        return std::find(log.begin(), log.end(), linha) != log.end();
    }
    // The statements reading TX2 items that `f` runs on the file (0 on the
    // server, whose statements are not traced here).
    int LeiturasDeItens(const std::function<void()>& f) {
        int leituras = 0;
        sqlite3* banco = velta::testing::OnServer() ? nullptr : Db().Handle();
        if (banco)
            sqlite3_trace_v2(
                banco, SQLITE_TRACE_STMT,
                [](unsigned, void* contexto, void* p, void*) -> int {
                    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
                    if (sql &&
                        std::string_view(sql).find("\"nItem_H02\"") != std::string_view::npos)
                        ++*static_cast<int*>(contexto);
                    return 0;
                },
                &leituras);
        f();
        if (banco)
            sqlite3_trace_v2(banco, 0, nullptr, nullptr);
        return leituras;
    }
};

// The log's syncs counted (and refused at will) under the fixture's file.
struct ComSincronias {
    SincroniasDoLog sincronias;
};

class EnvioSincronizadoTest : protected ComSincronias, public EnvioLoteTest {
protected:
    EnvioSincronizadoTest() : EnvioLoteTest(true) {}
    void SetUp() override {
        if (velta::testing::OnServer())
            GTEST_SKIP() << "the file's log and its syncs (the server's commit is on its disk "
                            "when it answers)";
        EnvioLoteTest::SetUp();
    }
};

std::string Golden(const std::string& nome) {
    std::ifstream in(std::string(VELTA_NFE_GOLDEN) + "/tx2/" + nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(EnvioLoteTest, TwoTickedInvoicesOfALoadGoOutAsOneBatchAndTakeTheirProtocols) {
    local->sim.ScriptRecipientCode("07526557000100", "110", "Uso Denegado");
    Chave14(10);
    std::int64_t inicio = 0;
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.btnEnvia.Visible());
        f.b_DesmarcarTodos.Click();
        f.DBTVRomaneio.ClickCell(0, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
        f.DBTVRomaneio.ClickCell(1, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
        inicio = Relogio();
        Click(f.btnEnvia);
        EXPECT_TRUE(f.btnEnvia.Enabled());
        const auto log = Log(f);
        ASSERT_GE(log.size(), 7u);
        EXPECT_EQ(log[0], "0|Montando lote de envio NFe...");
        EXPECT_EQ(log[1], "0|NFe 501 adicionado ao lote.");
        EXPECT_EQ(log[2], "0|NFe 502 adicionado ao lote.");
        EXPECT_EQ(log[3], "0|Enviando Lote...aguardando retorno da SEFAZ");
        EXPECT_EQ(log[4], "0|Processando retorno...");
        EXPECT_TRUE(TemLinha(log, "32768|NFe: 000000501 : Autorizado o uso da NF-e"));
        EXPECT_TRUE(TemLinha(log, "255|NFe: 000000502 : Código 110  Uso Denegado"));
    });
    form->gerenciarRomaneio();
    // One receipt query, five seconds after the send (the UI's clock).
    EXPECT_EQ(Relogio() - inicio, 5000);
    EXPECT_EQ(Chamadas("NFeRetAutorizacao4"), 1);
    const auto& envios = local->sim.Requests();
    const auto envio = std::find_if(envios.begin(), envios.end(),
                                    [](const auto& r) { return r.service == "NFeAutorizacao4"; });
    ASSERT_NE(envio, envios.end());
    EXPECT_EQ(local->Valida(envio->body, "nfe_v4_0/enviNFe_v4.00.xsd"), "");
    EXPECT_NE(envio->body.find("<idLote>1</idLote>"), std::string::npos);

    const std::string chave = Coluna(10, "CHAVE_ACESSO");
    EXPECT_EQ(Coluna(10, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(10, "NUMERO_PROTOCOLO"), local->sim.Protocol(chave));
    EXPECT_FALSE(Coluna(10, "DATA_AUTORIZACAO").empty());
    EXPECT_FALSE(Coluna(10, "USUARIO_TRANSMISSAO").empty());
    EXPECT_EQ(Coluna(11, "SITUACAO"), "G");
    EXPECT_FALSE(Coluna(10, "NUMERO_RECIBO").empty());
    EXPECT_EQ(Coluna(10, "NUMERO_RECIBO"), Coluna(11, "NUMERO_RECIBO"));
    EXPECT_EQ(Coluna(10, "ARQUIVO_TX2"), Golden("nfe_501.tx2"));
    const std::string xml = Coluna(10, "ARQUIVO_NFE");
    EXPECT_EQ(xml, velta::testing::ReadFileText(kit / ("xml/" + chave + "-nfe.xml")));
    EXPECT_EQ(local->Valida(xml, "nfe_v4_0/procNFe_v4.00.xsd"), "");
    EXPECT_EQ(Coluna(11, "ARQUIVO_NFE"), "");
}

// The batch's items are read in one statement; each invoice's stored text is
// still the one it builds on its own (two recipients, one in another state).
TEST_F(EnvioLoteTest, EachTextOfABatchIsTheTextItsInvoiceBuildsAlone) {
    const std::string sozinhas[] = {Texto(10), Texto(11)};
    ASSERT_NE(sozinhas[1].find("INCLUIRITEM"), std::string::npos);
    const int leiturasDeItens = LeiturasDeItens([&] { form->enviarNFe(Seleciona({10, 11})); });
    if (!velta::testing::OnServer()) {
        EXPECT_EQ(leiturasDeItens, 1);
    }
    EXPECT_EQ(Coluna(10, "ARQUIVO_TX2"), sozinhas[0]);
    EXPECT_EQ(Coluna(11, "ARQUIVO_TX2"), sozinhas[1]);
    EXPECT_EQ(Coluna(10, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(11, "SITUACAO"), "A");
}

// A batch larger than its first part reads the others' items after the
// first part is committed: each text is still its invoice's own.
TEST_F(EnvioLoteTest, TheItemsReadInTwoPartsGiveEachInvoiceItsOwnText) {
    const std::string sozinhas[] = {Texto(10), Texto(11)};
    form->FPrimeirasNotasDoLote = 1;
    const int leiturasDeItens = LeiturasDeItens([&] { form->enviarNFe(Seleciona({10, 11})); });
    if (!velta::testing::OnServer()) {
        EXPECT_EQ(leiturasDeItens, 2);
    }
    EXPECT_EQ(Coluna(10, "ARQUIVO_TX2"), sozinhas[0]);
    EXPECT_EQ(Coluna(11, "ARQUIVO_TX2"), sozinhas[1]);
    EXPECT_EQ(Coluna(10, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(11, "SITUACAO"), "A");
    EXPECT_EQ(Chamadas("NFeAutorizacao4"), 1);
}

// Each text is converted and signed while the next is built: the batch that
// goes is, byte for byte, the one the kit signs from the whole batch's text.
TEST_F(EnvioLoteTest, TheBatchSentIsTheOneTheKitSignsFromTheWholeText) {
    form->enviarNFe(Seleciona({10, 11}));
    const auto& envios = local->sim.Requests();
    const auto envio = std::find_if(envios.begin(), envios.end(),
                                    [](const auto& r) { return r.service == "NFeAutorizacao4"; });
    ASSERT_NE(envio, envios.end());
    const std::string lote = Coluna(10, "ARQUIVO_TX2") + Coluna(11, "ARQUIVO_TX2");
    const std::string deUmaVez =
        form->spdNFe->AssinarNota(form->spdNFe->ConverterLoteParaXml(lote));
    const auto enviadas = velta::fiscalkit::SplitElements(envio->body, "NFe");
    ASSERT_EQ(enviadas.size(), 2u);
    EXPECT_EQ(enviadas, velta::fiscalkit::SplitElements(deUmaVez, "NFe"));
}

// Items read for a batch are taken only with the values their rules were
// read with: a recipient that became a non-contributor final consumer since
// (no poverty-fund ICMS on an interstate sale to it) reads its own.
TEST_F(EnvioLoteTest, ATextReadsItsOwnItemsWhenItsRecipientChangedSinceTheBatchRead) {
    Exec(
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO SET SITUACAO_TRIBUTARIA = '000', BASE_ICMS = 3100, "
        "ALIQUOTA_ICMS_NFE = 12, VALOR_ICMS_NFE = 372, PERC_FCP = 2, VALOR_FCP = 62 WHERE "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO = 21");
    ASSERT_TRUE(TemCampo(Texto(11), "pFCP_N17b"));
    form->construtorTX2NFe().lerItensDoLote({10, 11}, form->opcoesTX2NFe());
    Exec("UPDATE VELTA_FIN.CLIENTE SET INSCRICAO_ESTADUAL = NULL WHERE CODIGO_CLIENTE = 101");
    const std::string lote = Texto(11);
    form->construtorTX2NFe().esquecerItensDoLote();
    const std::string sozinha = Texto(11);
    EXPECT_FALSE(TemCampo(sozinha, "pFCP_N17b")) << sozinha;
    EXPECT_EQ(lote, sozinha);
}

// After the send the pallet voucher of the selection's last invoice is
// previewed, in its four copies, when that invoice left pallets.
TEST_F(EnvioLoteTest, ThePalletVoucherOfTheLastInvoiceIsPreviewedAfterTheSend) {
    for (const auto& [nota, paletes] : {std::pair{10, 6}, std::pair{11, 9}})
        Exec(
            "INSERT INTO VELTA_VEN.CONTROLE_PALLET (ID_CONTROLE_PALLET, SEQUENCIAL_NOTA_SAIDA, "
            "QUANTIDADE_PALLET, DATA_EMBARQUE) VALUES (" +
            std::to_string(nota) + ", " + std::to_string(nota) + ", " + std::to_string(paletes) +
            ", TO_DATE('15/12/2026', 'DD/MM/YYYY'))");
    Chave14(10);
    std::string vales;
    ui->ExpectModal("TF_eDoc_Nativo", [this, &vales](ui::Form& form) {
        auto& f = dynamic_cast<TF_eDoc_Nativo&>(form);
        ui->ExpectModal("TF_Preview", [&vales](ui::Form&) {
            if (F_Preview->ppViewer1.PageCount() == 0)
                F_Preview->ppViewer1.GeneratePages();
            const report::Document& d = F_Preview->ppViewer1.Pages();
            for (int p = 0; p < d.PageCount(); ++p)
                for (const std::string& t : d.Texts(p))
                    vales += t + "\n";
            Click(F_Preview->B_Sair);
        });
        f.b_SelecionarTodos.Click();
        Click(f.btnEnvia);
        EXPECT_EQ(Coluna(11, "SITUACAO"), "A");
        Click(f.B_Sair);
    });
    form->gerenciarRomaneio();
    std::size_t copias = 0;
    for (auto p = vales.find("Vale Palete PBR\n"); p != std::string::npos;
         p = vales.find("Vale Palete PBR\n", p + 1))
        ++copias;
    EXPECT_EQ(copias, 4u) << vales;
    for (const char* texto : {"1º Via: Cliente", "2º Via: Transportadora", "Nota Fiscal:\n502\n",
                              "15/12/2026", "Quantidade Pallet:\n9\n"})
        EXPECT_NE(vales.find(texto), std::string::npos) << texto;
    EXPECT_EQ(vales.find("Nota Fiscal:\n501\n"), std::string::npos);
}

// The stored text and key of an invoice refused by the database: the send
// goes on and the refusal is in the log in red, naming the key.
TEST_F(EnvioLoteTest, AnInvoiceWhoseTextAndKeyAreNotStoredIsReportedInRed) {
    RecusaGravacao("VELTA_NFE__NOTA_FISCAL", "ARQUIVO_TX2", "NEW.ID_NOTA_FISCAL = 11");
    Chave14(10);
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        f.b_SelecionarTodos.Click();
        Click(f.btnEnvia);
        const auto log = Log(f);
        const std::string* recusa =
            kitconsole::LinhaQueComeca(log, "255|Atenção! O TX2 e a chave de acesso 35");
        ASSERT_NE(recusa, nullptr) << ::testing::PrintToString(log);
        EXPECT_NE(recusa->find(" não foram gravados na NFe: "), std::string::npos);
        EXPECT_NE(recusa->find("Tabela bloqueada para gravação"), std::string::npos) << *recusa;
        EXPECT_TRUE(TemLinha(log, "0|NFe 502 adicionado ao lote."));
    });
    form->gerenciarRomaneio();
    EXPECT_FALSE(Coluna(10, "ARQUIVO_TX2").empty());
    EXPECT_EQ(Coluna(11, "ARQUIVO_TX2"), "");
}

// The invoices' writes of a send share commits; a refused write still leaves
// committed everything written before it, as a commit of its own would have,
// and nothing after it.
TEST_F(EnvioLoteTest, ARefusedWriteOfTheSecondInvoiceLeavesTheFirstsWritesCommitted) {
    struct Caso {
        const char* coluna;
        int envios;           // batches that reached SEFAZ
        const char* ficam;    // the situation both invoices are left in
        bool reciboPrimeira;  // the first invoice keeps its receipt number
    };
    for (const Caso& caso :
         {Caso{"SITUACAO", 0, "PD", false}, Caso{"NUMERO_RECIBO", 1, "PP", true}}) {
        SCOPED_TRACE(caso.coluna);
        Exec(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_RECIBO = NULL, "
            "ARQUIVO_TX2 = NULL");
        RecusaGravacao("VELTA_NFE__NOTA_FISCAL", caso.coluna, "NEW.ID_NOTA_FISCAL = 11");
        form->enviarNFe(Seleciona({10, 11}));
        velta::testing::WriteRefusal recusa;
        recusa.name = "RECUSA_" + std::string(caso.coluna);
        recusa.table = "VELTA_NFE.NOTA_FISCAL";
        velta::testing::AllowWrites(Db(), recusa);
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Chamadas("NFeAutorizacao4"), caso.envios);
        EXPECT_EQ(Coluna(10, "SITUACAO") + Coluna(11, "SITUACAO"), caso.ficam);
        EXPECT_FALSE(Coluna(10, "ARQUIVO_TX2").empty());
        EXPECT_EQ(Coluna(11, "ARQUIVO_TX2").empty(), caso.envios == 0);
        EXPECT_EQ(Coluna(10, "NUMERO_RECIBO").empty(), !caso.reciboPrimeira);
        EXPECT_EQ(Coluna(11, "NUMERO_RECIBO"), "");
        const auto log = Log(*form);
        EXPECT_NE(log.back().find("Tabela bloqueada para gravação"), std::string::npos)
            << ::testing::PrintToString(log);
    }
}

// An authorised invoice whose XML is refused keeps its authorisation; the
// next one of the batch is authorised with its XML.
TEST_F(EnvioLoteTest, AnAuthorisationWhoseXmlIsRefusedIsKeptAndTheBatchGoesOn) {
    RecusaGravacao("VELTA_NFE__NOTA_FISCAL", "ARQUIVO_NFE", "NEW.ID_NOTA_FISCAL = 10");
    form->enviarNFe(Seleciona({10, 11}));
    EXPECT_FALSE(Db().InTransaction());
    for (int id : {10, 11}) {
        EXPECT_EQ(Coluna(id, "SITUACAO"), "A");
        EXPECT_FALSE(Coluna(id, "NUMERO_PROTOCOLO").empty());
    }
    EXPECT_EQ(Coluna(10, "ARQUIVO_NFE"), "");
    EXPECT_FALSE(Coluna(11, "ARQUIVO_NFE").empty());
    const auto log = Log(*form);
    EXPECT_NE(kitconsole::LinhaQueComeca(log, "255|NFe: 501 : Problemas ao setar o XML"), nullptr)
        << ::testing::PrintToString(log);
}

// A batch leaves only once its invoices' numbers are on the disk: a disk
// that refuses the sync keeps it home, the invoices in processing.
TEST_F(EnvioSincronizadoTest, ABatchLeavesOnlyOnceItsNumbersAreOnTheDisk) {
    sincronias.recusa = true;
    form->enviarNFe(Seleciona({10, 11}));
    EXPECT_EQ(Chamadas("NFeAutorizacao4"), 0);
    for (int id : {10, 11})
        EXPECT_EQ(Coluna(id, "SITUACAO"), "P");
    const auto log = Log(*form);
    EXPECT_NE(log.back().find("ORA-01115"), std::string::npos) << ::testing::PrintToString(log);

    sincronias.recusa = false;
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
    const int antes = sincronias.sincronias;
    form->enviarNFe(Seleciona({10, 11}));
    EXPECT_GT(sincronias.sincronias, antes);
    EXPECT_EQ(Chamadas("NFeAutorizacao4"), 1);
    for (int id : {10, 11})
        EXPECT_EQ(Coluna(id, "SITUACAO"), "A");
}

TEST_F(EnvioLoteTest, APendingReceiptOrAFailedSendLeavesTheInvoicesInProcessing) {
    // Still 105 after the extra queries: receipts kept, the reason logged.
    local->sim.ScriptReceiptPending(10);
    std::int64_t inicio = Relogio();
    form->enviarNFe(Seleciona({10, 11}));
    EXPECT_EQ(Relogio() - inicio, 5000 + 2 * 700);
    EXPECT_EQ(Chamadas("NFeRetAutorizacao4"), 3);
    for (int id : {10, 11}) {
        EXPECT_EQ(Coluna(id, "SITUACAO"), "P");
        EXPECT_FALSE(Coluna(id, "NUMERO_RECIBO").empty());
        EXPECT_EQ(Coluna(id, "ARQUIVO_NFE"), "");
    }
    const auto log = Log(*form);
    EXPECT_EQ(log[log.size() - 2], "0|Lote em processamento");

    // No extra attempt: one query.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_RECIBO = NULL");
    form->FNumeroTentativas = 0;
    inicio = Relogio();
    form->enviarNFe(Seleciona({10, 11}));
    EXPECT_EQ(Relogio() - inicio, 5000);
    EXPECT_EQ(Chamadas("NFeRetAutorizacao4"), 4);

    // A send without an answer (time-out, HTTP 500, a reply that is not
    // XML): the invoices stay "P" and nothing else is written.
    struct Caso {
        const char* nome;
        peers::Fault falha;
    };
    peers::Fault mudo;
    mudo.delay = std::chrono::milliseconds(2600);
    peers::Fault erro;
    erro.status = 500;
    erro.body = "Internal Server Error";
    peers::Fault lixo;
    lixo.status = 200;
    lixo.contentType = "application/soap+xml; charset=utf-8";
    lixo.body = "<soap:Envelope><soap:Body><nfeResultMsg><retEnviNFe>";
    for (const Caso& caso : {Caso{"silêncio", mudo}, Caso{"HTTP 500", erro}, Caso{"lixo", lixo}}) {
        SCOPED_TRACE(caso.nome);
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_RECIBO = NULL");
        local->peer->Http().ScriptFault("POST", "/SP/NFeAutorizacao4", caso.falha);
        const int consultas = Chamadas("NFeRetAutorizacao4");
        form->enviarNFe(Seleciona({10, 11}));
        EXPECT_EQ(Chamadas("NFeRetAutorizacao4"), consultas);
        for (int id : {10, 11}) {
            EXPECT_EQ(Coluna(id, "SITUACAO"), "P");
            EXPECT_EQ(Coluna(id, "NUMERO_RECIBO"), "");
        }
        const auto log = Log(*form);
        EXPECT_EQ(log[log.size() - 2], "255|");
        EXPECT_EQ(log.back().substr(0, 4), "255|");
    }
}

// A receipt that cannot be read (here the kit refuses the distribution file
// of an answer it cannot store) is written in red and the invoice stays in
// processing, without protocol or XML, for the resolve.
TEST_F(EnvioLoteTest, AnUnreadableReceiptIsLoggedInRedAndLeavesTheInvoiceInProcessing) {
    local->sim.ScriptRecipientCode("07526557000100", "100", std::string(300, 'x'));
    form->FNumeroTentativas = 0;
    form->enviarNFe(Seleciona({11}));
    const auto log = Log(*form);
    const auto vermelha = std::find_if(log.begin(), log.end(), [](const std::string& l) {
        return l.starts_with("255|Lote ") &&
               l.find(": falha ao ler o retorno da SEFAZ: Arquivo de distribuição da NF-e") !=
                   std::string::npos;
    });
    EXPECT_NE(vermelha, log.end());
    EXPECT_EQ(Coluna(11, "SITUACAO"), "P");
    EXPECT_EQ(Coluna(11, "NUMERO_PROTOCOLO"), "");
    EXPECT_EQ(Coluna(11, "ARQUIVO_NFE"), "");
}

// A distribution file left by an earlier answer (another protocol) is not
// the invoice's XML: only an invoice authorised now, with the protocol the
// file holds, stores it.
TEST_F(EnvioLoteTest, OnlyAnAuthorisationWithItsProtocolStoresTheDistributionXml) {
    const std::string antigo =
        "<nfeProc><protNFe><infProt><nProt>999999999999999</nProt></infProt></protNFe></nfeProc>";
    for (int id : {10, 11}) {
        TNFe nfe;
        nfe.id_nota = id;
        form->gerarTX2NFe(nfe);
        ASSERT_FALSE(nfe.chave_acesso.empty());
        velta::testing::WriteFileText(kit / ("xml/" + nfe.chave_acesso + "-nfe.xml"), antigo);
    }
    local->sim.ScriptRecipientCode("07526557000100", "110", "Uso Denegado");
    form->enviarNFe(Seleciona({10, 11}));
    EXPECT_EQ(Coluna(10, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(11, "SITUACAO"), "G");
    const std::string xml = Coluna(10, "ARQUIVO_NFE");
    EXPECT_NE(xml.find("<nProt>" + Coluna(10, "NUMERO_PROTOCOLO") + "</nProt>"), std::string::npos);
    EXPECT_EQ(Coluna(11, "ARQUIVO_NFE"), "");
}

TEST_F(EnvioLoteTest, AnEpecInvoiceIsRegisteredThenResentIgnoringTheModeAndAuthorised) {
    form->comboModo.SetItemIndex(form->comboModo.Items().IndexOf("EPEC"));
    form->spdNFe->ModoOperacao = fiscalkit::TModoOperacaoNFe::moEPEC;
    form->ComboBoxMotivoContingencia.SetText("SEFAZ fora do ar em 17/12");
    form->enviarNFe(Seleciona({10}));
    const auto log = Log(*form);
    EXPECT_TRUE(TemLinha(log, "32768|NFe: 000000501 : NFe emitida em Contingência EPEC"));
    EXPECT_TRUE(TemLinha(log, "0|Envio NFe..."));
    EXPECT_TRUE(TemLinha(log, "32768|NFe: 000000501 : Autorizado o uso da NF-e"));
    EXPECT_EQ(Chamadas("NFeRecepcaoEvento4"), 1);
    const std::string chave = Coluna(10, "CHAVE_ACESSO");
    EXPECT_EQ(chave[34], '4');
    EXPECT_EQ(Coluna(10, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(10, "FORMA_EMISSAO"), "4");
    // The resend's text: the record, then the directive after "SALVAR".
    const std::string tx2 = Coluna(10, "ARQUIVO_TX2");
    EXPECT_EQ(tx2.substr(tx2.size() - 8), "SALVAR\r\n");
    EXPECT_EQ(local->Valida(Coluna(10, "ARQUIVO_NFE"), "nfe_v4_0/procNFe_v4.00.xsd"), "");
}
