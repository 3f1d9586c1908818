// The console's other routes around the billing run: order-by-order billing,
// the advance-billed container, Fechamento, the orders of a load, eDoc, the
// retained ICMS-ST check, the merge of loads and the export of issued notes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../ConsoleFixture.h"
#include "billing/console/U_FaturamentoAntecipadoContainer.h"
#include "billing/console/U_Faturamento_Agrupar_Romaneios.h"
#include "billing/console/U_Faturamento_Consulta_Pedidos.h"
#include "billing/console/U_Faturamento_Detalhe.h"
#include "framework/global/KeyLists.h"
#include "platform/ui/Dialogs.h"
#include "support/db/WriteRefusals.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the console's buttons on a seeded load 201 with one approved order and checks the
// dialogs, the tables and the written files. A common fixture opens the console with loads of four
// states listed and ticks a load by its number; the merge and export fixtures add their own loads
// and notes to it. Tests change the configuration and the orders by SQL, queue the expected
// dialogs, then click. Selected loads and notes travel through numbered key lists in
// VELTA.CLAUSULA_IN, 14 for loads and 22 for notes, so several tests also check what is left
// there.
std::string LeArquivoGerado(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class ActionsTest : public ConsoleTest {
protected:
    void SetUp() override {
        Empresa(1, "Frigorífico Teste", "FRIG",
                "IDENTIFICACAO_AMBIENTE_NFE = 1, DESABILITAR_PESAGEM_BALANCAO = 1");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (1, "
            "'Açougue Um', 'SP')");
        Romaneio(201, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L1'");
        Pedido(2011, 201, "A", "CODIGO_CLIENTE = 1");
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10");
    }
    // Hides the base method of the same name. Ticking the four states before the search lets tests
    // mark approved and billed loads alike.
    void Abre() {
        ConsoleTest::Abre();
        for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                                   &console->cbFaturados, &console->cbAutorizados})
            c->SetChecked(true);
        console->B_Localiza.Click();
    }
    // Hides the base method too. It finds the row by load number, since the position in the grid
    // depends on the other loads, and clicks its selection cell.
    void Marca(int romaneio) {
        ui::GridTableView& v = console->cxGrid1DBTableView1;
        ui::GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
        for (int r = 0; r < v.RecordCount(); ++r)
            if (v.Value(r, chave).AsFloat() == romaneio) {
                v.ClickCell(r, *v.ColumnByFieldName("SELECAO_EDOC"));
                return;
            }
        // ADD_FAILURE records the problem and lets the test go on, so a missing load is named next
        // to whatever fails after it.
        ADD_FAILURE() << "load " << romaneio << " not listed";
    }
    std::int64_t Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }
    // The refusal is taken by value, so setting temporary here does not touch the caller's object.
    void Falha(velta::testing::WriteRefusal recusa) {
        recusa.temporary = true;
        velta::testing::RefuseWrites(Db(), recusa);
    }
};

TEST_F(ActionsTest, OrderByOrderBillingOpensPedidosWhoseFaturarRunsTheRun) {
    // With 'P' the billing button opens the list of orders, and the confirmation is asked from
    // there and not from the console.
    Exec("UPDATE VELTA.CONFIG_VELTA SET FORMA_FATURAMENTO = 'P'");
    Abre();
    Marca(201);
    ui->ExpectModal("TF_Faturamento_Consulta_Pedidos", [&](ui::Form& form) {
        auto& pedidos = dynamic_cast<TF_Faturamento_Consulta_Pedidos&>(form);
        EXPECT_EQ(pedidos.Q_Pedidos.RecordCount(), 1);
        EXPECT_EQ(pedidos.Q_Pedidos.FieldByName("SITUACAO").AsString(), "Aprovado");
        ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrYes);
        ui->ExpectMessage("Processamento Concluído!");
        Click(pedidos.b_faturar);
        // The form is still open, so its query must have been read again after the run for the new
        // state to show.
        EXPECT_EQ(pedidos.Q_Pedidos.FieldByName("SITUACAO").AsString(), "Faturado");
        Click(pedidos.B_Sair);
    });
    Click(console->b_faturar);
    // One order in the load gives exactly one note.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 201"),
              1);
}

