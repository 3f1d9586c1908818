// The web-API console's freight bills on the real schema against the
// document server: the CT-e and trip entries with their lists and modes,
// the trip page of a load, the cancellation reply, the selection checks and
// the billing undo; the MDF-e entry and the MDF-e page of loads and trips.

#include <gtest/gtest.h>

#include <algorithm>

#include "CTeWebFixture.h"
#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

namespace velta::test {
namespace {

// The lambda given to AoAbrirWeb runs while gerenciarCTe, at the end of the test, opens the
// console; the rows must therefore be in the database before that call. CT-e 3 is set to FECHADO =
// 0 and so drops out, which leaves two of the three in the list.
TEST_F(CTeWeb, TheCTeEntryListsTheClosedCTeOfKey15WithTheCTeModes) {
    CTe(1, 15, "D");
    CTe(2, 16, "A");
    CTe(3, 17, "D");
    Exec("UPDATE VELTA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 3");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_EQ(c.PageControl1.ActivePage(), &c.TabSheetCTe);
        for (ui::TabSheet* t : {&c.TabSheetNFe, &c.TabSheetRomaneio, &c.TabSheetViagem,
                                &c.TabSheetMDFe, &c.TabSheetNFSe, &c.TabSheetOrdemCompra})
            EXPECT_FALSE(t->TabVisible()) << t->Name();
        EXPECT_EQ(c.LblDanfeDacte.Caption(), "DACTE");
        EXPECT_TRUE(c.documentoCTeAtivo());
        ASSERT_EQ(c.Q_Cte.RecordCount(), 2);
        // The list opens with ticks already set: CT-e 1, still in typing ("D"), comes ticked,
        // while CT-e 2, already authorised ("A"), does not.
        c.Q_Cte.First();
        EXPECT_EQ(c.Q_Cte.FieldByName("SEL").AsInteger(), 1);
        c.Q_Cte.Next();
        EXPECT_EQ(c.Q_Cte.FieldByName("SEL").AsInteger(), 0);
        ASSERT_EQ(c.comboModo.Items().Count(), 4);
        const char* textos[] = {"Normal", "FS-DA", "SVC-RS", "SVC-SP"};
        const int codigos[] = {1, 5, 7, 8};
        // Starts at -1, the combo with nothing chosen, which must fall back to code 1, "Normal".
        // From 0 on the index picks the pair: index 2, for example, gives code 7 and "SVC-RS".
        for (int i = -1; i < 4; ++i) {
            c.comboModo.SetItemIndex(i);
            TFormaEmissao forma;
            c.retornaFormaEmissaoCTe(forma);
            EXPECT_EQ(forma.codigo, i < 0 ? 1 : codigos[i]) << i;
            EXPECT_EQ(forma.descricao, i < 0 ? "Normal" : textos[i]) << i;
            if (i >= 0) {
                EXPECT_EQ(c.comboModo.Items()[i], textos[i]);
            }
        }
        // The selection takes the ticked rows into key 1.
        MarcaCTeWeb(c.Q_Cte, {1, 2});
        db::Query& selecao = *c.selecionarCTe();
        EXPECT_EQ(selecao.RecordCount(), 2);
    });
    Web().gerenciarCTe();
}

