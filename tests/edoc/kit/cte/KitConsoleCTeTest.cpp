// The CT-e page of the kit console against the SEFAZ simulator on 127.0.0.1:
// the entry, the send of the ticked CT-e one by one (TX2, kit XML, compressed
// synchronous reception, the answer applied to the CT-e), the checks before
// the send, FS-DA, the resolve and the billing undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../KitConsoleDemo.h"
#include "KitConsoleCTeFixture.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/rtl/StringList.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;
using namespace velta::test::kitconsole;

// One run covers three outcomes: CT-e 12 is authorised, 13 is denied by SEFAZ, and 14 is still
// open and so stays off the page.
TEST_F(KitConsoleCTeTest, TheTickedCTeGoOneByOneAndTakeTheirProtocolsAndFiles) {
    CTe(1, 12, "D");
    CTe(2, 13, "D");
    CTe(3, 14, "D");
    Exec("UPDATE VELTA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 3");
    // The answer is tied to the key of CT-e 13 and set before the send, so CT-e 12 still gets the
    // simulator's normal authorisation.
    sim().ScriptProtocolCode(ChaveCTe(13), "110", "Uso Denegado");
    // The checks are only registered here; they run when the console opens its page in the
    // gerenciarCTe call further down.
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheetCTe);
        EXPECT_TRUE(f.TabSheetCTe.TabVisible());
        EXPECT_FALSE(f.TabSheetRomaneio.TabVisible());
        EXPECT_EQ(f.LblDanfeDacte.Caption(), "DACTE");
        // Only closed CT-e are listed.
        EXPECT_EQ(f.Q_Cte.RecordCount(), 2);
        Click(f.btnEnvia);
        const auto log = Log(f);
        EXPECT_TRUE(TemLinha(log, "0|CTe 12 enviado a SEFAZ.")) << ::testing::PrintToString(log);
        // Log lines are compared as a number, a bar and the text. In these tests 32768 goes with
        // success, 255 with errors shown in red, and 0 with plain progress or notes. The result
        // lines pad the CT-e number to nine digits.
        EXPECT_TRUE(
            TemLinha(log, "32768|CTe: 000000012 : Resultado: 100  Autorizado o uso do CT-e"))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log, "255|CTe: 000000013 : Resultado: 110  Uso Denegado"))
            << ::testing::PrintToString(log);
    });
    Cria().gerenciarCTe();

    const std::string chave = ChaveCTe(12);
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "A");
    EXPECT_EQ(ColunaCTe(1, "NUMERO_PROTOCOLO"), sim().Protocol(chave));
    EXPECT_FALSE(ColunaCTe(1, "DATA_AUTORIZACAO").empty());
    // A denial is final and has its own status G, whereas the open CT-e keeps the status it was
    // inserted with.
    EXPECT_EQ(ColunaCTe(2, "SITUACAO"), "G");
    EXPECT_EQ(ColunaCTe(3, "SITUACAO"), "D");
    const std::string tx2 = ColunaCTe(1, "ARQUIVO_TX2");
    ConfereGolden(tx2, "cte/cte_400_console.tx2");
    // Three drivers, three observations of the taxpayer.
    std::size_t motoristas = 0;
    // Each search restarts one character after the last hit, so every occurrence is counted once
    // and the loop ends at npos.
    for (auto p = tx2.find("XCAMPO_89=MOTORISTA"); p != std::string::npos;
         p = tx2.find("XCAMPO_89=MOTORISTA", p + 1))
        ++motoristas;
    EXPECT_EQ(motoristas, 3u);
    const std::string xml = ColunaCTe(1, "ARQUIVO_CTE");
    // The database and the kit's folder must hold the same text, and that text is the processed
    // document, which is why it is checked against the procCTe schema.
    EXPECT_EQ(xml, velta::testing::ReadFileText(kit / ("tomador/" + chave + "-cte.xml")));
    // Valida gives an empty string when the document fits the schema; otherwise the comparison
    // prints what it returned.
    EXPECT_EQ(Valida(xml, "cte_v4_0/procCTe_v4.00.xsd"), "");
    const auto recebidos = Recebidos();
    // Two requests are right even though one was denied, since the denial is SEFAZ's answer to a
    // CT-e it received. The assertion also guards the index below.
    ASSERT_EQ(recebidos.size(), 2u);
    const std::string cte = velta::fiscalkit::DecompressMessage(recebidos[0]);
    EXPECT_EQ(Valida(cte, "cte_v4_0/cte_v4.00.xsd"), "");
    // In layout 4.00 the plate travels as the text of an observation, so it is looked for there
    // and not in a vehicle record.
    EXPECT_NE(cte.find("<xTexto>ABC1D23</xTexto>"), std::string::npos);
}

