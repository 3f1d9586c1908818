// The kit console's frame, entries, marks, selection and progress log, on
// the real schema and headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../KitConsoleFixture.h"
#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/KeyLists.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// Adds nothing to the base fixture; it groups the tests of how the console is entered, marked and
// logged under a suite of their own.
class EntradaTest : public KitConsoleTest {};

// SEL holds 0 or 1, so the sum is the number of ticked rows. The walk leaves the list at its end:
// a caller that needs a certain row must move there afterwards.
int Marcadas(db::Dataset& lista) {
    int n = 0;
    for (lista.First(); !lista.Eof(); lista.Next())
        n += lista.FieldByName("SEL").AsInteger();
    return n;
}

}  // namespace

TEST_F(EntradaTest, LoadEntryShowsTheLoadPageAloneWithTypingAndProcessingTickedAndFreesItself) {
    Romaneio(201);
    Nota(1, 11, 201, "D");
    Nota(2, 12, 201, "P");
    Nota(3, 13, 201, "A");
    // Key 14 of CLAUSULA_IN is how the caller hands over the ticked loads; gerenciarRomaneio takes
    // no argument and reads them from there.
    Chave14(201);
    TF_eDoc_Nativo& c = Cria();
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        EXPECT_EQ(f.Caption(), "Gerenciador e-Doc");
        EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheetRomaneio);
        for (ui::TabSheet* t :
             {&f.TabSheetNFe, &f.TabSheetCTe, &f.TabSheetNFSe, &f.TabSheetOrdemCompra,
              &f.TabSheetViagem, &f.TabSheetMDFe, &f.TabSheetDFe})
            EXPECT_FALSE(t->TabVisible()) << t->Name();
        EXPECT_TRUE(f.TabSheetRomaneio.TabVisible());
        ASSERT_EQ(f.Q_Romaneio.RecordCount(), 3);
        // Builds number and mark for each row, so one comparison covers the order of the rows and
        // the rule that D and P start ticked while A does not.
        std::string marcas;
        for (f.Q_Romaneio.First(); !f.Q_Romaneio.Eof(); f.Q_Romaneio.Next())
            marcas += f.Q_Romaneio.FieldByName("NUMERO_DOCUMENTO").AsString() + "=" +
                      f.Q_Romaneio.FieldByName("SEL").AsString() + " ";
        EXPECT_EQ(marcas, "11=1 12=1 13=0 ");
        // After the loop the list still stands on its last row, invoice 13, and its value is read
        // from there with the display format.
        EXPECT_EQ(f.Q_Romaneio.FieldByName("VALOR_TOTAL").DisplayText(), "100,00");
        EXPECT_TRUE(f.Panel1.Visible());
        EXPECT_FALSE(f.Pnl_Impressao.Visible());
        // The company's reasons, empty pieces dropped, none chosen.
        EXPECT_EQ(f.ComboBoxMotivoContingencia.Items().Strings(),
                  (std::vector<std::string>{"SEFAZ fora do ar", "Falha de rede"}));
        EXPECT_EQ(f.ComboBoxMotivoContingencia.ItemIndex(), -1);
        // Sending, resolving, cancelling and the shipment's papers are there.
        EXPECT_TRUE(f.btnEnvia.Visible());
        EXPECT_TRUE(f.btnResolve.Visible());
        EXPECT_TRUE(f.btnCancela.Visible());
        EXPECT_TRUE(f.btnDocumentos.Visible());
        EXPECT_TRUE(f.btnAtualizaStatus.Visible());
        EXPECT_EQ(f.ServerURL, "http://127.0.0.1:9");
        EXPECT_EQ(f.delimitador, "|");
    });
    // The console opens here, the handler above runs while it is up, and the call returns after it
    // closes.
    c.gerenciarRomaneio();
    ui.Verify();
    // Key 14 is already empty when the call returns, whereas the pointer below needs a pass of the
    // message queue first.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14"), 0);
    ui::App().ProcessMessages();
    EXPECT_EQ(F_eDoc_Nativo, nullptr);
}

