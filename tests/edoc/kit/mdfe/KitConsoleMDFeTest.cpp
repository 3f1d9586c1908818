// The MDF-e page of the kit console against the SEFAZ simulator on
// 127.0.0.1: the entry, the send of the ticked manifests in the grid's order
// under one batch number (TX2, kit XML, compressed synchronous reception,
// the answer applied to the manifest), the invoices of the load, the
// contingency, the resolve, and the groups and technical notes of the TX2.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "../../KitConsoleDemo.h"
#include "KitConsoleMDFeFixture.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/rtl/StringList.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;
using namespace velta::test::kitconsole;

namespace {

// The lines of a text that open or close a group, in order.
std::string Grupos(const std::string& tx2) {
    // Lines with "=" are fields and are dropped; the others are joined by one space. For example
    // "incluirseg", "A=1", "salvarseg" gives "incluirseg salvarseg ", so a test can look for
    // neighbouring groups as one run of text.
    std::string grupos;
    std::istringstream in(tx2);
    for (std::string linha; std::getline(in, linha);) {
        // getline cuts at the line feed and leaves the carriage return of a CRLF ending. Kept, it
        // would sit between the names and the searches for runs would fail.
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        if (linha.find('=') == std::string::npos)
            grupos += linha + " ";
    }
    return grupos;
}

}  // namespace

TEST_F(KitConsoleMDFeTest, TheTickedManifestsGoInTheGridsOrderUnderOneBatch) {
    MDFe(77);
    MDFe(78);
    MDFe(79);
    // 79 stays in key list 16 and is dropped for its closing state alone, which is what the count
    // of two listed manifests shows.
    Exec("UPDATE VELTA_FIS.MDFE SET SITUACAO_FECHAMENTO = 'A' WHERE ID_MDFE = 79");
    // The answer is scripted by key before the send. 77 has no script and gets the simulator's own
    // authorisation.
    sim().ScriptProtocolCode(ChaveMDFe(78), "539", "Rejeicao: Duplicidade de MDF-e");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheetMDFe);
        EXPECT_FALSE(f.TabSheetCTe.TabVisible());
        EXPECT_EQ(f.LblDanfeDacte.Caption(), "DAMDFE");
        EXPECT_EQ(f.comboModo.Items().Count(), 2);
        EXPECT_EQ(f.comboModo.Items()[1], "Contingência");
        // Only manifests closed for issue are listed.
        EXPECT_EQ(f.Q_MDFe.RecordCount(), 2);
        // Descending order puts 78 ahead of 77, the reverse of the order in which they were
        // inserted, so a send that ignored the grid would be noticed.
        f.cxGridDBTVMDFe.ColumnByFieldName("NUMERO_MDFE")
            ->SetSortOrder(ui::SortOrder::soDescending);
        Click(f.btnEnvia);
        const auto log = Log(f);
        // A log line is compared as its colour number, a bar and its text. In these tests 255 is
        // the red of refusals and warnings, and 32768 goes with manifests that were issued.
        EXPECT_TRUE(TemLinha(log, "0|MDFe 78 adicionado ao lote."))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "32768|MDFe: 77 : Resultado: 100  Autorizado o uso do MDF-e"))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "255|MDFe: 78 : Resultado: 539  Rejeicao: Duplicidade de MDF-e"))
            << ::testing::PrintToString(log);
    });
    Cria().gerenciarMDFe();

    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "A");
    EXPECT_EQ(ColunaMDFe(77, "NUMERO_PROTOCOLO"), sim().Protocol(ChaveMDFe(77)));
    EXPECT_FALSE(ColunaMDFe(77, "DATA_AUTORIZACAO").empty());
    // The rejected one stays in processing, as it was marked before the kit.
    EXPECT_EQ(ColunaMDFe(78, "SITUACAO_MDFE"), "P");
    // 79 keeps the state it was inserted with, as the send did not touch it.
    EXPECT_EQ(ColunaMDFe(79, "SITUACAO_MDFE"), "D");
    const std::string tx2 = ColunaMDFe(77, "ARQUIVO_TX2");
    ConfereGolden(tx2, "mdfe/mdfe_300_console.tx2");
    // One batch number for the send, the grid's order.
    const std::string lote =
        tx2.substr(tx2.find("idLote="), tx2.find('\n', tx2.find("idLote=")) - tx2.find("idLote="));
    // `lote` is the text from "idLote=" to the end of that line in the TX2 of 77. Finding the same
    // text in the TX2 of 78 proves that both went under one number.
    EXPECT_NE(ColunaMDFe(78, "ARQUIVO_TX2").find(lote), std::string::npos);
    const auto recebidos = Recebidos();
    ASSERT_EQ(recebidos.size(), 2u);
    // 78 was received first, so index 1 below is 77, the authorised one. A refusal of the first
    // manifest does not stop the second.
    EXPECT_NE(recebidos[0].find(ChaveMDFe(78)), std::string::npos);
    EXPECT_EQ(Valida(recebidos[1], "mdfe_v3_0/mdfe_v3.00.xsd"), "");
    const std::string xml = ColunaMDFe(77, "ARQUIVO_MDFE");
    EXPECT_EQ(xml, velta::testing::ReadFileText(kit / ("mdfe/" + ChaveMDFe(77) + "-mdfe.xml")));
    // The request is checked against the plain manifest schema, but the stored XML against the
    // procMDFe one, since after authorisation it holds the manifest together with its protocol.
    EXPECT_EQ(Valida(xml, "mdfe_v3_0/procMDFe_v3.00.xsd"), "");
}