TEST_F(KitConsoleCTeTest, AManualCTeIsListedUntickedAndNoClosedCTeWarns) {
    CTe(1, 12, "D");
    CTe(2, 13, "D");
    // Category 2 is the one inserted with DOCUMENTO_MANUAL set to 1.
    Exec("UPDATE VELTA_FIS.CTE SET ID_CATEGORIA_CTE = 2 WHERE ID_CTE = 2");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        // Number and tick of each row are joined into one text, so a single comparison checks the
        // rows, their order and their ticks.
        std::string marcas;
        for (f.Q_Cte.First(); !f.Q_Cte.Eof(); f.Q_Cte.Next())
            marcas += f.Q_Cte.FieldByName("NUMERO_DOCUMENTO").AsString() + "=" +
                      f.Q_Cte.FieldByName("SEL").AsString() + " ";
        EXPECT_EQ(marcas, "12=1 13=0 ");
    });
    Cria().gerenciarCTe();

    // With no CT-e closed the list is empty, so only the message is scripted and no page checks
    // are registered.
    Exec("UPDATE VELTA_FIS.CTE SET FECHADO = 0");
    ui->ExpectMessage("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    Cria().gerenciarCTe();
}

TEST_F(KitConsoleCTeTest, ACTeWithoutLayoutVersionStopsTheSendWithTheKeyError) {
    CTe(1, 12, "D");
    // The version is cleared after the insert, so the CT-e is complete except for VERSAO_MODAL.
    Exec("UPDATE VELTA_FIS.CTE SET VERSAO_MODAL = NULL");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        EXPECT_TRUE(TemLinha(Log(f), "255|Atenção! A Chave de acesso não foi gerada corretamente!"))
            << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarCTe();
    // The error has to come before any transmission, not merely be logged beside it.
    EXPECT_TRUE(Recebidos().empty());
}

// A CST 20 CT-e must carry its base reduction: "0.00" is as missing.
TEST_F(KitConsoleCTeTest, ACst20CTeWithoutItsReductionFailsTheCheck) {
    CTe(1, 12, "D");
    // The check is called directly on the form without opening the page, so the same form serves
    // all three cases.
    TF_eDoc_Nativo& f = Cria();
    // A missing reduction and a reduction of zero must both fail; 10 passes.
    const std::pair<const char*, bool> casos[] = {{"NULL", false}, {"0", false}, {"10", true}};
    for (const auto& [reducao, valida] : casos) {
        SCOPED_TRACE(reducao);
        Exec(std::string("UPDATE VELTA_FIS.CTE SET ICMS_CST = '20', ICMS_ALIQUOTA_REDUCAO = ") +
             reducao);
        // Without clearing, the error line left by the first two cases would still be found in the
        // valid third one.
        f.RichProgresso.Clear();
        EXPECT_EQ(f.validarTagsCTe("12", 1), valida);
        // The message must appear when the check fails and be absent when it passes, so both
        // directions are tested.
        EXPECT_EQ(TemLinha(Log(f),
                           "255|ERRO TAG CTe 12.O campo Alíquota Redução ICMS deverá ser "
                           "preenchido."),
                  !valida)
            << ::testing::PrintToString(Log(f));
    }
}

TEST_F(KitConsoleCTeTest, ALoadsTripShowsItsCTeAndRefusesThemWhileAnInvoiceIsInTyping) {
    // The invoice is in typing, status D, and belongs to load 1. It and the CT-e come before the
    // trip helper, which ties the two together.
    Nota(5, 345, 1, "D");
    CTe(1, 12, "D");
    ViagemDoRomaneio();
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.TabSheetRomaneio.TabVisible());
        ASSERT_TRUE(f.TabSheetViagem.TabVisible());
        EXPECT_EQ(f.Q_Viagem.RecordCount(), 1);
        // The console opens with the load's tab available too, so the trip page is made active
        // first; the warning expected next is about the trip's CT-e.
        f.PageControl1.SetActivePage(&f.TabSheetViagem);
        ui->ExpectMessage(
            "Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\r"
            "Verifique: \rCTe 12 - NFe 345");
        Click(f.btnEnvia);
    });
    Cria().gerenciarRomaneio();
    // The refusal must leave no trace: the status is unchanged and no request was sent.
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "D");
    EXPECT_TRUE(Recebidos().empty());
}