TEST_F(EntradaTest, EmptyOrFailingLoadListShowsNothingAndClearsKey14) {
    Romaneio(202);
    Chave14(202);
    // Load 202 has no invoices yet. No handler is registered because no console is expected to
    // open, and no warning is expected either.
    Cria().gerenciarRomaneio();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14"), 0);
    ui::App().ProcessMessages();
    EXPECT_EQ(F_eDoc_Nativo, nullptr);

    // A company whose server set-up fails: the error reaches the caller,
    // key 14 is cleared all the same.
    Nota(4, 14, 202, "D");
    // Filled again because the first call has emptied the key.
    Chave14(202);
    Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = NULL");
    try {
        Cria().gerenciarRomaneio();
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Atenção! Porta não configurada!");
    }
    // The key must be emptied on the error path too, or its loads would still be there for the
    // next use of key 14.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14"), 0);
    ui::App().ProcessMessages();
    EXPECT_EQ(F_eDoc_Nativo, nullptr);
}

TEST_F(EntradaTest, UnknownInvoiceAndOrderWithoutInvoicesWarnAndShowNothing) {
    ui->ExpectMessage("Não foi encontrado nenhum documento eletrônico a ser gerenciado");
    // When nothing is found the result comes back with id 0 and empty texts, which is how a caller
    // can tell.
    const TNFe n = Cria().gerenciarNFe(999);
    EXPECT_EQ(n.id_nota, 0);
    EXPECT_EQ(n.situacao, "");
    EXPECT_EQ(n.descricao_situacao, "");
    // Verified between the two entries so that each warning is tied to its own call.
    ui.Verify();
    ui->ExpectMessage("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    Cria().gerenciarOrdemCompra(77);
    ui.Verify();
    ui::App().ProcessMessages();
    EXPECT_EQ(F_eDoc_Nativo, nullptr);
}

TEST_F(EntradaTest, InvoiceEntryReturnsTheSituationAndCompaniesWithoutNFeGetFormPrinting) {
    Romaneio(203);
    Nota(5, 15, 203, "C");
    // With NF-e off the console swaps its panels: Panel1 and the certificate check disappear and
    // the form printing panel appears, the reverse of the load entry above.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    AoAbrir(ui, [](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.TabSheetNFe.TabVisible());
        EXPECT_FALSE(f.Panel4.Visible());
        EXPECT_TRUE(f.GroupCancelamento.Visible());
        EXPECT_FALSE(f.Panel1.Visible());
        EXPECT_FALSE(f.pnlVerificaCertificado.Visible());
        EXPECT_TRUE(f.Pnl_Impressao.Visible());
        EXPECT_FALSE(f.BtnCancelaFormulario.Enabled());
        EXPECT_EQ(f.comboModo.Items().Strings(),
                  (std::vector<std::string>{"Normal", "SVC-AN", "EPEC"}));
    });
    // The result is filled for the invoice asked for, whatever was done in the console: here it is
    // simply closed, and the situation C comes back with its description.
    const TNFe n = Cria().gerenciarNFe(5);
    EXPECT_EQ(n.id_nota, 5);
    EXPECT_EQ(n.situacao, "C");
    EXPECT_FALSE(n.descricao_situacao.empty());
}