TEST_F(ActionsTest, AnAdvanceBilledContainerAsksForTheAdvanceInvoice) {
    Exec(
        "INSERT INTO VELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, "
        "FATURAMENTO_ANTECIPADO) VALUES (1, 2011, 1)");
    // An invoice of the client issued in advance, and one already tied.
    Nota(9001, 9999, 0, "I");
    Nota(9002, 9999, 0, "I");
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 1, SEQUENCIAL_ROMANEIO = NULL");
    // The tie to order 1 is the one difference between the two notes: both have client 1 and no
    // load, so it alone makes 9002 impossible to find.
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 1 WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 9002");
    Abre();
    Marca(201);
    ui->ExpectModal("TF_FaturamentoAntecipadoContainer", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_FaturamentoAntecipadoContainer&>(form);
        // Leaving the field looks the number up: the tied invoice is never found.
        ui->ExpectMessage("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.");
        Fill(d.edtNotaFiscal, "9002");
        d.edtNotaFiscalExit(&d.edtNotaFiscal);
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 0);
        Click(d.B_Confirma);
        // Queued after the confirm click because the console shows it once the form has closed
        // without an invoice.
        ui->ExpectMessage(
            "ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado.");
    });
    Click(console->b_faturar);
    ui.Verify();
    // The abort comes before any order changes state, so the same load can be tried again below.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_VEN.PEDIDO WHERE SITUACAO = 'F'"), 0);

    // Clears the ticks first, so that Marca clicks on an unticked row.
    console->b_DesmarcarTodos.Click();
    Marca(201);
    ui->ExpectModal("TF_FaturamentoAntecipadoContainer", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_FaturamentoAntecipadoContainer&>(form);
        Fill(d.edtNotaFiscal, "9001");
        d.edtNotaFiscalExit(&d.edtNotaFiscal);
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 9001);
        Click(d.B_Confirma);
    });
    Click(console->b_faturar);
    // The invoice issued in advance takes the order's number, and the order becomes billed through
    // that tie.
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_PEDIDO_FATURADO FROM VELTA_MAT.NOTA_SAIDA WHERE "
                     "SEQUENCIAL_NOTA_SAIDA = 9001")
                  .AsInteger(),
              2011);
    EXPECT_EQ(
        Scalar("SELECT SITUACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2011").AsString(),
        "F");
}

TEST_F(ActionsTest, FechamentoRefusesOpenReaderItems) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET FORMA_FATURAMENTO = 'R'");
    Exec("UPDATE VELTA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'L'");
    // Not expedited and with mode 'L' is the pair that the closing refuses; the load and the
    // configuration are set to match it.
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, MODO_EMBARQUE = 'L'");
    Abre();
    Marca(201);
    // The error is the only dialog queued: the closing stops here, with no question to the user.
    ui->ExpectMessage(
          "Existem itens com leitor que ainda não foram encerrados na expedição. Por "
          "favor, verifique! ")
        .WithType(ui::MsgDlgType::mtError);
    Click(console->b_fechamento);
}