// The trip of load 1 (its invoice 5) carries CT-e 1; load 2 has no trip.
// Moving between the invoices of one load asks the database nothing; moving
// to another load looks for its trip and manifest.
TEST_F(KitConsoleCTeTest, ScrollingWithinALoadQueriesNothingAgain) {
    Nota(5, 345, 1, "A");
    Nota(6, 346, 1, "A");
    Romaneio(2);
    Nota(7, 347, 2, "A");
    CTe(1, 12, "D");
    ViagemDoRomaneio();
    // Load 2 joins load 1 in the key list, so the page shows three invoices: two of load 1 and one
    // of load 2.
    Chave14(2);
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        // Prepares and cache hits are added together, so a query that is repeated from the
        // statement cache still counts as asking the database.
        auto consultas = [&] {
            const auto s = Db().Stats();
            return s.prepares + s.hits;
        };
        ASSERT_EQ(f.Q_Romaneio.RecordCount(), 3);
        ASSERT_TRUE(f.Q_Romaneio.Locate("NUMERO_DOCUMENTO", rtl::Variant(345)));
        EXPECT_TRUE(f.TabSheetViagem.TabVisible());
        // The baseline is taken once the cursor is already on load 1, so the lookup of that load's
        // trip is not counted.
        const auto antes = consultas();
        ASSERT_TRUE(f.Q_Romaneio.Locate("NUMERO_DOCUMENTO", rtl::Variant(346)));
        // Invoice 346 is in the same load, so the count must not move by even one.
        EXPECT_EQ(consultas(), antes);
        EXPECT_TRUE(f.TabSheetViagem.TabVisible());
        ASSERT_TRUE(f.Q_Romaneio.Locate("NUMERO_DOCUMENTO", rtl::Variant(347)));
        // Only an increase is asked for, so the number of queries a change of load needs may vary.
        EXPECT_GT(consultas(), antes);
    });
    Cria().gerenciarRomaneio();
}

TEST_F(KitConsoleCTeTest, ACTeWithValuesSefazRejectsStaysInTypingAndTheNextOneGoes) {
    // Seven characters of capacity are one more than the six the check allows.
    CTe(1, 12, "D", "1234567");
    CTe(2, 13, "D");
    Exec("DELETE FROM VELTA_FIS.CTE_VEICULO WHERE ID_CTE = 2");  // noted, still sent
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        // The two problems weigh differently: a missing vehicle is noted with 0 and the CT-e still
        // goes, while the long capacity is an error with 255 and holds its CT-e back.
        const auto log = Log(f);
        EXPECT_TRUE(TemLinha(log, "0|ERRO CTE: 13. É necessário informar um veículo."))
            << ::testing::PrintToString(log);
        EXPECT_TRUE(TemLinha(log,
                             "255|ERRO TAG CTe 12.O campo Capacidade (KG) do Veículo ABC1D23 "
                             "ultrapassou 6 caracteres."))
            << ::testing::PrintToString(log);
        EXPECT_FALSE(TemLinha(log, "0|CTe 12 enviado a SEFAZ."));
        EXPECT_TRUE(TemLinha(log, "0|CTe 13 enviado a SEFAZ."));
    });
    Cria().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "D");
    // The check comes before the TX2 is stored, so a CT-e that fails it keeps no text of the
    // attempt.
    EXPECT_EQ(ColunaCTe(1, "ARQUIVO_TX2"), "");
    EXPECT_EQ(ColunaCTe(2, "SITUACAO"), "A");
    // The one request is CT-e 13's: a rejected CT-e does not stop those after it.
    EXPECT_EQ(Recebidos().size(), 1u);
}

TEST_F(KitConsoleCTeTest, InFsdaTheCTeIsRegisteredLocallyWithTheKeyOfItsForm) {
    CTe(1, 12, "D");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ui->ExpectMessage("Deseja realmente mudar o Modo de Transmissão?").Answer(ui::mrYes);
        ui->ExpectMessage(
            "Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da "
            "Contingência.");
        // Selecting the mode is what brings up the question and the notice, so both are scripted
        // before it.
        f.comboModo.Select("FS-DA");
        EXPECT_TRUE(f.GroupBoxMotivoContingencia.Visible());
        // No reason: the warning, nothing sent.
        ui->ExpectMessage("Atenção! Informe o motivo da Contingência para prosseguir! ");
        Click(f.btnEnvia);
        EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "D");
        // The first reason of the list is chosen; its text is what must end up in
        // CONTINGENCIA_JUSTIFICATIVA.
        f.ComboBoxMotivoContingencia.SetItemIndex(0);
        Click(f.btnEnvia);
        const auto log = Log(f);
        EXPECT_TRUE(
            TemLinha(log, "32768|CTe: 000000012 : Resultado: CTe emitido em Contingência FS-DA"))
            << ::testing::PrintToString(log);
    });
    Cria().gerenciarCTe();
    // P is the in-processing status: the CT-e is registered locally and has no answer from SEFAZ
    // yet.
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "P");
    EXPECT_EQ(ColunaCTe(1, "FORMA_EMISSAO"), "5");
    // The form digit in the key turns from 1 to 5, which also changes the check digit, so the key
    // stored at the insert has to be replaced whole.
    EXPECT_EQ(ColunaCTe(1, "CHAVE_ACESSO"), ChaveCTe(12, 5));
    EXPECT_EQ(ColunaCTe(1, "CONTINGENCIA_JUSTIFICATIVA"), "SEFAZ fora do ar");
    EXPECT_TRUE(Recebidos().empty());
}