// The two entries differ in their text: the CT-e entry says "(Próprio)", the trip entry does not.
// The first warning is verified and the pending messages are processed before the second entry
// runs, so neither can be taken for the other.
TEST_F(CTeWeb, WithoutDocumentsEachEntryWarns) {
    ui->ExpectMessage("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    Web().gerenciarCTe();
    ui.Verify();
    ui::App().ProcessMessages();
    ui->ExpectMessage("Nenhum documento eletrônico a ser gerenciado");
    Web().gerenciarViagem();
}

// Here the load is 1 and its trip 7, as the two v_ fields confirm. The undo is clicked inside the
// console, and its effect on the CT-e row is read after gerenciarRomaneio returns.
TEST_F(CTeWeb, ALoadWithTripCTeShowsTheTripPageOnce) {
    Nota(5, 345, 1, "A");
    CTe(1, 12, "D");
    ViagemDoRomaneio();
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.TabSheetRomaneio.TabVisible());
        ASSERT_TRUE(c.TabSheetViagem.TabVisible());
        EXPECT_EQ(c.TabSheetViagem.Caption(), "Viagem");
        EXPECT_EQ(c.Q_Viagem.RecordCount(), 1);
        EXPECT_EQ(c.v_sequencial_romaneio_viagem, 1);
        EXPECT_EQ(c.v_id_viagem_romaneio, 7);
        // Counts the visible pages by caption instead of asking TabSheetViagem alone, so a second
        // page captioned "Viagem" would raise the count to 2 and fail.
        int viagens = 0;
        for (int i = 0; i < c.PageControl1.PageCount(); ++i)
            if (c.PageControl1.Pages(i)->Caption() == "Viagem" &&
                c.PageControl1.Pages(i)->TabVisible())
                ++viagens;
        EXPECT_EQ(viagens, 1);
        // A visible trip page is not enough: documentoCTeAtivo follows the active page, so it is
        // false on the load page and turns true after the switch below.
        EXPECT_FALSE(c.documentoCTeAtivo());
        c.PageControl1.SetActivePage(&c.TabSheetViagem);
        EXPECT_TRUE(c.documentoCTeAtivo());
        // Undo from the load's trip: the load's variant frees the CT-e.
        MarcaCTeWeb(c.Q_Viagem, {1});
        ui->ExpectMessage("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")
            .Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(c.btnDesfazerFaturamentoCTe);
    });
    Web().gerenciarRomaneio();
    // The undo has two effects on the row: the CT-e is open again (FECHADO 0) and its link to the
    // trip is cleared, which ColunaCTe reads as "".
    EXPECT_EQ(ColunaCTe(1, "FECHADO"), "0");
    EXPECT_EQ(ColunaCTe(1, "ID_CTE_VIAGEM_PEDIDO"), "");
}

// Four clicks on the same button take the undo through its outcomes: refused for the status,
// declined by the person, refused for lack of permission, and done. The first three must leave
// CT-e 1 closed, or the last one would have nothing to undo.
TEST_F(CTeWeb, TheTripUndoAsksPermissionAndConfirmationAndUndoesTypingCTeOnly) {
    CTe(1, 12, "D");
    CTe(2, 13, "A");
    Viagem(7, {1, 2});
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.documentoCTeAtivo());
        ASSERT_EQ(c.Q_Viagem.RecordCount(), 2);
        MarcaCTeWeb(c.Q_Viagem, {1, 2});
        // One authorised CT-e among the ticked ones refuses the whole selection: CT-e 1 could be
        // undone, but CT-e 2 is "A", so the warning comes in place of the question.
        ui->ExpectMessage("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!");
        Click(c.btnDesfazerFaturamentoCTe);
        MarcaCTeWeb(c.Q_Viagem, {1});
        ui->ExpectMessage("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")
            .Answer(ui::mrNo);
        Click(c.btnDesfazerFaturamentoCTe);
        EXPECT_EQ(ColunaCTe(1, "FECHADO"), "1");
        // The permission is changed in the table while the console is open, and the next click
        // must already obey it. The refusal comes without the confirmation question. With no
        // WHERE, the update reaches whichever employee the console runs as.
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0");
        ui->ExpectMessageContaining("O seu Usuário não tem Permissão para Manifestar um CTe");
        Click(c.btnDesfazerFaturamentoCTe);
        Exec("UPDATE VELTA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 1");
        ui->ExpectMessage("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")
            .Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(c.btnDesfazerFaturamentoCTe);
    });
    Web().gerenciarViagem();
    EXPECT_EQ(ColunaCTe(1, "FECHADO"), "0");
    EXPECT_EQ(ColunaCTe(1, "ID_CTE_VIAGEM_PEDIDO"), "");
    // CT-e 2 was in the refused selection only, so it keeps its closing.
    EXPECT_EQ(ColunaCTe(2, "FECHADO"), "1");
}