TEST_F(ActionsTest, VoltarParaExpedicaoRefusesABilledOrderAndReopensAnExpeditedOne) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET FORMA_FATURAMENTO = 'P'");
    Pedido(2012, 201, "F", "EXPEDIDO = 1");
    Exec("UPDATE VELTA_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 2011");
    // Load 202 hangs from master 201 and is never ticked; its order 2021 must reach the detail
    // form through the master.
    Romaneio(202, "SEQUENCIAL_ROMANEIO_MESTRE = 201");
    Pedido(2021, 202, "A");
    Abre();
    Marca(201);
    ui->ExpectModal("TF_Faturamento_Detalhe", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Faturamento_Detalhe&>(form);
        EXPECT_EQ(d.Q_Pedido.RecordCount(), 3);  // the child load's order too
        ASSERT_TRUE(d.b_ContinuarExpedicao.Visible());
        // The button works on the current row, so the test moves to the billed order first and to
        // the expedited one afterwards.
        ASSERT_TRUE(d.Q_Pedido.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(2012)));
        ui->ExpectMessage(
            "ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de "
            "voltar para expedição.!");
        Click(d.b_ContinuarExpedicao);
        ASSERT_TRUE(d.Q_Pedido.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(2011)));
        Click(d.b_ContinuarExpedicao);
        // After reopening, the form reads the orders again and must stay on 2011, not jump back to
        // the first row.
        EXPECT_EQ(d.Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 2011);
        EXPECT_EQ(d.Q_Pedido.FieldByName("EXPEDIDO").AsInteger(), 0);
        Click(d.B_Sair);
    });
    Click(console->b_Pedidos);
    EXPECT_EQ(
        Scalar("SELECT EXPEDIDO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2011").AsInteger(),
        0);
    // The reopening must close its own transaction, or the next action would run inside it.
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(ActionsTest, EdocRefusesAPendingLoadAfterTheBilledOneAndAMasterBringsItsChildren) {
    Romaneio(203, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L3'");
    Pedido(2031, 203, "F");
    // Child of 203, and not ticked by the test.
    Romaneio(204, "SEQUENCIAL_ROMANEIO_MESTRE = 203");
    Pedido(2041, 204, "F");
    Abre();
    // Load 201 still has an approved order and 203 a billed one, so the selection mixes a state
    // that eDoc refuses with one it takes.
    Marca(201);
    Marca(203);
    ui->ExpectMessage(
        "Para continuar todos os romaneios selecionados devem estar na situação "
        "\"Faturado\" ou \"Autorizado\".");
    Click(console->b_eDoc);
    ui.Verify();
    // The refusal leaves the row of 203 in list 14. The second click starts with that row present
    // and must still end with the list empty.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14 AND NUMERO = 203"), 1);

    console->b_DesmarcarTodos.Click();
    Marca(203);
    // The console takes the load and its child; with no invoices of theirs it
    // shows nothing, and it frees the key list either way.
    Click(console->b_eDoc);
    ui.Verify();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14"), 0);
}

TEST_F(ActionsTest, ShortRetainedIcmsStAsksAndYesWritesTheAuditRowOnlyWithTheLogOff) {
    Abre();
    // A material never received: false for any quantity, true for none.
    EXPECT_FALSE(console->ExisteQtdSuficiente(1, 777, 1));
    EXPECT_TRUE(console->ExisteQtdSuficiente(0, 777, 1));
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES "
        "(1, 1)");
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, QUANTIDADE, VALOR_ICMS_ST_RETIDO, BASE_CALCULO_ICMS_ST_RETIDO) VALUES "
        "(1, 1, 777, 4, 1, 10)");
    // The boundary counts as enough: 4 received covers 4 asked, while 4.5 does not.
    EXPECT_TRUE(console->ExisteQtdSuficiente(4, 777, 1));
    EXPECT_FALSE(console->ExisteQtdSuficiente(4.5, 777, 1));

    // The rows from here on form one chain: client in SP, region 'SE', order category 3, product
    // 77 in ICMS group 5. The group item must match the region, the category and the group, or the
    // load would not count as using retained ICMS-ST.
    Exec("INSERT INTO VELTA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', 'SE')");
    Exec("INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (777, 'Sabão')");
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, ID_GRUPO_ICMS) "
        "VALUES (77, 777, 5)");
    Exec("UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 3");
    // Ten units are ordered against the 4 received above, which makes the check fall short.
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 77, QUANTIDADE = 10");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, "
        "CALCULA_ICMSST_RETIDO_ANT) VALUES (1, 5, 3, 'SE', '060', 1)");
    EXPECT_EQ(console->UtilizaICMSSTRet(201), 1);
    console->combo_empresas.SetEditValue(1.0);
    // False means that the entry notes do not cover the load: 10 asked, 4 found.
    EXPECT_FALSE(console->VerificaICMSRetido(201));

    const char* pergunta =
        "O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido "
        "Anteriormente, porém não foi encontrado quantidade suficiente destes produtos nas Notas "
        "de Entrada! Deseja continuar?";
    // The audit log on (1): Yes goes on without the row.
    Marca(201);
    ui->ExpectMessage(pergunta).Answer(ui::mrYes);
    // Answering No keeps the order unbilled, so the same load can go through the check a second
    // time.
    ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrNo);
    Click(console->b_faturar);
    ui.Verify();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.LOG_VELTA"), 0);

    // Changed while the console is open, and the next click already follows it, so the setting is
    // not kept from the time of opening.
    Exec("UPDATE VELTA.CONFIG_VELTA SET ATIVA_LOG_AUDITORIA = 0");
    console->b_DesmarcarTodos.Click();
    Marca(201);
    ui->ExpectMessage(pergunta).Answer(ui::mrYes);
    ui->ExpectMessage("Confirma a geração do Faturamento ?").Answer(ui::mrNo);
    Click(console->b_faturar);
    // The row is there although the billing itself was answered No: it records the Yes to the
    // shortage question.
    EXPECT_EQ(Scalar("SELECT OBSERVACAO FROM VELTA.LOG_VELTA").AsString(),
              "SEQUENCIAL_ROMANEIO 201 - ICMS-ST Retido Anteriormente não foi gerado para alguns "
              "itens porque não foi encontrado quantidade suficiente de alguns produtos nas "
              "Notas de Entrada.");
}