TEST_F(KitConsoleMDFeTest, NoManifestClosedForIssueWarns) {
    MDFe(77);
    // The manifest is still in key list 16, but without a closing state it is not listed. The
    // entry then has nothing to show and gives the warning.
    Exec("UPDATE VELTA_FIS.MDFE SET SITUACAO_FECHAMENTO = NULL");
    ui->ExpectMessage("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    Cria().gerenciarMDFe();
}

TEST_F(KitConsoleMDFeTest, AnInvoiceOfTheLoadInTypingHoldsTheManifestBackUnlessInContingency) {
    MDFe(77);
    // The invoice belongs to load 1, the load that MDFe writes on the manifest, and that is how
    // the two are connected.
    Nota(5, 345, 1, "D", 1);
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ui->ExpectMessage(
            "Atenção! Não foi possível transmitir MDFe: Documento 77\rPossui nota(s) em que a "
            "situação não está Autorizada, Cancelada ou Contingência.");
        Click(f.btnEnvia);
    });
    Cria().gerenciarMDFe();
    // Still "D" and not "P": the manifest is held back before it is marked as in processing, so it
    // can be sent again later.
    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "D");

    // Only the form of issue changes. The invoice stays in typing, so the authorisation below is
    // due to the contingency alone.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 5");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) { Click(f.btnEnvia); });
    Cria().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "A");
}

TEST_F(KitConsoleMDFeTest, InContingencyTheManifestIsKeptInProcessingWithItsDateAndReason) {
    MDFe(77);
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        // Index 1 is "Contingência", the second of the two modes. The message is registered before
        // alterarModoFacade because that call is what raises it.
        f.comboModo.SetItemIndex(1);
        ui->ExpectMessage(
            "Modo de Emissão alterado com sucesso para Contingência CONTINGENCIA\rInforme o "
            "Motivo da Contingência.");
        f.alterarModoFacade();
        // The first click has no reason filled in and must end in this message. The second one,
        // with the reason set, issues the manifest.
        ui->ExpectMessage("Atenção! Informe o motivo da Contingência para prosseguir! ");
        Click(f.btnEnvia);
        f.ComboBoxMotivoContingencia.SetText("Falha de comunicacao com a SEFAZ");
        Click(f.btnEnvia);
        EXPECT_TRUE(TemLinha(Log(f), "32768|MDFe: 77 : Resultado: MDFe emitido em Contingência"))
            << ::testing::PrintToString(Log(f));
        // The console is still in contingency mode here, so the resolve must refuse to run.
        ui->ExpectMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
        Click(f.btnResolve);
    });
    Cria().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "P");
    EXPECT_EQ(ColunaMDFe(77, "FORMA_EMISSAO"), "2");
    EXPECT_FALSE(ColunaMDFe(77, "CONTINGENCIA_DATA").empty());
    EXPECT_EQ(ColunaMDFe(77, "CONTINGENCIA_JUSTIFICATIVA"), "Falha de comunicacao com a SEFAZ");
    // The key says how the manifest was issued; SEFAZ saw nothing.
    EXPECT_EQ(ColunaMDFe(77, "CHAVE_ACESSO"), ChaveMDFe(77, 2));
    // Contingency issue is local: the state stays "P" and no reception may reach the simulator.
    EXPECT_TRUE(Recebidos().empty());
}