TEST_F(KitConsoleCTeTest, ResolveTakesTheProtocolOrReturnsAnUnknownCTeToTyping) {
    // CT-e 12 reached SEFAZ (the kit sent it); CT-e 13 never did.
    velta::fiscalkit::TspdCTe kitCTe;
    // The kit is driven directly here, without the page, so that SEFAZ knows the CT-e while the
    // database holds no protocol for it.
    kitCTe.LoadConfig(kit / "cteConfig.ini");
    kitCTe.CNPJ = "11222333000181";
    kitCTe.UF = "SP";
    kitCTe.CaminhoCertificado = Certificado(365);
    kitCTe.SetSenhaCertificado("senha-pfx");
    const std::string tx2 =
        velta::testing::ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/cte_400.tx2");
    // From the inside out: the TX2 becomes XML, the XML is signed, and the signed document is sent
    // synchronously.
    kitCTe.EnviarCTSincrono(kitCTe.AssinarCT(kitCTe.GerarXMLporTX(tx2)));
    // The golden TX2 must yield the very key that the row for CT-e 12 gets. With another key the
    // consultation would look up a document the simulator never received.
    ASSERT_EQ(ChaveCTe(12), "35240511222333000181570010000000121000000129");
    CTe(1, 12, "P");
    CTe(2, 13, "P");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        // A CT-e in processing is already ticked when the page opens, so the test sets no ticks
        // before resolving.
        EXPECT_EQ(f.Q_Cte.FieldByName("SEL").AsInteger(), 1);
        // Only in Normal.
        ui->ExpectMessage("Deseja realmente mudar o Modo de Transmissão?").Answer(ui::mrYes);
        ui->ExpectMessageContaining("FS-DA");
        f.comboModo.Select("FS-DA");
        ui->ExpectMessage("Atenção! Somente é possível utilizar o Resolve no modo Normal!");
        Click(f.btnResolve);
        // Going back to Normal asks the same question again, but its notice does not ask for a
        // reason.
        ui->ExpectMessage("Deseja realmente mudar o Modo de Transmissão?").Answer(ui::mrYes);
        ui->ExpectMessage("Modo de Emissão alterado com sucesso para Normal");
        f.comboModo.Select("Normal");
        // Both ticked CT-e are consulted by this click, and each gets a different outcome.
        Click(f.btnResolve);
        const auto log = Log(f);
        EXPECT_TRUE(TemLinha(log, "0|Consultando CTe ...")) << ::testing::PrintToString(log);
    });
    Cria().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "A");
    EXPECT_EQ(ColunaCTe(1, "NUMERO_PROTOCOLO"), sim().Protocol(ChaveCTe(12)));
    // SEFAZ does not know this one, so it returns to typing in the normal form, ready to be sent
    // again.
    EXPECT_EQ(ColunaCTe(2, "SITUACAO"), "D");
    EXPECT_EQ(ColunaCTe(2, "FORMA_EMISSAO"), "1");
}

// A stored text the database refuses is reported in red and the CT-e still
// goes; a CT-e in processing without a stored key is not consulted with an
// empty key.
TEST_F(KitConsoleCTeTest, ARefusedTextAndAMissingKeyAreReportedInRed) {
    // Only the storing of ARQUIVO_TX2 is made to fail; the status is still written, as the A
    // expected below shows.
    RecusaGravacao("VELTA_FIS__CTE", "ARQUIVO_TX2");
    CTe(1, 12, "D");
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        const auto log = Log(f);
        // The end of the line is the database's own message, so the line is found by its fixed
        // beginning. No match gives a null pointer, hence the assertion before it is used.
        const std::string* recusa =
            LinhaQueComeca(log, "255|Atenção! O TX2 do CTe " + ChaveCTe(12) + " não foi gravado: ");
        ASSERT_NE(recusa, nullptr) << ::testing::PrintToString(log);
        EXPECT_NE(recusa->find("Tabela bloqueada para gravação"), std::string::npos) << *recusa;
    });
    Cria().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "A");

    Exec("UPDATE VELTA_FIS.CTE SET SITUACAO = 'P', CHAVE_ACESSO = NULL WHERE ID_CTE = 1");
    // The calls are counted before and after, so the test does not depend on how many
    // consultations came earlier.
    const long antes = Chamadas("CTeConsultaV4");
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        Click(f.btnResolve);
        EXPECT_TRUE(TemLinha(Log(f),
                             "255|Atenção! O CTe 12 não tem chave de acesso gravada; ele "
                             "continua em processamento."))
            << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarCTe();
    // Without a key nothing can be learned about the CT-e, so it stays in processing and is not
    // returned to typing.
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "P");
    EXPECT_EQ(Chamadas("CTeConsultaV4"), antes);
}