// The reply is split by delimitador into protocol, code and message, so the delimiter must be set
// before the call; the justification too, since it is stored with the cancellation. The calls go
// straight to the console object, without opening it through one of its entries.
TEST_F(CTeWeb, TheCancellationReplyRecordsOnly101And135) {
    CTe(1, 12, "A");
    CTe(2, 13, "A");
    TF_eDoc& c = Web();
    c.delimitador = "|";
    c.dadosCancelamentoNFe.justificativa = kJustificativaCTe;
    std::string codigo;
    c.validaRetornoCancelamentoCTe("135220000000001|135|Evento registrado e vinculado a CT-e",
                                   codigo, 1);
    EXPECT_EQ(codigo, "135");
    EXPECT_EQ(c.mensagemCancelamentoCTe, "Evento registrado e vinculado a CT-e");
    EXPECT_EQ(ColunaCTe(1, "SITUACAO"), "C");
    EXPECT_EQ(ColunaCTe(1, "NUMERO_PROTOCOLO_CANCELAMENTO"), "135220000000001");
    EXPECT_EQ(ColunaCTe(1, "JUSTIFICATIVA_CANCELAMENTO"), kJustificativaCTe);
    EXPECT_FALSE(ColunaCTe(1, "USUARIO_CANCELAMENTO").empty());
    const auto log = LinhasLogWeb(c);
    EXPECT_NE(std::find(log.begin(), log.end(), "32768|Evento registrado e vinculado a CT-e"),
              log.end());
    // A try block instead of EXPECT_THROW, because the text of the exception matters: it must be
    // the third part of the reply. The code is handed back even though the call throws, so codigo
    // reads "102" afterwards, and CT-e 2 stays authorised.
    try {
        c.validaRetornoCancelamentoCTe("|102|Rejeição: Justificativa inválida", codigo, 2);
        ADD_FAILURE() << "102 accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Rejeição: Justificativa inválida");
    }
    EXPECT_EQ(codigo, "102");
    EXPECT_EQ(ColunaCTe(2, "SITUACAO"), "A");
    // No entry was opened here, so the test releases the console itself; TearDown processes the
    // messages still pending.
    c.Release();
}