// ---- the merge of loads ------------------------------------------------------

class MergeTest : public ActionsTest {
protected:
    // Loads, orders and notes come first, then the key list that the merge reads in place of
    // arguments.
    void SetUp() override {
        ActionsTest::SetUp();
        // 118 (the master) with two approved orders, 120 with two, 125 with
        // one approved and one billed.
        Romaneio(118);
        Pedido(1181, 118, "A", "ORDEM_CARREGAMENTO = 1");
        Pedido(1182, 118, "A", "ORDEM_CARREGAMENTO = 2");
        Romaneio(120);
        Pedido(1201, 120, "A", "ORDEM_CARREGAMENTO = 2");
        Pedido(1202, 120, "A", "ORDEM_CARREGAMENTO = 1");
        Romaneio(125);
        Pedido(1251, 125, "A", "ORDEM_CARREGAMENTO = 1");
        // Has the same loading order as 1251 but is billed, to show that the renumbering leaves
        // billed orders alone.
        Pedido(1252, 125, "F", "ORDEM_CARREGAMENTO = 1");
        Nota(12521, 1252, 125, "G");
        Nota(12011, 1201, 120, "G");
        // The loads go in out of order, 120 first, so a result of 118 shows that the master is the
        // lowest number and not the first inserted.
        for (int r : {120, 118, 125})
            InsereClausulaIn(14, static_cast<double>(r));
    }
    // Gives one "order:load:position:previous load" text per order, with "-" where there is no
    // previous load. The range 1100 to 1299 leaves out order 2011 of the base fixture, and sorting
    // by state puts approved orders before billed ones.
    std::string Ordem() {
        db::Statement s = Db().Prepare(
            "SELECT SEQUENCIAL_PEDIDO || ':' || SEQUENCIAL_ROMANEIO || ':' || ORDEM_CARREGAMENTO "
            "|| ':' || NVL(TO_CHAR(SEQUENCIAL_ROMANEIO_ANTERIOR), '-') FROM VELTA_VEN.PEDIDO "
            "WHERE SEQUENCIAL_PEDIDO BETWEEN 1100 AND 1299 ORDER BY SITUACAO, "
            "ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO");
        std::string texto;
        while (s.Step())
            texto += std::string(s.AsText(0)) + " ";
        return texto;
    }
};

TEST_F(MergeTest, OrdersOf120ComeBeforeThoseOf125InTheMasterAndInvoicesMove) {
    EXPECT_EQ(TF_Faturamento_Agrupar_Romaneios::AgruparRomaneios(), 118);
    // The master's orders keep 1 and 2. Those of 120 follow in their own loading order, 1202 as 3
    // and 1201 as 4, then 1251 as 5. Billed 1252 moves to 118 but keeps its position 1.
    EXPECT_EQ(Ordem(),
              "1181:118:1:- 1182:118:2:- 1202:118:3:120 1201:118:4:120 1251:118:5:125 "
              "1252:118:1:125 ");
    // The two notes are 12011, from load 120, and 12521, from load 125.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 118"),
              2);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(MergeTest, AFaultChangesNothing) {
    const std::string antes = Ordem();
    // Makes the database refuse the change of load on the notes, one part of the merge, while the
    // orders themselves could still be written.
    Falha({"FALHA_NOTA", "VELTA_MAT.NOTA_SAIDA", "UPDATE OF SEQUENCIAL_ROMANEIO", "",
           "agrupamento recusado"});
    EXPECT_THROW(TF_Faturamento_Agrupar_Romaneios::AgruparRomaneios(), std::exception);
    // Orders and notes must change together: if only the notes failed, orders would sit in 118
    // with their invoices still in 120 and 125.
    EXPECT_EQ(Ordem(), antes);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 118"),
              0);
    // The error path has to end the transaction as well, not only the successful one.
    EXPECT_FALSE(Db().InTransaction());
}

// ---- the export of issued notes ------------------------------------------------