TEST_F(EntradaTest, SelectAllOfFiftyOneAsksAndTicksTheFirstFiftyGridRows) {
    Romaneio(204);
    // One invoice over the limit of 50. IDs run from 101 to 151 and numbers from 1001 to 1051, so
    // the row left out below is ID 151, number 1051.
    for (int i = 1; i <= 51; ++i)
        Nota(100 + i, 1000 + i, 204, "P");
    Chave14(204);
    TF_eDoc_Nativo& c = Cria();
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // Invoices in processing start ticked, so the marks are cleared first; otherwise the 50
        // counted below could be left over from opening.
        f.b_DesmarcarTodos.Click();
        EXPECT_EQ(Marcadas(f.Q_Romaneio), 0);
        ui->ExpectMessage("Deseja selecionar apenas as 50 primeiras NFe´s ?")
            .WithCaption("Atenção")
            .Answer(ui::mrYes);
        f.b_SelecionarTodos.Click();
        EXPECT_EQ(Marcadas(f.Q_Romaneio), 50);
        // Moves explicitly because Marcadas has walked the list; the last grid row is the one
        // beyond the first fifty.
        f.Q_Romaneio.Last();
        EXPECT_EQ(f.Q_Romaneio.FieldByName("NUMERO_DOCUMENTO").AsInteger(), 1051);
        EXPECT_EQ(f.Q_Romaneio.FieldByName("SEL").AsInteger(), 0);
        // Writes the ticked IDs under key 1 of CLAUSULA_IN and returns the query that reads them
        // back, so the query and the table must agree.
        db::Query* selecionadas = f.selecionarNFe();
        EXPECT_EQ(selecionadas->RecordCount(), 50);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 1"), 50);
        EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 151"),
                  0);

        // Inverting keeps the list as it is and flips every mark.
        f.b_InverterSelecao.Click();
        // Of 51 rows 50 were ticked, so inverting leaves 51 - 50 = 1.
        EXPECT_EQ(Marcadas(f.Q_Romaneio), 1);
        // Answering No does not cancel: it ticks all 51, and the limit is then enforced when
        // sending is checked.
        ui->ExpectMessage("Deseja selecionar apenas as 50 primeiras NFe´s ?").Answer(ui::mrNo);
        f.b_SelecionarTodos.Click();
        EXPECT_EQ(f.selecionarNFe()->RecordCount(), 51);
        ui->ExpectMessage("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
        EXPECT_FALSE(f.validarSelecaoNFe("E"));
        // The limit of 50 holds for sending, "E"; resolving, "R", accepts the same 51.
        EXPECT_TRUE(f.validarSelecaoNFe("R"));
        ui.Verify();
    });
    c.gerenciarRomaneio();
}