// A CT-e left in processing that SEFAZ reports cancelled (101 with its
// cancellation event) is cancelled here too, on the event's date, and leaves
// its trip order.
TEST_F(KitConsoleCTeTest, ResolveOfACTeCancelledAtSefazCancelsItAndFreesItsTripOrder) {
    CTe(1, 12, "D");
    Viagem(7, {1});
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        // The CT-e must really be authorised first, or there would be no protocol whose survival
        // could be checked at the end.
        ASSERT_EQ(ColunaCTe(1, "SITUACAO"), "A");
        // This changes only what a consultation answers for this key, and it is set after the send
        // so that the authorisation itself goes through normally.
        sim().ScriptConsultCode(ChaveCTe(12), "101", "Cancelamento de CT-e homologado");
        // The status is set back directly in the table, as if the CT-e had been left waiting for
        // its answer.
        Exec("UPDATE VELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 1");
        Click(f.btnResolve);
        EXPECT_TRUE(TemLinha(Log(f), "0|Consultando CTe ...")) << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "C");
    EXPECT_FALSE(ColunaCTe(1, "DATA_CANCELAMENTO").empty());
    // The order row itself must be gone, not just the CT-e's reference to it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 1"), 0);
    // The authorisation stays as it was.
    EXPECT_EQ(ColunaCTe(1, "NUMERO_PROTOCOLO"), sim().Protocol(ChaveCTe(12)));
}

TEST_F(KitConsoleCTeTest, UndoingTheBillingFreesTheTripOrdersOfCTeInTypingOnly) {
    CTe(1, 12, "D");
    CTe(2, 13, "A");
    // Orders 71 and 72 are created, one for the CT-e in typing and one for the authorised CT-e.
    Viagem(7, {1, 2});
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheetViagem);
        ASSERT_EQ(f.Q_Viagem.RecordCount(), 2);
        // An authorised CT-e ticked: refused, nothing undone.
        f.Q_Viagem.Last();
        // The last row is the authorised CT-e 2. CT-e 1 is not ticked by the test at any point,
        // yet the later undo takes it, so the page opens with it ticked.
        f.Q_Viagem.Edit();
        f.Q_Viagem.FieldByName("SEL").SetAsInteger(1);
        f.Q_Viagem.Post();
        ui->ExpectMessageContaining("Somente é permitido Desfazer o faturamento");
        Click(f.btnDesfazerFaturamentoCTe);
        // One authorised CT-e among the ticked ones refuses the whole undo, so CT-e 1 is still
        // closed.
        EXPECT_EQ(ColunaCTe(1, "FECHADO"), "1");
        // The cursor has stayed on CT-e 2, so this removes the tick set above and leaves only CT-e
        // 1 selected.
        f.Q_Viagem.Edit();
        f.Q_Viagem.FieldByName("SEL").SetAsInteger(0);
        f.Q_Viagem.Post();
        ui->ExpectMessage("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")
            .Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(f.btnDesfazerFaturamentoCTe);
    });
    Cria().gerenciarViagem();
    EXPECT_EQ(ColunaCTe(1, "FECHADO"), "0");
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "D");
    // The undone CT-e is open again, still in typing and without a trip order, while CT-e 2 keeps
    // order 72, which is 7 times 10 plus 2.
    EXPECT_EQ(ColunaCTe(1, "ID_CTE_VIAGEM_PEDIDO"), "");
    EXPECT_EQ(ColunaCTe(2, "FECHADO"), "1");
    EXPECT_EQ(ColunaCTe(2, "ID_CTE_VIAGEM_PEDIDO"), "72");
}