TEST_F(KitConsoleMDFeTest, ResolveAppliesTheConsult) {
    struct Caso {
        const char* codigo;  // scripted consult answer; "" authorised, "217" unknown
        const char* situacao;
    };
    // "" is a manifest the simulator authorised, "217" one it never received, "101" a cancelled
    // one and "132" a closed one. The second value is the state that the resolve must leave in the
    // row.
    const Caso casos[] = {{"", "A"}, {"217", "D"}, {"101", "C"}, {"132", "E"}};
    int id = 80;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        // The cases share one database, so each has its own manifest: 81, 82, 83 and 84.
        ++id;
        // MDFe adds to key 16, so without this the console would also list the manifests of the
        // earlier cases.
        LimpaClausulaIn(16);
        MDFe(id);
        TF_eDoc_Nativo& c = Cria();
        const std::string chave = ChaveMDFe(id);
        // For "217" the send is left out, and the simulator then answers by itself that it does
        // not know the key. The other cases need the manifest to be there before it is consulted.
        if (std::string(caso.codigo) != "217") {
            TMDFe m;
            m.id_mdfe = id;
            c.gerarTX2MDFe(m, 1);
            // The manifest goes straight through the component: TX2 to XML, signature, then
            // sending. The signature covers the XML, so it must come after the conversion. The
            // answer is not applied to the row, which leaves that work to the resolve.
            c.spdMDFe->EnviarMDFeSincrono(c.spdMDFe->AssinarMDFe(
                c.spdMDFe->ConverterTx2ParaXml("Formato=tx2\r\n" + m.MDFe->Text())));
        }
        // The simulator only authorises on reception, so the later events are scripted on the
        // consult, after the send. "" needs no script.
        if (std::string(caso.codigo) == "101" || std::string(caso.codigo) == "132")
            sim().ScriptConsultCode(chave, caso.codigo, "Evento registrado");
        // The row is put in processing and in contingency, whatever the steps above left in it.
        // With the form of issue at 2, the check below can tell whether the resolve put it back to
        // 1.
        Exec("UPDATE VELTA_FIS.MDFE SET SITUACAO_MDFE = 'P', FORMA_EMISSAO = 2 WHERE ID_MDFE = " +
             std::to_string(id));
        AoAbrir(ui, [&](TF_eDoc_Nativo& f) { Click(f.btnResolve); });
        c.gerenciarMDFe();
        EXPECT_EQ(ColunaMDFe(id, "SITUACAO_MDFE"), caso.situacao);
        // An unknown manifest returns to typing and to normal issue, ready to be sent anew. The
        // other three keep the form they were issued with.
        EXPECT_EQ(ColunaMDFe(id, "FORMA_EMISSAO"), std::string(caso.situacao) == "D" ? "1" : "2");
        if (std::string(caso.situacao) == "A") {
            EXPECT_EQ(ColunaMDFe(id, "NUMERO_PROTOCOLO"), sim().Protocol(chave));
        }
        if (std::string(caso.situacao) == "E") {
            EXPECT_FALSE(ColunaMDFe(id, "NUMERO_PROTOCOLO_ENCERRAMENTO").empty());
        }
    }
}