// Takes one load through the checks made before each action. Rows 0 to 3 are invoices 21 to 24, in
// situations D, P, A and G, and the marks, or the situations in the database, are changed between
// steps.
TEST_F(EntradaTest, SelectionChecksNameTheirInvoices) {
    Romaneio(205);
    Nota(11, 21, 205, "D");
    Nota(12, 22, 205, "P");
    Nota(13, 23, 205, "A");
    Nota(14, 24, 205, "G");
    Chave14(205);
    TF_eDoc_Nativo& c = Cria();
    AoAbrir(ui, [this](TF_eDoc_Nativo& f) {
        // Typing and processing are ticked: sending refuses the processing one.
        db::Query& sel = *f.selecionarNFe();
        EXPECT_EQ(sel.RecordCount(), 2);
        ui->ExpectMessage(
            "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver "
            "caso tenha NFe em Processamento.");
        EXPECT_FALSE(f.validarSelecaoNFe("E"));
        ui->ExpectMessage(
            "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão "
            "enviar caso tenha NFe em Digitação.");
        EXPECT_FALSE(f.validarSelecaoNFe("R"));
        // A contingency form needs its reason.
        f.b_DesmarcarTodos.Click();
        f.Q_Romaneio.First();
        f.DBTVRomaneio.ClickCell(0, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
        // The checks look at the last selection written, not at the marks on the grid, so it is
        // rebuilt after each change of marks.
        f.selecionarNFe();
        // In Normal mode no reason is asked for; the same selection is refused below as soon as
        // the mode is EPEC and no reason is chosen.
        EXPECT_TRUE(f.validarSelecaoNFe("E"));
        f.comboModo.SetItemIndex(2);  // EPEC
        ui->ExpectMessage("Atenção! Informe o motivo da Contingência para prosseguir! ");
        EXPECT_FALSE(f.validarSelecaoNFe("E"));
        f.ComboBoxMotivoContingencia.SetItemIndex(0);
        EXPECT_TRUE(f.validarSelecaoNFe("E"));

        // Export: one authorised, one denied.
        f.b_DesmarcarTodos.Click();
        // Row 2 is invoice 23, authorised, and row 3 is invoice 24. The message names 24 alone,
        // yet the whole export is refused.
        f.DBTVRomaneio.ClickCell(2, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
        f.DBTVRomaneio.ClickCell(3, *f.DBTVRomaneio.ColumnByFieldName("SEL"));
        db::Query& q = *f.selecionarNFe();
        ASSERT_EQ(q.RecordCount(), 2);
        q.First();
        ui->ExpectMessage(
            "A(s) nota(s) 24 selecionada(s) não podem ser exportadas! Somente é permitido "
            "exportar XML de notas fiscais Autorizadas ou Canceladas! ");
        EXPECT_FALSE(f.verificaSelecaoExportaXml(q));
        // Observations: typing with a cancelled one is allowed.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 14");
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 13");
        // The query still holds the old situations; closing and opening it reads the updated ones
        // for the same selected IDs.
        f.Q_NFeSelecionada.Close();
        f.Q_NFeSelecionada.Open();
        EXPECT_TRUE(f.verificaSelecaoObservacoes(f.Q_NFeSelecionada));
        // A return occurrence is skipped by the cancellation check.
        Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
        Exec(
            "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
            "SEQUENCIAL_PEDIDO) VALUES (1, 13)");
        Exec(
            "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
            "SEQUENCIAL_PEDIDO) VALUES (2, 14)");
        f.Q_NFeSelecionada.Close();
        f.Q_NFeSelecionada.Open();
        ui->ExpectMessage(
            "Nota fiscal [00000023] \rcontem Ocorrencia de Devolução não podendo ser cancelada!");
        ui->ExpectMessage(
            "Nota fiscal [00000024] \rcontem Ocorrencia de Devolução não podendo ser cancelada!");
        // Both selected invoices are skipped one by one, each with its own box, and with none left
        // the check ends as if nothing had been selected.
        ui->ExpectMessage("Atenção! Selecione uma nota para prosseguir! ");
        EXPECT_FALSE(f.verificaSelecaoCancelamento(f.Q_NFeSelecionada));
        ui.Verify();
    });
    c.gerenciarRomaneio();
}

// Goes through the life of the settings: defaults written when the file lacks them, a changed
// value picked up by the next console, a bad value refused, and the chosen printer saved per user.
TEST_F(EntradaTest, ConfigFilesDefaultsAndThePrinterOfTheUser) {
    const std::string arquivo = kit / "nfeConfig.ini";
    TF_eDoc_Nativo& c = Cria();
    EXPECT_EQ(c.FIntervaloConsultaSefaz, 5000);
    EXPECT_EQ(c.FNumeroTentativas, 2);
    os::IniFile ini(arquivo);
    // Creating the console writes the defaults into the file, so the keys are there for someone to
    // edit.
    EXPECT_EQ(ini.ReadString("NFe", "IntervaloConsulta"), "5000");
    EXPECT_EQ(ini.ReadString("NFe", "NumeroTentativas"), "2");
    // Freed at once, without the message queue, so that the next Cria builds a new console and
    // reads the file again.
    ui::Free(F_eDoc_Nativo);

    ini.WriteString("NFe", "IntervaloConsulta", "1500");
    EXPECT_EQ(Cria().FIntervaloConsultaSefaz, 1500);
    ui::Free(F_eDoc_Nativo);

    // A value that is not a number stops the creation.
    ini.WriteString("NFe", "IntervaloConsulta", "cinco");
    // Calls the factory directly; a text in place of a number must raise and not fall back to the
    // default of 5000.
    EXPECT_THROW(criarGerenciadorEdoc(0, 1), rtl::Exception);

    // eDOC.ini lives in the private temporary folder.
    ini.WriteString("NFe", "IntervaloConsulta", "5000");
    TF_eDoc_Nativo& d = Cria();
    const std::string temp = d.GetNomeDiretorioTemp();
    ASSERT_FALSE(temp.empty());
    // The file name is appended directly to this folder, so the final slash is part of what it
    // promises.
    EXPECT_EQ(temp.back(), '/');
    // Read, write and search for the owner and nothing for group or others: mode 0700.
    EXPECT_EQ(std::filesystem::status(temp).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    d.cmbImpressoras.Items().Assign({"Laser", ""});
    d.cmbImpressoras.SetItemIndex(0);
    // Closing the list is what saves the choice; setting the index alone does not run this
    // handler.
    d.cmbImpressorasCloseUp(&d.cmbImpressoras);
    EXPECT_EQ(os::IniFile(temp + "eDOC.ini").ReadString("NFe", "Printer"), "Laser");
    // A saved printer that is not in the list clears the selection, so the -1 replaces the index 0
    // chosen above and another printer is not used by mistake.
    d.FNomeImpressora = "Matricial";
    d.selecionarImpressoraEdoc();
    EXPECT_EQ(d.cmbImpressoras.ItemIndex(), -1);
}

TEST_F(EntradaTest, LogLinesCarryTheirColourAndRepliesRaiseTheServersException) {
    TF_eDoc_Nativo& c = Cria();
    // An empty text still adds a line, which is why three lines are counted and the error stands
    // at index 1.
    c.exibirLog("", kCorLogErro);
    c.exibirLog("Documento rejeitado", kCorLogErro);
    c.exibirLog("Processo Concluído", kCorLogPadrao);
    const auto& linhas = c.RichProgresso.RichLines();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[1].Attributes.TextColor, 255);
    EXPECT_EQ(linhas[1].Attributes.Style, ui::fsBold);
    EXPECT_EQ(linhas[2].Attributes.Style, 0u);
    // Country 5860: every non-empty line also shows its box.
    if (Conta("SELECT COUNT(1) FROM VELTA.CONFIG_VELTA") == 0)
        Exec("INSERT INTO VELTA.CONFIG_VELTA (CODIGO_PAIS_EMPRESA) VALUES (5860)");
    Exec("UPDATE VELTA.CONFIG_VELTA SET CODIGO_PAIS_EMPRESA = 5860");
    ui->ExpectMessage(
        "Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
        "retornado.\rProcesso Concluído");
    // The empty line is logged without a box: one box is expected for the two calls.
    c.exibirLog("", kCorLogPadrao);
    c.exibirLog("Processo Concluído", kCorLogPadrao);
    ui.Verify();

    TParametrosManager p{"127.0.0.1", "9", "g", "u", "s", "|", "11222333000181"};
    c.IdHTTP1->configurar(p);
    try {
        // The marker is found in the middle of the text and in capitals. What comes before it is
        // dropped, and the two fields after it are joined with a blank.
        c.validaException("lixo EXCEPTION|EspdManNFCeStandByException|Em espera");
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "EspdManNFCeStandByException Em espera");
    }
    // A marker with no fields after it still raises, so a cut reply is not taken for a success.
    EXPECT_THROW(c.validaException("exception sem campos"), rtl::Exception);
    EXPECT_NO_THROW(c.validaException("AUTORIZADA|100|ok"));
    // The variant that does not raise answers with a boolean: false for an ordinary reply, true as
    // soon as the marker is there.
    EXPECT_FALSE(c.validaExceptionSemRetornarExcecao("AUTORIZADA|100|ok"));
    EXPECT_TRUE(c.validaExceptionSemRetornarExcecao("Exception"));
}