// From a load's trip page the undo frees the CT-e from its load's trip
// orders (DESFATURAR_CTE_ROMANEIO).
TEST_F(KitConsoleCTeTest, UndoingTheBillingFromALoadFreesItsCTe) {
    Nota(5, 345, 1, "A");
    CTe(1, 12, "D");
    ViagemDoRomaneio();
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(f.TabSheetViagem.TabVisible());
        f.PageControl1.SetActivePage(&f.TabSheetViagem);
        ASSERT_EQ(f.Q_Viagem.RecordCount(), 1);
        // The tick is set explicitly, so the result does not depend on how the page opened.
        f.Q_Viagem.Edit();
        f.Q_Viagem.FieldByName("SEL").SetAsInteger(1);
        f.Q_Viagem.Post();
        ui->ExpectMessage("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")
            .Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(f.btnDesfazerFaturamentoCTe);
    });
    Cria().gerenciarRomaneio();
    EXPECT_EQ(ColunaCTe(1, "FECHADO"), "0");
    // The order here was linked through the invoice and has no ID_CTE, so the undo must also find
    // the CT-e by its own reference to the order.
    EXPECT_EQ(ColunaCTe(1, "ID_CTE_VIAGEM_PEDIDO"), "");
}

TEST_F(KitConsoleCTeTest, WithoutThePermissionTheUndoStops) {
    CTe(1, 12, "D");
    Viagem(7, {1});
    // The permission is withdrawn before the console is created. The message is the only one
    // scripted, so the refusal has to come before the question whether to undo.
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ui->ExpectMessage(
            "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
            "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!");
        Click(f.btnDesfazerFaturamentoCTe);
    });
    Cria().gerenciarViagem();
    EXPECT_EQ(ColunaCTe(1, "FECHADO"), "1");
}

// The layouts before 4.00 (no schema here): the same CT-e as their goldens;
// 2.00 writes vehicles and drivers as road-modal records.
TEST_F(KitConsoleCTeTest, TheEarlierLayoutVersionsWriteTheirOwnRecords) {
    CTe(1, 12, "D");
    const std::pair<const char*, const char*> versoes[] = {{"3.00", "cte/cte_300_console.tx2"},
                                                           {"2.00", "cte/cte_200_console.tx2"}};
    // Only the text generator is called, so nothing is sent and no page opens.
    TF_eDoc_Nativo& f = Cria();
    for (const auto& [versao, golden] : versoes) {
        SCOPED_TRACE(versao);
        Exec(std::string("UPDATE VELTA_FIS.CTE SET VERSAO_MODAL = '") + versao + "'");
        // A fresh record is used for each version, so the text of one cannot run into the next. It
        // carries just the id and the key; the version is read from the row updated above.
        TCTe r;
        r.id_cte = 1;
        r.chave_acesso = ChaveCTe(12);
        f.gerarTX2CTe(r);
        ConfereGolden(r.CTe->Text(), golden);
    }
}

// The technical responsible's hash: Base64 of SHA-1 of the company's CSRT
// and the CT-e's key; no CSRT, neither line.
TEST_F(KitConsoleCTeTest, TheCsrtHashGoesOnlyWithACsrt) {
    CTe(1, 12, "D");
    // The hash is switched on and given an identifier, but the CSRT itself is not stored here; it
    // comes from the environment below.
    Exec(
        "UPDATE VELTA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = 1, "
        "RESPONSAVEL_TECNICO_CNPJ = '99888777000100' WHERE CODIGO_EMPRESA = 1");
    TF_eDoc_Nativo& f = Cria();
    auto texto = [&] {
        TCTe r;
        r.id_cte = 1;
        r.chave_acesso = ChaveCTe(12);
        f.gerarTX2CTe(r);
        return r.CTe->Text();
    };
    std::string tx2 = texto();
    EXPECT_NE(tx2.find("CNPJ_471=99888777000100\r\n"), std::string::npos);
    // The fragment CSRT_47 occurs in both IDCSRT_475 and HASHCSRT_476, so one search proves that
    // neither line was written, while the responsible's CNPJ still is.
    EXPECT_EQ(tx2.find("CSRT_47"), std::string::npos);
    // The name ends in the identifier 1 stored above. The form already exists at this point, so
    // the variable has to be read when the text is generated.
    setenv("VELTA_CSRT_1", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", 1);
    tx2 = texto();
    // It is removed before the checks, so a failed expectation cannot leave it set for other tests
    // in the same process.
    unsetenv("VELTA_CSRT_1");
    EXPECT_NE(tx2.find("IDCSRT_475=1\r\n"), std::string::npos) << tx2;
    // printf 'G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO<key>' | sha1sum | xxd -r -p | base64
    EXPECT_NE(tx2.find("HASHCSRT_476=gclLuztNPEdmEFZq8YYluYlC/RQ=\r\n"), std::string::npos) << tx2;
}

TEST(KitConsoleCTeUF, OnlyTheStatesOfBrazilOrNothingAreValid) {
    // Lower case and an empty value are accepted. S and SPA rule out matching by part of a code,
    // and PS rules out a plain search in joined codes, where SP followed by SE would contain it.
    const std::pair<const char*, bool> casos[] = {{"SP", true},   {"mg", true},  {"", true},
                                                  {"RR", true},   {"XX", false}, {"S", false},
                                                  {"SPA", false}, {"PS", false}};
    for (const auto& [uf, valida] : casos)
        EXPECT_EQ(TF_eDoc_Nativo::ufValida(uf), valida) << uf;
}

// The demo database: load 7002's trip carries CT-e 32001, closed and in
// typing; the load's console shows the trip and sends it.
TEST_F(KitConsoleDemo, TheLoadsTripCTeIsSentFromItsConsole) {
    // The list is emptied first, so load 7002 is the only one the console opens with.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7002);
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(f.TabSheetViagem.TabVisible());
        f.PageControl1.SetActivePage(&f.TabSheetViagem);
        ASSERT_EQ(f.Q_Viagem.RecordCount(), 1);
        // The CT-e is ticked on opening, so the send below needs no selection.
        EXPECT_EQ(f.Q_Viagem.FieldByName("SEL").AsInteger(), 1);
        Click(f.btnEnvia);
        EXPECT_TRUE(
            TemLinha(Log(f), "32768|CTe: 000032001 : Resultado: 100  Autorizado o uso do CT-e"))
            << ::testing::PrintToString(Log(f));
    });
    // The factory returns a more general pointer, and the cast reaches the form that has
    // gerenciarRomaneio.
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1))->gerenciarRomaneio();
    EXPECT_EQ(Coluna("VELTA_FIS.CTE", "ID_CTE", 32001, "SITUACAO"), "A");
}