// Each case names the check by member pointer, the CT-e to tick by ID and the exact warning. The
// warning lists numbers, not IDs, and only the refused ones: ticking 1, 2 and 3 for cancellation
// names 15 and 17, because CT-e 2 (number 16) is authorised. Export and e-mail also accept
// cancelled ones, so 1, 2 and 4 give just 15. An empty selection has a warning of its own.
TEST_F(CTeWeb, TheSelectionChecksListTheRefusedNumbers) {
    CTe(1, 15, "D");
    CTe(2, 16, "A");
    CTe(3, 17, "D");
    CTe(4, 18, "C");
    struct Caso {
        void (TF_eDoc::*verifica)(db::Query&);
        std::initializer_list<int> marcados;
        const char* aviso;
    };
    const Caso casos[] = {
        {&TF_eDoc::verificaSelecaoCancelamentoCTe,
         {1, 2, 3},
         "Não é permitido o cancelamento da(s) CTe(s) 15,17 pois somente é permitido o "
         "cancelamento de CTe Autorizadas! "},
        {&TF_eDoc::verificaSelecaoExportaXMLCTe,
         {1, 2, 4},
         "A(s) CTe(s) 15 selecionada(s) não podem ser exportadas! Somente é permitido exportar "
         "XML de CTes Autorizadas ou Canceladas! "},
        {&TF_eDoc::verificaSelecaoReenviarEmailCTe,
         {3, 4},
         "Para a(s) cte(s) 17 selecionada(s) não é permitido envio de email! Somente é "
         "permitido enviar e-mail de CTes Autorizadas ou Canceladas! "},
        {&TF_eDoc::verificaSelecaoCancelamentoCTe,
         {},
         "Atenção! Selecione uma CTe para prosseguir! "},
        {&TF_eDoc::verificaSelecaoExportaXMLCTe,
         {},
         "Atenção! Selecione uma CTe para prosseguir! "},
        {&TF_eDoc::verificaSelecaoReenviarEmailCTe,
         {},
         "Atenção! Selecione uma CTe para prosseguir! "},
    };
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        for (const Caso& caso : casos) {
            // MarcaCTeWeb writes 1 or 0 into each row, so the ticks of the previous case need no
            // clearing. selecionarCTe must come after it, as it gathers the ticks of that moment.
            MarcaCTeWeb(c.Q_Cte, caso.marcados);
            db::Query& selecao = *c.selecionarCTe();
            ui->ExpectMessage(caso.aviso);
            EXPECT_THROW((c.*caso.verifica)(selecao), rtl::EAbort) << caso.aviso;
            // Verified inside the loop, so that a warning that fails to appear is reported in its
            // own case and not in a later one.
            ui.Verify();
        }
        // Authorised only: accepted; one of them sent in SCAN asks for that mode.
        MarcaCTeWeb(c.Q_Cte, {2});
        EXPECT_NO_THROW(c.verificaSelecaoCancelamentoCTe(*c.selecionarCTe()));
        // The emission form is changed in the table, so the selection is made again before the
        // check. The same CT-e that passed just above is now refused, with no change of status.
        Exec("UPDATE VELTA_FIS.CTE SET FORMA_EMISSAO = 3 WHERE ID_CTE = 2");
        ui->ExpectMessage(
            "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
            "selecionada transmitida em Contigência SCAN ");
        EXPECT_THROW(c.verificaSelecaoCancelamentoCTe(*c.selecionarCTe()), rtl::EAbort);
    });
    Web().gerenciarCTe();
}

// The first call finds no manifest and warns. Then two are inserted, both put into key list 16
// because they have neither load nor trip; 22 is changed to SITUACAO_FECHAMENTO 'A' and drops out,
// so 21 alone is listed.
TEST_F(CTeWeb, TheMDFeEntryListsTheClosedManifestsOfKey16) {
    ui->ExpectMessage("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    Web().gerenciarMDFe();
    ui.Verify();
    ui::App().ProcessMessages();
    MDFeWeb(21, "D");
    MDFeWeb(22, "A");
    Exec("UPDATE VELTA_FIS.MDFE SET SITUACAO_FECHAMENTO = 'A' WHERE ID_MDFE = 22");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_EQ(c.PageControl1.ActivePage(), &c.TabSheetMDFe);
        for (ui::TabSheet* t : {&c.TabSheetNFe, &c.TabSheetRomaneio, &c.TabSheetViagem,
                                &c.TabSheetCTe, &c.TabSheetNFSe, &c.TabSheetOrdemCompra})
            EXPECT_FALSE(t->TabVisible()) << t->Name();
        EXPECT_EQ(c.LblDanfeDacte.Caption(), "DAMDFE");
        ASSERT_EQ(c.Q_MDFe.RecordCount(), 1);
        EXPECT_EQ(c.Q_MDFe.FieldByName("ID_MDFE").AsInteger(), 21);
        ASSERT_EQ(c.comboModo.Items().Count(), 2);
        EXPECT_EQ(c.comboModo.Items()[0], "Normal");
        EXPECT_EQ(c.comboModo.Items()[1], "Contingência");
        // The test ticks nothing here, so the count of 1 means that manifest 21 comes already
        // selected when the page opens.
        EXPECT_EQ(c.selecionarMDFe()->RecordCount(), 1);
    });
    Web().gerenciarMDFe();
}