class ExportTest : public ActionsTest {
protected:
    void SetUp() override {
        ActionsTest::SetUp();
        // A billed order for the exported notes to belong to; order 2011 of the same load stays
        // approved.
        Pedido(3001, 201, "F");
    }
    // An authorised note with its XML.
    void NotaXml(int id, const std::string& chave, const std::string& xml) {
        Nota(id, 3001, 201, "I");
        db::Params p;
        p.CreateParam("CHAVE").SetAsString(chave);
        p.CreateParam("XML").SetAsMemo(xml);
        p.CreateParam("ID").SetAsFloat(id);
        Db().ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE, ARQUIVO_NFE = :XML "
            "WHERE ID_NOTA_FISCAL = :ID",
            p);
    }
    // Takes the button so that other exports can share the steps. The folder dialog is queued
    // before the message because it is answered first.
    void Exporta(ui::KitButton& botao, const std::string& mensagem) {
        console->pgcPrincipal.ClickTab(&console->tbsConsulta);
        console->cbAutorizadasConsulta.Toggle();
        console->btnSelecionarTodosConsulta.Click();
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
        ui->ExpectMessage(mensagem);
        Click(botao);
    }
    velta::testing::TempDir pasta;
};

TEST_F(ExportTest, NothingTickedIsRefused) {
    Abre();
    console->pgcPrincipal.ClickTab(&console->tbsConsulta);
    // No folder dialog is queued, as the refusal comes before one is asked.
    ui->ExpectMessage("Selecione ao menos uma nota para continuar.");
    Click(console->btnXMLConsulta);
}

TEST_F(ExportTest, OneNoteWritesItsXmlWithCrLfEndsAndItStillValidates) {
    const std::string amostra = std::string(VELTA_DATA_DIR) + "/fiscal/samples/";
    const std::string chave = "41170706117473000150550010000463202612756525";
    const std::string xml = LeArquivoGerado(amostra + chave + "-procNFe.xml");
    ASSERT_FALSE(xml.empty());
    NotaXml(8001, chave, xml);
    Abre();
    Exporta(console->btnXMLConsulta, "XML(s) exportado(s) com sucesso!");
    const std::string arquivo = pasta.File(chave + ".xml");
    const std::string escrito = LeArquivoGerado(arquivo);
    // Carriage returns are taken out of both texts, so the comparison sees the content alone; the
    // line ends are checked on their own below.
    std::string semCr;
    for (char c : escrito)
        if (c != '\r')
            semCr += c;
    std::string original;
    for (char c : xml)
        if (c != '\r')
            original += c;
    // The export ends the file with a line break, so one is added to the sample if it has none.
    // Calling back() needs a text that is not empty, which the assertion on xml ensures.
    if (original.back() != '\n')
        original += '\n';
    EXPECT_EQ(semCr, original);
    EXPECT_EQ(escrito.substr(escrito.size() - 2), "\r\n");
    // Equal counts, together with the equal content and the CRLF at the end, show that line feeds
    // were paired with carriage returns and not doubled.
    EXPECT_EQ(std::count(escrito.begin(), escrito.end(), '\n'),
              std::count(escrito.begin(), escrito.end(), '\r'));
    const std::string xsd =
        std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0/procNFe_v4.00.xsd";
    // xmllint returns 0 only for a document that satisfies the schema, so changing the line ends
    // must not have damaged the XML.
    EXPECT_EQ(std::system(
                  ("xmllint --noout --schema '" + xsd + "' '" + arquivo + "' 2>/dev/null").c_str()),
              0);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 22"), 0);
}