// A stored text the database refuses is reported in red and the manifest
// still goes; a manifest in processing without a stored key is not consulted
// with an empty key.
TEST_F(KitConsoleMDFeTest, ARefusedTextAndAMissingKeyAreReportedInRed) {
    // Blocking the column before MDFe is harmless, because its INSERT does not name ARQUIVO_TX2.
    // The first write refused is the one the console makes during the send.
    RecusaGravacao("VELTA_FIS__MDFE", "ARQUIVO_TX2");
    MDFe(77);
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        const auto log = Log(f);
        // The line is found by its beginning because the database's own error text follows the
        // colon. The null check must come before `recusa` is read.
        const std::string* recusa = LinhaQueComeca(
            log, "255|Atenção! O TX2 do MDFe " + ChaveMDFe(77) + " não foi gravado: ");
        ASSERT_NE(recusa, nullptr) << ::testing::PrintToString(log);
        EXPECT_NE(recusa->find("Tabela bloqueada para gravação"), std::string::npos) << *recusa;
    });
    Cria().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "A");

    // 77 is finished and would still be in key 16; the second half needs the console to open with
    // 78 alone.
    LimpaClausulaIn(16);
    MDFe(78);
    Exec("UPDATE VELTA_FIS.MDFE SET SITUACAO_MDFE = 'P', CHAVE_ACESSO = NULL WHERE ID_MDFE = 78");
    // The counter runs for the whole test, so it is read before the resolve and compared
    // afterwards. An equal count shows that no consult went out for the manifest without a key.
    const long antes = Chamadas("MDFeConsulta");
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        Click(f.btnResolve);
        EXPECT_TRUE(TemLinha(Log(f),
                             "255|Atenção! O MDFe 78 não tem chave de acesso gravada; "
                             "ele continua em processamento."))
            << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(78, "SITUACAO_MDFE"), "P");
    EXPECT_EQ(Chamadas("MDFeConsulta"), antes);
}

TEST_F(KitConsoleMDFeTest, AManifestWithoutTheCompanysParametersStaysInProcessing) {
    MDFe(77);
    MDFe(78);
    // No parameters are set up for company 9, so no key can be generated for 78. It is changed
    // after MDFe, which inserts its manifests under company 1.
    Exec("UPDATE VELTA_FIS.MDFE SET CODIGO_EMPRESA = 9 WHERE ID_MDFE = 78");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        EXPECT_TRUE(TemLinha(Log(f), "255|Atenção! A Chave de acesso não foi gerada corretamente!"))
            << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarMDFe();
    EXPECT_EQ(ColunaMDFe(77, "SITUACAO_MDFE"), "A");
    // 78 was marked as in processing before the key failed and stays so, while 77, sent by the
    // same click, is authorised.
    EXPECT_EQ(ColunaMDFe(78, "SITUACAO_MDFE"), "P");
}