// Manifest 31 belongs to load 1 and 32 to trip 7, so MDFeWeb puts neither into key list 16: the
// page must find them through the load or the trip that was opened.
TEST_F(CTeWeb, ALoadOrTripWithManifestsShowsTheMDFePage) {
    Nota(5, 345, 1, "A");
    MDFeWeb(31, "D", 1);
    Chave14(1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_EQ(c.PageControl1.ActivePage(), &c.TabSheetRomaneio);
        EXPECT_FALSE(c.TabSheetViagem.TabVisible());
        ASSERT_TRUE(c.TabSheetMDFe.TabVisible());
        EXPECT_EQ(c.Q_MDFe.RecordCount(), 1);
        // The load's invoices keep the NF-e modes.
        EXPECT_EQ(c.comboModo.Items().Count(), 4);
    });
    Web().gerenciarRomaneio();
    ui.Verify();
    ui::App().ProcessMessages();

    CTe(1, 12, "D");
    Viagem(7, {1});
    MDFeWeb(32, "A", 0, 7);
    // Manifest 31 is still in the table, so a count of 1 with ID 32 shows that the trip entry
    // lists its own manifest and not the load's.
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.documentoCTeAtivo());
        ASSERT_TRUE(c.TabSheetMDFe.TabVisible());
        ASSERT_EQ(c.Q_MDFe.RecordCount(), 1);
        EXPECT_EQ(c.Q_MDFe.FieldByName("ID_MDFE").AsInteger(), 32);
    });
    Web().gerenciarViagem();
}

// Switching pages re-arms the buttons, the modes and the server's status
// for the document kind shown: the trip page the CT-e modes, the MDF-e page
// its two modes and "Encerra", the load page the invoices' modes again.
TEST_F(CTeWeb, ThePageSwitchArmsTheTripManifestAndLoadPages) {
    Nota(5, 345, 1, "A");
    CTe(1, 12, "D");
    ViagemDoRomaneio();
    MDFeWeb(31, "D", 1);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ASSERT_TRUE(c.TabSheetViagem.TabVisible());
        ASSERT_TRUE(c.TabSheetMDFe.TabVisible());
        struct Pagina {
            ui::TabSheet* pagina;
            int modos;
            const char* rotulo;
            bool encerra, extras;
            const char* status;
        };
        for (const Pagina& p :
             {Pagina{&c.TabSheetViagem, 4, "DACTE", false, true, "GET /ManagerAPIWeb/cte/status"},
              Pagina{&c.TabSheetMDFe, 2, "DAMDFE", true, true, "GET /ManagerAPIWeb/mdfe/status"},
              Pagina{&c.TabSheetRomaneio, 4, "DAMDFE", false, false, nullptr}}) {
            SCOPED_TRACE(p.pagina->Name());
            // Cleared for each page, so that the count below covers this switch alone.
            peer->ClearRequests();
            // Enabled again by hand because an earlier status read may have left the button
            // disabled.
            c.btnAtualizaStatus.SetEnabled(true);
            c.PageControl1.ClickTab(p.pagina);
            EXPECT_EQ(c.comboModo.Items().Count(), p.modos);
            EXPECT_EQ(c.LblDanfeDacte.Caption(), p.rotulo);
            EXPECT_EQ(c.btnEncerra.Visible(), p.encerra);
            EXPECT_EQ(c.btnExporta.Visible(), p.extras);
            EXPECT_EQ(c.btnReenvia.Visible(), p.extras);
            EXPECT_FALSE(c.BtnCertificados.Visible());
            EXPECT_FALSE(c.btnInserirCondutor.Visible());
            const auto pedidos = PedidosDoPeer(peer.get());
            // The trip and the manifest page must each ask for the status of their own document
            // kind exactly once; a repeated request fails as well.
            EXPECT_EQ(std::count(pedidos.begin(), pedidos.end(), p.status ? p.status : ""),
                      p.status ? 1 : 0)
                << ::testing::PrintToString(pedidos);
        }
        // The load page comes last, so the combo now holds its modes. Both the CT-e and the
        // invoices have four, so the count cannot tell them apart; the fourth can: "EPEC" here,
        // "SVC-SP" for a CT-e.
        EXPECT_EQ(c.comboModo.Items()[3], "EPEC");
    });
    Web().gerenciarRomaneio();
}