TEST_F(ExportTest, ThreeNotesGoIntoOneZipWithThreeEntries) {
    // Four digits, 39 zeros and the index make 44 digits, the length a key needs to name a file.
    for (int i = 0; i < 3; ++i)
        NotaXml(8101 + i, "3526" + std::string(39, '0') + std::to_string(i),
                "<nota>" + std::to_string(i) + "</nota>\n<fim/>");
    Abre();
    Exporta(console->btnXMLConsulta, "XML(s) exportado(s) com sucesso!");
    const std::string zip = pasta.File("ArquivosCompactados - XML.zip");
    ASSERT_TRUE(std::filesystem::exists(zip));
    // Tests the stored data of the entries against their checksums, which a listing of names would
    // not do.
    EXPECT_EQ(std::system(("unzip -tq '" + zip + "' >/dev/null").c_str()), 0);
    const std::string lista = pasta.File("lista.txt");
    // The entries in any order: the export reads the ticked notes unsorted.
    std::system(("unzip -Z1 '" + zip + "' | sort > '" + lista + "'").c_str());
    EXPECT_EQ(LeArquivoGerado(lista),
              "35260000000000000000000000000000000000000000.xml\n"
              "35260000000000000000000000000000000000000001.xml\n"
              "35260000000000000000000000000000000000000002.xml\n");
    const std::string um = pasta.File("um.xml");
    std::system(
        ("unzip -p '" + zip + "' 35260000000000000000000000000000000000000001.xml > '" + um + "'")
            .c_str());
    // The stored text has a bare line feed and no final break; the entry has CRLF in both places,
    // so zipped notes get the same treatment as a single file.
    EXPECT_EQ(LeArquivoGerado(um), "<nota>1</nota>\r\n<fim/>\r\n");
    // Only the zip in the folder.
    int arquivos = 0;
    // Counts only .xml files, so lista.txt does not matter. A loose copy of any of the three notes
    // would raise the count above 1.
    for (const auto& e : std::filesystem::directory_iterator(pasta.Path()))
        if (e.path().extension() == ".xml")
            ++arquivos;
    EXPECT_EQ(arquivos, 1);  // um.xml, written by the test
}

// A ticked note without its stored XML: the export says which and writes
// nothing, for the XML and for the DANFE, before any folder is asked.
TEST_F(ExportTest, ANoteWithoutItsXmlIsNamedAndNoFileIsWritten) {
    NotaXml(8301, "3526" + std::string(39, '0') + "1", "<nota>1</nota>");
    NotaXml(8302, "3526" + std::string(39, '0') + "2", "");
    // The warning names the note by its document number, 4321, and not by the internal number
    // 8302.
    Db().ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 4321 WHERE ID_NOTA_FISCAL "
        "= 8302");
    Abre();
    console->pgcPrincipal.ClickTab(&console->tbsConsulta);
    console->cbAutorizadasConsulta.Toggle();
    console->btnSelecionarTodosConsulta.Click();
    // The same ticks serve both buttons, so the first refusal must leave the selection as it was.
    for (ui::KitButton* botao : {&console->btnXMLConsulta, &console->cxButton7}) {
        ui->ExpectMessage(
              "Atenção! A(s) nota(s) 4321 não possui(em) o XML autorizado armazenado: nenhum "
              "arquivo foi exportado.")
            .WithType(ui::MsgDlgType::mtWarning);
        Click(*botao);
    }
    // Note 8301 does have its XML, yet it is not written either: one note without it stops the
    // whole export.
    EXPECT_TRUE(std::filesystem::is_empty(pasta.Path()));
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 22"), 0);
}

// The Consulta page shows a note's situation by its caption and its amount
// with two places.
TEST_F(ExportTest, TheSituationShowsItsCaptionAndTheAmountTwoPlaces) {
    NotaXml(8401, "3526" + std::string(39, '0') + "1", "<nota>1</nota>");
    Db().ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 18672 WHERE "
        "SEQUENCIAL_NOTA_SAIDA = 8401");
    Abre();
    console->pgcPrincipal.ClickTab(&console->tbsConsulta);
    console->cbAutorizadasConsulta.Toggle();
    ui::GridTableView& grade = console->cxDBTConsulta;
    // Stops the test if the row is missing, since the lines below read row 0.
    ASSERT_EQ(grade.RecordCount(), 1);
    EXPECT_EQ(grade.DisplayText(0, *grade.ColumnByFieldName("SITUACAO_NOTA")), "Autorizada");
    // The plain number 18672 is shown with a point for thousands and a comma for decimals.
    EXPECT_EQ(grade.DisplayText(0, *grade.ColumnByFieldName("VALOR_TOTAL")), "18.672,00");
}

TEST_F(ExportTest, AKeyThatIsNot44DigitsNamesNoFile) {
    // The key becomes the file name, and this one has slashes that would lead out of the chosen
    // folder.
    NotaXml(8201, "../../etc/passwd0000000000000000000000000000", "<x/>");
    Abre();
    console->pgcPrincipal.ClickTab(&console->tbsConsulta);
    console->cbAutorizadasConsulta.Toggle();
    console->btnSelecionarTodosConsulta.Click();
    // The folder is asked before the key is checked, so this dialog is answered even though
    // nothing gets written.
    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
    ui->ExpectMessageContaining("não é válida");
    Click(console->btnXMLConsulta);
    EXPECT_TRUE(std::filesystem::is_empty(pasta.Path()));
}

}  // namespace