TEST_F(KitConsoleMDFeTest, TheGroupsFollowTheirDocumentsNotesAndContractingRules) {
    MDFe(77);
    // A municipality with all four kinds of document.
    Exec(
        "INSERT INTO VELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, "
        "MUNICIPIO_DESCARREGAMENTO_ID, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, "
        "VALOR_TOTAL_CARGA, EMITENTE_CNPJ) VALUES (773, 77, 4, 2, 10, '1', "
        "TO_DATE('09/05/2024', 'DD/MM/YYYY'), 1200.5, '11222333000181'), (774, 77, 2, 2, 11, "
        "'1', TO_DATE('09/05/2024', 'DD/MM/YYYY'), 800, NULL), (775, 77, 3, 2, NULL, NULL, "
        "NULL, NULL, NULL), (776, 77, 1, 2, NULL, NULL, NULL, NULL, NULL)");
    // Row 775 is the NF-e and needs a key. The four rows are inserted as types 4, 2, 3 and 1, but
    // the groups must come out as CT-e, CT, NF-e and NF, so the order comes from the type and not
    // from the insertion.
    Exec("UPDATE VELTA_FIS.MDFE_DOCUMENTO SET CHAVE_ACESSO = '" + kChave2 +
         "' WHERE ID_MDFE_DOCUMENTO = 775");
    std::string tx2 = TX2(77);
    EXPECT_NE(Grupos(tx2).find("incluirinfMunDescarga incluirinfCTe salvarinfCTe incluirinfCT "
                               "salvarinfCT incluirinfNFe salvarinfNFe incluirinfNF salvarinfNF "
                               "salvarinfMunDescarga"),
              std::string::npos)
        << Grupos(tx2);
    // A toll voucher holds the contracting party back; the trailer with a
    // code is written, the third vehicle without one is not.
    EXPECT_EQ(tx2.find("INCLUIRINFCONTRATANTE"), std::string::npos);
    // The trailer has the code CAR02, so its plate is written. The third vehicle has a plate and
    // no code, and must be left out.
    EXPECT_NE(tx2.find("PLACA_RODO_17=DEF4G56"), std::string::npos);
    EXPECT_EQ(tx2.find("GHI7J89"), std::string::npos);
    // The blank endorsement is not written.
    EXPECT_NE(Grupos(tx2).find("incluirseg INCLUIRNAVER SALVARNAVER INCLUIRNAVER SALVARNAVER "
                               "salvarseg"),
              std::string::npos);
    // Note 2021.001 not in force: bank fields, no PIX, no vehicle category.
    for (const char* campo :
         {"CATEGCOMBVEIC_RODO_213", "TPVALEPED_RODO_212", "PIX_215", "INDALTODESEMP_214"})
        EXPECT_EQ(tx2.find(campo), std::string::npos) << campo;
    // The bank is stored as the number 1 and must be written with three digits.
    EXPECT_NE(tx2.find("CODBANCO_191=001"), std::string::npos);

    // In force: the PIX key replaces the bank; a CIOT without a voucher
    // still holds the contracting party back.
    Exec(
        "INSERT INTO VELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA, "
        "VERSAO, MODELO_DOCUMENTO, DATA_VIGENCIA) VALUES (1, '2021.001', '1.01', '58', "
        "TO_DATE('01/06/2022', 'DD/MM/YYYY'))");
    // The note starts on 01/06/2022 and the manifest was issued on 10/05/2024, so it is in force.
    // With the voucher gone, the CIOT inserted next is the sole reason left to hold the
    // contracting party back.
    Exec("DELETE FROM VELTA_FIS.MDFE_VALE_PEDAGIO");
    Exec(
        "INSERT INTO VELTA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, "
        "CNPJ_RESPONSAVEL_CIOT) VALUES (1, 77, '12345', '11222333000181')");
    tx2 = TX2(77);
    EXPECT_NE(tx2.find("PIX_215=pix@rapido.com.br"), std::string::npos);
    EXPECT_EQ(tx2.find("CODBANCO_191"), std::string::npos);
    // The registration 12345 is filled with zeros on the left to twelve digits.
    EXPECT_NE(tx2.find("CIOT_RODO_3=000000012345"), std::string::npos);
    EXPECT_EQ(tx2.find("INCLUIRINFCONTRATANTE"), std::string::npos);
    // Neither CIOT nor voucher: the contracting party goes.
    Exec("DELETE FROM VELTA_FIS.MDFE_CIOT");
    // The text is built again from the rows, so the deletion just made shows at once. The
    // contracting party has been stored since MDFe and needs no insert.
    tx2 = TX2(77);
    EXPECT_NE(Grupos(tx2).find("INCLUIRINFCONTRATANTE SALVARINFCONTRATANTE"), std::string::npos);
    EXPECT_NE(tx2.find("CNPJ_RODO_173=33000167000101"), std::string::npos);
}

TEST_F(KitConsoleMDFeTest, AnUnknownManifestCountsEveryNoteAsNotInForce) {
    // This note is stored without a document model, unlike the one in the test above, and must
    // still count for the manifest.
    Exec(
        "INSERT INTO VELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA, "
        "VERSAO, DATA_VIGENCIA) VALUES (1, '2021.001', '1.01', TO_DATE('01/06/2022', "
        "'DD/MM/YYYY'))");
    MDFe(77);
    TF_eDoc_Nativo& c = Cria();
    EXPECT_TRUE(c.notaTecnica2021001VigenteMDFe(77));
    // No row has the id 4242, so there is no issue date to compare. The answer is false although
    // the note itself is registered.
    EXPECT_FALSE(c.notaTecnica2021001VigenteMDFe(4242));
}