// The CT-e status reply chooses the mode shown (an unknown word leaves it);
// the mode change asks the server with the word without "-", reads the
// status again outside FS-DA and shows the reason box only in FS-DA.
TEST_F(CTeWeb, TheCTeStatusAndModeChange) {
    CTe(1, 15, "D");
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        struct Caso {
            const char* modo;
            int item;
        };
        c.comboModo.SetItemIndex(0);
        // The order matters: "OUTRO" follows "FSDA", so the index must stay at 1. Had it come
        // while index 0 was showing, a fall back to "Normal" would go unnoticed.
        for (const Caso& caso : {Caso{"SVCSP", 3}, Caso{"FSDA", 1}, Caso{"OUTRO", 1},
                                 Caso{"SVCRS", 2}, Caso{"Normal", 0}}) {
            SCOPED_TRACE(caso.modo);
            // The reply is read as lines of key=value. MODOATUAL carries the mode without its
            // hyphen, so "SVCSP" selects index 3, "SVC-SP". From the SCAN line the label keeps
            // just the text after the code and its padding: "107          Servico SVC" becomes
            // "Servico SVC".
            c.validarStatusCTe(std::string("[Status]\r\nAMBIENTE=2 - Homologação\r\nMODOATUAL=") +
                               caso.modo +
                               "\r\nSCAN=107          Servico SVC\r\nNORMAL=107 - Servico em Operacao\r\n"
                               "[Estatística]\r\n");
            EXPECT_EQ(c.comboModo.ItemIndex(), caso.item);
            EXPECT_EQ(c.GroupBoxMotivoContingencia.Visible(), caso.item == 1);
            EXPECT_EQ(c.lblScan.Caption(), "Servico SVC");
        }
        c.comboModo.SetItemIndex(3);
        // Enabled beforehand so that the disabled state checked below can only come from this mode
        // change and the status read that follows it.
        c.btnAtualizaStatus.SetEnabled(true);
        ui->ExpectMessage("Deseja realmente mudar o Modo de Transmissão?").Answer(ui::mrYes);
        ui->ExpectMessage("Modo de Emissão alterado com sucesso para SVC-SP");
        c.comboModoCloseUp(&c.comboModo);
        // The status read again: the server's new mode.
        EXPECT_EQ(c.comboModo.ItemIndex(), 3);
        EXPECT_FALSE(c.btnAtualizaStatus.Enabled());
        // alterarModoCTe is called directly from here on, past the combo's close-up handler, so no
        // confirmation question is expected, only the result message.
        c.comboModo.SetItemIndex(1);
        ui->ExpectMessage(
            "Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da "
            "Contingência.");
        c.alterarModoCTe("FS-DA");
        EXPECT_TRUE(c.GroupBoxMotivoContingencia.Visible());
        // Scripts a refusal for the next mode request. Its parts are split at "|": the EXCEPTION
        // marker is dropped, and the type and the text appear in the warning joined by a space.
        servidor->ScriptReply("cte", "modo", "EXCEPTION|EspdManModoException|Modo recusado");
        ui->ExpectMessage(
            "Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r"
            "EspdManModoException Modo recusado");
        c.alterarModoCTe("Normal");
    });
    Web().gerenciarCTe();
    // Read after the console has run and without clearing in between, so the counts cover the
    // whole test: each of the two mode changes must have reached the server exactly once.
    const auto pedidos = PedidosDoPeer(peer.get());
    for (const char* p :
         {"GET /ManagerAPIWeb/cte/modo?Modo=SVCSP", "GET /ManagerAPIWeb/cte/modo?Modo=FSDA"})
        EXPECT_EQ(std::count(pedidos.begin(), pedidos.end(), p), 1) << p;
}

}  // namespace
}  // namespace velta::test