// ---- cancellation, voiding and XML export of the CT-e page -------------------

TEST_F(KitConsoleCTeTest, AnAuthorisedCTeIsCancelledAtSefazAndKeepsTheRegisteredEvent) {
    CTe(1, 12, "D");
    // The log is copied out of the page because it is checked after the page has closed.
    std::vector<std::string> log;
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Click(f.btnEnvia);
        ASSERT_EQ(ColunaCTe(1, "SITUACAO"), "A");
        CancelaCTe(ui, f);
        log = Log(f);
        // Cancelled, it is refused before anything goes to SEFAZ.
        ui->ExpectMessageContaining("somente é permitido o cancelamento de CTes Autorizadas");
        // This second attempt scripts neither the question nor the dialog, so the refusal must
        // come before both.
        Click(f.btnCancela);
    });
    Cria().gerenciarCTe();
    const std::string chave = ChaveCTe(12);
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "C") << ::testing::PrintToString(log);
    EXPECT_EQ(ColunaCTe(1, "JUSTIFICATIVA_CANCELAMENTO"), kJustificativaCTe);
    const std::string protocolo = ColunaCTe(1, "NUMERO_PROTOCOLO_CANCELAMENTO");
    // The length is asserted first because an empty protocol would make the search for its tag
    // meaningless.
    ASSERT_EQ(protocolo.size(), 15u);
    const std::string xml = ColunaCTe(1, "XML_CANCELAMENTO");
    EXPECT_NE(xml.find("<nProt>" + protocolo + "</nProt>"), std::string::npos);
    // The kit writes the processed event, request and answer together, to its own file, which is
    // checked against the procEvento schema.
    const std::string arquivo =
        velta::testing::ReadFileText(kit / ("tomador/" + chave + "-caneve.xml"));
    EXPECT_EQ(Valida(arquivo, "cte_v4_0/procEventoCTe_v4.00.xsd"), "");
    EXPECT_NE(xml.find("<xJust>" + std::string(kJustificativaCTe) + "</xJust>"), std::string::npos);
    int eventos = 0;
    for (const auto& r : sim().Requests())
        if (r.service == "CTeRecepcaoEventoV4") {
            ++eventos;
            // Unlike the reception of a CT-e, the event body is validated as it came, with no
            // decompression.
            EXPECT_EQ(Valida(r.body, "cte_v4_0/eventoCTe_v4.00.xsd"), "");
        }
    // One event for two clicks shows that the refused second cancellation sent nothing.
    EXPECT_EQ(eventos, 1);
    EXPECT_TRUE(TemLinha(log, "0|Configurando Cancelamento...")) << ::testing::PrintToString(log);
    // The first six characters are the number and its bar, so the log must end with a success
    // whatever its wording.
    EXPECT_EQ(log.back().substr(0, 6), "32768|") << ::testing::PrintToString(log);
}