// The demo database: load 7002 travels on trip 32001 with CT-e 32001 and
// manifest 32001, both closed and in typing. The load's console shows the
// "Viagem" and "MDFe" pages; the person sends the CT-e, then ticks the
// manifest and sends it.
TEST_F(KitConsoleDemo, TheLoadsCTeAndManifestAreSentFromItsConsole) {
    // Key 14 carries loads, not manifests, and is emptied first so that 7002 is the one load
    // opened.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7002);
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(f.TabSheetViagem.TabVisible());
        ASSERT_TRUE(f.TabSheetMDFe.TabVisible());
        EXPECT_EQ(f.TabSheetMDFe.Caption(), "MDFe");
        // The active page decides which documents btnEnvia sends. The CT-e must go first, because
        // the manifest is to carry its key.
        f.PageControl1.SetActivePage(&f.TabSheetViagem);
        Click(f.btnEnvia);
        f.PageControl1.SetActivePage(&f.TabSheetMDFe);
        ASSERT_EQ(f.Q_MDFe.RecordCount(), 1);
        EXPECT_EQ(f.Q_MDFe.FieldByName("NUMERO_MDFE").AsInteger(), 32001);
        // Opened from the load, the manifest has to be ticked by hand. Edit and Post enclose the
        // change, as a dataset field can only be set in edit mode and is stored by Post.
        f.Q_MDFe.Edit();
        f.Q_MDFe.FieldByName("SEL").SetAsInteger(1);
        f.Q_MDFe.Post();
        Click(f.btnEnvia);
        EXPECT_TRUE(
            TemLinha(Log(f), "32768|MDFe: 32001 : Resultado: 100  Autorizado o uso do MDF-e"))
            << ::testing::PrintToString(Log(f));
    });
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1))->gerenciarRomaneio();
    EXPECT_EQ(Coluna("VELTA_FIS.CTE", "ID_CTE", 32001, "SITUACAO"), "A");
    EXPECT_EQ(Coluna("VELTA_FIS.MDFE", "ID_MDFE", 32001, "SITUACAO_MDFE"), "A");
    const std::string chave = Coluna("VELTA_FIS.MDFE", "ID_MDFE", 32001, "CHAVE_ACESSO");
    // The key is read back from the row, since the demo manifest's key is not built with
    // ChaveMDFe. The simulator's protocol for that key must be the one stored.
    EXPECT_EQ(Coluna("VELTA_FIS.MDFE", "ID_MDFE", 32001, "NUMERO_PROTOCOLO"),
              local->sim.Protocol(chave));
    const auto recebidos = Recebidos("MDFeRecepcaoSinc");
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(local->Valida(recebidos[0], "mdfe_v3_0/mdfe_v3.00.xsd"), "");
    // The manifest carries the trip's CT-e by its key.
    EXPECT_NE(
        recebidos[0].find("<chCTe>" + Coluna("VELTA_FIS.CTE", "ID_CTE", 32001, "CHAVE_ACESSO") +
                          "</chCTe>"),
        std::string::npos);
    const std::string xml = Coluna("VELTA_FIS.MDFE", "ID_MDFE", 32001, "ARQUIVO_MDFE");
    // The column and the file named after the key must hold the same text, so neither copy can
    // drift from the other.
    EXPECT_EQ(xml, velta::testing::ReadFileText(pasta / ("xml/" + chave + "-mdfe.xml")));
    EXPECT_EQ(local->Valida(xml, "mdfe_v3_0/procMDFe_v3.00.xsd"), "");
}

// What the billing console's manifests page hands over for load 7002: key
// 16 opens the manifest ticked for sending.
TEST_F(KitConsoleDemo, KeySixteenOpensTheDemoManifest) {
    // Checks first that the view leads from load 7002 to manifest 32001, the id that is put in key
    // 16 by hand below.
    EXPECT_EQ(Coluna("VELTA_FIS.V_MDFE_ROMANEIO", "SEQUENCIAL_ROMANEIO", 7002, "ID_MDFE"), "32001");
    LimpaClausulaIn(16);
    InsereClausulaIn(16, 32001);
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheetMDFe);
        EXPECT_EQ(f.LblDanfeDacte.Caption(), "DAMDFE");
        ASSERT_EQ(f.Q_MDFe.RecordCount(), 1);
        // Here the manifest comes already ticked, unlike on the load's console, where the test
        // above sets SEL itself.
        EXPECT_EQ(f.Q_MDFe.FieldByName("SEL").AsInteger(), 1);
        EXPECT_EQ(f.Q_MDFe.FieldByName("SITUACAO_MDFE").AsString(), "D");
    });
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1))->gerenciarMDFe();
}