TEST_F(KitConsoleCTeTest, AReceivedTitleStopsTheCancellationAndAnOutsideCTeIsCancelledLocally) {
    CTe(1, 12, "A");
    // The settlement date marks the title as already received, and the row inserted next ties it
    // to the CT-e.
    Exec(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, "
        "DATA_BAIXA) VALUES (1, 1, 850, TRUNC(SYSDATE))");
    Exec(
        "INSERT INTO VELTA_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, "
        "SEQUENCIAL_TITULO_RECEBER) VALUES (1, 1, 1)");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        Marca(f, {1});
        // The title is checked only after the justification has been confirmed, so the question
        // and the dialog come up here too.
        CancelaCTe(ui, f, "existe titulo receber baixado");
        EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "A");
        // Issued outside the system: nothing goes to SEFAZ.
        Exec("DELETE FROM VELTA_FIS.CTE_TITULO_RECEBER");
        // The update has no condition, so it also covers the category this CT-e belongs to.
        Exec("UPDATE VELTA_FIS.CATEGORIA_CTE SET DOCUMENTO_EMITIDO_FORA_SISTEMA = 1");
        // The CT-e is ticked again so that the second attempt does not depend on what the first
        // left selected.
        Marca(f, {1});
        CancelaCTe(ui, f);
        EXPECT_TRUE(TemLinha(
            Log(f), "32768|CTe emitido fora do sistema cancelado somente no banco de dados."))
            << ::testing::PrintToString(Log(f));
    });
    Cria().gerenciarCTe();
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "C");
    // Neither the stopped attempt nor the local cancellation may send an event.
    for (const auto& r : sim().Requests())
        EXPECT_NE(r.service, "CTeRecepcaoEventoV4");
}

TEST_F(KitConsoleCTeTest, TheCTePageOnlyNoticesThatVoidingIsOver) {
    CTe(1, 12, "A");
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(f.btnInutiliza.Visible());
        // The notice is the only thing scripted: no question and no dialog for a justification is
        // expected after the click.
        ui->ExpectMessageContaining("Norma Técnica 2023.001");
        Click(f.btnInutiliza);
    });
    Cria().gerenciarCTe();
}

TEST_F(KitConsoleCTeTest, ExportWritesEachStoredXmlByteForByteUnderItsKey) {
    CTe(1, 12, "A");
    CTe(2, 13, "C");
    CTe(3, 14, "D");
    // The stored texts: one mentions "exception" in a value, one is a kit
    // error; the export keeps an XML document whole and refuses the error.
    const std::string xml1 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<cteProc><obs>Exception, Rejeicao "
        "ok</obs></cteProc>";
    // The text is bound as a memo parameter, which carries its quotes and line break into the
    // column unchanged.
    db::Params p;
    p.CreateParam("XML").SetAsMemo(xml1);
    Db().ExecSQL("UPDATE VELTA_FIS.CTE SET ARQUIVO_CTE = :XML WHERE ID_CTE = 1", p);
    Exec("UPDATE VELTA_FIS.CTE SET ARQUIVO_CTE = '<cteProc/>' WHERE ID_CTE = 2");
    // The folder is declared outside the callback so that it still exists when the exported files
    // are read at the end.
    velta::testing::TempFolder pasta;
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(f.btnExporta.Visible());
        Marca(f, {1, 2, 3});
        // A CT-e in typing ticked: refused with its number.
        ui->ExpectMessage(
            "A(s) CTe(s) 14 selecionada(s) não podem ser exportadas! Somente é permitido exportar "
            "XML de CTes Autorizadas ou Canceladas! ");
        // One CT-e in typing refuses the whole export, and only its number, 14, is named; neither
        // the question nor the folder dialog follows.
        Click(f.btnExporta);
        Marca(f, {1, 2});
        // The confirmation comes before the choice of folder, and both are scripted ahead of the
        // click.
        ui->ExpectMessage("Deseja realmente Exportar o XML?").Answer(ui::mrYes);
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
        Click(f.btnExporta);
        const auto log = Log(f);
        EXPECT_TRUE(TemLinha(log, "32768|Xml gerado com Sucesso no caminho: " + pasta.Path()))
            << ::testing::PrintToString(log);
    });
    Cria().gerenciarCTe();
    // The comparison is with the exact stored text, line break included, so any reformatting or
    // change of line ending during the export would fail it.
    EXPECT_EQ(velta::testing::ReadFileText(pasta / (ChaveCTe(12) + ".xml")), xml1);
    EXPECT_EQ(velta::testing::ReadFileText(pasta / (ChaveCTe(13) + ".xml")), "<cteProc/>");
}
